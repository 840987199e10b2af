/*
 * Checks the base map object against the Rooms map. It covers how an object reads its id and
 * rectangle from a Tiled JSON object and builds four edges, and which objects tick, give their
 * edges to the map and can be touched, depending on the current area, active and hidden. It also
 * checks that the kind table maps each type name to its index. The fixture loads the map, puts the
 * player at the map's start and lets a test push SolidBox objects into the map's object list,
 * where the map handles them like loaded ones.
 */
#include "support/WorldFixture.h"
#include "world/objects/MapObjectFactory.h"
#include "world/physics/PhysicsSegment.h"

namespace zev {
namespace {

using test::SolidBox;

class MapObjectTest : public test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (!IsSkipped()) {
            loadMap("Rooms");
            addPlayer(host.map->start);
        }
    }

    // The test keeps only a pointer; the box sits in the map's object list like a loaded object.
    SolidBox* addBox(const sf::FloatRect& rect)
    {
        SolidBox* box = new SolidBox(&host, 1, rect);
        host.map->objects.push_back(box);
        return box;
    }
};

TEST_F(MapObjectTest, AnObjectTakesItsTiledRectangleAndFourEdges)
{
    // Tiled gives x and y as the top-left corner, so the position 40, 52 is that corner plus half
    // of 16 by 8.
    json_t* object = json_pack("{s:i,s:f,s:f,s:f,s:f}", "id", 12, "x", 32.0, "y", 48.0, "width", 16.0, "height", 8.0);
    MapObject plain(&host, object);
    json_decref(object);
    EXPECT_EQ(12, plain.id);
    EXPECT_EQ(sf::FloatRect(32.f, 48.f, 16.f, 8.f), plain.body.rect);
    EXPECT_EQ(sf::Vector2f(40.f, 52.f), plain.body.position);
    EXPECT_TRUE(plain.active);
    EXPECT_FALSE(plain.solid);
    EXPECT_FALSE(plain.hidden);
    // Four edges exist from construction on, even for an object that is not solid.
    ASSERT_EQ(4u, plain.edges.size());
    EXPECT_EQ(&plain, plain.edges[0]->owner);

    SolidBox* box = addBox({32.f, 48.f, 16.f, 8.f});
    // After one update the solid box gives its four edges to the map, the first being the top one
    // from 32, 48 to 48, 48.
    box->update();
    const std::vector<PhysicsSegment*>& edges = host.map->objectEdges;
    ASSERT_EQ(4u, edges.size());
    EXPECT_EQ(sf::Vector2f(32.f, 48.f), edges[0]->geometry.a);
    EXPECT_EQ(sf::Vector2f(48.f, 48.f), edges[0]->geometry.b);
    EXPECT_EQ(sf::Vector2f(0.f, -1.f), edges[0]->geometry.normal) << "traced clockwise, the normals point out";
    EXPECT_EQ(sf::Vector2f(1.f, 0.f), edges[1]->geometry.normal);
    EXPECT_EQ(sf::Vector2f(0.f, 1.f), edges[2]->geometry.normal);
    EXPECT_EQ(sf::Vector2f(-1.f, 0.f), edges[3]->geometry.normal);
}

TEST_F(MapObjectTest, OnlyObjectsInTheAreaTickAndOnlyActiveShownOnesAreSolidOrTouched)
{
    SolidBox* here = addBox({100.f, 200.f, 16.f, 16.f});
    SolidBox* inactive = addBox({120.f, 200.f, 16.f, 16.f});
    SolidBox* hidden = addBox({140.f, 200.f, 16.f, 16.f});
    SolidBox* elsewhere = addBox({500.f, 200.f, 16.f, 16.f});
    // Of the four boxes only "here" is active, shown and inside the starting area, so only its
    // edges reach the map's list.
    inactive->active = false;
    hidden->hidden = true;
    play(1);
    EXPECT_EQ(1, here->ticks);
    EXPECT_EQ(1, inactive->ticks) << "an inactive object still ticks";
    EXPECT_EQ(0, hidden->ticks);
    EXPECT_EQ(0, elsewhere->ticks) << "outside the current area";
    ASSERT_EQ(4u, host.map->objectEdges.size());
    EXPECT_EQ(here, host.map->objectEdges[0]->owner);

    // A rectangle over the whole 768 by 288 map, so only active and hidden decide whether a box
    // touches it.
    const sf::FloatRect all(0.f, 0.f, 768.f, 288.f);
    EXPECT_TRUE(here->touches(all));
    EXPECT_FALSE(inactive->touches(all));
    EXPECT_FALSE(hidden->touches(all));
    // "here" spans x 100 to 116, so a rectangle starting at 116 only shares its right edge.
    EXPECT_FALSE(here->touches({116.f, 200.f, 4.f, 4.f})) << "sharing an edge is not touching";
    EXPECT_TRUE(here->animate());
    EXPECT_TRUE(here->isOnScreen(false));
    EXPECT_FALSE(elsewhere->isOnScreen(false));
}

TEST_F(MapObjectTest, TheLoadersTableKnowsEveryTypeName)
{
    // The array must follow the order of MapObjectKind, since each name is expected to map to its
    // index n.
    const char* types[] = {"obj_decor",    "obj_door",      "obj_level",     "obj_arcade",   "obj_checkpoint",
                           "obj_points",   "obj_item",      "obj_npc",       "obj_antigrav", "obj_button",
                           "block_moving", "block_fragile", "block_break",   "block_yoku",   "block_gate",
                           "block_solid",  "trigger_goal",  "trigger_water", "trigger_wind"};
    for (size_t n = 0; n < sizeof(types) / sizeof(types[0]); ++n) {
        EXPECT_EQ(static_cast<int>(n), enumFromName(types[n], MapObjectKind)) << types[n];
    }
    // Names compare case-sensitively: a capital O gives OBJECT_UNKNOWN.
    EXPECT_EQ(OBJECT_UNKNOWN, enumFromName("Obj_decor", MapObjectKind));
    json_t* untyped = json_pack("{s:i}", "id", 1);
    EXPECT_EQ(nullptr, createMapObject(&host, untyped)) << "no type is no kind, not the first row";
    json_decref(untyped);
}

} // namespace
} // namespace zev
