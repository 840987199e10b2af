// Coins, items, checkpoints and the goal, stepped through the map's frame.
#include "core/content/DataItem.h"
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/effects/EffectSplash.h"
#include "world/effects/ParticleSystemSplash.h"
#include "world/objects/MapObjectCheckpoint.h"
#include "world/objects/MapObjectGoal.h"
#include "world/objects/MapObjectItem.h"
#include "world/objects/MapObjectPoints.h"

#include <cstring>

namespace zev {
namespace {

class PickupsTest : public test::ObjectFixture {
protected:
    // Tests call this themselves, so the checkpoint test can set difficulty and mode before the
    // map loads.
    Character* startWithPlayer()
    {
        start("Pickups");
        return addPlayer({20.f, 224.f, 16.f, 16.f});
    }

    // Reads the ids under "Item" in this map's progress node, in their order; a missing array
    // gives an empty vector, since json_array_foreach runs no iteration on a non-array.
    std::vector<int> savedItems() const
    {
        std::vector<int> ids;
        size_t index;
        const json_t* id;
        json_array_foreach(json_object_get(progress->mapNode, "Item"), index, id)
        {
            ids.push_back(static_cast<int>(json_integer_value(id)));
        }
        return ids;
    }

    MapObjectCheckpoint* checkpoint(int id) const { return object<MapObjectCheckpoint>(id); }

