/*
 * Checks how a character's body picks the animation its sprite shows, and how it turns and mirrors
 * that sprite, on the Hall map. Each test adds characters through the fixture and sets fields of
 * the character or its physics directly. It then calls the body's update or setDirection and reads
 * back the sprite's animation name, scale and rotation. Some checks step the map instead, so the
 * character's own logic sets those fields first.
 */
#include "core/content/DataModel.h"
#include "core/media/AnimatedSprite.h"
#include "support/CharacterFixture.h"
#include "world/bodies/BodyPlayer.h"

#include <cstring>

namespace zev {
namespace {

class BodyTest : public test::CharacterFixture {
protected:
    // Returns early when the base set-up has marked the test skipped, so no map is opened for it.
    void SetUp() override
    {
        CharacterFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        open("Hall");
        keepOnly({});
    }

    // Returns the name of the animation the body's sprite plays. It dereferences both body and
    // sprite, so it is only called on characters that have both.
    static std::string shown(const Character* character) { return character->body->sprite->animation; }
};

TEST_F(BodyTest, ThePlayerShowsItsStateAndDeathUntilTheRespawn)
{
    Character* hero = addHero({100.f, 240.f, 16.f, 16.f});
    EXPECT_EQ("Idle", shown(hero));
    struct Case {
        bool alive;
        bool onGround;
        bool walking;
        float vy;
        int gravity;
        const char* animation;
    };
    // A dead hero shows Death whatever the other fields say. On the ground, walking gives Walk and
    // standing gives Idle. In the air, the sign of vy against gravity decides: vy 50 with gravity
    // 1 is Fall, the same vy with gravity -1 is Jump, and vy 0 counts as Jump.
    const Case cases[] = {
        {false, true,  false, 0.f,   1,  "Death"},
        {true,  true,  true,  0.f,   1,  "Walk" },
        {true,  true,  false, 0.f,   1,  "Idle" },
        {true,  false, false, 0.f,   1,  "Jump" },
        {true,  false, false, -50.f, 1,  "Jump" },
        {true,  false, false, 50.f,  1,  "Fall" },
        {true,  false, false, -50.f, -1, "Fall" },
        {true,  false, false, 50.f,  -1, "Jump" },
    };
    for (const Case& c : cases) {
        hero->alive = c.alive;
        hero->physics.onGround = c.onGround;
        hero->physics.walking = c.walking;
        hero->physics.velocity.y = c.vy;
        hero->physics.gravity = c.gravity;
        // update runs straight after the fields are set, without stepping the map, so only the
        // body's choice is checked and no physics overwrites the values.
        hero->body->update();
        EXPECT_EQ(c.animation, shown(hero)) << c.animation << " " << c.vy << " " << c.gravity;
    }
    // spawn follows the last case's Jump and must put the sprite back on Idle.
    hero->spawn();
    EXPECT_EQ("Idle", shown(hero)) << "a spawn plays Idle";
}

TEST_F(BodyTest, ASniperShowsItsAim)
{
    Character* sniper = addCharacter("Sniper", {100.f, 100.f, 16.f, 16.f});
    EXPECT_EQ("Front", shown(sniper));
    struct Case {
        sf::Vector2f aim;
        const char* animation;
    };
    // The aims are unit vectors from straight up to straight down. The last one points left and a
    // little down, about 157 degrees, yet still gives DiagonalDown: only how far up or down it
    // points picks the animation, not the side.
    const Case cases[] = {
        {{0.f, -1.f},     "Up"          },
        {{0.6f, -0.8f},   "DiagonalUp"  },
        {{1.f, 0.f},      "Front"       },
        {{0.6f, 0.8f},    "DiagonalDown"},
        {{0.f, 1.f},      "Down"        },
        {{-0.92f, 0.39f}, "DiagonalDown"},
    };
    for (const Case& c : cases) {
        sniper->aim = c.aim;
        sniper->body->update();
        EXPECT_EQ(c.animation, shown(sniper)) << c.aim.x << ", " << c.aim.y;
    }
    // Straight above its target: aimed down, facing right.
    Character* target = addCharacter("Cannon", {100.f, 200.f, 16.f, 16.f});
    // On the player's team the cannon becomes the sniper's target. One step lets the sniper's own
    // logic set aim and facing; 100 px straight below, the aim is (0, 1).
    target->team = Character::playerTeam;
    step(1);
    EXPECT_EQ(sf::Vector2f(0.f, 1.f), sniper->aim);
    EXPECT_EQ(1, sniper->facing.x);
    EXPECT_EQ("Down", shown(sniper));
}

TEST_F(BodyTest, SetDirectionTurnsTheSprite)
{
    Character* cannon = addCharacter("Cannon", {100.f, 100.f, 16.f, 16.f});
    struct Case {
        Direction direction;
        float scaleY;
        float rotation;
    };
    // Before each call the scale is reset to (3, 3), so the expected (1, ±1) shows that
    // setDirection writes the whole scale. DOWN flips the sprite vertically, LEFT and RIGHT rotate
    // it by -90 and 90, and UP and NONE leave it upright.
    const Case cases[] = {
        {DIRECTION_DOWN,  -1.f, 0.f  },
        {DIRECTION_LEFT,  1.f,  -90.f},
        {DIRECTION_RIGHT, 1.f,  90.f },
        {DIRECTION_UP,    1.f,  0.f  },
        {DIRECTION_NONE,  1.f,  0.f  },
    };
    AnimatedSprite* sprite = cannon->body->sprite;
    for (const Case& c : cases) {
        sprite->scale = sf::Vector2f(3.f, 3.f);
        cannon->body->setDirection(c.direction);
        EXPECT_EQ(sf::Vector2f(1.f, c.scaleY), sprite->scale) << c.direction;
        EXPECT_EQ(c.rotation, sprite->rotation) << c.direction;
    }
    // A value outside the enum leaves the scale as the NONE case left it, (1, 1).
    cannon->body->setDirection(static_cast<Direction>(9));
    EXPECT_EQ(sf::Vector2f(1.f, 1.f), sprite->scale) << "another value changes nothing";

    // Placed at x 16 with these properties, the cannon starts rotated 90 degrees, as
    // DIRECTION_RIGHT gives. The step then shows that its update does not undo the rotation.
    Character* onWall =
        placeCharacter("Cannon", {16.f, 100.f, 16.f, 16.f},
                       R"([{"name": "Shooting", "value": {"Aim": "right"}}, {"name": "Moving", "value": {}}])");
    EXPECT_EQ(90.f, onWall->body->sprite->rotation) << "a cannon on the left wall";
    step(1);
    EXPECT_EQ(90.f, onWall->body->sprite->rotation) << "a plain body keeps it";
}

TEST_F(BodyTest, BodiesMirrorTowardTheFacingAndKeepAnAnimationTheyLack)
{
    // With no velocity, a body that has a Moving animation shows Idle, and any velocity gives
    // Moving. facing.x -1 mirrors the sprite with scale.x -1, and facing.x 0 keeps the last sign
    // instead of going back to 1.
    Character* floater = addCharacter("Floater", {100.f, 100.f, 16.f, 16.f});
    floater->body->update();
    EXPECT_EQ("Idle", shown(floater)) << "a moving body standing still";
    floater->physics.velocity = sf::Vector2f(0.f, -10.f);
    floater->facing.x = -1;
    floater->body->update();
    EXPECT_EQ("Moving", shown(floater));
    EXPECT_EQ(-1.f, floater->body->sprite->scale.x);
    floater->facing.x = 0;
    floater->body->update();
    EXPECT_EQ(-1.f, floater->body->sprite->scale.x) << "no side keeps the last one";

    Character* jumper = addCharacter("Jumper", {200.f, 100.f, 16.f, 16.f});
    jumper->physics.onGround = false;
    jumper->physics.velocity.y = 10.f;
    jumper->body->update();
    EXPECT_EQ("Fall", shown(jumper));

    Character* hero = addHero({100.f, 240.f, 16.f, 16.f});
    // With Walk removed from the Player model's animations, the lookup finds nothing, and update
    // leaves the sprite on the animation it already had.
    json_object_del(database->getModel("Player")->animation, "Walk");
    hero->physics.walking = true;
    hero->body->update();
    EXPECT_EQ("Idle", shown(hero)) << "without a Walk the previous animation goes on";
}

TEST_F(BodyTest, WithoutAModelOrASpawnSheetABodyShowsNothing)
{
    // A character whose data gives no model gets a plain Body rather than a subclass. The steps
    // and the draw only have to complete with that body.
    Character* shapeless = addCharacter("Shapeless", {100.f, 100.f, 16.f, 16.f});
    EXPECT_EQ(typeid(Body), typeid(*shapeless->body));
    step(2);
    counting.map->draw();

    Character* hero = addHero({100.f, 240.f, 16.f, 16.f});
    // With spawnSheet cleared, spawnEffect must add no effect to the map.
    static_cast<BodyPlayer*>(hero->body)->spawnSheet = nullptr;
    hero->body->spawnEffect();
    EXPECT_TRUE(counting.map->effects.empty());
}

} // namespace
} // namespace zev
