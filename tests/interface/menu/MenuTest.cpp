// The menu widget and its six row kinds, driven as the game drives them:
// scripted controls sampled each frame, and window events for the mouse.
#include "interface/menu/Menu.h"

#include "core/input/Controls.h"
#include "core/media/RectangleShape.h"
#include "core/text/Choice.h"
#include "core/text/MenuStyle.h"
#include "interface/menu/MenuItemAction.h"
#include "interface/menu/MenuItemBack.h"
#include "interface/menu/MenuItemCheckbox.h"
#include "interface/menu/MenuItemFolder.h"
#include "interface/menu/MenuItemList.h"
#include "interface/menu/MenuItemSlider.h"
#include "support/Events.h"
#include "support/FrameStepper.h"
#include "support/InterfaceFixture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace zev;
using test::brightPixels;
using test::HeldActions;

namespace {

// What the callbacks heard, in order.
struct Journal {
    // calls holds each action's payload Id, or "(null)" when it has none; selections holds the row
    // names passed to the selection callback.
    std::vector<std::string> calls;
    std::vector<std::string> selections;
};

void recordAction(void* owner, json_t* payload)
{
    // With jansson, a null payload or a missing or non-string Id gives NULL here, which is
    // recorded as "(null)"; the checkbox test relies on this.
    const char* id = json_string_value(json_object_get(payload, "Id"));
    static_cast<Journal*>(owner)->calls.push_back(id != nullptr ? id : "(null)");
}

void recordSelection(void* owner, const char* name)
{
    static_cast<Journal*>(owner)->selections.push_back(name);
}

json_t* payload(const char* id)
{
    // Returns a new JSON object {"Id": id}, whose Id recordAction reports.
    return json_pack("{s:s}", "Id", id);
}

class MenuTest : public test::InterfaceFixture {
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        // The base SetUp can skip the test; returning keeps the rest of the setup from running.
        if (IsSkipped()) {
            return;
        }
        // Shared by the checkbox, list and slider, which read these fields in finalize and write
        // through to them when changed: Flag true, Rate "b" (the list's second choice), Volume 5.
        options = json_pack("{s:b, s:s, s:i}", "Flag", true, "Rate", "b", "Volume", 5);
        stepper = std::make_unique<test::FrameStepper>(input);
        // The controls start held, as after any reset: let go once.
        stepper->run(1, test::holdNothing, [](int) {});
    }

    void TearDown() override
    {
        // The rows hold a reference borrowed from options (json_object_get does not add one), so
        // the stepper and the menu go before options is released.
        stepper.reset();
        menu.reset();
        json_decref(options);
        InterfaceFixture::TearDown();
    }

