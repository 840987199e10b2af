/*
 * Checks the music player's fade-in, track switching, refusal of missing or non-regular files,
 * volume reloads, and track records that play their file. SetUp builds a settings tree, writes two
 * one-second tones and starts the settings, music player and frame timer services from that tree.
 * run advances the frame timer in 20 ms steps and updates the player; volume and status read the
 * player's current music object. Because the tree stays in the fixture, a test can change a
 * setting and reload it.
 */
#include "core/media/MusicPlayer.h"

#include "core/app/FrameTimer.h"
#include "core/app/Settings.h"
#include "core/content/DataTrack.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <string>

namespace zev {
namespace {

// Runs with ALSOFT_DRIVERS=null. "Audio.Music" 10 gives the full volume 30;
// the fade is driven by made-up frame times of 20 ms.
class MusicPlayerTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        // Builds {"Settings": {"Audio": {"Music": 10}}}; the fixture keeps it so that a test can
        // rewrite the value later.
        tree = json_pack("{s:{s:{s:i}}}", "Settings", "Audio", "Music", 10);
        ASSERT_TRUE(test::writeTone("data/base/music/menu.ogg", 1.0f, 330.0f));
        ASSERT_TRUE(test::writeTone("data/base/music/level.wav", 1.0f, 220.0f));
        services.start(
            test::only({test::SERVICE_SETTINGS, test::SERVICE_MUSIC_PLAYER, test::SERVICE_FRAME_TIMER}).tree(tree));
    }

    void TearDown() override
    {
        LogCapture::TearDown();
        json_decref(tree);
    }

    static void run(float seconds)
    {
        // Rounding keeps the step count whole when the quotient falls just under an integer, e.g.
        // 1.5 s gives 75 steps.
        for (int i = static_cast<int>(seconds / 0.02f + 0.5f); i > 0; --i) {
            frameTimer->advance(20000);
            musicPlayer->update();
        }
    }

    static float volume() { return musicPlayer->music->getVolume(); }
    static sf::SoundSource::Status status() { return musicPlayer->music->getStatus(); }

    json_t* tree = nullptr;
};

TEST_F(MusicPlayerTest, FadeInRisesFromSilenceToFullVolumeInThreeSeconds)
{
    // Time passed before play does not count here: playing with a fade-in starts the fade again,
    // so the volume begins at 0.
    run(1.0f);
    musicPlayer->play("data/base/music/menu.ogg", true, true);
    EXPECT_EQ(sf::SoundSource::Playing, status());
    EXPECT_NEAR(0.0f, volume(), 0.01f);
    // A linear rise to 30 over 3 s: 30 × 0.6 / 3 = 6, 30 × 1.5 / 3 = 15, 30 × 2.4 / 3 = 24, then
    // held at 30.
    const float expected[] = {6.0f, 15.0f, 24.0f, 30.0f, 30.0f};
    const float at[] = {0.6f, 1.5f, 2.4f, 3.0f, 4.0f};
    float now = 0.0f;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(at[i]);
        // Steps are run as differences between times, e.g. 0.9 s (45 steps) from 0.6 s to 1.5 s.
        run(at[i] - now);
        now = at[i];
        EXPECT_NEAR(expected[i], volume(), 0.01f);
    }
}

// The fade runs from the player's start, so the first track fades in anyway,
// and a switch without a fade-in takes over a fade that still runs.
TEST_F(MusicPlayerTest, ASwitchWithoutFadeInTakesOverTheRunningFade)
{
    run(1.5f);
    musicPlayer->play("data/base/music/menu.ogg", true, false);
    // 1.5 s into the player's fade gives 15.
    EXPECT_NEAR(15.0f, volume(), 0.01f);
    run(0.6f);
    musicPlayer->play("data/base/music/level.wav", false, false);
    EXPECT_STREQ("data/base/music/level.wav", musicPlayer->path);
    EXPECT_FALSE(musicPlayer->music->getLoop());
    // 2.1 s into the fade gives 21, and the new track takes that volume instead of starting from
    // 0.
    EXPECT_NEAR(21.0f, volume(), 0.01f);
    run(1.0f);
    // 3.1 s is past the 3 s fade, so the volume holds at the full 30.
    EXPECT_NEAR(30.0f, volume(), 0.01f);
}

TEST_F(MusicPlayerTest, AskingForTheTrackThatPlaysChangesNothing)
{
    musicPlayer->play("data/base/music/menu.ogg", true, true);
    run(1.5f);
    // The same path keeps the running track: its loop flag and volume stay as they were, even
    // though this call asks for loop false.
    musicPlayer->play("data/base/music/menu.ogg", false, true);
    EXPECT_NEAR(15.0f, volume(), 0.01f);
    EXPECT_TRUE(musicPlayer->music->getLoop());
    EXPECT_EQ(sf::SoundSource::Playing, status());
    musicPlayer->play("data/base/music/level.wav", true, true);
    // A different path with a fade-in restarts the volume at 0.
    EXPECT_NEAR(0.0f, volume(), 0.01f);
}

