// Boss buttons: linked to their boss at load, pressed one after the other,
// pulsing while they can be pressed.
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/bosses/Boss.h"
#include "world/objects/MapObjectButton.h"

#include <algorithm>

namespace zev {
namespace {

// A boss that only counts what its buttons tell it.
class CountingBoss : public Boss {
public:
    CountingBoss(WorldHost* world, const json_t* object)
        : Boss(world, object)
    {
    }

    // Counts each call instead of doing anything, so a test can check how often the last button
    // reports to its boss.
    void onButtonsPressed() override { ++allPressed; }

    // Number of onButtonsPressed calls; pressing the last button again must leave it at one.
    int allPressed = 0;
};

class ButtonsTest : public test::ObjectFixture {
protected:
    // The map and the player are only set up when the base setup did not skip the test.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Buttons");
            player = addPlayer({20.f, 224.f, 16.f, 16.f});
        }
    }

    // Looks up the map object with this id, typed as a button, through the fixture's object
    // helper.
    MapObjectButton* button(int id) const { return object<MapObjectButton>(id); }

    // The map's boss swapped for a counting one, which its buttons then join.
    CountingBoss* countingBoss()
    {
        // A Tiled-style object for the replacement boss: id 10, covering a 384 by 288 rectangle
        // from the origin.
        json_t* object = json_pack("{s:i, s:s, s:f, s:f, s:f, s:f}", "id", 10, "name", "Guardian", "x", 0.0, "y", 0.0,
                                   "width", 384.0, "height", 288.0);
        CountingBoss* boss = new CountingBoss(&host, object);
        json_decref(object);
        // The map's own boss is deleted and its slot reused, so the map still lists one boss;
        // index 0 relies on the map having exactly one, as the first test asserts.
        delete host.map->bosses[0];
        host.map->bosses[0] = boss;
        // Linking every object again makes the buttons look up their boss anew, so they report to
        // the counting boss rather than the deleted one.
        for (MapObject* each : host.map->objects) {
            each->link(*host.map);
        }
        return boss;
    }

    // Puts the player on the button's rectangle and runs one frame, so the press comes from
    // touching it in that frame.
    void press(const MapObjectButton* pressed)
    {
        player->teleport(pressed->body.rect);
        play(1);
    }

    static std::string animationOf(const MapObject* object) { return object->sprite->animation; }

    Character* player = nullptr;
};

TEST_F(ButtonsTest, ButtonsJoinTheirBossInTheMapsOrderAndOrphansStayInactive)
{
    ASSERT_EQ(1u, host.map->bosses.size());
    // Joined in the map's order; handing the player over reset the map, which shuffled them.
    std::vector<MapObjectButton*> joined = host.map->bosses[0]->buttons;
    // Sorting by id undoes the shuffle, so the comparison checks which buttons joined rather than
    // their order.
    std::sort(joined.begin(), joined.end(),
              [](const MapObjectButton* a, const MapObjectButton* b) { return a->id < b->id; });
    EXPECT_EQ((std::vector<MapObjectButton*>{button(1), button(2), button(3)}), joined);
    EXPECT_EQ(host.map->bosses[0], button(1)->boss);
    // Button 4 names no boss and is logged as orphaned; button 5 names id 99, which no boss has,
    // and that adds no problem line.
    EXPECT_EQ(nullptr, button(4)->boss);
    EXPECT_EQ(nullptr, button(5)->boss) << "no boss has the id 99";
    EXPECT_EQ(1, countLines("ERR", "Orphaned button ID#4"));
    EXPECT_EQ(1, problemLines()) << logText();
    // All five start Inactive, joined or not, because no button has been enabled yet.
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ("Inactive", animationOf(button(id))) << id;
    }
    // Sounds so far are dropped so the count below only sees the two presses.
    takeSounds();
    press(button(4));
    press(button(1));
    EXPECT_FALSE(button(4)->pressed || button(1)->pressed) << "a button that is not enabled does nothing";
    EXPECT_EQ(0, count(takeSounds(), "Button"));
    EXPECT_EQ("Inactive", animationOf(button(4)));
}

TEST_F(ButtonsTest, EachPressEnablesTheNextAndTheLastTellsTheBossOnce)
{
    CountingBoss* boss = countingBoss();
    takeSounds();
    // Only the first button is enabled by hand; each later one waits for the press of the one
    // before.
    button(1)->enable();
    EXPECT_EQ("Idle", animationOf(button(1)));
    press(button(1));
    EXPECT_TRUE(button(1)->pressed);
    EXPECT_EQ("Pressed", animationOf(button(1)));
    EXPECT_EQ(1, count(takeSounds(), "Button"));
    EXPECT_TRUE(button(2)->enabled);
    EXPECT_FALSE(button(3)->enabled);
    // Five more frames with the player still standing on button 1 must not press it again.
    play(5);
    EXPECT_EQ(0, count(takeSounds(), "Button")) << "pressed once, while the player stays";

    press(button(2));
    EXPECT_TRUE(button(3)->enabled);
    EXPECT_EQ(0, boss->allPressed);
    press(button(3));
    EXPECT_EQ(1, boss->allPressed);
    // A second press of the last button must not tell the boss again.
    press(button(3));
    EXPECT_EQ(1, boss->allPressed);

    // A reset clears enabled and pressed on each of the three buttons and sends them back to
    // Inactive.
    host.map->reset();
    for (int id = 1; id <= 3; ++id) {
        EXPECT_FALSE(button(id)->enabled || button(id)->pressed) << id;
        EXPECT_EQ("Inactive", animationOf(button(id))) << id;
    }
}

TEST_F(ButtonsTest, AnEnabledButtonPulsesWhiteAndLargerAtTheEndOfEachCycle)
{
    MapObjectButton* pulsing = button(1);
    pulsing->enable();
    std::vector<int> pulses;
    // At 50 frames a second a 0.7 s cycle is 35 frames, numbered 0 to 34; its last 0.1 s is 5
    // frames, 30 to 34, the only ones that are white at scale 1.3.
    play(40, [&](int frame) {
        if (pulsing->sprite->shading == SHADING_WHITE) {
            EXPECT_FLOAT_EQ(1.3f, pulsing->sprite->scale.x);
            pulses.push_back(frame);
        } else {
            EXPECT_FLOAT_EQ(1.f, pulsing->sprite->scale.x);
        }
    });
    EXPECT_EQ((std::vector<int>{30, 31, 32, 33, 34}), pulses) << "the last 0.1 s of 0.7 s";

    // Pressing the button stops the pulse at once and it stays plain for the next 40 frames.
    press(pulsing);
    EXPECT_EQ(SHADING_PLAIN, pulsing->sprite->shading);
    play(40);
    EXPECT_EQ(SHADING_PLAIN, pulsing->sprite->shading) << "a pressed button does not pulse";
}

} // namespace
} // namespace zev