    static std::string animationOf(const MapObject* object) { return object->sprite->animation; }
};

TEST_F(PickupsTest, ACoinAndAnItemAreTakenOnceWithASplashTheirFlagAndOneSound)
{
    Character* player = startWithPlayer();
    // Sounds from loading are dropped so each later take only sees what the touch made.
    takeSounds();
    MapObjectPoints* coin = object<MapObjectPoints>(1);
    MapObjectItem* key = object<MapObjectItem>(2);
    player->teleport(coin->body.rect);
    play(1);
    EXPECT_FALSE(coin->active);
    ASSERT_EQ(1u, host.map->effects.size());
    // Effects are held as base pointers, so the splash is found by a dynamic cast.
    const EffectSplash* splash = dynamic_cast<EffectSplash*>(host.map->effects[0]);
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(8u, splash->splash->particles.size());
    // Taking the coin stores its id 1 in the save and adds 1 to cash.
    EXPECT_EQ(std::vector<int>{1}, savedItems());
    EXPECT_EQ(1, progress->cash);
    EXPECT_EQ(std::vector<std::string>{"Collect"}, takeSounds());
    play(5);
    EXPECT_EQ(std::vector<std::string>{}, takeSounds()) << "taken once";
    EXPECT_EQ(std::vector<int>{1}, savedItems());

    player->teleport(key->body.rect);
    play(1);
    EXPECT_TRUE(progress->hasFlag("HasKey"));
    EXPECT_EQ((std::vector<int>{1, 2}), savedItems());
    EXPECT_EQ(1, progress->cash) << "an item is no money";
    EXPECT_EQ(std::vector<std::string>{"Collect"}, takeSounds());

    // Neither a reset nor loading the map again restores a taken pick-up; checkpoint 3 shows that
    // other objects still load active.
    host.map->reset();
    EXPECT_FALSE(coin->active) << "a reset does not bring a pick-up back";
    EXPECT_FALSE(key->active);
    start("Pickups");
    EXPECT_FALSE(object<MapObjectPoints>(1)->active) << "nor does loading the map again";
    EXPECT_FALSE(object<MapObjectItem>(2)->active);
    EXPECT_TRUE(object<MapObjectCheckpoint>(3)->active);
}

TEST_F(PickupsTest, APickUpFlashesWhiteForTheLastTenthOfEachCycle)
{
    startWithPlayer();
    const MapObjectPoints* coin = object<MapObjectPoints>(1);
    std::vector<int> whiteFrames;
    play(60, [&](int frame) {
        if (coin->sprite->shading == SHADING_WHITE) {
            whiteFrames.push_back(frame);
        }
    });
    // 35 frames to the end of the first cycle: white while less than 0.1 s
    // is left; the next cycle starts when the timer has run out.
    EXPECT_EQ((std::vector<int>{30, 31, 32, 33, 34}), whiteFrames);
}

TEST_F(PickupsTest, CheckpointsExistFromTheirDifficultyUpAndAllInReplay)
{
    // Checkpoint 3 is expected only on easy, 4 on easy and normal, and 5 on every difficulty,
    // while replay mode brings all three in.
    struct Case {
        int difficulty;
        int mode;
        bool easy, normal, hard;
    };
    const Case cases[] = {
        {DIFFICULTY_EASY,   MODE_DREAM,      true,  true,  true},
        {DIFFICULTY_NORMAL, MODE_DREAM,      false, true,  true},
        {DIFFICULTY_HARD,   MODE_NAVIGATION, false, false, true},
        {DIFFICULTY_HARD,   MODE_REPLAY,     true,  true,  true},
    };
    for (const Case& c : cases) {
        progress->difficulty = c.difficulty;
        progress->mode = c.mode;
        // Difficulty and mode are set before start, because the checkpoints are chosen as the map
        // loads.
        start("Pickups");
        SCOPED_TRACE(std::to_string(c.difficulty) + " in mode " + std::to_string(c.mode));
        EXPECT_EQ(c.easy, checkpoint(3)->active);
        EXPECT_EQ(c.normal, checkpoint(4)->active);
        EXPECT_EQ(c.hard, checkpoint(5)->active);
        EXPECT_EQ(3u, host.map->checkpoints.size()) << "absent ones are listed too";
    }
}

TEST_F(PickupsTest, TouchingACheckpointMovesTheRespawnAndASecondTurnsTheFirstOff)
{
    Character* player = startWithPlayer();
    takeSounds();
    MapObjectCheckpoint* first = checkpoint(3);
    MapObjectCheckpoint* second = checkpoint(4);
    EXPECT_EQ("Inactive", animationOf(first));
    // The rectangle 200, 208, 16 by 32 has its bottom middle at 208, 240; a 16-pixel player
    // centred there stands at 208, 232.
    EXPECT_EQ(sf::FloatRect(200.f, 208.f, 16.f, 32.f), first->body.rect);

    player->teleport(first->body.rect);
    play(1);
    EXPECT_TRUE(first->reached);
    EXPECT_EQ("Active", animationOf(first));
    EXPECT_EQ(3, progress->checkpoint());
    EXPECT_EQ(sf::Vector2f(208.f, 232.f), player->start) << "standing on the middle of its bottom edge";
    EXPECT_EQ(1u, host.map->effects.size());
    EXPECT_EQ(std::vector<std::string>{"Checkpoint"}, takeSounds());
    play(5);
    EXPECT_EQ(std::vector<std::string>{}, takeSounds()) << "the current checkpoint again does nothing";

    // The flag waves on at the same point when it changes colour.
    first->sprite->animator.frame = 3;
    first->sprite->animator.ticker.left = 0.123f;
    player->teleport(second->body.rect);
    play(1);
    EXPECT_FALSE(first->reached);
    EXPECT_EQ("Inactive", animationOf(first));
    EXPECT_EQ(1, first->sprite->animator.frame);
    EXPECT_FLOAT_EQ(0.123f - frameSeconds, first->sprite->animator.ticker.left) << "one frame animated";
    EXPECT_TRUE(second->reached);
    EXPECT_EQ(4, progress->checkpoint());

    // A death respawns the player there.
    player->teleport({20.f, 224.f, 16.f, 16.f});
    play(1);
    player->die();
    ASSERT_FALSE(host.map->effects.empty());
    const EffectSplash* death = dynamic_cast<EffectSplash*>(host.map->effects.back());
    ASSERT_NE(nullptr, death) << "a dying character splashes";
    EXPECT_EQ(16u, death->splash->particles.size());
    EXPECT_EQ(player->physics.position, death->splash->origin);
    // Sixty frames leave time for the death and the respawn; 248, 232 is the bottom middle of
    // checkpoint 4 at 240, 208, 16 by 32, less half the player's height.
    play(60);
    ASSERT_TRUE(player->alive);
    EXPECT_EQ(sf::Vector2f(248.f, 232.f), player->physics.position);
}

TEST_F(PickupsTest, TheSavedCheckpointIsWhereTheMapStarts)
{
    // For -1 and for unknown ids the map's start comes back; a known id returns that checkpoint's
    // rectangle and marks it reached and Active.
    Map* map = startWithPlayer()->world->map;
    EXPECT_EQ(map->start, map->checkpointPosition(-1));
    EXPECT_EQ(map->start, map->checkpointPosition(42)) << "an id no checkpoint has";
    EXPECT_FALSE(checkpoint(4)->reached);
    EXPECT_EQ(sf::FloatRect(240.f, 208.f, 16.f, 32.f), map->checkpointPosition(4));
    EXPECT_TRUE(checkpoint(4)->reached);
    EXPECT_EQ("Active", animationOf(checkpoint(4)));
}

TEST_F(PickupsTest, TheGoalCompletesTheMap)
{
    Character* player = startWithPlayer();
    takeSounds();
    // Touching the goal's rectangle for one frame counts one completion with the "Goal" sound and
    // logs no problems.
    player->teleport(object<MapObjectGoal>(6)->body.rect);
    play(1);
    EXPECT_EQ(1, host.completions);
    EXPECT_EQ(std::vector<std::string>{"Goal"}, takeSounds());
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