    // Root: Easy, Options {Checkbox, List, Slider, Back}, Exit.
    void buildMenu(const char* backName = nullptr)
    {
        // The journal is the owner handed as void* to recordAction and recordSelection.
        menu = std::make_unique<Menu>(&journal, recordSelection, &style->menu);
        // The box's left edge is at x 150, which the selector test checks with pixels on either
        // side of it.
        menu->setPosition(sf::Vector2f(150.0f, 290.0f));
        menu->setOuterWidth(500.0f);
        menu->setHeight(300.0f);
        menu->createRoot("UI.Menu.Main.Name");
        menu->addItem("UI.Menu.Main.Name",
                      new MenuItemAction(menu.get(), "UI.Menu.Play.Easy", recordAction, payload("easy")));
        menu->addItem("UI.Menu.Main.Name", new MenuItemFolder(menu.get(), "UI.Menu.Options.Name"));
        checkbox = new MenuItemCheckbox(menu.get(), "UI.Menu.Options.Timer", recordAction, options, "Flag");
        // The third choice has Token set, so its caption is translated rather than shown as
        // written.
        list = new MenuItemList(menu.get(), "UI.Menu.Options.FrameRate", recordAction, options, "Rate",
                                json_loads(R"([{"Name": "A", "Value": "a"}, {"Name": "B", "Value": "b"},
                                              {"Name": "UI.Menu.Misc.Off", "Value": "c", "Token": true}])",
                                           0, nullptr));
        // The slider gets the Volume node itself, so stepping it changes options directly.
        slider = new MenuItemSlider(menu.get(), "UI.Menu.Options.Sound", recordAction,
                                    json_object_get(options, "Volume"), 0, 10);
        menu->addItem("UI.Menu.Options.Name", checkbox);
        menu->addItem("UI.Menu.Options.Name", list);
        menu->addItem("UI.Menu.Options.Name", slider);
        menu->addItem("UI.Menu.Main.Name",
                      new MenuItemAction(menu.get(), "UI.Menu.Misc.Exit", recordAction, payload("exit")));
        // Adds the Back rows and reads the value rows' data; backName names the row Menu accepts
        // at the root.
        menu->finalize(backName);
        // Building may record selections and sounds; clearing them leaves each test only what its
        // own steps cause.
        journal = Journal();
        takeSounds();
    }

    // One frame holding `held`, then one holding nothing, each running the menu.
    void tap(HeldActions held)
    {
        // The frame of release makes every tap a fresh press, so consecutive taps of the same
        // control each count.
        stepper->run(test::script({
                         {1, held             },
                         {1, test::holdNothing}
        }),
                     [this](int) { menu->update(); });
    }

    void openOptions()
    {
        // Row 1 is the Options folder, and Jump opens it on its first row, the checkbox.
        menu->select(1);
        tap(test::holdJump);
        takeSounds();
        journal = Journal();
    }

    // A window point in the middle of visible row `row`, at x.
    sf::Event hoverRow(int row, float x = 300.0f) const
    {
        // The middle of the row's height keeps the point clear of the row's edges.
        const float y = menu->rowY(row) + menu->rowHeight / 2.0f;
        return test::mouseMoveEvent(static_cast<int>(x), static_cast<int>(y));
    }

    sf::Event clickRow(int row, sf::Mouse::Button button = sf::Mouse::Left) const
    {
        // x 300 lies inside the rows area, which runs from x 150 across the 500 wide box.
        const float y = menu->rowY(row) + menu->rowHeight / 2.0f;
        return test::mouseButtonEvent(button, 300, static_cast<int>(y));
    }

    // takeSounds returns buffer pointers, so sounds are compared by identity with the style's
    // buffers.
    const sf::SoundBuffer* blip() const { return style->menu.blip; }
    const sf::SoundBuffer* pick() const { return style->menu.pick; }
    const sf::SoundBuffer* back() const { return style->menu.back; }

    std::unique_ptr<test::FrameStepper> stepper;
    std::unique_ptr<Menu> menu;
    Journal journal;
    json_t* options = nullptr;
    MenuItemCheckbox* checkbox = nullptr;
    MenuItemList* list = nullptr;
    MenuItemSlider* slider = nullptr;
};

} // namespace

TEST_F(MenuTest, TheHighlightWrapsAndEachMovePlaysTheBlipAndTellsTheOwner)
{
    buildMenu();
    struct Case {
        const char* what;
        int from;
        HeldActions held;
        int to;
        // blips counts the blip sounds expected from the single tap.
        size_t blips;
        std::vector<std::string> selections;
    };
    // Up and Down held together are both handled, Up first: from row 1, Up goes to row 0 (Easy)
    // and Down returns to row 1 (Options), two blips; from row 0, Up wraps to row 2 (Exit) and
    // Down wraps back to row 0.
    const std::vector<Case> cases = {
        {"Down on the last row",   2, test::holdDown,                0, 1, {"UI.Menu.Play.Easy"}                        },
        {"Up on the first row",    0, test::holdUp,                  2, 1, {"UI.Menu.Misc.Exit"}                        },
        {"Down in the middle",     1, test::holdDown,                2, 1, {"UI.Menu.Misc.Exit"}                        },
        {"Up and Down together",   1, test::holdUp | test::holdDown, 1, 2, {"UI.Menu.Play.Easy", "UI.Menu.Options.Name"}},
        {"Up and Down at the top", 0, test::holdUp | test::holdDown, 0, 2, {"UI.Menu.Misc.Exit", "UI.Menu.Play.Easy"}   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set directly instead of through select(), so nothing is recorded before the tap.
        menu->selected = c.from;
        journal = Journal();
        tap(c.held);
        EXPECT_EQ(menu->selected, c.to);
        EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>(c.blips, blip()));
        EXPECT_EQ(journal.selections, c.selections);
    }
}

