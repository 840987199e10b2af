// The achievements page over the shipped data: what it reads when it opens,
// its scrolling, its mouse boxes and where it draws.
#include "interface/panels/PanelAchievements.h"

#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/input/Controls.h"
#include "core/progress/Records.h"
#include "core/util/JsonTree.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/InterfaceFixture.h"
#include "support/MenuData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zev;
using test::brightPixels;

namespace {

// One flat colour per picture, so a pixel's colour tells which icon covers it.
const sf::Color unlockedColour(0, 200, 0, 255);
const sf::Color lockedColour(120, 120, 120, 255);

class PanelAchievementsTest : public test::InterfaceFixture {
protected:
    // Flat icons: green for the first achievement, grey for the locked ones.
    void layOutData() override
    {
        // Replaces two achievement pictures with flat 64-pixel squares in the data folder.
        test::writeFlatPicture("gfx/achievement/militarybase.png", 64, 64, unlockedColour);
        test::writeFlatPicture("gfx/achievement/locked.png", 64, 64, lockedColour);
    }

    void SetUp() override
    {
        InterfaceFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Built after the base SetUp, because it needs the fixture's input.
        stepper = std::make_unique<test::FrameStepper>(input);
        // The controls start as held after their reset: one sample with nothing held lets them go.
        controls->update();
        // A fresh page, which stays closed until open() is called.
        panel = std::make_unique<PanelAchievements>();
    }

    void TearDown() override
    {
        // The page and the stepper are released before the fixture they use.
        panel.reset();
        stepper.reset();
        InterfaceFixture::TearDown();
    }

    // Sets the flag by name directly in the records' achievements object, which is what the page
    // reads when it opens.
    static void unlock(const char* name) { json_object_set_new(records->achievements, name, json_true()); }

    // One frame holding `held`, then one holding nothing; the page updates in both.
    void press(test::HeldActions held)
    {
        stepper->run(1, held, [this](int) { panel->update(); });
        stepper->run(1, test::holdNothing, [this](int) { panel->update(); });
    }

    void click(float x, float y, sf::Mouse::Button button = sf::Mouse::Left)
    {
        // Sends a single button-press event at the truncated position.
        panel->handleEvent(test::mouseButtonEvent(button, static_cast<int>(x), static_cast<int>(y)));
    }

    sf::Image drawn()
    {
        // The layer is cleared first so only the page's own pixels are read.
        screen->clear();
        panel->draw();
        return interfacePixels();
    }

    static const sf::SoundBuffer* blip() { return style->menu.blip; }
    static const sf::SoundBuffer* back() { return style->menu.back; }

    // The sprite pointer of the named database entry; the rows are compared with it by address.
    static sf::Sprite* iconOf(const char* record) { return database->getSprite(record)->picture->sprite; }

    std::unique_ptr<test::FrameStepper> stepper;
    std::unique_ptr<PanelAchievements> panel;
};

} // namespace

TEST_F(PanelAchievementsTest, OpeningReadsTheRecordsOnce)
{
    EXPECT_FALSE(panel->isOpen());
    unlock("MilitaryBase");
    unlock("Easy");
    unlock("Tetris");
    panel->open();
    EXPECT_TRUE(panel->isOpen());
    // Three of the 26 rows are unlocked, and the header appends that count to the Progress token.
    EXPECT_EQ(panel->unlocked, 3);
    EXPECT_EQ(panel->header, language->getToken("UI.Stats.Progress") + " : 3/26");
    EXPECT_EQ(panel->scroll, 0);
    ASSERT_EQ(panel->rows.size(), 26u);
    EXPECT_EQ(panel->rows[ACHIEVEMENT_EASY].icon, iconOf("AchievementEasy"));
    EXPECT_EQ(panel->rows[ACHIEVEMENT_TETRIS].icon, iconOf("AchievementTetris"));
    // Locked rows take the shared locked icon, yet they still get their names and descriptions
    // from the data.
    EXPECT_EQ(panel->rows[ACHIEVEMENT_CAVE].icon, iconOf("AchievementLocked"));
    EXPECT_EQ(panel->rows[ACHIEVEMENT_CAVE].name, sf::String("Crystal Cave")) << "named as the map is";
    EXPECT_EQ(panel->rows[ACHIEVEMENT_EASY].description, sf::String("Finish the campaign on any difficulty."));

    unlock("Cave");
    // Records changed after open() are not seen until the next open() counts them again.
    EXPECT_EQ(panel->unlocked, 3) << "counted when the page opened";
    panel->open();
    EXPECT_EQ(panel->unlocked, 4);
    EXPECT_EQ(panel->rows[ACHIEVEMENT_CAVE].icon, iconOf("AchievementCave"));
}

