// The title, credits, finish and end states inside the running game, with
// the game's own state table and popup, on the shipped data.
#include "core/app/Application.h"
#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/media/MusicPlayer.h"
#include "core/media/ParticleSystemStars.h"
#include "core/media/Slideshow.h"
#include "core/progress/Progress.h"
#include "core/progress/Records.h"
#include "core/text/Language.h"
#include "core/text/TextFormat.h"
#include "core/text/TextPair.h"
#include "game/GamePopup.h"
#include "game/GameStates.h"
#include "interface/panels/AchievementPopup.h"
#include "interface/states/StateCredits.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateMenu.h"
#include "interface/states/StateStart.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/GameFixture.h"
#include "support/InterfaceFixture.h"
#include "support/ScriptedInput.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zev;
using test::brightPixels;

namespace {

// Every test starts one frame after the fixture's setup, with the start state already built.
class StatesTest : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        frame(); // the start state is built after this frame's poll
    }
};

// Builds an event of the given type from a key-press event. The type's union member is filled for
// the mouse and joystick types, such as a left click at (10, 10). Any other type keeps the key
// data.
sf::Event eventOfType(sf::Event::EventType type)
{
    sf::Event event = test::keyEvent(sf::Keyboard::A);
    event.type = type;
    switch (type) {
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 10, 10};
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        event.joystickButton = sf::Event::JoystickButtonEvent{0, 1};
        break;
    case sf::Event::JoystickMoved:
        event.joystickMove = sf::Event::JoystickMoveEvent{0, sf::Joystick::X, 100.0f};
        break;
    case sf::Event::MouseMoved:
        event.mouseMove = sf::Event::MouseMoveEvent{10, 10};
        break;
    default:
        break;
    }
    return event;
}

} // namespace

// With 0.04 s per frame the title runs until the menu is requested, capped at 2000 frames. The
// frames counted should come to four picture times.
TEST_F(StatesTest, TheTitleShowsFourPicturesOfFourSecondsThenAsksForTheMenu)
{
    StateStart* start = current<StateStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/menu.ogg");
    frameTimer->setFixedStep(40000);
    int shown = 0;
    while (application->getCurrentState() == STATE_START && shown < 2000) {
        frame();
        ++shown;
    }
    EXPECT_EQ(application->getCurrentState(), STATE_MENU);
    EXPECT_NE(current<StateMenu>(), nullptr);
    // Within a frame per picture: a timer runs out in the update that takes it to zero or below.
    EXPECT_NEAR(static_cast<float>(shown) * 0.04f, 4 * StateStart::pictureTime, 5 * 0.04f);
    // One problem line is expected in the log; the message gives it as the store's not-running
    // line.
    EXPECT_EQ(problemLines(), 1) << "only the store's not-running line:\n" << test::readFile("log.txt");
}

// Only KeyPressed, MouseButtonReleased and JoystickButtonPressed advance the slideshow. The other
// five types leave its index alone.
TEST_F(StatesTest, OnlyKeyPressesButtonReleasesAndJoystickButtonPressesSkipAPicture)
{
    StateStart* start = current<StateStart>();
    ASSERT_NE(start, nullptr);
    send(test::keyEvent(sf::Keyboard::A));
    EXPECT_EQ(start->slideshow->index, 0) << "the first poll after the state was built is dropped";
    struct Case {
        sf::Event::EventType type;
        bool skips;
    };
    const Case cases[] = {
        {sf::Event::KeyReleased,            false},
        {sf::Event::MouseButtonPressed,     false},
        {sf::Event::JoystickButtonReleased, false},
        {sf::Event::MouseMoved,             false},
        {sf::Event::JoystickMoved,          false},
        {sf::Event::KeyPressed,             true },
        {sf::Event::MouseButtonReleased,    true },
        {sf::Event::JoystickButtonPressed,  true },
    };
    int index = 0;
    for (const Case& c : cases) {
        send(eventOfType(c.type));
        // The running index counts the skips so far. After the last case it is 3.
        index += c.skips ? 1 : 0;
        EXPECT_EQ(start->slideshow->index, index) << "event type " << c.type;
    }
    // Less than 0.02 s has passed on the current picture's timer, which shows the last skip
    // restarted it.
    EXPECT_LT(start->slideshow->timer.duration - start->slideshow->timer.left, 0.02f) << "a skip restarts the timer";
}

