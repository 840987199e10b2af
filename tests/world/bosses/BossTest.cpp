// The boss base: the arena's start rule, the target, the buttons in their
// shuffled order, the boss beaten at once, and the maps that get a boss wrong.
#include "support/BossFixture.h"
#include "world/bosses/BossNone.h"
#include "world/effects/EffectFall.h"

#include <set>

namespace zev {
namespace {

// A boss that notes what it sees as its fight starts.
class StartWatcher : public Boss {
public:
    StartWatcher(WorldHost* world, const json_t* object, const std::function<void()>& onStart)
        : Boss(world, object)
        , onStart(onStart)
    {
    }

    void onActivate() override { onStart(); }

    std::function<void()> onStart;
};

class BossTest : public test::BossFixture {
protected:
    // A still character of the player's team centred at the point.
    Character* addFriend(const sf::Vector2f& at)
    {
        // The rect is 10 wide and 22 tall around the point, so a friend at (560, 200) gets the
        // rect left 555, top 189.
        Character* friendly =
            new Character(&host, database->getCharacter("Hero"), {at.x - 5.f, at.y - 11.f, 10.f, 22.f});
        // Joining the player's team is what lets findTarget consider this character at all; the
        // enemy added in the target test is left on its own team.
        control(friendly, Character::playerTeam);
        // The position is set after construction and the rect rebuilt from it, so both agree at
        // the point.
        friendly->physics.position = at;
        friendly->physics.updateRect();
        // Pushed after the player, so friends follow the player in the map's order, which is the
        // order a tie is settled by.
        host.map->characters.push_back(friendly);
        return friendly;
    }

    // Moves the player without stepping the world, so nothing else runs between the move and the
    // next check.
    void placePlayer(const sf::Vector2f& at)
    {
        player->physics.position = at;
        player->physics.updateRect();
    }