TEST_F(MenuTest, MenuAtTheRootAcceptsTheNamedBackRowOrElseTheLastRow)
{
    buildMenu();
    // With no name given, Menu at the root accepts the last row, Exit.
    tap(test::holdMenu);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"exit"}) << "without a name: the root's last row";

    buildMenu("UI.Menu.Play.Easy");
    menu->select(2);
    tap(test::holdMenu);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"easy"}) << "the row finalize named";
    EXPECT_EQ(menu->selected, 2) << "the highlight stays";
}

TEST_F(MenuTest, FoldersOpenOnTheirFirstRowAndBackReturnsToTheFolderRow)
{
    buildMenu();
    menu->select(1);
    // select(1) can report a selection and play a sound, so both are cleared before the tap that
    // is checked.
    journal = Journal();
    takeSounds();
    tap(test::holdJump);
    ASSERT_EQ(menu->current->name, std::string("UI.Menu.Options.Name"));
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{pick()});

    // The Back row the folder added in finalize is its last, and Menu accepts it.
    ASSERT_EQ(menu->current->children.size(), 4u);
    EXPECT_EQ(menu->current->back, menu->current->children.back());
    EXPECT_NE(dynamic_cast<MenuItemBack*>(menu->current->back), nullptr);
    EXPECT_EQ(menu->current->back->text, language->getToken("UI.Menu.Misc.Back")) << "translated in finalize";
    tap(test::holdMenu);
    EXPECT_EQ(menu->current, menu->root);
    EXPECT_EQ(menu->selected, 1) << "the folder's row";
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{back()});
    EXPECT_TRUE(journal.selections.empty()) << "entering and leaving folders tells nobody";
}

TEST_F(MenuTest, TheRowsAreaStartsAtTheBoxEdgeAndIsAsWideAsTheContent)
{
    buildMenu();
    const float left = menu->position.x;
    const float right = left + menu->width;
    const float top = menu->rowY(0);
    // The root has three rows, so rowY(3) is where the third row ends.
    const float bottom = menu->rowY(3);
    struct Case {
        const char* what;
        float x;
        float y;
        bool inside;
    };
    // The area is half open: the left and top edges are inside, the right and bottom edges are
    // not.
    const Case cases[] = {
        {"the left margin",                         left + 1.0f,   top + 1.0f,    true },
        {"the left edge",                           left,          top,           true },
        {"the last pixel of the content",           right - 0.5f,  bottom - 0.5f, true },
        {"the right edge",                          right,         top + 1.0f,    false},
        {"the box's right part beyond the content", right + 20.0f, top + 1.0f,    false},
        {"the bottom edge",                         left + 1.0f,   bottom,        false},
        {"the gap line above the rows",             left + 1.0f,   top - 1.0f,    false},
        {"left of the box",                         left - 1.0f,   top + 1.0f,    false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu->containsPoint(sf::Vector2f(c.x, c.y)), c.inside) << c.what;
    }
    // The box itself reaches 2 margins and an indent further.
    EXPECT_FLOAT_EQ(menu->background->getRect().width, 2.0f * menu->margin.x + menu->indent + menu->width);
}

TEST_F(MenuTest, TheMouseHighlightsByRowAndClicksTheRowUnderIt)
{
    buildMenu();
    menu->handleEvent(hoverRow(2));
    EXPECT_EQ(menu->selected, 2);
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{blip()});
    // A move within the row already highlighted neither blips nor reports a selection again.
    menu->handleEvent(hoverRow(2, 160.0f));
    EXPECT_TRUE(takeSounds().empty()) << "hovering the highlighted row is silent";
    EXPECT_EQ(journal.selections, std::vector<std::string>{"UI.Menu.Misc.Exit"});

    menu->handleEvent(clickRow(0));
    EXPECT_EQ(journal.calls, std::vector<std::string>{"easy"});
    menu->handleEvent(clickRow(0, sf::Mouse::Right));
    menu->handleEvent(clickRow(0, sf::Mouse::Middle));
    EXPECT_EQ(journal.calls.size(), 1u) << "an action takes neither a right nor a middle click";
    // Two pixels below the last row falls outside the rows area, so the click is ignored.
    menu->handleEvent(test::mouseButtonEvent(sf::Mouse::Left, 300, static_cast<int>(menu->rowY(3) + 2.0f)));
    EXPECT_EQ(journal.calls.size(), 1u) << "below the rows";
}