// Four Space presses in one frame's queue pass all four pictures. The state changes only in the
// following frame.
TEST_F(StatesTest, FourQuickKeysPassEveryPictureAndTheMenuFollowsInTheNextFrame)
{
    frame();
    for (int i = 0; i < 4; ++i) {
        application->queueEvent(test::keyEvent(sf::Keyboard::Space));
    }
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_START) << "requested in this frame's state frame";
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_MENU);
}

// The centre pixel of the first picture is fully opaque. The screen's centre can therefore match
// it exactly once the fade-in is over.
TEST_F(StatesTest, TheTitlePictureHasItsOwnColourAtTwoSecondsNotAtHalfASecond)
{
    sf::Image file;
    ASSERT_TRUE(file.loadFromFile("data/base/gfx/ui/start/01.png"));
    const sf::Color colour = file.getPixel(file.getSize().x / 2, file.getSize().y / 2);
    ASSERT_EQ(colour.a, 255);
    // After half a second the picture is half faded in, with alpha near 128 out of 255.
    frames(29); // 0.5 s after the state was built
    const sf::Color early = interfacePixels().getPixel(400, 300);
    EXPECT_NEAR(early.a, 128, 3) << "half faded in";
    frames(90); // 2 s
    EXPECT_EQ(interfacePixels().getPixel(400, 300), colour);
}

// Credits start at the bottom edge and move up 50 pixels a second. After one frame at 1/60 s the
// first line is at y = 600 − 50/60.
TEST_F(StatesTest, CreditsScrollUpUntilTheLastLineIsGone)
{
    enter(STATE_CREDITS);
    StateCredits* credits = current<StateCredits>();
    ASSERT_NE(credits, nullptr);
    EXPECT_STREQ(musicPlayer->path, "data/base/music/credits.ogg");
    EXPECT_EQ(credits->lines.front()->getString(), sf::String("Orbisca 3 v1.0.1"));
    EXPECT_FLOAT_EQ(credits->lines.front()->getPosition().y, 600.0f - 50.0f / 60.0f) << "one frame in";
    EXPECT_TRUE(credits->lines.front()->getStyle() & sf::Text::Bold);

    // The translators' heading, one line per translation, then 100 more before the next heading.
    const sf::String translations = language->getToken("UI.Credits.Translations");
    const sf::String special = language->getToken("UI.Credits.Special");
    size_t heading = 0;
    while (heading < credits->lines.size() && credits->lines[heading]->getString() != translations) {
        ++heading;
    }
    ASSERT_LT(heading + 3, credits->lines.size());
    EXPECT_EQ(credits->lines[heading + 1]->getString(), toSfString("English - The Orbisca team"));
    EXPECT_FLOAT_EQ(credits->lines[heading + 1]->getPosition().x, 100.0f) << "entries stand at the band's left";
    EXPECT_EQ(credits->lines[heading + 2]->getString(), toSfString("Deutsch - The Orbisca team"));
    EXPECT_EQ(credits->lines[heading + 3]->getString(), special);
    // The gap from the heading to the next heading: 60 after the heading, 50 for each of the two
    // entries, then 100, for 260 in all.
    EXPECT_FLOAT_EQ(credits->lines[heading + 3]->getPosition().y - credits->lines[heading]->getPosition().y,
                    60.0f + 50.0f + 50.0f + 100.0f);

    // Near the end: the last line's bottom 9 pixels below the top edge, 2 pixels a frame.
    const sf::FloatRect last = credits->lines.back()->getGlobalBounds();
    for (sf::Text* line : credits->lines) {
        line->move(0.0f, 9.0f - (last.top + last.height));
    }
    frameTimer->setFixedStep(40000);
    // Four frames move 8 pixels, leaving 1 pixel in view. The fifth frame takes the bottom above
    // the edge and requests the menu, and the sixth switches to it.
    frames(4);
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS) << "a pixel of the last line is left";
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS) << "above the edge: asked for in this frame";
    frame();
    EXPECT_EQ(application->getCurrentState(), STATE_MENU);
}

