// The achievement banner on a fixed real step, fed by the records.
#include "interface/panels/AchievementPopup.h"

#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Settings.h"
#include "core/content/DataSound.h"
#include "core/data/DataStore.h"
#include "core/progress/Records.h"
#include "core/text/TextFormat.h"
#include "core/util/JsonTree.h"
#include "support/FrameStepper.h"
#include "support/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zev;
using test::brightPixels;

namespace {

// What one update did.
struct Frame {
    bool shown; // the banner was drawn
    bool started; // a banner was taken from the queue
    size_t sounds; // sounds asked for
    sf::String name; // the banner's name afterwards
};

class AchievementPopupTest : public test::InterfaceFixture {
protected:
    // The factory is swapped before the base SetUp builds the popup, so achievementPopup is an
    // AchievementPopup; the old factory is kept for TearDown.
    void SetUp() override
    {
        previousPopup = Application::createPopup;
        Application::createPopup = createKind<AchievementPopup, PopupBase>;
        InterfaceFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        achievementPopup->init();
        // The static_cast holds because the swapped factory made this kind.
        popup = static_cast<AchievementPopup*>(achievementPopup);
    }

    void TearDown() override
    {
        InterfaceFixture::TearDown();
        // Restored after the base teardown, in the reverse order of SetUp.
        Application::createPopup = previousPopup;
    }

    // Runs `count` frames of `step` microseconds, each a cleared layer and an update.
    std::vector<Frame> run(int count, int64_t step = test::FrameStepper::sixtieth)
    {
        // running and waiting are read before the update: shown means the timer was running as the
        // frame began, and started means the update took a banner from the queue.
        std::vector<Frame> frames;
        // step is given in microseconds, with one sixtieth of a second as the default.
        test::FrameStepper stepper(input, test::FrameStepper::stepperSamples, step);
        stepper.run(count, test::holdNothing, [&](int) {
            const bool running = popup->timer.isRunning();
            const size_t waiting = popup->queue.size();
            // The layer is cleared first so that each frame's drawing stands on its own.
            screen->clear();
            popup->update();
            frames.push_back({running, popup->queue.size() < waiting, takeSounds().size(), popup->name});
        });
        return frames;
    }

    static sf::String nameOf(const char* achievement)
    {
        // The achievement's name token in the current language, as the banner would show it.
        return language->getTokenf("UI.Achievement.%s.Name", achievement);
    }

    PopupMaker previousPopup = nullptr;
    // Points at the fixture's popup, or at a local one in a test that wants run() to drive it
    // instead.
    AchievementPopup* popup = nullptr;
};

} // namespace

TEST_F(AchievementPopupTest, UnlocksOfOneFrameShowInTurnFourSecondsEachOneEmptyFrameApart)
{
    // Three different unlocks queue three banners, which are shown in the order they were
    // unlocked.
    records->unlock(ACHIEVEMENT_CAVE);
    records->unlock(ACHIEVEMENT_LAB);
    records->unlock(ACHIEVEMENT_FOREST);
    records->unlock(ACHIEVEMENT_CAVE); // already unlocked: no banner
    ASSERT_EQ(popup->queue.size(), 3u);
    // 750 frames at 1/60 s is 12.5 s, room for three banners with time to spare.
    const std::vector<Frame> frames = run(3 * 250);

    std::vector<size_t> starts;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].started) {
            starts.push_back(i);
            EXPECT_FALSE(frames[i].shown) << "the frame that takes a banner draws none";
            EXPECT_EQ(frames[i].sounds, 1u) << "its sound plays once";
        } else {
            EXPECT_EQ(frames[i].sounds, 0u) << "frame " << i;
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    const char* const order[] = {"Cave", "Lab", "Forest"};
    const float step = frameTimer->getDelta(true);
    for (size_t b = 0; b < starts.size(); ++b) {
        EXPECT_EQ(frames[starts[b]].name, nameOf(order[b])) << "in the order unlocked";
        // A banner's span ends at the next banner's start frame, or at the end of the run for the
        // last one.
        const size_t end = b + 1 < starts.size() ? starts[b + 1] : frames.size();
        size_t shown = 0;
        for (size_t i = starts[b] + 1; i < end; ++i) {
            shown += frames[i].shown ? 1 : 0;
        }
        // The shown frames times the step must match showTime within one frame: at 1/60 s, a
        // showTime of 4 s is 240 frames, so any count from 239 to 241 passes.
        EXPECT_NEAR(static_cast<float>(shown) * step, AchievementPopup::showTime, step) << order[b];
        if (b + 1 < starts.size()) {
            // Between two banners only the start frame is dark, so every other frame of the span
            // is drawn.
            EXPECT_EQ(shown, end - starts[b] - 1) << "drawn every frame up to the next banner's empty frame";
        }
    }
    EXPECT_FALSE(frames.back().shown) << "the last one is gone";
}