TEST_F(MenuTest, ListsWrapAndSlidersStopAtTheirEndsSilently)
{
    buildMenu();
    openOptions();
    struct Case {
        const char* what;
        int row;
        int from;
        HeldActions held;
        sf::Mouse::Button click;
        int to;
        bool sound;
    };
    // ButtonCount stands for no click; a case clicks only when held is 0.
    const sf::Mouse::Button none = sf::Mouse::ButtonCount;
    // Lists wrap at both ends with a sound; sliders stop at 0 and 10 without one. A left click
    // steps forward and a right click steps back, as Right and Left do.
    const Case cases[] = {
        {"list: Right past the last choice",     1, 2,  test::holdRight, none,             0,  true },
        {"list: Left before the first choice",   1, 0,  test::holdLeft,  none,             2,  true },
        {"list: a left click steps forward",     1, 1,  0,               sf::Mouse::Left,  2,  true },
        {"list: a right click steps back",       1, 0,  0,               sf::Mouse::Right, 2,  true },
        {"list: Jump does nothing",              1, 1,  test::holdJump,  none,             1,  false},
        {"slider: Right at the maximum",         2, 10, test::holdRight, none,             10, false},
        {"slider: a left click at the maximum",  2, 10, 0,               sf::Mouse::Left,  10, false},
        {"slider: Left at the minimum",          2, 0,  test::holdLeft,  none,             0,  false},
        {"slider: a right click at the minimum", 2, 0,  0,               sf::Mouse::Right, 0,  false},
        {"slider: Left below the maximum",       2, 10, test::holdLeft,  none,             9,  true },
        {"slider: Jump does nothing",            2, 4,  test::holdJump,  none,             4,  false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->selected = c.row;
        // In the Options folder, row 1 is the list and row 2 the slider (row 0 is the checkbox).
        if (c.row == 1) {
            list->selected = c.from;
        } else {
            slider->value = c.from;
        }
        takeSounds();
        if (c.held != 0) {
            tap(c.held);
        } else {
            menu->handleEvent(clickRow(c.row, c.click));
        }
        const int now = c.row == 1 ? list->selected : slider->value;
        EXPECT_EQ(now, c.to);
        EXPECT_EQ(takeSounds().size(), c.sound ? 1u : 0u);
        if (c.row == 1 && c.sound) {
            const char* stored = json_string_value(json_object_get(options, "Rate"));
            // Choice i has the Value 'a' + i ("a", "b", "c"), so the stored string follows the new
            // index.
            EXPECT_EQ(std::string(stored), std::string(1, static_cast<char>('a' + c.to))) << "written through";
        }
        if (c.row == 2 && c.sound) {
            EXPECT_EQ(json_integer_value(json_object_get(options, "Volume")), c.to) << "written through";
        }
    }
}

TEST_F(MenuTest, CheckboxesToggleOnJumpAndEitherClickButNotOnLeftOrRight)
{
    buildMenu();
    openOptions();
    EXPECT_TRUE(checkbox->value) << "read in finalize";
    // Left and Right do not toggle a checkbox and play nothing.
    tap(test::holdLeft | test::holdRight);
    EXPECT_TRUE(checkbox->value);
    EXPECT_TRUE(takeSounds().empty());
    tap(test::holdJump);
    EXPECT_FALSE(checkbox->value);
    EXPECT_TRUE(json_is_false(json_object_get(options, "Flag")));
    // Row 0 is the checkbox; the two toggles give the two sounds counted below.
    menu->handleEvent(clickRow(0, sf::Mouse::Right));
    EXPECT_TRUE(checkbox->value);
    EXPECT_TRUE(json_is_true(json_object_get(options, "Flag")));
    EXPECT_EQ(takeSounds().size(), 2u);
    // Checkbox rows call back with no payload, so recordAction logs "(null)".
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"(null)", "(null)"})) << "value rows pass no payload";
}

