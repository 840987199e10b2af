/*
 * Checks how characters behave on a small loaded map that has one solid floor: where they spawn,
 * how a body is tinted, which sounds they play when they land, jump, bounce or die, how death and
 * respawn work, how enemies are removed, and where a teleport leaves them. Each test adds
 * characters through the fixture and runs frames with play. Sounds are counted by how many times a
 * named sound's buffer sits in the sound player's queue. SetUp returns early for a skipped
 * fixture, so the map and the floor exist only when the test really runs.
 */
#include "core/content/DataCharacter.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/SoundPlayer.h"
#include "support/WorldFixture.h"
#include "world/bodies/Body.h"
#include "world/physics/PhysicsGrid.h"

#include <algorithm>

namespace zev {
namespace {

using test::TestController;

class CharacterTest : public test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The map is 96 by 54 tiles of 16 pixels, which is the 1536 by 864 area that addSegment
        // builds the physics grid for.
        loadText(R"({"width": 96, "height": 54, "tilewidth": 16, "tileheight": 16, "tilesets": [], "layers": []})");
        // The floor runs from x 0 to 1500 at y 300, so a 16-pixel rectangle with its top at 284
        // stands exactly on it (284 + 16 = 300).
        addSegment(PHYS_SOLID, {0.f, 300.f}, {1500.f, 300.f});
    }

    void addSegment(PhysicsKindValue kind, sf::Vector2f a, sf::Vector2f b)
    {
        PhysicsGrid* grid = host.map->physics;
        grid->segments.push_back(new PhysicsSegment(kind, a, b, sf::Vector2f(0.f, 0.f)));
        // The grid is rebuilt after each push, so a segment that a test adds after SetUp, such as
        // the bounce line, is in the built grid before any frame runs.
        grid->build(sf::Vector2i(1536, 864));
    }

    static long played(const char* sound)
    {
        const sf::SoundBuffer* buffer = database->getSound(sound)->buffer;
        // Buffers are compared by pointer, so every queued play of the same sound counts once, and
        // the tests compare these counts exactly.
        return std::count(soundPlayer->queue.begin(), soundPlayer->queue.end(), buffer);
    }
};

TEST_F(CharacterTest, ACharacterSpawnsOnItsRectangleOrAtItsCentre)
{
    Character* flyer = addEnemy({32.f, 32.f, 16.f, 16.f}, "Flyer");
    // The rectangle's centre is (40, 40); the expected (40, 36) is that centre moved up by 4.
    EXPECT_EQ(sf::Vector2f(40.f, 36.f), flyer->physics.position) << "the centre shifted back by the offset";
    Character* walker = addEnemy({32.f, 32.f, 16.f, 16.f}, "Walker");
    // A walker stands on the rectangle's bottom, 32 + 16 = 48, and is centred on x, while its body
    // is only 12 by 16.
    EXPECT_EQ(48.f, walker->physics.rect.top + walker->physics.rect.height) << "standing on the rectangle's bottom";
    EXPECT_EQ(40.f, walker->physics.position.x);
    EXPECT_EQ(500.f, walker->physics.acceleration.y);
    EXPECT_EQ(sf::Vector2f(12.f, 16.f), walker->physics.size);
    EXPECT_EQ(100.f, walker->runSpeed);
    EXPECT_EQ(300.f, walker->jumpSpeed);
    EXPECT_EQ(sf::Vector2i(1, 0), walker->facing);
    EXPECT_EQ(sf::Vector2f(1.f, 0.f), walker->aim);
    EXPECT_TRUE(walker->alive);
}

TEST_F(CharacterTest, AColourFromTheRecordTintsTheBody)
{
    // With a null second argument no model is made, so the result is a plain Body.
    Body* body = createBody(addEnemy({32.f, 32.f, 16.f, 16.f}), nullptr);
    EXPECT_EQ(typeid(Body), typeid(*body)) << "no model";
    body->setColor(sf::Color(10, 20, 30));
    EXPECT_EQ(sf::Color(10, 20, 30), body->sprite->colour);
    delete body;
}

TEST_F(CharacterTest, LandingPlaysItsSoundOnceAndSpawningNone)
{
    // The player spawns in mid-air at y 100 and needs about 200 pixels of falling to reach the
    // floor at 300.
    Character* player = addPlayer({200.f, 100.f, 16.f, 16.f});
    play(1);
    EXPECT_EQ(0, played("Land")) << "the first frame after a spawn";
    play(60);
    EXPECT_TRUE(player->physics.onGround);
    EXPECT_EQ(1, played("Land"));
    play(30);
    EXPECT_EQ(1, played("Land")) << "standing plays nothing more";
}

