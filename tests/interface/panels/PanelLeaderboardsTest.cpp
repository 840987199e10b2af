// The leaderboards page over the shipped data and three more timed maps:
// offline, where every board has failed, and with a scripted store.
#include "interface/panels/PanelLeaderboards.h"

#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/media/RectangleShape.h"
#include "core/progress/Leaderboard.h"
#include "core/progress/Records.h"
#include "core/progress/Steam.h"
#include "core/util/JsonTree.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/InterfaceFixture.h"
#include "support/ScriptedStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zev;

namespace {

using Sounds = std::vector<const sf::SoundBuffer*>;

// Demo's record under another name, with or without a time board.
std::string mapRecord(const std::string& name, bool timed)
{
    // Returns a single "name": {…} member, not a whole object; callers join several and wrap them
    // in braces. Only Records.Leaderboard depends on timed.
    return "\"" + name +
        R"(": {"Player": "Hero", "Cutscene": {"Intro": "Empty", "Outro": "Empty"}, "Track": "Cave", "Preview": "gfx/preview/demo.png", "Spawn": {"X": 3, "Y": 14},
        "Filename": "maps/Demo.json", "Records": {"Achievement": false, "Leaderboard": )" +
        (timed ? "true" : "false") + "}}";
}

// The colour of the player's own row, matched exactly pixel by pixel.
const sf::Color playerColour(84, 252, 84, 255);

class PanelLeaderboardsTest : public test::InterfaceFixture {
protected:
    // Three more maps, two with a time board, listed around Demo.
    void layOutData() override
    {
        // On top of the demo campaign: Alpha and Beta with a time board, Gamma without one,
        // English names for all three, and a map list ordering them around Demo.
        test::copyTree(ORBISCA_TEST_DIR "/fixtures/" + test::demoCampaign, "data/base");
        test::writeFile("data/base/json/map/timed.json",
                        "{" + mapRecord("Alpha", true) + ", " + mapRecord("Beta", true) + ", " +
                            mapRecord("Gamma", false) + "}");
        test::writeFile(
            "data/base/json/translation/english/map/timed.json",
            R"({"Alpha": {"Name": "Alpha Base"}, "Beta": {"Name": "Beta Cave"}, "Gamma": {"Name": "Gamma"}})");
        // This order is the one the boards follow: Beta Cave comes before Alpha Base in the
        // titles, although Alpha is written first.
        test::writeFile("data/base/json/campaign.json",
                        R"({"Start": "Demo", "MapList": ["Beta", "Demo", "Gamma", "Alpha"]})");
    }

    void SetUp() override
    {
        InterfaceFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A listed name without a record: no board, no line.
        json_array_insert_new(json_object_get_branch(dataStore->data, "Data.Game.Campaign.MapList"), 1,
                              json_string("Ghost"));
        records->registerLeaderboards();
        stepper = std::make_unique<test::FrameStepper>(input);
        // The controls start as held after their reset: one sample with nothing held lets them go.
        controls->update();
        panel = std::make_unique<PanelLeaderboards>();
    }

    void TearDown() override
    {
        // Torn down in reverse order of creation, before the fixture.
        panel.reset();
        stepper.reset();
        InterfaceFixture::TearDown();
    }

    // One frame holding `held`, then one holding nothing: the store's
    // answers, then the page, as the menu's frame runs them.
    void press(test::HeldActions held)
    {
        // A held frame followed by an empty one, so each press starts from nothing held. Both
        // frames update steam before the panel, so answers that arrive in a frame are seen by that
        // same frame's page update.
        for (test::HeldActions each : {held, test::holdNothing}) {
            stepper->run(1, each, [this](int) {
                steam->update();
                panel->update();
            });
        }
    }

    void click(float x, float y, sf::Mouse::Button button = sf::Mouse::Left)
    {
        // Coordinates are truncated to whole pixels; the button defaults to the left one.
        panel->handleEvent(test::mouseButtonEvent(button, static_cast<int>(x), static_cast<int>(y)));
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> names;
        for (const LeaderboardRef& line : panel->boards) {
            names.push_back(line.title.toAnsiString());
        }
        return names;
    }

    std::string classLine() const { return panel->classLine.toAnsiString(); }

    sf::Image drawn()
    {
        screen->clear();
        panel->draw();
        return interfacePixels();
    }

    // The band of a line of the column right of the list.
    sf::IntRect columnLine(int line) const
    {
        return sf::IntRect(static_cast<int>(panel->position.x + 300 + panel->margin),
                           static_cast<int>(panel->position.y + panel->margin + line * panel->lineHeight),
                           static_cast<int>(panel->columnWidth), static_cast<int>(panel->lineHeight));
    }

    static const sf::SoundBuffer* blip() { return style->menu.blip; }

    std::unique_ptr<test::FrameStepper> stepper;
    std::unique_ptr<PanelLeaderboards> panel;
};

int pixelsOf(const sf::Image& image, const sf::IntRect& area, const sf::Color& colour)
{
    int count = 0;
    // Counts exact colour matches only; area has to lie inside the image, because getPixel is
    // called for every point in it.
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            count += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST_F(PanelLeaderboardsTest, TheTimeBoardsFollowTheDifficultiesAndTheMapList)
{
    // false gives the time boards: the three difficulties first, then the timed maps in map-list
    // order. Ghost is listed but has no record, so it logs an error and adds no line.
    panel->open(false);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->highscores);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Easy", "Normal", "Hard", "Beta Cave", "Alpha Base"}));
    EXPECT_EQ(panel->boards[3].board, steam->getLeaderboard("Beta"));
    EXPECT_TRUE(logged("ERR", "Object 'Ghost' is not found"));
    EXPECT_EQ(panel->selected, 0);
    EXPECT_EQ(classLine(), "<  Around me  >");

    // true replaces the list with the six arcade boards.
    panel->open(true);
    EXPECT_TRUE(panel->highscores);
    ASSERT_EQ(panel->boards.size(), 6u);
    EXPECT_EQ(titles()[0], "BRICK OUT");
    // The end iterator minus one leaves out the literal's terminating zero byte.
    EXPECT_EQ(panel->boards[5].title, sf::String::fromUtf8(std::begin("TET\xD0\xAFIS"), std::end("TET\xD0\xAFIS") - 1));
    EXPECT_EQ(panel->boards[3].board, steam->getLeaderboard("Snake"));
}

TEST_F(PanelLeaderboardsTest, OfflineEveryBoardAndClassHasFailed)
{
    // Five boards times three classes. Each inner step moves the class with Right and each outer
    // step moves the board with Down, so every pair is visited once.
    panel->open(false);
    const sf::String failed = language->getToken("UI.Leaderboard.Status.Failed");
    for (int board = 0; board < 5; ++board) {
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(std::to_string(board) + " " + classLine());
            EXPECT_EQ(panel->boards[static_cast<size_t>(panel->selected)].board->state, LEADERBOARD_FAILED);
            const sf::Image image = drawn();
            EXPECT_GT(test::brightPixels(image, columnLine(7)), 20) << "the status line";
            EXPECT_EQ(test::brightPixels(image, columnLine(3)), 0) << "no rows";
            press(test::holdRight);
        }
        press(test::holdDown);
    }
}

TEST_F(PanelLeaderboardsTest, BoardsAndClassesWrapBothWays)
{
    panel->open(false);
    // Empties the sound queue, so the count below covers only these presses.
    takeSounds();
    press(test::holdUp);
    EXPECT_EQ(panel->selected, 4) << "up from the first: the last";
    press(test::holdDown);
    EXPECT_EQ(panel->selected, 0);
    const std::vector<std::string> left = {"<  Top ten  >", "<  Friends  >", "<  Around me  >"};
    for (const std::string& line : left) {
        press(test::holdLeft);
        EXPECT_EQ(classLine(), line);
    }
    const std::vector<std::string> right = {"<  Friends  >", "<  Top ten  >", "<  Around me  >"};
    for (const std::string& line : right) {
        press(test::holdRight);
        EXPECT_EQ(classLine(), line);
    }
    // Eight blips: two vertical moves plus six class moves, one for each press.
    EXPECT_EQ(takeSounds(), Sounds(8, blip()));
    press(test::holdMenu);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(takeSounds(), Sounds{style->menu.back});
}

TEST_F(PanelLeaderboardsTest, ClicksHitBackTheListAndTheClassHalves)
{
    panel->open(false);
    const float m = panel->margin;
    const float h = panel->lineHeight;
    const sf::Vector2f list = panel->position + sf::Vector2f(m, m);
    click(list.x + 50, list.y + 2 * h + 1);
    EXPECT_EQ(panel->selected, 2);
    click(list.x + 50, list.y + 3 * h - 1);
    EXPECT_EQ(panel->selected, 2) << "the lines are whole line heights";
    click(list.x + 50, list.y + 4 * h + 1, sf::Mouse::Right);
    EXPECT_EQ(panel->selected, 2) << "only the left button";
    click(list.x + 50, list.y + 6 * h);
    EXPECT_EQ(panel->selected, 2) << "below the last board";
    click(list.x + 50, list.y - 2);
    EXPECT_EQ(panel->selected, 2) << "the list's top margin";

    const sf::FloatRect classFrame = panel->classFrame->getRect();
    // The left half steps the class to the left: Around me becomes Top ten (LEADERBOARD_BEST). Two
    // right-half clicks then go Top ten, Around me, Friends.
    click(classFrame.left + classFrame.width / 2 - 1, classFrame.top + 5);
    EXPECT_EQ(panel->leaderboardClass, LEADERBOARD_BEST);
    click(classFrame.left + classFrame.width / 2, classFrame.top + 5);
    click(classFrame.left + classFrame.width - 1, classFrame.top + 5);
    EXPECT_EQ(panel->leaderboardClass, LEADERBOARD_FRIENDS);

    const sf::FloatRect back = panel->backFrame->getRect();
    takeSounds();
    // left + width is outside the frame and left, top is inside, so the frame's right edge is
    // excluded and its corner included.
    click(back.left + back.width, back.top + 5);
    EXPECT_TRUE(panel->isOpen()) << "the right edge is outside";
    click(back.left, back.top);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(takeSounds(), Sounds{style->menu.back});
}

TEST_F(PanelLeaderboardsTest, EachDrawingEndsInWhite)
{
    // The style's text colour is applied by applyStyle, and drawing leaves the text white
    // afterwards.
    style->menu.text->colour = sf::Color(64, 40, 16, 255);
    panel->applyStyle();
    panel->open(false);
    EXPECT_EQ(panel->text->getFillColor(), sf::Color(64, 40, 16, 255));
    drawn();
    EXPECT_EQ(panel->text->getFillColor(), sf::Color::White);
}

TEST_F(PanelLeaderboardsTest, WithoutAThemeNoTextIsDrawn)
{
    // A default-constructed MenuStyle, set before the panel is built.
    style->menu = MenuStyle();
    PanelLeaderboards bare;
    bare.open(true);
    bare.update();
    screen->clear();
    bare.draw();
    // Not a single bright pixel anywhere on the 800 by 600 layer.
    EXPECT_EQ(test::brightPixels(interfacePixels(), sf::IntRect(0, 0, 800, 600)), 0);
}

// The store has the difficulty boards and Alpha: Easy with twelve rows, the
// player's among them; Normal with none.
class PanelLeaderboardsStoreTest : public PanelLeaderboardsTest {
protected:
    void layOutData() override
    {
        PanelLeaderboardsTest::layOutData();
        // Built in layOutData, so the store already exists when SetUp registers the boards.
        store = std::make_unique<test::ScriptedStore>();
        store->latency = 2;
        test::ScriptedStore::Board& easy = store->addBoard("Easy", true);
        // Twelve rows scored 61000 to 72000. Row 5 (65000) belongs to the player, and every row's
        // user is a named friend.
        for (uint64_t i = 1; i <= 12; ++i) {
            const uint64_t user = i == 5 ? store->playerId : 1000 + i;
            easy.rows.push_back({user, static_cast<int>(60000 + 1000 * i)});
            store->personas[user] = "Player" + std::to_string(i);
            store->friendIds.insert(user);
        }
        store->addBoard("Normal", true);
        // Hard holds one row, while Normal and Alpha are empty.
        store->addBoard("Hard", true).rows.push_back({1001, 90000});
        store->addBoard("Alpha", true);
    }

