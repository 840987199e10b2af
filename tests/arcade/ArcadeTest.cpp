/*
 * Exercises the arcade cabinets through the ArcadeRig fixture. Each test starts the services,
 * opens a cabinet by id and feeds held actions one frame at a time with press, frame and runUntil.
 * It then checks the cabinet's fields, the sounds played, the saved records and the pixels of its
 * 256×256 screen texture. The row bands below let bandLit find where each line of text is drawn
 * without matching any glyphs. The tests that need a rank or a world record start a store with a
 * latency, so the number of polls between steps matters there.
 */
#include "arcade/ArcadeBrickOut.h"
#include "arcade/ArcadeHexagon.h"
#include "arcade/ArcadeNone.h"
#include "arcade/ArcadeRace.h"
#include "arcade/ArcadeSimon.h"
#include "arcade/ArcadeSnake.h"
#include "arcade/ArcadeTetris.h"
#include "core/app/Style.h"
#include "core/progress/ArcadeIds.h"
#include "core/text/TextFormat.h"
#include "support/ArcadeRig.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include <typeinfo>

namespace zev {
namespace {

using namespace test;

// Row bands of the screen texture, by the lines' y.
const unsigned highScoreBand = 5;
const unsigned rankBand = 25;
const unsigned worldRecordBand = 215;
const unsigned bigLineBand = 90;
const unsigned pressStartBand = 170;
// The one-line bands are probed this many rows tall; the big title line is probed with 24 rows
// instead.
const unsigned bandHeight = 16;

class ArcadeTest : public ArcadeRig {
protected:
    // Plays Simon until the player's turn, then presses a wrong pad.
    void loseSimon(ArcadeSimon* simon)
    {
        // The 200-frame limit bounds the wait while Simon shows its sequence. An ASSERT here
        // returns only from this helper, so the calling test goes on after a failure.
        ASSERT_TRUE(runUntil([simon] { return simon->phase == ArcadeSimon::PHASE_PLAYER; }, 200));
        // Down is chosen when the sequence opens with the top pad and Up otherwise, so the first
        // input never matches the first step and the round ends at once.
        const HeldActions wrong = simon->sequence[0] == ArcadeSimon::PAD_TOP ? holdDown : holdUp;
        press(wrong);
        ASSERT_EQ(game->state, ARCADE_GAMEOVER);
    }
};

TEST_F(ArcadeTest, EachIdBuildsItsGameAndAnyOtherTheOutOfOrderCabinet)
{
    startServices();
    // Each row pairs an id with the dynamic type and the title of the cabinet it must build. Ids 7
    // and -1 lie outside the listed games and must fall back to the out-of-order cabinet, just as
    // id 0 does.
    const struct {
        int id;
        const std::type_info& type;
        const char* title;
    } cases[] = {
        {0,  typeid(ArcadeNone),     "OUT OF ORDER" },
        {1,  typeid(ArcadeBrickOut), "BRICK OUT"    },
        {2,  typeid(ArcadeHexagon),  "HEXAGON"      },
        {3,  typeid(ArcadeRace),     "F1-RACE"      },
        {4,  typeid(ArcadeSnake),    "SNAKE"        },
        {5,  typeid(ArcadeSimon),    "SIMON"        },
        {6,  typeid(ArcadeTetris),   "TET\xD0\xAFIS"},
        {7,  typeid(ArcadeNone),     "OUT OF ORDER" },
        {-1, typeid(ArcadeNone),     "OUT OF ORDER" },
    };
    for (const auto& c : cases) {
        Arcade* built = open(c.id);
        ASSERT_NE(built, nullptr) << c.id;
        // typeid on the dereferenced pointer yields the dynamic type, so the subclasses can be
        // told apart through the Arcade base pointer.
        EXPECT_EQ(typeid(*built), c.type) << c.id;
        EXPECT_EQ(built->title, toSfString(c.title)) << c.id;
        EXPECT_EQ(built->state, ARCADE_TITLE);
        EXPECT_TRUE(built->running);
        EXPECT_EQ(built->texture->getSize(), sf::Vector2u(256, 256));
    }
    // Index 3 must hold the single code point 0x42F. Had the escaped pair of bytes been taken as
    // two separate characters, index 3 would hold the first byte instead.
    EXPECT_EQ(open(6)->title[3], sf::Uint32(0x42F)) << "the title is read as UTF-8";
    // With the second argument set, the same game's title is framed in angle brackets.
    EXPECT_EQ(open(2, true)->title, sf::String("< HEXAGON >"));
}

TEST_F(ArcadeTest, TheScreensFollowJumpAndMenuWithTheirSounds)
{
    startServices();
    ArcadeSimon* simon = open<ArcadeSimon>(ARCADE_SIMON);
    frame();
    const sf::SoundBuffer* pickSound = sound("Meta.Arcade.Misc.Pick");
    ASSERT_NE(pickSound, nullptr);
    // The pick requested while the cabinet was built is not counted, so the count starts at zero
    // and Jump's own pick makes it one.
    EXPECT_EQ(timesPlayed("Meta.Arcade.Misc.Pick"), 0) << "the opening pick was asked before the first frame";

    press(holdJump);
    EXPECT_EQ(simon->state, ARCADE_PLAYING);
    EXPECT_EQ(timesPlayed("Meta.Arcade.Misc.Pick"), 1);

    // A score is set by hand so that the abort's submission shows up in the records. The abort
    // clears the score but leaves the cabinet running.
    simon->score = 7;
    press(holdMenu);
    EXPECT_EQ(simon->state, ARCADE_TITLE) << "Menu while playing aborts to the title";
    EXPECT_EQ(simon->score, 0);
    EXPECT_EQ(records->highScore(ARCADE_SIMON), 7) << "an abort submits the score";
    EXPECT_TRUE(simon->running);

    press(holdJump);
    // Jump from the title starts a new round, which loseSimon then ends on the game-over screen.
    loseSimon(simon);
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));
    press(holdJump);
    EXPECT_EQ(simon->state, ARCADE_TITLE) << "Jump on the game-over screen";
    press(holdJump);
    loseSimon(simon);
    press(holdMenu);
    EXPECT_FALSE(simon->running) << "Menu on the game-over screen leaves";
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));

    // Reopening builds a new cabinet, and the checks below go through game rather than the old
    // simon pointer.
    open(ARCADE_SIMON);
    press(holdMenu);
    EXPECT_FALSE(game->running) << "Menu on the title leaves";
    EXPECT_EQ(game->state, ARCADE_TITLE);
}