TEST_F(CharacterTest, JumpsNeedGroundOrWaterAndNeverDropThrough)
{
    Character* player = addPlayer({200.f, 284.f, 16.f, 16.f});
    // Two frames let the player settle so that onGround is set before the jumps are tried.
    play(2);
    ASSERT_TRUE(player->physics.onGround);
    player->physics.dropThrough = true;
    // Dropping through blocks a jump even on the ground.
    EXPECT_FALSE(player->jump());
    player->physics.dropThrough = false;
    player->physics.slope = 0.5f;
    // A slope does not prevent the jump; the jump clears it and sets the vertical speed to minus
    // jumpSpeed, since negative y points up.
    EXPECT_TRUE(player->jump());
    EXPECT_EQ(-300.f, player->physics.velocity.y);
    EXPECT_EQ(0.f, player->physics.slope);
    EXPECT_EQ(1, played("Jump"));

    player->physics.onGround = false;
    EXPECT_FALSE(player->jump()) << "no jump in mid-air";
    // Any water depth turns a mid-air jump into a swim stroke, and that plays Swim instead of
    // Jump.
    player->physics.water = 250.f;
    EXPECT_TRUE(player->jump()) << "a swim stroke in mid-air";
    EXPECT_EQ(1, played("Swim"));
    player->physics.dropThrough = true;
    EXPECT_FALSE(player->jump()) << "not while dropping, in water either";
}

TEST_F(CharacterTest, ABounceCountsAsAJumpSound)
{
    // The bounce line at y 250 lies between the spawn at 150 and the floor, so the player falls
    // onto it.
    addSegment(PHYS_BOUNCE, {100.f, 250.f}, {300.f, 250.f});
    Character* player = addPlayer({200.f, 150.f, 16.f, 16.f});
    int bounces = 0;
    // The callback runs once per frame and counts the frames whose physics reports a bounce; each
    // of them should have queued exactly one Jump.
    play(60, [&](int) { bounces += player->physics.bounced ? 1 : 0; });
    EXPECT_GT(bounces, 0);
    EXPECT_EQ(bounces, played("Jump"));
}

TEST_F(CharacterTest, ThePlayersDeathCountsAndItRespawnsAtItsStart)
{
    Character* player = addPlayer({200.f, 284.f, 16.f, 16.f});
    play(2);
    const int deaths = progress->deaths;
    // Moving the player away from its spawn shows that the respawn puts it back: 208 is the
    // rectangle's left 200 plus half its width 8.
    player->physics.position.x = 400.f;
    player->die();
    EXPECT_EQ(deaths + 1, progress->deaths);
    EXPECT_EQ(1, played("Die"));
    // 59 frames later the player is still dead, and two more frames bring it back, so it respawns
    // after about a second of frames.
    play(59);
    EXPECT_FALSE(player->alive) << "the player waits a second";
    play(2);
    EXPECT_TRUE(player->alive);
    EXPECT_EQ(1, playerControl->respawns);
    EXPECT_EQ(208.f, player->physics.position.x);

    Character* enemy = addEnemy({300.f, 284.f, 16.f, 16.f});
    enemy->die();
    EXPECT_EQ(deaths + 1, progress->deaths) << "an enemy's death is not counted";
}

TEST_F(CharacterTest, EnemiesDyingOnScreenGoAtOnceOffScreenTheyWaitForAReset)
{
    addPlayer({200.f, 284.f, 16.f, 16.f});
    Character* near = addEnemy({300.f, 284.f, 16.f, 16.f});
    // At x 1400 the enemy lies outside the view around the player, while the one at 300 lies
    // inside it.
    Character* far = addEnemy({1400.f, 284.f, 16.f, 16.f});
    near->die();
    far->die();
    play(1);
    // Only the player and the far enemy remain, so the far enemy has moved to index 1.
    ASSERT_EQ(2u, host.map->characters.size()) << "the enemy on screen was deleted in the same frame";
    EXPECT_EQ(far, host.map->characters[1]);
    play(120);
    EXPECT_FALSE(far->alive) << "off the view nothing counts down";
    // Resetting the map brings back the enemy that died off screen.
    host.map->reset();
    EXPECT_TRUE(far->alive);
}

TEST_F(CharacterTest, ATeleportStandsOnTheTargetAtRest)
{
    Character* player = addPlayer({200.f, 284.f, 16.f, 16.f});
    player->facing.x = -1;
    player->physics.velocity = sf::Vector2f(50.f, -20.f);
    player->physics.walking = true;
    player->teleport({400.f, 100.f, 32.f, 48.f});
    // The target rectangle's centre x is 416 and its bottom is 148; the position y of 140 is that
    // bottom less half the body height of 16.
    EXPECT_EQ(sf::Vector2f(416.f, 140.f), player->physics.position);
    EXPECT_EQ(sf::Vector2f(0.f, 0.f), player->physics.velocity);
    EXPECT_TRUE(player->physics.onGround);
    EXPECT_FALSE(player->physics.walking);
    EXPECT_EQ(-1, player->facing.x);
    // The body rectangle is 12 by 16 with its bottom on 148: 416 - 6 = 410 and 148 - 16 = 132.
    EXPECT_EQ(sf::FloatRect(410.f, 132.f, 12.f, 16.f), player->physics.rect);
}

} // namespace
} // namespace zev
