/*
 * Checks how the game builds controllers and bodies and how controllers behave. It covers the
 * mapping from AI kind names and body kinds to concrete classes, with fallbacks for values outside
 * the tables. It also covers how settings read Tiled class properties and which reads log a
 * missing member, the slope push of ground physics, and how the nearest target is found. Every
 * test starts from the Hall map after keepOnly({}), then places its own characters.
 */
#include "core/app/FrameTimer.h"
#include "core/content/DataCharacter.h"
#include "core/content/DataModel.h"
#include "support/CharacterFixture.h"
#include "world/ai/AIBouncer.h"
#include "world/ai/AICannon.h"
#include "world/ai/AICrawl.h"
#include "world/ai/AIFloat.h"
#include "world/ai/AIFollow.h"
#include "world/ai/AIJumper.h"
#include "world/ai/AILeveler.h"
#include "world/ai/AIPlayer.h"
#include "world/ai/AISniper.h"
#include "world/ai/AIThrower.h"
#include "world/ai/ObjectSettings.h"
#include "world/bodies/BodyJumper.h"
#include "world/bodies/BodyMoving.h"
#include "world/bodies/BodyPlayer.h"
#include "world/bodies/BodySimple.h"
#include "world/bodies/BodySniper.h"
#include "world/weapons/Weapon.h"

#include <typeindex>

namespace zev {
namespace {

class ControllerTest : public test::CharacterFixture {
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        // A skip in the base SetUp (no display) returns only from that call, so this check keeps
        // the map from being opened without services.
        if (IsSkipped()) {
            return;
        }
        open("Hall");
        keepOnly({});
    }

    // A map object with the given "properties" array.
    static json_t* object(const char* properties)
    {
        // The returned object owns the parsed array, so one json_decref on it frees both.
        json_t* properties_ = json_loads(properties, 0, nullptr);
        json_t* result = json_object();
        json_object_set_new(result, "properties", properties_);
        return result;
    }
};

// The hunters are the kinds that search for a target.
TEST_F(ControllerTest, EveryKindBuildsItsControllerAndTheControllerDecidesTheTeam)
{
    struct Case {
        const char* name;
        std::type_index type;
        uint8_t team;
        bool hunts;
    };
    // The team is read after createAI, so the controller's constructor is what sets it: here only
    // the player kind gives the player team. "dragon" is expected to build the plain AI.
    const Case cases[] = {
        {"idle",    typeid(AI),        Character::enemyTeam,  false},
        {"player",  typeid(AIPlayer),  Character::playerTeam, false},
        {"float",   typeid(AIFloat),   Character::enemyTeam,  true },
        {"crawl",   typeid(AICrawl),   Character::enemyTeam,  false},
        {"cannon",  typeid(AICannon),  Character::enemyTeam,  false},
        {"sniper",  typeid(AISniper),  Character::enemyTeam,  true },
        {"jumper",  typeid(AIJumper),  Character::enemyTeam,  true },
        {"follow",  typeid(AIFollow),  Character::enemyTeam,  true },
        {"leveler", typeid(AILeveler), Character::enemyTeam,  true },
        {"bouncer", typeid(AIBouncer), Character::enemyTeam,  true },
        {"thrower", typeid(AIThrower), Character::enemyTeam,  false},
        {"dragon",  typeid(AI),        Character::enemyTeam,  false},
    };
    Character* sentry = addCharacter("Sentry", {64.f, 64.f, 16.f, 16.f});
    for (const Case& c : cases) {
        AI* ai = createAI(sentry, static_cast<AIKindValue>(enumFromName(c.name, AIKind)), nullptr);
        EXPECT_EQ(c.type, std::type_index(typeid(*ai))) << c.name;
        EXPECT_EQ(c.team, sentry->team) << c.name;
        EXPECT_EQ(c.hunts, ai->hunts()) << c.name;
        delete ai;
    }
    // Kind numbers the name table does not give must still build a controller, the plain AI,
    // rather than fail.
    for (int outside : {11, 15}) {
        AI* ai = createAI(sentry, static_cast<AIKindValue>(outside), nullptr);
        EXPECT_EQ(std::type_index(typeid(AI)), std::type_index(typeid(*ai))) << outside;
        delete ai;
    }
    EXPECT_EQ(Character::playerTeam, addHero({32.f, 32.f, 16.f, 16.f})->team) << "a player placed anywhere";
}

TEST_F(ControllerTest, EveryModelKindBuildsItsBody)
{
    struct Case {
        int kind;
        std::type_index type;
    };
    // BODY_NONE and the numbers 6 and 7, past BODY_MOVING, all expect the base Body.
    const Case cases[] = {
        {BODY_NONE,   typeid(Body)      },
        {BODY_SIMPLE, typeid(BodySimple)},
        {BODY_PLAYER, typeid(BodyPlayer)},
        {BODY_JUMPER, typeid(BodyJumper)},
        {BODY_SNIPER, typeid(BodySniper)},
        {BODY_MOVING, typeid(BodyMoving)},
        {6,           typeid(Body)      },
        {7,           typeid(Body)      },
    };
    Character* sentry = addCharacter("Sentry", {64.f, 64.f, 16.f, 16.f});
    DataModel* model = database->getModel("Simple");
    // The database's model record is changed in place, so its kind is saved here and put back
    // after the loop for later tests.
    const BodyKindValue kept = model->type;
    for (const Case& c : cases) {
        model->type = static_cast<BodyKindValue>(c.kind);
        Body* body = createBody(sentry, model);
        EXPECT_EQ(c.type, std::type_index(typeid(*body))) << c.kind;
        delete body;
    }
    model->type = kept;
    EXPECT_EQ(BODY_SNIPER, enumFromName("sniper", BodyKind));
    // An unknown name maps to BODY_NONE, so a misspelt body kind in data gives the plain body.
    EXPECT_EQ(BODY_NONE, enumFromName("wobbly", BodyKind));
}

TEST_F(ControllerTest, SettingsReadTiledsDefaultsForWhatIsMissing)
{
    // Fall is the string "true" rather than JSON true, Aim is a name outside the direction table,
    // and Offset is left out, so three reads below fall back.
    json_t* given = object(R"([{"name": "Moving", "type": "class", "value": {"Direction": "left", "Fall": "true"}},
                               {"name": "Shooting", "type": "class", "value": {"Aim": "sideways", "Cooldown": 1.5}}])");
    EXPECT_EQ(DIRECTION_LEFT, readDirectionSetting(given, "Moving", "Direction"));
    EXPECT_FALSE(readFlagSetting(given, "Moving", "Fall")) << "only the JSON value true counts";
    EXPECT_EQ(DIRECTION_NONE, readDirectionSetting(given, "Shooting", "Aim")) << "a name not in the table";
    EXPECT_FLOAT_EQ(1.5f, readNumberSetting(given, "Shooting", "Cooldown"));
    EXPECT_FLOAT_EQ(0.f, readNumberSetting(given, "Shooting", "Offset"));
    json_t* falls = object(R"([{"name": "Moving", "type": "class", "value": {"Fall": true}}])");
    // A missing Direction reads as down.
    EXPECT_EQ(DIRECTION_DOWN, readDirectionSetting(falls, "Moving", "Direction")) << "a missing member";
    EXPECT_TRUE(readFlagSetting(falls, "Moving", "Fall"));
    EXPECT_EQ(0, problemLines()) << "members missing from a class are Tiled's defaults\n" << logText();