TEST_F(PanelAchievementsTest, ScrollsFromNoughtToTwentyAndShowsMoreOnlyWhereThereIsMore)
{
    panel->open();
    takeSounds();
    // The dots sit low in their lines, at y 45 and 510.
    const auto upperMore = [](const sf::Image& image) { return brightPixels(image, sf::IntRect(350, 52, 100, 14)); };
    const auto lowerMore = [](const sf::Image& image) { return brightPixels(image, sf::IntRect(350, 517, 100, 14)); };
    sf::Image image = drawn();
    EXPECT_EQ(upperMore(image), 0);
    EXPECT_GT(lowerMore(image), 0);

    // Up at scroll 0 does not move the page and plays no sound.
    press(test::holdUp);
    EXPECT_EQ(panel->scroll, 0);
    EXPECT_TRUE(takeSounds().empty()) << "no move, no blip";
    // Each down step moves one row and blips, so 20 steps up to lastScroll give 20 blips.
    for (int i = 1; i <= PanelAchievements::lastScroll; ++i) {
        press(test::holdDown);
        ASSERT_EQ(panel->scroll, i);
    }
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>(20, blip()));
    image = drawn();
    EXPECT_GT(upperMore(image), 0);
    EXPECT_EQ(lowerMore(image), 0);
    // At the last scroll position, down does nothing and plays no sound.
    press(test::holdDown);
    EXPECT_EQ(panel->scroll, 20);
    EXPECT_TRUE(takeSounds().empty());

    // The menu action closes the page with the back sound.
    press(test::holdMenu);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{back()});
}

TEST_F(PanelAchievementsTest, TheMouseBoxesScrollAndClose)
{
    panel->open();
    takeSounds();
    // The up box does nothing while the scroll is 0.
    click(400, 50);
    EXPECT_EQ(panel->scroll, 0) << "the up box at the top does nothing";
    EXPECT_TRUE(takeSounds().empty());
    click(400, 520);
    EXPECT_EQ(panel->scroll, 1);
    // Clicks at x 349 and x 450 fall just outside the box from 350 to 449, and the right button is
    // ignored, so the scroll stays at 1.
    click(349, 520);
    click(450, 520);
    click(400, 520, sf::Mouse::Right);
    EXPECT_EQ(panel->scroll, 1) << "left of, right of the box; the right button";
    // The corner (350, 45) counts as inside the box, so the click scrolls up and blips.
    click(350, 45);
    EXPECT_EQ(panel->scroll, 0) << "the box's corner is in it";
    EXPECT_EQ(takeSounds(), (std::vector<const sf::SoundBuffer*>{blip(), blip()}));
    // A click lower on the page closes it with the back sound.
    click(400, 560);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{back()});
}

TEST_F(PanelAchievementsTest, IconsStandInTheirSlots)
{
    unlock("MilitaryBase");
    panel->open();
    const sf::Image image = drawn();
    // Centred on (95, 107.5 + 75 s), 64 pixels square.
    EXPECT_EQ(image.getPixel(95, 107), unlockedColour);
    // With the centre at x 95 and half-width 32, pixels 64 and 126 are inside and 62 is outside;
    // centred on y 107.5, rows 76 and 139 are the ones nearest the edges.
    EXPECT_EQ(image.getPixel(64, 76), unlockedColour);
    EXPECT_EQ(image.getPixel(126, 139), unlockedColour);
    EXPECT_NE(image.getPixel(62, 107), unlockedColour);
    // Slots 1 to 5 are 75 pixels apart, and all of them hold locked rows here.
    for (unsigned slot = 1; slot < 6; ++slot) {
        EXPECT_EQ(image.getPixel(95, 107 + 75 * slot), lockedColour) << "slot " << slot;
    }
    // The first name is drawn to the right of the icon column.
    EXPECT_GT(brightPixels(image, sf::IntRect(132, 80, 300, 20)), 0) << "the first name";
}

TEST_F(PanelAchievementsTest, AMissingIconIsLoggedAndLeftOut)
{
    json_t* icons = json_object_get_branch(dataStore->data, "Meta.GFX.Achievement");
    // Deleting MilitaryBase's entry and pointing LaunchPad at a missing sprite produce the two
    // different errors.
    json_object_del(icons, "MilitaryBase");
    json_object_set_new(icons, "LaunchPad", json_string("NoSuchSprite"));
    unlock("MilitaryBase");
    unlock("LaunchPad");
    panel->open();
    EXPECT_TRUE(logged("ERR", "Attempt to get NULL object"));
    EXPECT_TRUE(logged("ERR", "Object 'NoSuchSprite' is not found"));
    EXPECT_EQ(panel->rows[ACHIEVEMENT_MILITARYBASE].icon, nullptr);
    EXPECT_EQ(panel->rows[ACHIEVEMENT_LAUNCHPAD].icon, nullptr);
    const sf::Image image = drawn();
    // Slot 0 shows no green and slot 1 no grey, while slot 2 still shows the locked icon.
    EXPECT_NE(image.getPixel(95, 107), unlockedColour);
    EXPECT_NE(image.getPixel(95, 182), lockedColour);
    EXPECT_EQ(image.getPixel(95, 257), lockedColour);
}

TEST_F(PanelAchievementsTest, WithoutAThemeNoTextIsDrawn)
{
    // An empty MenuStyle stands for no theme; a separate page is opened, updated and drawn under
    // it.
    style->menu = MenuStyle();
    PanelAchievements bare;
    bare.open();
    bare.update();
    screen->clear();
    bare.draw();
    // The checked area leaves a 20-pixel margin on every side.
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(20, 20, 760, 560)), 0);
}