TEST_F(ArcadeTest, AnAbortAtZeroChangesNoRecord)
{
    startServices();
    records->submitScore(ARCADE_RACE, 3);
    // The records file is kept as text after a known submission, so the abort can be checked byte
    // for byte to leave it unchanged.
    const std::string before = readFile("records.json");
    ASSERT_FALSE(before.empty());
    open(ARCADE_RACE);
    press(holdJump);
    // Ten frames of play leave the score at zero, so the Menu abort has nothing to submit.
    frames(10);
    press(holdMenu);
    EXPECT_EQ(game->state, ARCADE_TITLE);
    EXPECT_EQ(readFile("records.json"), before);
    EXPECT_EQ(game->highScore, 3);
}

TEST_F(ArcadeTest, TheOutOfOrderCabinetNeverStarts)
{
    startServices();
    open(ARCADE_NONE);
    frame();
    // On the out-of-order title, Jump only plays the pick sound and never leaves the title; a pick
    // count of one shows that the build's pick is not counted.
    press(holdJump);
    EXPECT_EQ(game->state, ARCADE_TITLE);
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Pick"));
    EXPECT_EQ(timesPlayed("Meta.Arcade.Misc.Pick"), 1);
    EXPECT_TRUE(game->running);
    press(holdMenu);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(timesPlayed("Meta.Arcade.Misc.Over"), 1);
}