TEST_F(AchievementPopupTest, RisesStaysAndSlidesOutToTheRight)
{
    records->unlock(ACHIEVEMENT_EASY);
    // Steps are in microseconds, so 10000 is 0.01 s per frame.
    const int64_t hundredth = 10000;
    run(1, hundredth); // takes the banner
    struct Case {
        int frames; // more frames run
        float seconds;
        float x;
        float y;
    };
    // Frame counts add up, so the running totals are 0.25, 0.5, 2.0, 3.5 and 3.75 s; y falls to
    // 525 by 0.5 s and holds there, and x stays at 445 until the slide out carries it right.
    const Case cases[] = {
        {25,  0.25f, 445.0f, 562.5f},
        {25,  0.5f,  445.0f, 525.0f},
        {150, 2.0f,  445.0f, 525.0f},
        {150, 3.5f,  445.0f, 525.0f},
        {25,  3.75f, 622.5f, 525.0f},
    };
    for (const Case& c : cases) {
        run(c.frames, hundredth);
        EXPECT_NEAR(popup->position.x, c.x, 0.05f) << c.seconds << " s";
        EXPECT_NEAR(popup->position.y, c.y, 0.05f) << c.seconds << " s";
    }
}

TEST_F(AchievementPopupTest, AtRestTheBoxIconAndTitleStandInTheBottomRightCorner)
{
    records->unlock(ACHIEVEMENT_HARD);
    run(1 + 120); // two seconds in
    const sf::Image pixels = interfacePixels();
    // Only alpha is compared: the box's fill alpha inside the box, and none left of x 445.
    EXPECT_EQ(pixels.getPixel(450, 530).a, style->menu.box->fill.a) << "the box from (445, 525)";
    EXPECT_EQ(pixels.getPixel(440, 530).a, 0);
    EXPECT_EQ(pixels.getPixel(799, 598).a, 0) << "5 pixels from the layer's edges";
    EXPECT_EQ(pixels.getPixel(480, 560).a, 255) << "the icon centred in the left square";
    EXPECT_GT(brightPixels(pixels, sf::IntRect(525, 535, 265, 22)), 0) << "the title from (525, 535)";
    EXPECT_GT(brightPixels(pixels, sf::IntRect(525, 560, 265, 30)), 0) << "the name from (525, 560)";
}

TEST_F(AchievementPopupTest, ALanguageChangeRetitlesAtOnceButKeepsTheShownName)
{
    // In json_pack, s:s pairs a key with a string and s:[] gives an empty array; this builds a
    // label, an author list and tokens for the title and two names.
    json_t* german =
        json_pack("{s:s, s:[], s:{s:{s:{s:s}, s:{s:{s:s}, s:{s:s}}}}}", "Label", "Deutsch", "Author", "Tokens", "UI",
                  "Stats", "Unlock", "Erfolg!", "Achievement", "Cave", "Name", "Höhle", "Lab", "Name", "Labor");
    // Added to the loaded data under the key that the settings will name.
    json_object_set_new(json_object_get(dataStore->data, "Translation"), "german", german);
    records->unlock(ACHIEVEMENT_CAVE);
    records->unlock(ACHIEVEMENT_LAB);
    // After 60 frames the Cave banner is on screen.
    run(60);
    const sf::String english = nameOf("Cave");

    // Switching takes three steps: the settings value, a token reload, then updateTexts to refresh
    // what the popup already holds.
    json_object_set_branch(settings->node, "Game.Language", json_string("german"));
    language->loadTokens();
    popup->updateTexts();
    EXPECT_EQ(popup->title, toSfString("Erfolg!"));
    EXPECT_EQ(popup->name, english) << "the banner on screen keeps its name";
    // 250 more frames run past the Cave banner and into Lab's.
    run(250);
    EXPECT_EQ(popup->name, toSfString("Labor")) << "the next banner is in the new language";
}

TEST_F(AchievementPopupTest, AMissingIconIsLoggedAndTheBannerShowsWithoutIt)
{
    // Points the Duck icon at a sprite the data does not have.
    json_object_set_branch(dataStore->data, "Meta.GFX.Achievement.Duck", json_string("NoSuchSprite"));
    records->unlock(ACHIEVEMENT_DUCK);
    run(1 + 120);
    EXPECT_EQ(popup->icon, nullptr);
    EXPECT_TRUE(logged("ERR", "Object 'NoSuchSprite' is not found"));
    const sf::Image pixels = interfacePixels();
    EXPECT_EQ(pixels.getPixel(480, 560).a, style->menu.box->fill.a) << "the box's own fill where the icon would be";
    EXPECT_GT(brightPixels(pixels, sf::IntRect(525, 535, 265, 22)), 0) << "the title still shows";
}

TEST_F(AchievementPopupTest, WithoutAThemeTheBannerRunsAndDrawsNoText)
{
    // An empty MenuStyle stands for no theme; a local popup is built under it, and popup is
    // pointed at it so run() drives it.
    style->menu = MenuStyle();
    AchievementPopup bare;
    bare.init();
    bare.push(ACHIEVEMENT_ROBOT);
    popup = &bare;
    run(1 + 120);
    // After two seconds the timer still runs, yet no pixels appear in the title and name area.
    EXPECT_TRUE(bare.timer.isRunning());
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(525, 535, 265, 55)), 0);
}
