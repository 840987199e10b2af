/*
 * Checks the arcade cabinet panel through the ArcadeRig fixture, hosted the way its real hosts use
 * it. Each case starts the services, may submit high scores or set progress flags, and then opens
 * a new PanelCabinet through openPanel. openPanel also installs the per-frame subject that the
 * rig's press and frame helpers run. The assertions read the panel's game list, its current game
 * and selection, the sounds queued and the interface layer's pixels. Opening with true offers the
 * games that have high scores, and opening with false offers the games whose flags are set.
 */
#include "interface/panels/PanelCabinet.h"

#include "arcade/ArcadeBrickOut.h"
#include "arcade/ArcadeSimon.h"
#include "core/app/RenderLayer.h"
#include "core/media/Picture.h"
#include "core/progress/ArcadeIds.h"
#include "support/ArcadeRig.h"

#include <algorithm>
#include <memory>

namespace zev {
namespace {

using namespace test;

// A host as the main menu's cabinet page and the world's arcade mode are:
// open once, then update and draw each frame while the panel is open.
class PanelCabinetTest : public ArcadeRig {
protected:
    // Each call builds a new panel in place of any earlier one. The lambda captures this, not the
    // pointer, so later frames drive whichever panel was opened last.
    void openPanel(bool fromRecords)
    {
        panel = std::make_unique<PanelCabinet>();
        panel->open(fromRecords);
        subject = [this] {
            // The layer is cleared on every frame, including after the panel has closed, so a
            // closed panel leaves an empty interface layer instead of its last picture.
            screen->clear();
            if (!panel->isOpen()) {
                return;
            }
            panel->update();
            panel->draw();
        };
    }

    void TearDown() override
    {
        // The panel is released while the rig's services that it was opened against still exist.
        panel.reset();
        ArcadeRig::TearDown();
    }

    sf::Image composedLayer() const
    {
        RenderLayer* layer = screen->getLayer(Screen::interfaceLayer);
        // display() finishes the pending drawing on the render target, so the copy holds
        // everything drawn so far.
        layer->display();
        return layer->getTexture().copyToImage();
    }

    // Every drawn pixel of the game's screen shows on the layer at `corner`.
    void expectScreenAt(const sf::Vector2u& corner)
    {
        // Reads the hosted game's own texture, so the comparison does not depend on what the game
        // draws.
        const sf::Image game = panel->current->texture->getTexture().copyToImage();
        const sf::Image layer = composedLayer();
        int drawn = 0;
        for (unsigned y = 0; y < Arcade::screenSize; ++y) {
            for (unsigned x = 0; x < Arcade::screenSize; ++x) {
                const sf::Color pixel = game.getPixel(x, y);
                // Only fully opaque game pixels are compared, and each one must appear unchanged
                // at corner plus its offset on the composed layer.
                if (pixel.a == 255) {
                    ++drawn;
                    ASSERT_EQ(layer.getPixel(corner.x + x, corner.y + y), pixel) << x << ", " << y;
                }
            }
        }
        // Requiring more than 100 compared pixels keeps an empty or fully transparent game texture
        // from passing without comparing anything.
        EXPECT_GT(drawn, 100);
    }