    // The ids in the boss's own list order, which is the shuffled order the button test follows.
    std::vector<int> buttonIds() const
    {
        std::vector<int> ids;
        for (const MapObjectButton* each : boss()->buttons) {
            ids.push_back(each->id);
        }
        return ids;
    }
};

// Each case is checked against the rect straight through checkBossArenas, without moving anyone,
// so only the containment rule decides.
TEST_F(BossTest, TheFightStartsWhenThePlayerLiesWhollyInsideTheArenaEdgesIncluded)
{
    start("BossPatient");
    struct Case {
        const char* what;
        sf::FloatRect rect;
        bool starts;
    };
    // The arena is x 400 to 720, y 16 to 256.
    const Case cases[] = {
        {"inside, on the left edge",   {400.f, 100.f, 10.f, 22.f},   true },
        {"inside, on the right edge",  {710.f, 100.f, 10.f, 22.f},   true },
        {"inside, on the top edge",    {500.f, 16.f, 10.f, 22.f},    true },
        {"inside, on the bottom edge", {500.f, 234.f, 10.f, 22.f},   true },
        {"the arena itself",           {400.f, 16.f, 320.f, 240.f},  true },
        {"inside, at an odd place",    {400.1f, 30.7f, 12.3f, 22.f}, true },
        {"over the left edge",         {399.5f, 100.f, 10.f, 22.f},  false},
        {"over the right edge",        {710.5f, 100.f, 10.f, 22.f},  false},
        {"over the top edge",          {500.f, 15.5f, 10.f, 22.f},   false},
        {"over the bottom edge",       {500.f, 234.5f, 10.f, 22.f},  false},
        {"larger than the arena",      {399.f, 15.f, 322.f, 242.f},  false},
        {"outside",                    {100.f, 100.f, 10.f, 22.f},   false},
    };
    for (const Case& c : cases) {
        // A started fight is not asked again, so the map is reset before each case to bring back
        // an idle boss and open gates.
        host.map->reset();
        ASSERT_FALSE(boss()->active);
        ASSERT_TRUE(gatesOpen());
        host.map->checkBossArenas(c.rect);
        EXPECT_EQ(c.starts, boss()->active) << c.what;
        EXPECT_EQ(c.starts, gatesClosed()) << c.what;
    }
}

// The watcher's callback records the state from inside onActivate, which fixes the order: active
// is set first, the target found after it, the gates closed last.
TEST_F(BossTest, AtTheStartTheBossIsActiveThenFindsItsTargetThenTheGatesClose)
{
    start("BossPatient");
    bool wasActive = false;
    const Character* targetThen = player;
    bool gatesOpenThen = false;
    // The object copies the map boss's id and arena rect, so the watcher takes its place exactly.
    json_t* object = json_pack("{s:i,s:s,s:f,s:f,s:f,s:f}", "id", 10, "name", "Patient", "x", 400.0, "y", 16.0, "width",
                               320.0, "height", 240.0);
    // The lambda reads watcher by reference; it only runs on entering the arena, long after the
    // pointer is assigned.
    StartWatcher* watcher = new StartWatcher(&host, object, [&]() {
        wasActive = watcher->active;
        targetThen = watcher->target;
        gatesOpenThen = gatesOpen();
    });
    json_decref(object);
    // The map owns its bosses, so the one it built is deleted before the watcher takes its slot.
    delete host.map->bosses[0];
    host.map->bosses[0] = watcher;

    enterArena();
    EXPECT_TRUE(wasActive);
    EXPECT_EQ(nullptr, targetThen);
    EXPECT_TRUE(gatesOpenThen);
    EXPECT_EQ(player, watcher->target);
    EXPECT_TRUE(gatesClosed());

    // Once running, the arena is not asked again.
    targetThen = player;
    enterArena(600.f);
    EXPECT_EQ(player, targetThen);
}

// The centre comes from the arena x 400 to 720 and y 16 to 256. For the nearer of two, the friend
// is 64 from the centre and the player at (460, 245) about 148, so the friend wins; in the tie
// both friends are 60 away.
TEST_F(BossTest, TheTargetIsThePlayerTeamCharacterOnScreenNearestTheArenasCentre)
{
    // The arena's centre is (560, 136); the view, on the right room, x 384 to 768, y 0 to 288.
    struct Case {
        const char* what;
        // Friends, in the map's order after the player, dead when marked.
        std::vector<std::pair<sf::Vector2f, bool>> friends;
        sf::Vector2f playerAt;
        // Index into the friends, -1 the player, -2 nobody.
        int expected;
    };
    const Case cases[] = {
        {"the nearer of two",         {{{560.f, 200.f}, false}},                          {460.f, 245.f}, 0 },
        {"a tie keeps the first",     {{{500.f, 136.f}, false}, {{620.f, 136.f}, false}}, {460.f, 245.f}, 0 },
        {"alive or not",              {{{560.f, 200.f}, true}},                           {460.f, 245.f}, 0 },
        {"off screen does not count", {{{560.f, 300.f}, false}},                          {715.f, 245.f}, -1},
        {"the player alone",          {},                                                 {460.f, 245.f}, -1},
        {"nobody on screen",          {},                                                 {560.f, 320.f}, -2},
    };
    for (const Case& c : cases) {
        // Each case starts a fresh map, so no friends are left over from the case before.
        start("BossPatient");
        enterArena();
        std::vector<Character*> friends;
        for (const auto& [at, dead] : c.friends) {
            friends.push_back(addFriend(at));
            friends.back()->alive = !dead;
        }
        placePlayer(c.playerAt);
        // An enemy by the centre never counts.
        addEnemy({555.f, 130.f, 10.f, 12.f}, "Crawler");
        boss()->findTarget();
        const Character* expected = c.expected >= 0 ? friends[static_cast<size_t>(c.expected)]
            : c.expected == -1                      ? player
                                                    : nullptr;
        EXPECT_EQ(expected, boss()->target) << c.what;
    }
}

TEST_F(BossTest, ButtonsComeInMapOrderAndAreShuffledAtEveryResetAndBoulder)
{
    std::set<std::vector<int>> ordersAfterReset;
    // Six seeds give the shuffle six chances to produce different orders.
    for (unsigned s = 1; s <= 6; ++s) {
        seedRandom(s);
        loadMap("BossPatient");
        // Before the fight starts, the list still holds the buttons as the map declares them.
        EXPECT_EQ((std::vector<int>{3, 4, 5}), buttonIds()) << "joined in the map's order";
        start("BossPatient");
        // Walking into the boss's room resets the map.
        enterArena();
        mainBoss()->queue = {1, 4};
        const std::vector<int> first = buttonIds();
        // Whatever the shuffle does, the list keeps exactly the same three buttons.
        EXPECT_EQ((std::set<int>{3, 4, 5}), std::set<int>(first.begin(), first.end()));
        untilState(BOSS_WIND_UP);
        for (int id = 3; id <= 5; ++id) {
            EXPECT_EQ(id == first[0], button(id)->enabled) << "seed " << s << ", the first of the list only";
        }

        // A button not enabled ignores the touch.
        press(boss()->buttons[2]);
        EXPECT_FALSE(boss()->buttons[2]->pressed);
        EXPECT_FALSE(boss()->buttons[1]->enabled);
        press(boss()->buttons[0]);
        EXPECT_TRUE(boss()->buttons[1]->enabled);
        EXPECT_FALSE(boss()->buttons[2]->enabled);
        press(boss()->buttons[1]);
        // The list is shuffled again at the boulder, so the last button is held by pointer rather
        // than by index.
        MapObjectButton* last = boss()->buttons[2];
        EXPECT_TRUE(last->enabled);
        EXPECT_EQ(0, countEffects<EffectFall>());
        press(last);
        EXPECT_EQ(1, countEffects<EffectFall>());
        EXPECT_EQ(BOSS_BOULDER, mainBoss()->state);
        // A second press on the same button, while the boulder is already falling, must not drop
        // another one.
        press(last);
        EXPECT_EQ(1, countEffects<EffectFall>()) << "the last press counts once";
        for (int id = 3; id <= 5; ++id) {
            EXPECT_FALSE(button(id)->enabled || button(id)->pressed);
            EXPECT_STREQ("Inactive", button(id)->sprite->animation);
        }
        // The next attack enables the first of the new order.
        untilState(BOSS_WIND_UP);
        EXPECT_TRUE(boss()->buttons[0]->enabled);
        EXPECT_FALSE(boss()->buttons[1]->enabled || boss()->buttons[2]->enabled);

        press(boss()->buttons[0]);
        // A reset in the middle of a sequence must also clear the pressed button and put every
        // sprite back to Inactive.
        host.map->reset();
        for (int id = 3; id <= 5; ++id) {
            EXPECT_FALSE(button(id)->enabled || button(id)->pressed);
            EXPECT_STREQ("Inactive", button(id)->sprite->animation);
        }
        ordersAfterReset.insert(buttonIds());
    }
    // With a fixed order, all six seeds would give one entry in the set.
    EXPECT_GT(ordersAfterReset.size(), 1u) << "the order changes with the seed";
}

TEST_F(BossTest, TheNoneBossIsBeatenAtOnceAndCompletesTheMapEveryFrameUntilTheProcessLeaves)
{
    start("BossNone");
    // The map must build this boss as a BossNone, not as a plain Boss.
    ASSERT_NE(nullptr, dynamic_cast<BossNone*>(boss()));
    // Thirty frames outside the arena give no completion: the fight has not started.
    play(30);
    EXPECT_EQ(0, host.completions);
    enterArena();
    EXPECT_TRUE(boss()->defeated);
    EXPECT_TRUE(gatesClosed());
    EXPECT_EQ(0, host.completions) << "the arena is entered in the touches, after the removal pass";
    play(1);
    EXPECT_EQ(1, host.completions) << "the frame after the entry";
    // Not latched: a completion the process refused comes again.
    play(2);
    // One completion from before plus one for each of the two frames gives 3.
    EXPECT_EQ(3, host.completions);
    EXPECT_EQ(0, problemLines()) << logText();
}

TEST_F(BossTest, ABossObjectWithoutARecordBuildsNoBossAndTheGatesStayOpen)
{
    start("BossNoRecord");
    // The missing record leaves the bosses list empty, and the button keeps a null boss.
    EXPECT_TRUE(host.map->bosses.empty());
    EXPECT_EQ(1, countLines("ERR", "Object 'Nobody' is not found"));
    EXPECT_EQ(nullptr, button(3)->boss);
    enterArena();
    // Every 120 frames the player moves between x 460 (frames 0, 240, and so on) and x 580 (frames
    // 120, 360, and so on), so it crosses the arena again and again.
    play(20 * 60, [&](int frame) {
        if (frame % 120 == 0) {
            moveTo(standing(460.f + static_cast<float>(frame % 240)));
        }
    });
    EXPECT_TRUE(gatesOpen());
    EXPECT_EQ(0, host.completions);
    // The one problem line allowed is the missing-record error.
    EXPECT_EQ(1, problemLines()) << logText();
}

TEST_F(BossTest, AMainBossWithoutButtonsSaysSoOnceAMapLoadAndFightsOnUnwinnable)
{
    start("BossNoButtons");
    enterArena();
    play(3 * 60);
    EXPECT_EQ(1, countLines("ERR", "Boss ID#10 has no buttons"));
    // Without buttons the boss keeps attacking and never reaches a boulder.
    EXPECT_EQ(BOSS_ATTACK, mainBoss()->state);

    // Another fight on the same map, after a reset: not told again.
    moveTo(standing(60.f));
    play(1);
    EXPECT_FALSE(boss()->active);
    enterArena();
    // Back into the arena whenever a death sent the player out.
    play(20 * 60, [&](int) {
        // A dead player is left alone until it is alive again, and then sent back to standX.
        if (player->alive && !boss()->active) {
            moveTo(standing(standX));
        }
    });
    EXPECT_EQ(1, countLines("ERR", "Boss ID#10 has no buttons"));
    EXPECT_FALSE(boss()->defeated);
    EXPECT_EQ(1, problemLines()) << logText();

    // A fresh load of the same map clears the once-only note, so the error comes a second time.
    start("BossNoButtons");
    enterArena();
    play(3 * 60);
    EXPECT_EQ(2, countLines("ERR", "Boss ID#10 has no buttons")) << "once a map load";
}

} // namespace
} // namespace zev