TEST_F(ArcadeTest, TheTitleBlinksOnceASecondAndTheLinesSitInTheirBands)
{
    startServices();
    // 20000 is the fixed step, and it matches the checks below as a step of 0.02 s: the first
    // frame plus 74 more make 75 × 0.02 = 1.5 s, and 50 more make 125 × 0.02 = 2.5 s.
    setStep(20000);
    records->submitScore(ARCADE_TETRIS, 12);
    open(ARCADE_TETRIS);
    frame();
    sf::Image image = screenImage();
    EXPECT_TRUE(bandLit(image, highScoreBand, bandHeight));
    EXPECT_TRUE(bandLit(image, bigLineBand, 24));
    EXPECT_TRUE(bandLit(image, pressStartBand, bandHeight));
    EXPECT_FALSE(bandLit(image, rankBand, bandHeight)) << "no rank without the store";
    EXPECT_FALSE(bandLit(image, worldRecordBand, bandHeight)) << "no world record without the store";
    // Rows 120 to 159 lie between the big line's band (90 to 113) and the prompt's band (170 to
    // 185).
    EXPECT_FALSE(bandLit(image, 120, 40)) << "nothing between the title and the prompt";

    // At 1.5 s the big line must be off and at 2.5 s on again, which fits one second on and one
    // second off.
    frames(74);
    image = screenImage();
    EXPECT_FALSE(bandLit(image, bigLineBand, 24)) << "off at 1.5 s";
    EXPECT_TRUE(bandLit(image, pressStartBand, bandHeight)) << "the prompt does not blink";
    frames(50);
    EXPECT_TRUE(bandLit(screenImage(), bigLineBand, 24)) << "on again at 2.5 s";

    open(ARCADE_NONE);
    frame();
    image = screenImage();
    EXPECT_TRUE(bandLit(image, bigLineBand, 24));
    EXPECT_FALSE(bandLit(image, highScoreBand, bandHeight)) << "the out-of-order cabinet shows only its title";
    EXPECT_FALSE(bandLit(image, pressStartBand, bandHeight));
}

TEST_F(ArcadeTest, WithoutTheStoreRankAndWorldRecordNeverShow)
{
    startServices();
    open(ARCADE_SIMON);
    press(holdJump);
    // The score is set before the loss, so the loss submits 40 as a new high score.
    game->score = 40;
    loseSimon(dynamic_cast<ArcadeSimon*>(game));
    EXPECT_EQ(game->highScore, 40) << "the high score line is new at once";
    // A few frames give the cabinet time to refresh its scores. Without the store, rank and world
    // record stay at zero and their bands stay dark.
    frames(5);
    EXPECT_TRUE(game->scoresFresh);
    EXPECT_EQ(game->rank, 0);
    EXPECT_EQ(game->worldRecord, 0);
    const sf::Image image = screenImage();
    EXPECT_TRUE(bandLit(image, highScoreBand, bandHeight));
    EXPECT_FALSE(bandLit(image, rankBand, bandHeight));
    EXPECT_FALSE(bandLit(image, worldRecordBand, bandHeight));
}

