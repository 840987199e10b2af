/*
 * Exercises the map using the fixture's "Rooms" level and small maps built from JSON text. The
 * tests cover what loading reads, how tiles and pixels convert, which cells the camera view spans,
 * which screen layer each tile kind draws to, and the order of work within one frame.
 * CountingEffect and the fixture's SolidBox and TestController record their calls in counters or a
 * shared event list. Each test drives the map with play() or direct calls, then checks those
 * records. Later tests cover resets triggered by a respawn or by entering another area, touching
 * and using objects, and a player outside every area.
 */
#include "core/app/Screen.h"
#include "core/media/MusicPlayer.h"
#include "support/WorldFixture.h"
#include "world/effects/Effect.h"
#include "world/map/Area.h"
#include "world/physics/PhysicsGrid.h"

#include <SFML/Graphics/Image.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace zev {
namespace {

using test::SolidBox;
using test::TestController;

// An effect that lives until told, counting its updates and its end.
class CountingEffect : public Effect {
public:
    // The event list and deletion flag belong to the test. Either may be null, and then that
    // record is skipped.
    explicit CountingEffect(std::vector<std::string>* events = nullptr, bool* deleted = nullptr)
        : events(events)
        , deleted(deleted)
    {
    }
    // Setting the flag lets a test see that the map deleted the effect, as happens after update
    // returns false.
    ~CountingEffect() override
    {
        if (deleted != nullptr) {
            *deleted = true;
        }
    }
    // Counts the call, logs "effect", runs the hook, then returns alive. The tests expect a false
    // result to make the map remove and delete the effect.
    bool update() override
    {
        ++updates;
        if (events != nullptr) {
            events->push_back("effect");
        }
        // The hook runs inside the map's effect pass, so it can append to map->effects while that
        // pass is under way.
        if (onUpdate) {
            onUpdate();
        }
        return alive;
    }

    std::vector<std::string>* events;
    bool* deleted;
    std::function<void()> onUpdate;
    int updates = 0;
    bool alive = true;
};

class MapTest : public test::WorldFixture {
protected:
    // display() must come before copyToImage so the texture holds what was drawn since the last
    // clear.
    sf::Image layerImage(int layer)
    {
        screen->getLayer(layer)->display();
        return screen->getLayer(layer)->getTexture().copyToImage();
    }