TEST_F(MusicPlayerTest, AFileThatDoesNotOpenLeavesThePlayerSilentUntilTheNextSwitch)
{
    musicPlayer->play("data/base/music/menu.ogg", true, true);
    // A file that fails to open stops the track that was playing rather than keeping it.
    musicPlayer->play("data/base/music/none.ogg", true, true);
    EXPECT_EQ(sf::SoundSource::Stopped, status());
    run(0.5f);
    musicPlayer->play("data/base/music/none.ogg", true, true);
    EXPECT_EQ(sf::SoundSource::Stopped, status());
    // An empty path and a null path both leave the player stopped without crashing.
    musicPlayer->play("", true, true);
    musicPlayer->play(nullptr, true, true);
    EXPECT_EQ(sf::SoundSource::Stopped, status());
    musicPlayer->play("data/base/music/menu.ogg", true, true);
    EXPECT_EQ(sf::SoundSource::Playing, status());
}

// The music streams from a path that SFML opens itself: what is no file (a
// pipe, a device, a folder) is never handed to it.
TEST_F(MusicPlayerTest, WhatIsNoFileIsRefusedAndNeverWaitedOn)
{
    for (const test::SpecialFile& kind : test::specialFiles) {
        SCOPED_TRACE(kind.what);
        test::placeSpecialFile("data/base/music/odd.ogg", kind);
        // The log is rebuilt for each kind, so the line counts below cover only that kind.
        services.rebuild(test::SERVICE_LOG);
        musicPlayer->play("data/base/music/menu.ogg", true, true);
        // A pipe can block an open, so the call must return within 5 s.
        EXPECT_TRUE(test::finishesWithin(std::chrono::seconds(5),
                                         [] { musicPlayer->play("data/base/music/odd.ogg", true, true); }));
        EXPECT_EQ(sf::SoundSource::Stopped, status());
        const std::string line = std::string("Error loading music: 'data/base/music/odd.ogg' (") + kind.reason + ")";
        EXPECT_EQ(1, countLines("ERR", line)) << logText();
        // Only the player's own line is counted as a problem, not anything logged by SFML.
        EXPECT_EQ(1, problemLines());
        musicPlayer->play("data/base/music/menu.ogg", true, true);
        EXPECT_EQ(sf::SoundSource::Playing, status());
    }
}

TEST_F(MusicPlayerTest, AVolumeChangeAppliesAtTheNextUpdateAndZeroKeepsPlaying)
{
    musicPlayer->play("data/base/music/menu.ogg", true, false);
    run(3.5f);
    json_object_set_new(json_object_get(json_object_get(tree, "Settings"), "Audio"), "Music", json_integer(0));
    // The new setting is only read here; the music keeps 30 until the next update applies it.
    musicPlayer->reloadVolume();
    EXPECT_NEAR(30.0f, volume(), 0.01f);
    run(0.02f);
    EXPECT_NEAR(0.0f, volume(), 0.01f);
    // Zero volume keeps the track playing rather than stopping it.
    EXPECT_EQ(sf::SoundSource::Playing, status());
}

TEST_F(MusicPlayerTest, TrackRecordsPlayTheirFileAndLoopOnlyOnJsonTrue)
{
    struct Case {
        const char* json;
        bool loop;
    };
    // Only a JSON true loops; the string "true" and a missing Loop do not.
    const Case cases[] = {
        {R"({"Filename": "data/base/music/menu.ogg", "Loop": true})",    true },
        {R"({"Filename": "data/base/music/level.wav", "Loop": "true"})", false},
        {R"({"Filename": "data/base/music/menu.ogg"})",                  false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        json_t* entry = json_loads(c.json, 0, nullptr);
        DataTrack track(entry);
        EXPECT_EQ(c.loop, track.loop);
        track.play(false);
        EXPECT_STREQ(track.filename, musicPlayer->path);
        EXPECT_EQ(c.loop, musicPlayer->music->getLoop());
        EXPECT_EQ(sf::SoundSource::Playing, status());
        // An empty path stops the track, so the next case starts from a silent player.
        musicPlayer->play("", false, false);
        json_decref(entry);
    }
    const std::string longName(300, 'm');
    json_t* entry = json_pack("{s:s}", "Filename", longName.c_str());
    DataTrack track(entry);
    // Of the 300-character name the record keeps the first 263 characters.
    EXPECT_EQ(std::string(263, 'm'), track.filename);
    json_decref(entry);
}

} // namespace
} // namespace zev
