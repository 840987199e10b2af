#pragma once

#include "core/app/FrameTimer.h"
#include "core/content/Database.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "support/Services.h"
#include "support/TestWorld.h"
#include "world/ai/AI.h"
#include "world/characters/Character.h"
#include "world/map/Camera.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/MapObject.h"

#include <jansson.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev::test {

// A controller that does what the test says: it walks, jumps, and records
// its resets, respawns and contacts; a hook may kill or reset there.
class TestController : public AI {
public:
    TestController(Character* owner, uint8_t team)
        : AI(owner)
    {
        owner->team = team;
    }

    void decide() override
    {
        if (walkDirection != 0) {
            owner->walk(walkDirection);
        }
        if (jumpNext) {
            jumped = owner->jump();
            jumpNext = false;
        }
        if (onDecide) {
            onDecide();
        }
    }

    void reset() override { ++resets; }

    void onRespawn() override
    {
        ++respawns;
        if (afterRespawn) {
            afterRespawn();
        }
    }

    void onContact(PhysicsSegment* segment) override
    {
        contacts.push_back(segment);
        if (killOnDeath && segment->kind == PHYS_DEATH) {
            owner->die();
        }
        if (afterContact) {
            afterContact(segment);
        }
    }

    int walkDirection = 0;
    bool jumpNext = false;
    bool jumped = false;
    bool killOnDeath = false;
    int resets = 0;
    int respawns = 0;
    std::vector<PhysicsSegment*> contacts;
    std::function<void()> onDecide;
    std::function<void()> afterRespawn;
    std::function<void(PhysicsSegment*)> afterContact;
};

// A solid box object that counts what happens to it.
class SolidBox : public MapObject {
public:
    SolidBox(WorldHost* world, int id, const sf::FloatRect& rect)
        : SolidBox(world,
                   json_pack("{s:i,s:f,s:f,s:f,s:f}", "id", id, "x", rect.left, "y", rect.top, "width", rect.width,
                             "height", rect.height))
    {
    }

    void reset() override { ++resets; }
    void tick() override
    {
        ++ticks;
        if (onTick) {
            onTick();
        }
    }
    void link(Map&) override { ++links; }
    void onTouch() override { ++touched; }
    void onUse() override { ++used; }
    void onLanded(PhysicsBody&) override { ++landings; }
    void onHit() override { ++hits; }
    bool canCrush() const override { return crushing; }

    int resets = 0;
    int ticks = 0;
    int links = 0;
    int touched = 0;
    int used = 0;
    int landings = 0;
    int hits = 0;
    // It stands for a moving or timed block.
    bool crushing = false;
    std::function<void()> onTick;

private:
    // Takes the object's reference.
    SolidBox(WorldHost* world, json_t* object)
        : MapObject(world, object)
    {
        solid = true;
        json_decref(object);
    }
};

// The services over the maps and records of tests/fixtures/maps (or another
// folder of fixtures), a host that records what the level asks of it, and
// helpers to load a map, place characters and step frames (1/60 s unless
// `step` says otherwise).
class WorldFixture : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        if (!hasDisplay()) {
            GTEST_SKIP() << "no X display: the map's tiles and records need textures";
        }
        startServices();
        if (HasFatalFailure()) {
            return;
        }
        language->loadTokens();
        services.rebuild(SERVICE_LOG);
    }

    // The game data and the services over it; a fixture over the shipped
    // schema gives its own.
    virtual void startServices()
    {
        copyTree(std::string(ORBISCA_TEST_DIR "/fixtures/") + fixtures, "maps");
        writeMedia();
        json_error_t error;
        tree = json_load_file("maps/records.json", 0, &error);
        ASSERT_NE(tree, nullptr) << error.text;
        services.start(upTo(SERVICE_FRAME_TIMER).tree(tree).loadDatabase().createLayers());
    }

    void TearDown() override
    {
        delete host.map;
        host.map = nullptr;
        LogCapture::TearDown();
        json_decref(tree);
    }

    static void writeMedia();

    Map* loadMap(const char* name)
    {
        delete host.map;
        host.map = new Map(&host, database->getMap(name));
        return host.map;
    }

    // A map file written by the test itself.
    Map* loadText(const std::string& text)
    {
        writeFile("maps/scratch.json", text);
        return loadMap("Scratch");
    }

    TestController* control(Character* character, uint8_t team)
    {
        delete character->ai;
        TestController* controller = new TestController(character, team);
        character->ai = controller;
        return controller;
    }

    // The player, as the world process hands it over: the camera follows it,
    // then the map takes it last into its characters.
    Character* addPlayer(const sf::FloatRect& start, const char* record = "Walker")
    {
        Character* player = new Character(&host, database->getCharacter(record), start);
        playerControl = control(player, Character::playerTeam);
        host.player = player;
        host.map->camera->setTarget(&player->physics.position);
        host.map->characters.push_back(player);
        return player;
    }

    Character* addEnemy(const sf::FloatRect& start, const char* record = "Walker")
    {
        Character* enemy = new Character(&host, database->getCharacter(record), start);
        control(enemy, Character::enemyTeam);
        host.map->characters.push_back(enemy);
        return enemy;
    }

    // A frame of play: the map's update, then the player's touches.
    void play(int frames, const std::function<void(int)>& each = nullptr)
    {
        FrameStepper stepper(input, FrameStepper::stepperSamples, step);
        stepper.run(frames, holdNothing, [this, &each](int frame) {
            host.map->update();
            if (host.player != nullptr) {
                host.map->touchObjects(host.player);
            }
            if (each) {
                each(frame);
            }
        });
    }

    // The folder of tests/fixtures laid out as "maps", with its records.json.
    const char* fixtures = "maps";
    TestWorld host;
    TestController* playerControl = nullptr;
    int64_t step = FrameStepper::sixtieth;
    json_t* tree = nullptr;
    // Built before the services, since the joysticks read it.
    ScriptedInput input;
};

// The services over the shipped game data and its maps, for the checks that
// go over every shipped map; skipped without a display or without maps.
class ShippedMapsFixture : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        if (!hasDisplay()) {
            GTEST_SKIP() << "no X display: maps need textures";
        }
        copyGameData(shippedGameData);
        services.start(upTo(SERVICE_FRAME_TIMER).logLevel(LOG_INFO).loadDatabase().createLayers());
        language->loadTokens();
        if (database->maps.empty()) {
            GTEST_SKIP() << "the game data ships no map";
        }
    }
};

} // namespace zev::test