    void drawAt(sf::Vector2f target)
    {
        // The camera is handed an address, so the followed point is static and outlives this call.
        static sf::Vector2f followed;
        followed = target;
        host.map->camera->setTarget(&followed);
        screen->clear();
        host.map->draw();
    }
};

// The map is 48 × 18 tiles of 16 px, which is 768 × 288 px. That is the rect of the last area, the
// one covering the whole map.
TEST_F(MapTest, RoomsLoadWithTheirAreasGeometryAndTrack)
{
    Map* map = loadMap("Rooms");
    EXPECT_EQ(sf::Vector2i(48, 18), map->size);
    EXPECT_EQ(sf::Vector2i(16, 16), map->tileSize);
    EXPECT_EQ(sf::FloatRect(32.f, 240.f, 16.f, 16.f), map->start);
    ASSERT_EQ(3u, map->areas.size());
    EXPECT_EQ(sf::FloatRect(0.f, 0.f, 768.f, 288.f), map->areas.back()->rect) << "the whole map comes last";
    EXPECT_EQ(3u, map->physics->segments.size());
    ASSERT_EQ(1u, map->characters.size());
    EXPECT_EQ(Character::enemyTeam, map->characters[0]->team);
    EXPECT_STREQ("music/music.ogg", musicPlayer->path);
    EXPECT_EQ(0, problemLines()) << logText();
}

TEST_F(MapTest, TilesAndPixelsConvertAndLookupsFallBack)
{
    Map* map = loadMap("Rooms");
    // A point at -1 px gives column 0, and 31.9 px gives 31.9 / 16 = 1.99, floored to column 1.
    EXPECT_EQ(sf::Vector2i(0, 0), map->pixelToTile({-1.f, 5.f}));
    EXPECT_EQ(sf::Vector2i(1, 1), map->pixelToTile({31.9f, 16.f}));
    EXPECT_EQ(sf::Vector2f(48.f, 32.f), map->tileToPixel({3, 2}));
    // The centre adds half a tile to the corner: (48, 32) + (8, 8) = (56, 40).
    EXPECT_EQ(sf::Vector2f(56.f, 40.f), map->tileCentre({3, 2}));
    EXPECT_EQ(sf::FloatRect(48.f, 32.f, 16.f, 16.f), map->tileRect({3, 2}));

    EXPECT_EQ(map->areas[0], map->areaAt({0.f, 0.f}));
    EXPECT_EQ(map->areas[1], map->areaAt({384.f, 100.f}));
    EXPECT_EQ(nullptr, map->areaAt({768.f, 100.f})) << "the right edge of the map is outside it";
    EXPECT_EQ(nullptr, map->areaAt({100.f, 288.f}));
    // Checkpoint indices below zero or past the end both fall back to the start rect.
    EXPECT_EQ(map->start, map->checkpointPosition(-1));
    EXPECT_EQ(map->start, map->checkpointPosition(7));

    // Two objects share id 5. The lookup must return the one pushed first, and a SolidBox is not
    // found as a boss.
    SolidBox* first = new SolidBox(&host, 5, {0.f, 0.f, 16.f, 16.f});
    SolidBox* second = new SolidBox(&host, 5, {0.f, 0.f, 16.f, 16.f});
    map->objects.push_back(first);
    map->objects.push_back(second);
    EXPECT_EQ(first, map->findObjectById(5));
    EXPECT_EQ(nullptr, map->findObjectById(6));
    EXPECT_EQ(nullptr, map->findBossById(5));
}

TEST_F(MapTest, OnlyTheCellsUnderTheViewAreDrawn)
{
    Map* map =
        loadText(R"({"width": 60, "height": 40, "tilewidth": 16, "tileheight": 16, "tilesets": [], "layers": []})");
    struct Case {
        sf::FloatRect view;
        sf::Vector2i first;
        sf::Vector2i last;
    };
    // With 16 px tiles, the first case gives 384 / 16 = 24 and 288 / 16 = 18. In the second, the
    // far edges 960 and 640 px are clamped to the last cell (59, 39). In the third, the negative
    // origin is clamped to 0, and the far edges 284 and 238 px floor to 17 and 14. In the fourth,
    // first stays at 2000 / 16 = 125 while last is clamped, so first exceeds last and nothing is
    // drawn.
    const Case cases[] = {
        {{0.f, 0.f, 384.f, 288.f},       {0, 0},     {24, 18}},
        {{576.f, 352.f, 384.f, 288.f},   {36, 22},   {59, 39}},
        {{-100.f, -50.f, 384.f, 288.f},  {0, 0},     {17, 14}},
        {{2000.f, 2000.f, 384.f, 288.f}, {125, 125}, {59, 39}},
    };
    for (const Case& c : cases) {
        map->camera->view = c.view;
        sf::Vector2i first;
        sf::Vector2i last;
        map->visibleTiles(first, last);
        EXPECT_EQ(c.first, first) << c.view.left;
        EXPECT_EQ(c.last, last) << c.view.left;
    }
}

TEST_F(MapTest, BackAndWallTilesDrawOnLayerOneBlockAndDecorOnLayerThree)
{
    loadMap("Rooms");
    drawAt({100.f, 100.f});
    const sf::Image world = layerImage(Screen::worldLayer);
    const sf::Image front = layerImage(Screen::frontLayer);
    // The sampled pixels lie in the first two cells of the top two tile rows.
    EXPECT_EQ(sf::Color::Red, world.getPixel(4, 4));
    EXPECT_EQ(sf::Color::Green, world.getPixel(20, 4));
    EXPECT_EQ(sf::Color::Blue, front.getPixel(4, 20));
    EXPECT_EQ(sf::Color::Yellow, front.getPixel(20, 20));
    EXPECT_NE(sf::Color::Blue, world.getPixel(4, 20));
    EXPECT_NE(sf::Color::Red, front.getPixel(4, 4));

    // The far corner, from the second room: its last cell is drawn too.
    drawAt({760.f, 280.f});
    // Following a point near the far corner, the view is held inside the map: 768 − 384 = 384.
    EXPECT_EQ(sf::FloatRect(384.f, 0.f, 384.f, 288.f), host.map->camera->view);
    // Cell (47, 17) starts at 752 px on the map, which is 752 − 384 + 4 = 372 px into the view,
    // and 17 × 16 + 4 = 276 px down.
    EXPECT_EQ(sf::Color::Red, layerImage(Screen::worldLayer).getPixel(47 * 16 - 384 + 4, 17 * 16 + 4));
}

// The player starts on top of the box (box top 240, player bottom 224 + 16). The first frame must
// log in order: the controller deciding, the object ticking, a contact, and the effect updating.
TEST_F(MapTest, AFrameThinksTicksMovesThenRemoves)
{
    Map* map = loadMap("Rooms");
    SolidBox* box = new SolidBox(&host, 9, {64.f, 240.f, 32.f, 32.f});
    map->objects.push_back(box);
    Character* player = addPlayer({64.f, 224.f, 16.f, 16.f});
    std::vector<std::string> events;
    playerControl->onDecide = [&events] { events.push_back("think"); };
    box->onTick = [&events] { events.push_back("tick"); };
    // Only one "contact" is logged in a row, however many contacts a frame resolves.
    playerControl->afterContact = [&events](PhysicsSegment*) {
        if (events.back() != "contact") {
            events.push_back("contact");
        }
    };
    map->effects.push_back(new CountingEffect(&events));

    play(1);
    EXPECT_EQ((std::vector<std::string>{"think", "tick", "contact", "effect"}), events);
    play(10);
    EXPECT_TRUE(player->physics.onGround);
    EXPECT_GT(box->landings, 0) << "the box's edges are solid in the frame it ticked";
    // A centre of (72, 232) puts the 16 px body's bottom on the box top at 240.
    EXPECT_EQ(sf::Vector2f(72.f, 232.f), player->physics.position);
    EXPECT_EQ(4u, map->objectEdges.size()) << "the edges are listed afresh every frame";
    EXPECT_EQ(0, box->touched) << "standing on the box is sharing an edge, not touching";
}

// An effect appended during the pass is updated in that same pass. An effect whose update returns
// false is deleted and dropped, and the survivors keep their order.
TEST_F(MapTest, PassesVisitWhatIsAppendedAndDeleteWhatEnds)
{
    Map* map = loadMap("Rooms");
    addPlayer(map->start);
    CountingEffect* parent = new CountingEffect();
    CountingEffect* child = new CountingEffect();
    bool childDeleted = false;
    CountingEffect* ending = new CountingEffect(nullptr, &childDeleted);
    ending->alive = false;
    // Appending only on the first update keeps the child from being pushed again if the parent
    // updates later.
    parent->onUpdate = [map, &child, parent] {
        if (parent->updates == 1) {
            map->effects.push_back(child);
        }
    };
    map->effects.push_back(parent);
    map->effects.push_back(ending);
    play(1);
    EXPECT_EQ(1, child->updates) << "appended during the pass, updated in it";
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ((std::vector<Effect*>{parent, child}), map->effects);
}

TEST_F(MapTest, AResetFromTheRespawnEmptiesTheLaterPasses)
{
    Map* map = loadMap("Rooms");
    Character* player = addPlayer(map->start);
    Character* enemy = map->characters[0];
    TestController* enemyControl = control(enemy, Character::enemyTeam);
    // The enemy is killed before play, so only a reset can bring it back.
    enemy->die();
    bool deleted = false;
    std::vector<std::string> events;
    map->effects.push_back(new CountingEffect(&events, &deleted));
    // The respawn hook resets the map, which deletes the effects before that frame's effect pass
    // runs.
    playerControl->afterRespawn = [map, &events] {
        events.push_back("respawn");
        map->reset();
    };
    player->die();
    int respawnFrame = -1;
    // Records the first frame in which the controller has seen a respawn.
    play(70, [&](int frame) {
        if (respawnFrame < 0 && playerControl->respawns == 1) {
            respawnFrame = frame;
        }
    });
    EXPECT_EQ(1, playerControl->respawns);
    EXPECT_NEAR(60, respawnFrame, 1) << "one second of game time";
    EXPECT_TRUE(deleted);
    EXPECT_EQ("respawn", events.back()) << "the effect pass of that frame saw the emptied list";
    EXPECT_TRUE(map->effects.empty());
    EXPECT_TRUE(enemy->alive) << "the reset spawned the enemy that died off screen";
    EXPECT_EQ(1, enemyControl->resets);
}

// The player starts 34 px short of the room border at x = 384 and walks right. Entering the second
// area resets the box, the enemy and the effects, but not the player, and switches to that room's
// track.
TEST_F(MapTest, WalkingIntoTheNextRoomResetsTheMapAndPlaysItsTrackOnce)
{
    Map* map = loadMap("Rooms");
    SolidBox* box = new SolidBox(&host, 9, {500.f, 200.f, 16.f, 16.f});
    map->objects.push_back(box);
    Character* player = addPlayer({350.f, 256.f, 16.f, 16.f});
    TestController* enemyControl = control(map->characters[0], Character::enemyTeam);
    map->effects.push_back(new CountingEffect());
    // The player's count is taken after setup, so the later check ignores resets made while
    // loading.
    const int playerResets = playerControl->resets;
    EXPECT_EQ(1, box->resets) << "the first area was entered when the camera took the player";

    playerControl->walkDirection = 1;
    int enteredAt = -1;
    play(30, [&](int frame) {
        if (enteredAt < 0 && box->resets == 2) {
            enteredAt = frame;
        }
    });
    ASSERT_GE(enteredAt, 0);
    EXPECT_GE(player->physics.position.x, 384.f);
    EXPECT_EQ(sf::FloatRect(384.f, 0.f, 384.f, 288.f), map->camera->area);
    EXPECT_TRUE(map->effects.empty());
    EXPECT_EQ(1, enemyControl->resets);
    EXPECT_EQ(playerResets, playerControl->resets) << "the player keeps its place and state";
    EXPECT_STREQ("music/cave.ogg", musicPlayer->path);

    player->teleport({100.f, 256.f, 16.f, 16.f});
    play(1);
    EXPECT_STREQ("music/music.ogg", musicPlayer->path);
    player->teleport({600.f, 256.f, 16.f, 16.f});
    play(1);
    EXPECT_STREQ("music/music.ogg", musicPlayer->path) << "the room's own track plays on the first entry only";
    // One box reset per area entry: the first room on setup, the second room, back to the first,
    // and the second again.
    EXPECT_EQ(4, box->resets);
}

TEST_F(MapTest, TouchesReachEveryObjectUsesOnlyTheFirst)
{
    Map* map = loadMap("Rooms");
    // Both boxes span x 30–70 and y 200–280, so both cover the start rect at (32, 240).
    SolidBox* first = new SolidBox(&host, 1, {30.f, 200.f, 40.f, 80.f});
    SolidBox* second = new SolidBox(&host, 2, {30.f, 200.f, 40.f, 80.f});
    first->solid = false;
    second->solid = false;
    map->objects.push_back(first);
    map->objects.push_back(second);
    Character* player = addPlayer(map->start);
    // Touching reaches every overlapping object, while using stops at the first one listed.
    map->touchObjects(player);
    map->useObject(player);
    EXPECT_EQ(1, first->touched);
    EXPECT_EQ(1, second->touched);
    EXPECT_EQ(1, first->used);
    EXPECT_EQ(0, second->used);
    // interact() goes through the same path and again uses only the first box.
    player->interact();
    EXPECT_EQ(2, first->used);

    player->die();
    map->touchObjects(player);
    map->useObject(player);
    EXPECT_EQ(1, first->touched) << "a dead player touches nothing";
    EXPECT_EQ(2, first->used);
}

// A player outside every area (off the map, or on a map that could not be
// read) keeps the camera's area, resets nothing, and the map runs on.
TEST_F(MapTest, APlayerOutsideEveryAreaKeepsTheCameraAndTheMapRuns)
{
    Map* map = loadMap("Rooms");
    SolidBox* box = new SolidBox(&host, 9, {500.f, 200.f, 16.f, 16.f});
    map->objects.push_back(box);
    // x = −200 lies left of every area, so the camera keeps its zero-sized area.
    addPlayer({-200.f, 100.f, 16.f, 16.f});
    EXPECT_EQ(sf::FloatRect(0.f, 0.f, 0.f, 0.f), map->camera->area);
    play(5);
    map->draw();
    EXPECT_EQ(0, box->resets);

    // An unreadable map loads with no cells and no areas, yet play, drawing and tile lookups still
    // run on it.
    Map* broken = loadMap("Broken");
    EXPECT_TRUE(broken->cells.empty());
    EXPECT_TRUE(broken->areas.empty());
    Character* player = addPlayer(broken->start);
    play(5);
    broken->draw();
    EXPECT_TRUE(player->alive);
    EXPECT_EQ(sf::Vector2i(0, 0), broken->pixelToTile({100.f, 100.f}));
}

} // namespace
} // namespace zev