TEST_F(ArcadeTest, RankAndWorldRecordWaitForTheBoardsRequests)
{
    // Each store request takes this many polls, so the loop below must see the old rank and world
    // record for at least that many frames.
    const int latency = 3;
    startWithStore(latency);
    // Two rows on the Snake board, from which the test expects 20 as the world record once the
    // board has been read.
    store->boardByName("Snake")->rows = {
        {11, 20},
        {12, 10},
    };
    open(ARCADE_SNAKE);
    // The cabinet opened here read its values before syncing had found the board, which is why it
    // still shows zero afterwards.
    ASSERT_TRUE(runUntil([] { return records->synced; }, 100));
    frames(2);
    EXPECT_EQ(game->worldRecord, 0) << "read when the cabinet was built, before the board was found";

    // A second open reads the synced board when it is built.
    open(ARCADE_SNAKE);
    EXPECT_EQ(game->worldRecord, 20);
    EXPECT_EQ(game->rank, 0);
    press(holdJump);
    // Aborting with 30 submits a score above the board's best, which starts the upload and the
    // score requests.
    game->score = 30;
    press(holdMenu);
    EXPECT_EQ(game->highScore, 30) << "new at once";
    EXPECT_FALSE(records->isBoardIdle(ARCADE_SNAKE));
    int waited = 0;
    // While the board is busy the cabinet keeps the values it read at build. The 100-frame cap
    // keeps a stuck request from hanging the test.
    while (!records->isBoardIdle(ARCADE_SNAKE) && waited < 100) {
        EXPECT_EQ(game->worldRecord, 20);
        EXPECT_EQ(game->rank, 0);
        frame();
        ++waited;
    }
    EXPECT_GE(waited, latency) << "the upload and the score requests take their polls";
    // One more frame lets the cabinet pick up the idle board's values: 30 beats 20, so the world
    // record is now the player's own and the rank is 1.
    frame();
    EXPECT_EQ(game->worldRecord, 30);
    EXPECT_EQ(game->rank, 1);
    const sf::Image image = screenImage();
    EXPECT_TRUE(bandLit(image, rankBand, bandHeight));
    EXPECT_TRUE(bandLit(image, worldRecordBand, bandHeight));
}

TEST_F(ArcadeTest, AMissingSoundOrThemeLeavesTheCabinetSilentOrBlank)
{
    // The callback edits the loaded data tree before the services start, deleting the over sound's
    // entry and emptying the theme branch.
    startServices([](json_t* tree) {
        json_object_del(json_object_get_branch(tree, "Data.SFX"), "ArcadeOver");
        json_object_clear(json_object_get_branch(tree, "Data.UI.Theme"));
    });
    EXPECT_EQ(style->arcade, nullptr);
    open(ARCADE_BRICKOUT);
    // A missing sound is logged as an error and leaves the over buffer null; the cabinet is still
    // built.
    EXPECT_TRUE(logged("ERR", "Object 'ArcadeOver' is not found"));
    EXPECT_EQ(game->over, nullptr);
    frame();
    // The whole 256-row screen must be dark.
    EXPECT_FALSE(bandLit(screenImage(), 0, 256)) << "no theme, no text";
    // Start, abort and leave: every screen is still reachable without the sound or the theme.
    press(holdJump);
    press(holdMenu);
    press(holdMenu);
    EXPECT_FALSE(game->running);
}

TEST_F(ArcadeTest, TheShippedArcadeFontDrawsCyrillicYa)
{
    startServices();
    ASSERT_NE(style->arcade, nullptr);
    ASSERT_NE(style->arcade->font, nullptr);
    const sf::Font& font = *style->arcade->font;
    const unsigned size = style->arcade->size;
    // A code point the font lacks draws its fallback glyph; "Я" must not,
    // nor may it come out as an "R".
    auto draw = [&](sf::Uint32 codePoint) {
        // Each code point is drawn alone on a fresh transparent 32×32 target at the theme's size,
        // so the images differ only in the glyph.
        sf::RenderTexture target;
        target.create(32, 32);
        target.clear(sf::Color::Transparent);
        sf::Text text(sf::String(codePoint), font, size);
        target.draw(text);
        target.display();
        return target.getTexture().copyToImage();
    };
    const sf::Image drawnYa = draw(0x42F);
    const sf::Image drawnR = draw('R');
    const sf::Image drawnMissing = draw(0x4E00);
    int differsFromR = 0;
    int differsFromMissing = 0;
    for (unsigned y = 0; y < 32; ++y) {
        for (unsigned x = 0; x < 32; ++x) {
            differsFromR += drawnYa.getPixel(x, y) != drawnR.getPixel(x, y) ? 1 : 0;
            differsFromMissing += drawnYa.getPixel(x, y) != drawnMissing.getPixel(x, y) ? 1 : 0;
        }
    }
    // More than 10 of the 1024 pixels must differ, which asks for a different shape rather than a
    // few edge pixels.
    EXPECT_GT(differsFromR, 10);
    EXPECT_GT(differsFromMissing, 10);
}

} // namespace
} // namespace zev
