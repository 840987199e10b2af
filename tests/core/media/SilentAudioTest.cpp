#include "core/app/FrameTimer.h"
#include "core/content/DataSound.h"
#include "core/media/AudioDevice.h"
#include "core/media/MusicPlayer.h"
#include "core/media/SoundPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

namespace zev {
namespace {

// Run with ALSOFT_DRIVERS naming a driver that does not exist: OpenAL opens
// no device, as on a desktop without sound. The files are never there: a
// player or record that reached for them would log it, and SFML, asked for a
// device by any music, sound or buffer, would log its failure too.
class SilentAudioTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        tree = json_pack("{s:{s:{s:i, s:i}}}", "Settings", "Audio", "Sound", 7, "Music", 10);
        services.start(test::only({test::SERVICE_SETTINGS, test::SERVICE_MUSIC_PLAYER, test::SERVICE_SOUND_PLAYER,
                                   test::SERVICE_FRAME_TIMER})
                           .tree(tree));
    }

    void TearDown() override
    {
        LogCapture::TearDown();
        json_decref(tree);
    }

    json_t* tree = nullptr;
};

TEST_F(SilentAudioTest, PlayersAndSoundsGoOnWithoutTouchingSfmlAudio)
{
    EXPECT_FALSE(AudioDevice::available());

    json_t* file = json_string("data/base/sfx/jump.wav");
    DataSound sound(file);
    json_decref(file);
    EXPECT_EQ(sound.buffer, nullptr);
    playSound(&sound);
    soundPlayer->update();
    EXPECT_TRUE(soundPlayer->queue.empty());
    EXPECT_TRUE(soundPlayer->playing.empty());

    EXPECT_EQ(musicPlayer->music, nullptr);
    musicPlayer->play("data/base/music/level.ogg", true, true);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/level.ogg");
    frameTimer->advance(20000);
    musicPlayer->update();
    EXPECT_TRUE(musicPlayer->fade.isRunning());
    json_object_set_new(json_object_get(json_object_get(tree, "Settings"), "Audio"), "Music", json_integer(4));
    musicPlayer->reloadVolume();
    musicPlayer->update();
    EXPECT_EQ(musicPlayer->volume, 12);

    EXPECT_EQ(countLines("WARN", "No sound device: the game plays without sound"), 1);
    EXPECT_EQ(problemLines(), 1) << logText();
}

} // namespace
} // namespace zev