TEST_F(MenuTest, ValueRowsReadTheirDataAtFinalizeAndShowTheirChoice)
{
    // Both values are set before buildMenu, so finalize meets a Rate that no choice has and a Flag
    // that is a string, not a boolean.
    json_object_set_new(options, "Rate", json_string("nothing of the list"));
    json_object_set_new(options, "Flag", json_string("yes"));
    buildMenu();
    EXPECT_EQ(list->selected, 0) << "an unknown value shows the first choice";
    EXPECT_STREQ(json_string_value(json_object_get(options, "Rate")), "nothing of the list") << "until stepped";
    EXPECT_FALSE(checkbox->value) << "only JSON true is checked";
    EXPECT_EQ(slider->value, 5);
    EXPECT_EQ(list->choices[2]->caption, language->getToken("UI.Menu.Misc.Off")) << "a token choice is translated";
    EXPECT_EQ(list->choices[0]->caption, sf::String("A"));

    // The slider of 0 to 10 at 5 fills half of its inner width, in whole pixels.
    openOptions();
    menu->draw();
    // The fill is integer arithmetic, so it is a whole number of pixels: with a row height of 25,
    // s is 20 and (5 * 20 - 8) * 5 / 10 is 460 / 10, or 46.
    const int s = static_cast<int>(menu->rowHeight) - 5;
    EXPECT_FLOAT_EQ(slider->bar->getSize().x, static_cast<float>((5 * s - 8) * 5 / 10));
}

TEST_F(MenuTest, TheSelectorStandsOnlyInItsRowsStripBeforeTheLabels)
{
    buildMenu();
    menu->select(1);
    screen->clear();
    menu->draw();
    const sf::Image pixels = interfacePixels();
    const int h = static_cast<int>(menu->rowHeight);
    const int left = static_cast<int>(menu->contentLeft());
    for (int row = 0; row < 3; ++row) {
        // A square of side rowHeight at the content's left edge, where the selector is drawn for
        // the highlighted row.
        const sf::IntRect strip(left, static_cast<int>(menu->rowY(row)), h, h);
        EXPECT_EQ(brightPixels(pixels, strip) > 0, row == 1) << "row " << row;
    }
    // The box's fill lies under the rows (blended into the clear layer), not left of x 150.
    EXPECT_EQ(pixels.getPixel(155, 300).a, style->menu.box->fill.a);
    EXPECT_EQ(pixels.getPixel(145, 300).a, 0);
}

TEST_F(MenuTest, AnEmptyRootIgnoresEveryControlAndClick)
{
    menu = std::make_unique<Menu>(&journal, recordSelection, &style->menu);
    menu->setPosition(sf::Vector2f(150.0f, 290.0f));
    // With no rows, each control, combination and click must leave the selection at 0, play
    // nothing and report nothing.
    menu->createRoot("UI.Menu.Main.Name");
    menu->finalize(nullptr);
    for (HeldActions held : {test::holdUp, test::holdDown, test::holdLeft, test::holdRight, test::holdJump,
                             test::holdMenu, test::holdUp | test::holdDown | test::holdJump}) {
        tap(held);
    }
    menu->handleEvent(test::mouseButtonEvent(sf::Mouse::Left, 300, static_cast<int>(menu->rowY(0))));
    menu->draw();
    EXPECT_EQ(menu->selected, 0);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(journal.selections.empty());
}

TEST_F(MenuTest, AListWithoutChoicesAndASliderWithoutRangeStayPut)
{
    menu = std::make_unique<Menu>(&journal, recordSelection, &style->menu);
    menu->setOuterWidth(500.0f);
    menu->createRoot("UI.Menu.Main.Name");
    json_t* node = json_object_get(options, "Volume");
    // An empty choice array and a range of 5 to 5, both with null callbacks.
    auto* empty = new MenuItemList(menu.get(), "UI.Menu.Options.Theme", nullptr, options, "Rate", json_array());
    auto* flat = new MenuItemSlider(menu.get(), "UI.Menu.Options.Music", nullptr, node, 5, 5);
    menu->addItem("UI.Menu.Main.Name", empty);
    menu->addItem("UI.Menu.Main.Name", flat);
    menu->finalize(nullptr);
    // On row 0, the empty list ignores the keys and the click, so Rate keeps "b".
    tap(test::holdLeft | test::holdRight);
    menu->handleEvent(clickRow(0));
    // select(1) is the only step that plays a sound, the blip checked below.
    menu->select(1);
    tap(test::holdLeft);
    menu->handleEvent(clickRow(1));
    menu->draw();
    EXPECT_STREQ(json_string_value(json_object_get(options, "Rate")), "b");
    EXPECT_EQ(json_integer_value(node), 5);
    EXPECT_EQ(flat->bar->getSize(), sf::Vector2f(0.0f, 0.0f)) << "no bar";
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{blip()}) << "only the move";
}

