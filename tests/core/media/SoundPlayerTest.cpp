/*
 * Exercises SoundPlayer's frame cycle: play only queues a buffer, and update starts the queued
 * buffers as sf::Sound objects in `playing` and drops sounds that have stopped. The volume comes
 * from Settings/Audio/Sound in the JSON tree the fixture starts the services with. There the value
 * 7 shows up as a sound volume of 70.
 */
#include "core/media/SoundPlayer.h"

#include "core/app/Settings.h"
#include "core/content/DataSound.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <set>
#include <vector>

namespace zev {
namespace {

// Runs with ALSOFT_DRIVERS=null, where playback advances without a sound card.
class SoundPlayerTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        tree = json_pack("{s:{s:{s:i}}}", "Settings", "Audio", "Sound", 7);
        services.start(test::only({test::SERVICE_SETTINGS, test::SERVICE_SOUND_PLAYER}).tree(tree));
        makeBuffer(first);
        makeBuffer(second);
    }

    void TearDown() override
    {
        LogCapture::TearDown();
        json_decref(tree);
    }

    // Long enough to be still playing when the test looks at it.
    static void makeBuffer(sf::SoundBuffer& buffer)
    {
        // 22050 mono samples at 22050 Hz make one second of sound.
        const std::vector<sf::Int16> samples(22050, 1000);
        buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050);
    }

    void setSoundVolume(int value)
    {
        // Changes only the tree; the player sees the new value once reloadVolume is called.
        json_object_set_new(json_object_get(json_object_get(tree, "Settings"), "Audio"), "Sound", json_integer(value));
    }

    static std::set<const sf::SoundBuffer*> playingBuffers()
    {
        // A set drops duplicates, so the tests pair it with a size check to catch two sounds for
        // one buffer.
        std::set<const sf::SoundBuffer*> buffers;
        for (const sf::Sound* sound : soundPlayer->playing) {
            buffers.insert(sound->getBuffer());
        }
        return buffers;
    }

    json_t* tree = nullptr;
    sf::SoundBuffer first;
    sf::SoundBuffer second;
};

TEST_F(SoundPlayerTest, EachBufferOfAFrameStartsOnceAtTheSettingsVolume)
{
    soundPlayer->play(&first);
    soundPlayer->play(&second);
    // Three requests for first and one for null in a single frame: update starts first once and
    // second once, and ignores the null.
    soundPlayer->play(&first);
    soundPlayer->play(&first);
    soundPlayer->play(nullptr);
    soundPlayer->update();
    ASSERT_EQ(2u, soundPlayer->playing.size());
    EXPECT_TRUE(soundPlayer->queue.empty());
    EXPECT_EQ((std::set<const sf::SoundBuffer*>{&first, &second}), playingBuffers());
    for (const sf::Sound* sound : soundPlayer->playing) {
        EXPECT_EQ(sf::Sound::Playing, sound->getStatus());
        EXPECT_FLOAT_EQ(70.0f, sound->getVolume());
    }
}

// Without focus the application skips the update: requests wait for the next one.
TEST_F(SoundPlayerTest, RequestsWaitUntilTheNextUpdate)
{
    soundPlayer->play(&first);
    soundPlayer->play(&first);
    EXPECT_TRUE(soundPlayer->playing.empty());
    soundPlayer->update();
    EXPECT_EQ(1u, soundPlayer->playing.size());
    soundPlayer->update();
    EXPECT_EQ(1u, soundPlayer->playing.size());
    // A request in a later frame starts a second sound, though the earlier one for this buffer is
    // still playing.
    soundPlayer->play(&first);
    soundPlayer->update();
    EXPECT_EQ(2u, soundPlayer->playing.size());
}

TEST_F(SoundPlayerTest, StoppedSoundsAreDeletedWhilePlayingAndPausedOnesStay)
{
    sf::SoundBuffer third;
    makeBuffer(third);
    soundPlayer->play(&first);
    soundPlayer->play(&second);
    soundPlayer->play(&third);
    soundPlayer->update();
    ASSERT_EQ(3u, soundPlayer->playing.size());
    for (sf::Sound* sound : soundPlayer->playing) {
        if (sound->getBuffer() == &first) {
            // first is stopped, second is paused and third is left playing. The next update
            // removes only the stopped one.
            sound->stop();
        } else if (sound->getBuffer() == &second) {
            sound->pause();
        }
    }
    soundPlayer->update();
    EXPECT_EQ((std::set<const sf::SoundBuffer*>{&second, &third}), playingBuffers());
}

TEST_F(SoundPlayerTest, AVolumeChangeAppliesToSoundsStartedAfterIt)
{
    soundPlayer->play(&first);
    soundPlayer->update();
    setSoundVolume(0);
    soundPlayer->reloadVolume();
    soundPlayer->play(&second);
    soundPlayer->update();
    ASSERT_EQ(2u, soundPlayer->playing.size());
    for (const sf::Sound* sound : soundPlayer->playing) {
        // The sound started before the change keeps 70 and the one started after gets 0. A volume
        // of 0 still counts as playing.
        EXPECT_FLOAT_EQ(sound->getBuffer() == &first ? 70.0f : 0.0f, sound->getVolume());
        EXPECT_EQ(sf::Sound::Playing, sound->getStatus());
    }
}

TEST_F(SoundPlayerTest, AMissingSoundFileLogsAndPlaysNothing)
{
    json_t* entry = json_string("data/base/sfx/none.wav");
    DataSound record(entry);
    // The record's buffer for a path with no file goes straight to play. The error line is the
    // only trace, and update starts nothing.
    soundPlayer->play(record.buffer);
    soundPlayer->update();
    EXPECT_TRUE(logged("ERR", "Error loading sound: 'data/base/sfx/none.wav'"));
    EXPECT_TRUE(soundPlayer->playing.empty());
    json_decref(entry);
}

} // namespace
} // namespace zev