    // A class absent from the object, and a null object, both read as down; unlike a missing
    // member, each logs one ERR line, counted below.
    EXPECT_EQ(DIRECTION_DOWN, readDirectionSetting(given, "Jumping", "Direction"));
    EXPECT_EQ(DIRECTION_DOWN, readDirectionSetting(nullptr, "Moving", "Direction"));
    EXPECT_EQ(2,
              countLines("ERR", "JSON class 'Jumping' value 'Direction' is not found") +
                  countLines("ERR", "JSON class 'Moving' value 'Direction' is not found"));
    json_decref(given);
    json_decref(falls);
}

TEST_F(ControllerTest, EachControllerReadsItsOwnSettingsOnceAndACrawlerWalksSideways)
{
    Character* sentry = addCharacter("Sentry", {64.f, 64.f, 16.f, 16.f});
    // The log starts afresh, so the counts below see only what the cannon's construction logs.
    services.rebuild(test::SERVICE_LOG);
    // A cannon given no object reads four members and logs each exactly once, so each setting is
    // read a single time at construction.
    delete createAI(sentry, AI_CANNON, nullptr);
    for (const char* line :
         {"JSON class 'Moving' value 'Direction' is not found", "JSON class 'Shooting' value 'Aim' is not found",
          "JSON class 'Shooting' value 'Cooldown' is not found", "JSON class 'Shooting' value 'Offset' is not found"}) {
        EXPECT_EQ(1, countLines("ERR", line)) << line << "\n" << logText();
    }
    services.rebuild(test::SERVICE_LOG);
    // Given null settings, these kinds log nothing, which shows they read no setting at all.
    for (AIKindValue reads : {AI_IDLE, AI_PLAYER, AI_FOLLOW}) {
        delete createAI(sentry, reads, nullptr);
    }
    EXPECT_EQ(0, problemLines()) << "the idle, player and follow controllers read nothing";

    struct Case {
        const char* properties;
        Direction walks;
        bool falls;
    };
    // "up" and a missing Direction (which reads as down) both become right, while "left" and
    // "none" are kept as given; Fall follows only a JSON boolean.
    const Case cases[] = {
        {R"([{"name": "Moving", "value": {"Direction": "up"}}])",                  DIRECTION_RIGHT, false},
        {R"([{"name": "Moving", "value": {}}])",                                   DIRECTION_RIGHT, false},
        {R"([{"name": "Moving", "value": {"Direction": "none", "Fall": true}}])",  DIRECTION_NONE,  true },
        {R"([{"name": "Moving", "value": {"Direction": "left", "Fall": false}}])", DIRECTION_LEFT,  false},
    };
    for (const Case& c : cases) {
        json_t* given = object(c.properties);
        AICrawl crawl(sentry, given);
        EXPECT_EQ(c.walks, crawl.startDirection) << c.properties;
        EXPECT_EQ(c.falls, crawl.fall) << c.properties;
        json_decref(given);
    }
}