TEST_F(MenuTest, RowsGoToTheFirstFolderOfTheirNameAndOthersAreOwnedButHidden)
{
    // A row goes to the first folder with its name; rows under a name that is no folder, or that
    // names an action, are still owned by the menu but are shown nowhere.
    menu = std::make_unique<Menu>(&journal, nullptr, &style->menu);
    menu->createRoot("UI.Menu.Main.Name");
    auto* first = new MenuItemFolder(menu.get(), "UI.Menu.Options.Name");
    auto* second = new MenuItemFolder(menu.get(), "UI.Menu.Options.Name");
    menu->addItem("UI.Menu.Main.Name", first);
    menu->addItem("UI.Menu.Main.Name", second);
    menu->addItem("UI.Menu.Options.Name", new MenuItemAction(menu.get(), "UI.Menu.Play.Easy", nullptr, nullptr));
    menu->addItem("UI.Menu.Nowhere", new MenuItemAction(menu.get(), "UI.Menu.Play.Hard", nullptr, nullptr));
    menu->addItem("UI.Menu.Play.Easy", new MenuItemAction(menu.get(), "UI.Menu.Play.Normal", nullptr, nullptr));
    // A name is compared on its whole field: a token one character longer is another.
    menu->addItem("UI.Menu.Options.NameX", new MenuItemAction(menu.get(), "UI.Menu.Misc.Off", nullptr, nullptr));
    menu->finalize(nullptr);
    EXPECT_EQ(first->children.size(), 2u) << "its row and its Back row";
    EXPECT_EQ(second->children.size(), 1u) << "its Back row only";
    EXPECT_EQ(menu->root->children.size(), 2u);
    EXPECT_EQ(menu->rows.size(), 9u) << "every row is owned, the two Back rows too";
}

TEST_F(MenuTest, ActionsPlayThePickAndRunWithTheirPayload)
{
    // Neither owner nor callbacks: the action can only play its sound.
    menu = std::make_unique<Menu>(nullptr, nullptr, &style->menu);
    menu->createRoot("UI.Menu.Main.Name");
    menu->addItem("UI.Menu.Main.Name", new MenuItemAction(menu.get(), "UI.Menu.Play.Easy", nullptr, payload("x")));
    menu->finalize(nullptr);
    takeSounds();
    tap(test::holdJump);
    EXPECT_EQ(takeSounds(), std::vector<const sf::SoundBuffer*>{pick()}) << "no callback: the sound only";
    EXPECT_EQ(menu->owner, menu.get()) << "a menu without an owner hands itself to the callbacks";
}

TEST_F(MenuTest, WithoutAThemeNothingDrawsTextAndNothingFails)
{
    // A default Style has no font, sounds or theme, so the rows measure only the gap and nothing
    // draws.
    Style bare;
    menu = std::make_unique<Menu>(&journal, recordSelection, &bare.menu);
    menu->setPosition(sf::Vector2f(150.0f, 290.0f));
    menu->setOuterWidth(500.0f);
    menu->setRows(3);
    menu->createRoot("UI.Menu.Main.Name");
    menu->addItem("UI.Menu.Main.Name",
                  new MenuItemCheckbox(menu.get(), "UI.Menu.Options.Timer", nullptr, options, "Flag"));
    menu->addItem(
        "UI.Menu.Main.Name",
        new MenuItemSlider(menu.get(), "UI.Menu.Options.Sound", nullptr, json_object_get(options, "Volume"), 0, 10));
    menu->addItem("UI.Menu.Main.Name",
                  new MenuItemAction(menu.get(), "UI.Menu.Misc.Exit", recordAction, payload("exit")));
    menu->finalize(nullptr);
    screen->clear();
    // Down moves to row 1, the slider, so Jump then reaches the slider, which ignores it; Exit on
    // row 2 is never run.
    tap(test::holdDown);
    tap(test::holdJump);
    menu->handleEvent(test::mouseButtonEvent(sf::Mouse::Left, 300, 300));
    menu->draw();
    EXPECT_EQ(menu->rowHeight, 5.0f) << "no font: the gap alone";
    EXPECT_EQ(menu->selected, 1);
    EXPECT_EQ(journal.calls.size(), 0u);
    // The whole 800 by 600 layer must stay dark.
    EXPECT_EQ(brightPixels(interfacePixels(), sf::IntRect(0, 0, 800, 600)), 0);
}