    void SetUp() override
    {
        PanelLeaderboardsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Every board found and its first answers in.
        for (int i = 0; i < 10; ++i) {
            steam->update();
        }
    }

    void TearDown() override
    {
        PanelLeaderboardsTest::TearDown();
        // The store is released only after the fixture's teardown.
        store.reset();
    }

    const Leaderboard& selectedBoard() const { return *panel->boards[static_cast<size_t>(panel->selected)].board; }

    // Frames until the selected board's rows are in, at most ten.
    int framesUntilAnswered()
    {
        int frames = 0;
        // Counts in twos because each press is two frames, and stops at 10. It returns 0 when the
        // board is not loading.
        while (selectedBoard().state == LEADERBOARD_LOADING && frames < 10) {
            press(test::holdNothing);
            frames += 2;
        }
        return frames;
    }

    std::unique_ptr<test::ScriptedStore> store;
};

TEST_F(PanelLeaderboardsStoreTest, RowsArriveAfterLoadingWithThePlayersInGreen)
{
    panel->open(false);
    ASSERT_EQ(selectedBoard().state, LEADERBOARD_LOADING);
    ASSERT_FALSE(store->downloads.empty());
    // The default class, Around me, asks for the rows around the user.
    EXPECT_EQ(store->downloads.back().request, LeaderboardRequestAroundUser);
    EXPECT_GT(test::brightPixels(drawn(), columnLine(7)), 20) << "the Loading line";
    EXPECT_GT(framesUntilAnswered(), 0);
    ASSERT_EQ(selectedBoard().state, LEADERBOARD_READY);
    // Nine of the store's twelve rows are kept.
    EXPECT_EQ(selectedBoard().entries.size(), 9u) << "nine rows kept";

    const sf::Image image = drawn();
    int playerLine = -1;
    for (size_t j = 0; j < selectedBoard().entries.size(); ++j) {
        if (selectedBoard().entries[j].isCurrentUser) {
            playerLine = 3 + static_cast<int>(j);
        }
    }
    ASSERT_GE(playerLine, 3);
    EXPECT_GT(pixelsOf(image, columnLine(playerLine), playerColour), 20);
    // The line after the player's row holds no green, but it does hold white text.
    EXPECT_EQ(pixelsOf(image, columnLine(playerLine + 1), playerColour), 0);
    EXPECT_GT(test::brightPixels(image, columnLine(playerLine + 1)), 20) << "the others in white";

    // A class switch downloads that class.
    press(test::holdRight);
    EXPECT_EQ(store->downloads.back().request, LeaderboardRequestFriends);
    EXPECT_EQ(selectedBoard().state, LEADERBOARD_LOADING);
    framesUntilAnswered();
    EXPECT_EQ(selectedBoard().state, LEADERBOARD_READY);
}

TEST_F(PanelLeaderboardsStoreTest, AnEmptyBoardHasNoDataAndAFailedAnswerFails)
{
    panel->open(false);
    framesUntilAnswered();
    // Down moves to Normal, whose store board has no rows.
    press(test::holdDown);
    EXPECT_EQ(panel->selected, 1);
    framesUntilAnswered();
    EXPECT_EQ(selectedBoard().state, LEADERBOARD_NODATA);
    EXPECT_GT(test::brightPixels(drawn(), columnLine(7)), 20);

    // The failure is set up before Down, so Hard's download comes back failed.
    store->failNext(test::ScriptedStore::Download, test::ScriptedStore::FailedAnswer);
    press(test::holdDown);
    framesUntilAnswered();
    EXPECT_EQ(selectedBoard().state, LEADERBOARD_FAILED);
    const sf::Image image = drawn();
    EXPECT_GT(test::brightPixels(image, columnLine(7)), 20);
    // A failed board draws the status line and no rows.
    EXPECT_EQ(test::brightPixels(image, columnLine(3)), 0);
}