// The first key after entering is dropped. The joystick press that follows leaves in the same
// frame.
TEST_F(StatesTest, AnyKeyLeavesTheCreditsForTheMenu)
{
    enter(STATE_CREDITS);
    send(test::keyEvent(sf::Keyboard::A)); // dropped
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS);
    send(eventOfType(sf::Event::JoystickButtonPressed));
    EXPECT_EQ(application->getCurrentState(), STATE_MENU) << "in the same frame";
}

// The campaign time goes to the Easy board for every difficulty, adds Normal from normal up, and
// adds Hard only for hard. Finishing also clears save.json to "{}".
TEST_F(StatesTest, TheFinishPageSubmitsTheCampaignTimeToEveryBoardUpToItsDifficulty)
{
    struct Case {
        const char* difficulty;
        bool easy;
        bool normal;
        bool hard;
    };
    const Case cases[] = {
        {"easy",   true, false, false},
        {"normal", true, true,  false},
        {"hard",   true, true,  true },
    };
    float time = 500.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        progress->newGame(enumFromName(c.difficulty, Difficulty));
        progress->load();
        // Times of 500, 400 and 300 seconds make each run a new best, so a board's best equal to
        // this run's time means it was submitted.
        progress->totalTime = time;
        progress->deaths = 3;
        enter(STATE_FINISH);
        StateFinish* finish = current<StateFinish>();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->lines[0]->value, formatTime(time)) << "taken before the erase";
        EXPECT_EQ(finish->lines[1]->value, sf::String("3"));
        EXPECT_EQ(records->bestTime("Easy") == time, c.easy);
        EXPECT_EQ(records->bestTime("Normal") == time, c.normal);
        EXPECT_EQ(records->bestTime("Hard") == time, c.hard);
        EXPECT_EQ(test::readFile("save.json"), "{}");
        EXPECT_TRUE(progress->isDefaultCache());
        enter(STATE_START);
        time -= 100.0f; // each run faster, so each is a new best
    }
    EXPECT_TRUE(records->isUnlocked(ACHIEVEMENT_HARD));
}

// Lines appear at 2, 4 and 6 seconds and the prompt at 8. Keys are taken only from 8 seconds.
TEST_F(StatesTest, TheFinishPageShowsALineEveryTwoSecondsAndTakesKeysFromEight)
{
    enter(STATE_FINISH);
    StateFinish* finish = current<StateFinish>();
    ASSERT_NE(finish, nullptr);
    const float step = 1.0f / 60.0f;
    struct Case {
        float elapsed;
        int lines;
        bool prompt;
    };
    const Case cases[] = {
        {1.9f, 0, false},
        {2.1f, 1, false},
        {4.1f, 2, false},
        {6.1f, 3, false},
        {7.9f, 3, false},
        {8.1f, 3, true },
    };
    // The rows of the three lines, each checked in a band 30 pixels tall.
    const int lineY[] = {250, 300, 350};
    for (const Case& c : cases) {
        // Set one frame short of the case's time, so the frame that follows brings elapsed to it,
        // e.g. 2.1 − 1/60 plus 1/60.
        finish->elapsed = c.elapsed - step;
        frame();
        const sf::Image pixels = interfacePixels();
        EXPECT_GT(brightPixels(pixels, sf::IntRect(0, 150, 800, 40)), 0) << "the title at " << c.elapsed;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(brightPixels(pixels, sf::IntRect(100, lineY[i], 600, 30)) > 0, i < c.lines)
                << "line " << i << " at " << c.elapsed << " s";
        }
        EXPECT_EQ(brightPixels(pixels, sf::IntRect(0, 450, 800, 30)) > 0, c.prompt) << "prompt at " << c.elapsed;
    }
    // At 7.9 s a key is ignored. At exactly 8.0 s it leads on to the credits.
    finish->elapsed = 7.9f;
    send(test::keyEvent(sf::Keyboard::A));
    EXPECT_EQ(application->getCurrentState(), STATE_FINISH) << "a key before 8 s is ignored";
    finish->elapsed = 8.0f;
    send(test::keyEvent(sf::Keyboard::A));
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS);
}