TEST_F(ControllerTest, GroundPhysicsPushesIntoSlopesAndLetsGoOffThem)
{
    Character* sentry = addCharacter("Sentry", {64.f, 64.f, 16.f, 16.f});
    sentry->runSpeed = 100.f;
    PhysicsBody& body = sentry->physics;
    // With runSpeed 100 and slope 0.5 on the ground, the push is expected to be 150 along gravity,
    // so -150 when gravity is -1.
    for (int gravity : {1, -1}) {
        body.gravity = gravity;
        body.onGround = true;
        body.slope = 0.5f;
        sentry->ai->applyGroundPhysics();
        EXPECT_FLOAT_EQ(150.f * gravity, body.velocity.y) << gravity;
    }
    // One step advances the frame timer, so getDelta gives a single step's time for the checks
    // below.
    step(1);
    body.gravity = 1;
    body.onGround = false;
    body.previousSlope = 0.5f;
    // Off the ground just after a slope, the earlier 40 is expected to become exactly one frame
    // delta.
    body.velocity.y = 40.f;
    sentry->ai->applyGroundPhysics();
    EXPECT_FLOAT_EQ(frameTimer->getDelta(false), body.velocity.y) << "one game step cancels the slope's push";
    body.previousSlope = 0.f;
    sentry->ai->applyGroundPhysics();
    EXPECT_FLOAT_EQ(frameTimer->getDelta(false), body.velocity.y) << "in the air it changes nothing";
}

TEST_F(ControllerTest, TheNearestOnScreenIsTheTargetAndATieKeepsTheFirst)
{
    // The seeker stands at x 176; first and second stand 64 pixels to either side, and the hero
    // stands 96 pixels above, farther than both.
    Character* seeker = addCharacter("Sniper", {176.f, 128.f, 16.f, 16.f});
    Character* first = addCharacter("Sentry", {112.f, 128.f, 16.f, 16.f});
    Character* second = addCharacter("Sentry", {240.f, 128.f, 16.f, 16.f});
    Character* hero = addHero({176.f, 32.f, 16.f, 16.f});
    first->team = Character::playerTeam;
    second->team = Character::playerTeam;
    // Finding a target sets the autofire timer to the 0.25 offset; finding none sets it to the
    // full 2-second cooldown.
    seeker->weapon->setCooldown(2.f);
    seeker->weapon->setOffset(0.25f);
    seeker->ai->findTarget();
    EXPECT_EQ(first, seeker->ai->target) << "both 64 pixels away, the earlier wins";
    EXPECT_FLOAT_EQ(0.25f, seeker->weapon->autofireTimer.left);

    // At y 120 the hero is 8 pixels from the seeker, nearer than either Sentry, so it wins
    // although dead.
    hero->physics.position.y = 120.f;
    hero->physics.updateRect();
    hero->alive = false;
    seeker->ai->findTarget();
    EXPECT_EQ(hero, seeker->ai->target) << "a dead player can be found";

    for (Character* other : {first, second, hero}) {
        // Each rect is brought in line with the moved position, 2000 pixels right and off screen.
        other->physics.position.x += 2000.f;
        other->physics.updateRect();
    }
    seeker->ai->findTarget();
    EXPECT_EQ(nullptr, seeker->ai->target) << "nobody on screen";
    EXPECT_FLOAT_EQ(2.f, seeker->weapon->autofireTimer.left) << "the wait starts over from a full period";
}

} // namespace
} // namespace zev