    std::unique_ptr<PanelCabinet> panel;
};

TEST_F(PanelCabinetTest, WithoutHighScoresOnlyTheOutOfOrderCabinetIsOffered)
{
    startServices();
    // A panel that has never been opened reports closed.
    EXPECT_FALSE(PanelCabinet().isOpen()) << "nothing hosted before the first open";
    openPanel(true);
    EXPECT_EQ(panel->games, std::vector<int>{ARCADE_NONE});
    ASSERT_TRUE(panel->isOpen());
    // With a single offered game the title has no arrows, unlike "< HEXAGON >" in the next case.
    EXPECT_EQ(panel->current->title, sf::String("OUT OF ORDER")) << "no arrows";
    // count, not playedLast, so a second pick sound from the same open would fail.
    EXPECT_EQ(std::count(soundPlayer->queue.begin(), soundPlayer->queue.end(), sound("Meta.Arcade.Misc.Pick")), 1)
        << "the pick sound of the open";
    const Arcade* hosted = panel->current;
    press(holdLeft);
    press(holdRight);
    // Compares pointers, so even a fresh instance of the same game counts as a switch.
    EXPECT_EQ(panel->current, hosted) << "Left and Right do nothing";
    EXPECT_EQ(panel->selected, 0);
}

TEST_F(PanelCabinetTest, LeftAndRightSwitchOnTheTitleAndWrapAround)
{
    startServices();
    records->submitScore(ARCADE_SIMON, 4);
    records->submitScore(ARCADE_HEXAGON, 12);
    openPanel(true);
    // Simon's score was submitted first, yet Hexagon is offered first, so the list order does not
    // follow submission order.
    const std::vector<int> offered = {ARCADE_HEXAGON, ARCADE_SIMON};
    EXPECT_EQ(panel->games, offered);
    EXPECT_EQ(panel->current->id, ARCADE_HEXAGON);
    EXPECT_EQ(panel->current->title, sf::String("< HEXAGON >"));
    EXPECT_EQ(panel->current->highScore, 12);
    // With two games, Left from index 0 wraps to index 1, and Right from index 1 wraps back to 0.
    press(holdLeft);
    EXPECT_EQ(panel->current->id, ARCADE_SIMON) << "Left on the first wraps to the last";
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Pick")) << "a fresh game on its title";
    EXPECT_EQ(panel->current->state, ARCADE_TITLE);
    press(holdRight);
    EXPECT_EQ(panel->current->id, ARCADE_HEXAGON) << "Right on the last wraps to the first";
    press(holdRight);
    EXPECT_EQ(panel->current->id, ARCADE_SIMON);
    EXPECT_TRUE(panel->isOpen());
}

TEST_F(PanelCabinetTest, ALevelsCabinetOffersTheGamesOfItsFlags)
{
    startServices();
    records->submitScore(ARCADE_RACE, 9);
    progress->setFlag("HasGameTetris");
    progress->setFlag("HasGameArkanoid");
    openPanel(false);
    const std::vector<int> unlocked = {ARCADE_BRICKOUT, ARCADE_TETRIS};
    // The Race score is ignored when opening with false; only the Tetris and Arkanoid flags count.
    EXPECT_EQ(panel->games, unlocked) << "high scores do not count here";
    // Reopening replaces the panel, so the list is rebuilt from high scores alone.
    openPanel(true);
    EXPECT_EQ(panel->games, std::vector<int>{ARCADE_RACE}) << "nor flags in the menu";
    EXPECT_EQ(panel->current->title, sf::String("F1-RACE"));
}

TEST_F(PanelCabinetTest, WhilePlayingLeftAndRightBelongToTheGame)
{
    startServices();
    progress->setFlag("HasGameArkanoid");
    progress->setFlag("HasGameF1");
    openPanel(false);
    ASSERT_EQ(panel->current->id, ARCADE_BRICKOUT);
    // Jump on the title starts the game, which then owns Left and Right.
    press(holdJump);
    auto* brickOut = dynamic_cast<ArcadeBrickOut*>(panel->current);
    ASSERT_NE(brickOut, nullptr);
    ASSERT_EQ(brickOut->state, ARCADE_PLAYING);
    press(holdLeft);
    EXPECT_EQ(panel->current, brickOut);
    EXPECT_LT(brickOut->paddleX, 87.5f) << "the paddle moved instead";
    frames(30, holdRight);
    EXPECT_EQ(panel->current, brickOut);

    // One life left, a Jump frame, then the ball is put on the side away from the paddle and falls
    // straight down. For example, a paddle at x 150 (> 100) gets the ball at x 10, so it is missed
    // and the game ends within the 100 frames.
    brickOut->lives = 1;
    frame(holdJump);
    brickOut->ballPosition = sf::Vector2f(brickOut->paddleX > 100.0f ? 10.0f : 230.0f, 150.0f);
    brickOut->ballVelocity = sf::Vector2f(0.0f, 250.0f);
    ASSERT_TRUE(runUntil([brickOut] { return brickOut->state == ARCADE_GAMEOVER; }, 100));
    press(holdRight);
    EXPECT_EQ(panel->current, brickOut) << "no switching on the game-over screen";
    // Jump on the game-over screen goes back to the title, where Right switches to the next game
    // again.
    press(holdJump);
    press(holdRight);
    EXPECT_EQ(panel->current->id, ARCADE_RACE) << "back on the title it switches again";
}

TEST_F(PanelCabinetTest, MenuOnTheTitleOrTheGameOverScreenClosesThePanel)
{
    startServices();
    openPanel(true);
    frame();
    // A frame() first, so that Menu arrives as a new press after the open.
    press(holdMenu);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(playedLast("Meta.Arcade.Misc.Over"));

    progress->setFlag("HasGameSimon");
    openPanel(false);
    EXPECT_TRUE(panel->isOpen()) << "each open starts afresh";
    press(holdJump);
    press(holdMenu);
    EXPECT_TRUE(panel->isOpen()) << "Menu while playing only aborts to the title";
    ASSERT_EQ(panel->current->state, ARCADE_TITLE);
    press(holdJump);
    auto* simon = dynamic_cast<ArcadeSimon*>(panel->current);
    ASSERT_NE(simon, nullptr);
    ASSERT_TRUE(runUntil([simon] { return simon->phase == ArcadeSimon::PHASE_PLAYER; }, 200));
    // Presses a pad other than the first one in the sequence: Down when it starts on top, Up
    // otherwise. The wrong answer ends the game on the spot.
    press(simon->sequence[0] == ArcadeSimon::PAD_TOP ? holdDown : holdUp);
    ASSERT_EQ(simon->state, ARCADE_GAMEOVER);
    EXPECT_TRUE(panel->isOpen());
    // On the game-over screen Menu closes the panel, while during play it only went back to the
    // title.
    press(holdMenu);
    EXPECT_FALSE(panel->isOpen());
}

// Menu and a switch in one frame on the title: Menu wins, and the panel does
// not stay open on a fresh game.
TEST_F(PanelCabinetTest, MenuWithLeftOrRightOnTheTitleClosesThePanel)
{
    startServices();
    records->submitScore(ARCADE_SIMON, 4);
    records->submitScore(ARCADE_HEXAGON, 12);
    for (HeldActions side : {holdLeft, holdRight}) {
        openPanel(true);
        const Arcade* hosted = panel->current;
        // Menu and a side held in the same frame.
        press(holdMenu | side);
        EXPECT_FALSE(panel->isOpen()) << (side == holdLeft ? "Left" : "Right");
        EXPECT_EQ(panel->current, hosted) << "no game switched in";
    }
}

TEST_F(PanelCabinetTest, TheScreenSitsInTheCabinetsWindow)
{
    startServices();
    openPanel(true);
    frame();
    ASSERT_NE(panel->cabinet, nullptr);
    // The cabinet's top-left corner is at (800 − 488) / 2 = 156 and 600 − 540 = 60. The screen
    // sits 116 and 122 further in, at (272, 182).
    EXPECT_EQ(panel->cabinet->size, sf::Vector2f(488.0f, 540.0f));
    // The cabinet stands centred on the bottom edge: its top-left at (156, 60).
    EXPECT_EQ(panel->current->sprite->getPosition(), sf::Vector2f(156.0f + 116.0f, 60.0f + 122.0f));
    expectScreenAt(sf::Vector2u(272, 182));
    const sf::Image layer = composedLayer();
    EXPECT_EQ(layer.getPixel(155, 300).a, 0) << "left of the cabinet";
    // x = 156 + 244 is the cabinet's middle (488 / 2), and y = 599 is the last row of the layer.
    EXPECT_EQ(layer.getPixel(156 + 244, 599).a, 255) << "the cabinet reaches the bottom edge";
    EXPECT_EQ(layer.getPixel(400, 59).a, 0) << "above the cabinet";
}

TEST_F(PanelCabinetTest, WithoutTheCabinetPictureTheScreenIsCentred)
{
    // The hook removes the Cabinet entry from the sprite branch of the data before the services
    // start.
    startServices([](json_t* tree) { json_object_del(json_object_get_branch(tree, "Data.GFX.Sprite"), "Cabinet"); });
    openPanel(true);
    EXPECT_TRUE(logged("ERR", "Object 'Cabinet' is not found"));
    EXPECT_EQ(panel->cabinet, nullptr);
    frame();
    // Same x as with the cabinet, ten pixels higher.
    EXPECT_EQ(panel->current->sprite->getPosition(), sf::Vector2f(272.0f, 172.0f));
    expectScreenAt(sf::Vector2u(272, 172));
    EXPECT_EQ(composedLayer().getPixel(400, 590).a, 0) << "no cabinet drawn";
}

} // namespace
} // namespace zev