// In each of the three states the newest star moves left in a frame and shows as non-black on the
// background layer.
TEST_F(StatesTest, TheTitleCreditsAndFinishKeepTheStarsMovingBehindThem)
{
    for (int id : {STATE_START, STATE_CREDITS, STATE_FINISH}) {
        if (id != STATE_START) {
            enter(id);
        }
        ASSERT_FALSE(starField->particles.empty());
        const Particle* star = starField->particles.back();
        const float x = star->position.x;
        frame();
        EXPECT_LT(star->position.x, x) << "state " << id;
        const sf::Image sky = screen->getLayer(Screen::backgroundLayer)->getTexture().copyToImage();
        const sf::Vector2u at(static_cast<unsigned>(star->position.x), static_cast<unsigned>(star->position.y));
        EXPECT_NE(sky.getPixel(at.x, at.y), sf::Color::Black) << "drawn on the background layer, state " << id;
    }
}

TEST_F(StatesTest, TheEndStateStopsTheLoopAfterItsFrame)
{
    // A mouse button release is sent before the end state is set, so the title's event handling
    // runs first.
    send(eventOfType(sf::Event::MouseButtonReleased));
    application->setState(STATE_END);
    frame();
    EXPECT_FALSE(application->isOpen());
    EXPECT_EQ(application->getCurrentState(), STATE_END);
}

// With no credits style and an empty menu style, neither screen draws text, and the finish page
// still leads on to the credits.
TEST_F(StatesTest, WithoutAThemeTheScreensDrawNoTextAndRunOn)
{
    style->credits = nullptr;
    style->menu = MenuStyle();
    for (int id : {STATE_CREDITS, STATE_FINISH}) {
        enter(id);
        frames(10);
        // Above the corner where the finish page's achievement shows its banner.
        EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(0, 0, 800, 520)), 0) << id;
    }
    // Nine seconds is past the eight from which the finish page takes keys.
    current<StateFinish>()->elapsed = 9.0f;
    send(test::keyEvent(sf::Keyboard::A));
    EXPECT_EQ(application->getCurrentState(), STATE_CREDITS);
}

// The popup's timer runs down only while the game's window has the focus.
TEST_F(StatesTest, ThePopupRunsOnlyInFocusedFrames)
{
    auto* popup = static_cast<AchievementPopup*>(achievementPopup);
    records->unlock(ACHIEVEMENT_ISLAND);
    frames(31);
    const float left = popup->timer.left;
    // After 31 frames 3.5 seconds remain, and the popup stands at (445, 525).
    EXPECT_NEAR(left, 3.5f, 0.01f);
    EXPECT_EQ(popup->position, sf::Vector2f(445.0f, 525.0f));
    {
        // A second window takes the focus away from the game's.
        sf::Window thief(sf::VideoMode(64, 48), "focus");
        // If the new window did not take the focus, the frozen timer cannot be tested here.
        if (application->getWindow()->hasFocus()) {
            GTEST_SKIP() << "the game's window kept the focus";
        }
        frames(30);
        EXPECT_EQ(popup->timer.left, left) << "frozen without the focus";
    }
}
