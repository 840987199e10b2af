// Doors, level entrances, cabinets and talking characters on the maps of
// tests/fixtures/flow/world, used through a host that records what they ask.
#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "core/progress/Progress.h"
#include "core/util/Utility.h"
#include "support/WorldFixture.h"
#include "world/map/Selector.h"
#include "world/objects/MapObjectArcade.h"
#include "world/objects/MapObjectDoor.h"
#include "world/objects/MapObjectLevel.h"
#include "world/objects/MapObjectNPC.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cmath>
#include <string>
#include <vector>

namespace zev {
namespace {

// Loads maps from the "flow/world" fixtures. Objects act on a host that records each request:
// teleport rectangles, level selects, messages and arcade openings. The tests then read those
// records.
class UsableObjectsTest : public test::WorldFixture {
protected:
    // gtest runs the constructor before SetUp, so the fixture directory is set before SetUp uses
    // it.
    UsableObjectsTest() { fixtures = "flow/world"; }

    // The map with a player at its spawn, so the camera has an area.
    Map* open(const char* name)
    {
        Map* map = loadMap(name);
        addPlayer(map->start);
        return map;
    }

    template <typename T>
    T* object(int id) const
    {
        // A missing id and an object of another type both give nullptr here, and the failure names
        // the id.
        T* found = dynamic_cast<T*>(host.map->findObjectById(id));
        EXPECT_NE(found, nullptr) << "object " << id;
        return found;
    }
};

TEST_F(UsableObjectsTest, DoorsLeadOneWayToTheObjectTheirPairNames)
{
    open("Usable");
    struct Case {
        int door;
        int arrival;
    };
    // A and B name each other; C names A, so C leads to A and A on to B.
    const Case cases[] = {
        {1, 2},
        {2, 1},
        {3, 1},
        {1, 2},
    };
    // Each use is checked against the latest teleport only. The final size check then shows that
    // each use recorded exactly one.
    for (const Case& c : cases) {
        object<MapObjectDoor>(c.door)->onUse();
        // The teleport goes to the arrival door's whole body rectangle.
        EXPECT_EQ(host.teleports.back(), object<MapObjectDoor>(c.arrival)->body.rect) << "door " << c.door;
    }
    EXPECT_EQ(host.teleports.size(), 4u);
    EXPECT_EQ(problemLines(), 0) << logText();
}

// The errors are counted right after loading, so each is logged once at load, not on use.
TEST_F(UsableObjectsTest, ADoorWithoutADestinationSaysSoOnceAndStaysShut)
{
    open("Faults");
    EXPECT_EQ(countLines("ERR", "Door ID#1 leads to no object ID#99"), 1);
    EXPECT_EQ(countLines("ERR", "Orphaned door ID#2"), 1);
    object<MapObjectDoor>(1)->onUse();
    object<MapObjectDoor>(2)->onUse();
    // Neither door records a teleport, not even to a default position.
    EXPECT_TRUE(host.teleports.empty()) << "no trip to the map's corner";
}

TEST_F(UsableObjectsTest, LevelEntrancesOpenTheirModeOrShowItsMessage)
{
    open("Usable");
    struct Case {
        int entrance;
        bool sleepy;
        int levelSelect;
        const char* message;
    };
    // Dreams need the dream entry's flag; every other mode always has its list.
    const Case cases[] = {
        {4, false, -1,              "Game.Message.BedFreshener"},
        {5, false, MODE_NAVIGATION, nullptr                    },
        {6, false, MODE_TRAINING,   nullptr                    },
        {7, false, MODE_REPLAY,     nullptr                    },
        {4, true,  MODE_DREAM,      nullptr                    },
    };
    // Flags set in progress persist between cases. The dream case therefore comes last, after
    // entrance 4 has already been seen failing without "Sleepy".
    for (const Case& c : cases) {
        if (c.sleepy) {
            progress->setFlag("Sleepy");
        }
        // Clearing both records before each use leaves only this case's requests to compare.
        host.levelSelects.clear();
        host.messages.clear();
        object<MapObjectLevel>(c.entrance)->onUse();
        if (c.message != nullptr) {
            EXPECT_TRUE(host.levelSelects.empty()) << "entrance " << c.entrance;
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << "entrance " << c.entrance;
        } else {
            EXPECT_EQ(host.levelSelects, std::vector<int>{c.levelSelect}) << "entrance " << c.entrance;
            EXPECT_TRUE(host.messages.empty()) << "entrance " << c.entrance;
        }
    }
    // The arcade is used once and counts one opening.
    object<MapObjectArcade>(8)->onUse();
    EXPECT_EQ(host.arcades, 1);
}

TEST_F(UsableObjectsTest, TouchingAUsableObjectPointsTheSelectorAtIt)
{
    open("Usable");
    // These ids are the door, entrance, arcade and talking character seen in the other tests. The
    // selector's target must be the very body of each, compared by address.
    for (int id : {1, 4, 8, 9}) {
        MapObject* usable = host.map->findObjectById(id);
        usable->onTouch();
        EXPECT_EQ(host.map->selector->target, &usable->body) << "object " << id;
    }
}

TEST_F(UsableObjectsTest, AnEntranceTypeOutsideTheTableIsTrainingAndSaysSoOnce)
{
    open("Faults");
    // The type is matched case-sensitively, so an unknown type falls back to MODE_TRAINING.
    EXPECT_EQ(object<MapObjectLevel>(3)->type, MODE_TRAINING) << "\"Dream\" is not \"dream\"";
    EXPECT_EQ(countLines("ERR", "Level entrance ID#3 has an unknown type 'Dream'"), 1);
    // A missing type gives MODE_DREAM and logs no error.
    EXPECT_EQ(object<MapObjectLevel>(4)->type, MODE_DREAM) << "without a type, a dream entrance";
    EXPECT_EQ(countLines("ERR", "Level entrance ID#4 has an unknown type ''"), 0);
}

TEST_F(UsableObjectsTest, TheFirstSpeechLineWhoseConditionHoldsSpeaks)
{
    open("Usable");
    MapObjectNPC* talker = object<MapObjectNPC>(9);
    MapObjectNPC* shy = object<MapObjectNPC>(11);
    struct Case {
        MapObjectNPC* npc;
        const char* setFirst;
        const char* says;
    };
    // The order matters because flags persist. The talker's first line sets "Met", so every later
    // use gets "Later". The shy character says nothing until "Key" is set.
    const Case cases[] = {
        {talker, nullptr, "Game.Message.First"},
        {talker, nullptr, "Game.Message.Later"},
        {talker, nullptr, "Game.Message.Later"},
        {shy,    nullptr, nullptr             },
        {shy,    "Key",   "Game.Message.Both" },
    };
    for (const Case& c : cases) {
        if (c.setFirst != nullptr) {
            progress->setFlag(c.setFirst);
        }
        host.messages.clear();
        c.npc->onUse();
        // A case with no line expects no message at all.
        EXPECT_EQ(host.messages, c.says != nullptr ? std::vector<std::string>{c.says} : std::vector<std::string>{});
    }
    EXPECT_TRUE(progress->hasFlag("Met")) << "the first line sets its flag";
}

TEST_F(UsableObjectsTest, ASpeechConditionHoldsWhenEveryFlagHasItsValue)
{
    open("Usable");
    progress->setFlag("Set");
    struct Case {
        const char* check;
        bool holds;
    };
    // A check maps flag names to the value each must have. An empty object holds, an unset flag
    // counts as false, and a non-boolean value such as "yes" never holds.
    const Case cases[] = {
        {"{}",                              true },
        {R"({"Set": true})",                true },
        {R"({"Set": false})",               false},
        {R"({"Unset": false})",             true },
        {R"({"Unset": true})",              false},
        {R"({"Set": true, "Unset": true})", false},
        {R"({"Set": "yes"})",               false},
    };
    // A null check, with no condition given, holds as well.
    EXPECT_TRUE(speechConditionHolds(nullptr));
    for (const Case& c : cases) {
        // json_loads returns a new reference, which is released once the case is checked.
        json_t* check = json_loads(c.check, 0, nullptr);
        EXPECT_EQ(speechConditionHolds(check), c.holds) << c.check;
        json_decref(check);
    }
}

TEST_F(UsableObjectsTest, ACharacterFacesItsSideAfterEveryReset)
{
    open("Usable");
    struct Case {
        int id;
        float scale;
    };
    const Case cases[] = {
        {9,  -1.0f},
        {10, 1.0f },
        {11, 0.0f }, // "none": no width until it first walks
    };
    for (const Case& c : cases) {
        MapObjectNPC* npc = object<MapObjectNPC>(c.id);
        // Setting 5 first shows that reset() overwrites the scale rather than leaving it as it
        // was.
        npc->sprite->scale.x = 5.0f;
        npc->reset();
        EXPECT_EQ(npc->sprite->scale.x, c.scale) << "character " << c.id;
    }
}

TEST_F(UsableObjectsTest, AWanderingCharacterWalksAtLeastSixteenPixelsAndStaysInItsRectangle)
{
    // A fixed seed keeps the walks the same on every run.
    seedRandom(7);
    open("Usable");
    MapObjectNPC* npc = object<MapObjectNPC>(10);
    EXPECT_EQ(npc->minX, 488.0f);
    EXPECT_EQ(npc->maxX, 672.0f);
    int walks = 0;
    bool wasWalking = npc->walking;
    float from = npc->body.position.x;
    // The callback runs on each of the 3600 frames. It asserts that x stays within [minX, maxX].
    // At the frame a walk begins, it checks that the target is at least minimumWalk from where the
    // character last stood.
    play(60 * 60, [&](int) {
        const float x = npc->body.position.x;
        ASSERT_GE(x, npc->minX);
        ASSERT_LE(x, npc->maxX);
        if (npc->walking && !wasWalking) {
            ++walks;
            EXPECT_GE(std::fabs(npc->targetX - from), MapObjectNPC::minimumWalk);
        }
        if (!npc->walking) {
            // from updates only while standing, so when a walk starts it still holds the standing
            // position.
            from = x;
        }
        wasWalking = npc->walking;
    });
    EXPECT_GE(walks, 6) << "a stand of 3 to 5 seconds between walks";
}

TEST_F(UsableObjectsTest, ARangeTooShortToWalkInLogsOnceAndTheCharacterStands)
{
    seedRandom(1);
    open("Faults");
    EXPECT_EQ(countLines("ERR", "NPC ID#7 has no room to walk"), 1);
    MapObjectNPC* narrow = object<MapObjectNPC>(7);
    const sf::Vector2f home = narrow->body.position;
    // After 1200 more frames the error count is still 1, so failed walks are not logged again.
    play(20 * 60);
    EXPECT_FALSE(narrow->walking);
    EXPECT_EQ(narrow->body.position, home);
    EXPECT_EQ(countLines("ERR", "NPC ID#7 has no room to walk"), 1);
}

// Speed 0: no walk would ever arrive, so the character stands at home,
// facing its side.
TEST_F(UsableObjectsTest, AWandererThatCannotMoveStandsWhereItIsAndStaysVisible)
{
    // Unlike NPC 7, this one logs no "no room" error, so it is its zero speed that keeps it
    // standing.
    seedRandom(1);
    open("Faults");
    MapObjectNPC* rooted = object<MapObjectNPC>(8);
    const sf::Vector2f home = rooted->body.position;
    play(20 * 60);
    EXPECT_FALSE(rooted->walking);
    EXPECT_EQ(rooted->body.position, home);
    EXPECT_EQ(rooted->sprite->scale.x, -1.0f);
    EXPECT_EQ(countLines("ERR", "NPC ID#8 has no room to walk"), 0);
}

TEST_F(UsableObjectsTest, ACharacterWithoutItsRecordOrModelDrawsWalksAndSaysNothing)
{
    open("Faults");
    EXPECT_TRUE(logged("ERR", "Object 'Nobody' is not found"));
    // Both characters play 600 frames, are used and are drawn. They stay home, have no sprite
    // sheet and add no message.
    for (int id : {5, 6}) {
        MapObjectNPC* npc = object<MapObjectNPC>(id);
        const sf::Vector2f home = npc->body.position;
        play(10 * 60);
        npc->onUse();
        host.map->draw();
        EXPECT_EQ(npc->body.position, home) << "character " << id;
        EXPECT_EQ(npc->sprite->sheet, nullptr) << "character " << id;
    }
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace zev
