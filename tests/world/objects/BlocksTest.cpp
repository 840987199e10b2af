// Anti-gravity, breakable, fragile and gate blocks in the map's frame; shots
// are the map's ray query, as the weapons use it.
#include "core/content/Database.h"
#include "core/media/AnimatedSprite.h"
#include "support/ObjectFixture.h"
#include "world/effects/EffectBreak.h"
#include "world/effects/ImpactSpark.h"
#include "world/effects/TracerSmoke.h"
#include "world/objects/MapObjectAntigrav.h"
#include "world/objects/MapObjectBreak.h"
#include "world/objects/MapObjectFragile.h"
#include "world/objects/MapObjectGate.h"
#include "world/weapons/Projectile.h"

namespace zev {
namespace {

class BlocksTest : public test::ObjectFixture {
protected:
    // Loads Blocks, parks the player at (340, 224), plays one frame and drains the sounds, so each
    // test counts only the sounds it causes.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Blocks");
            player = addPlayer({340.f, 224.f, 16.f, 16.f});
            play(1);
            takeSounds();
        }
    }

    // A ray straight down through the middle of the object.
    bool rayDown(const MapObject* block)
    {
        // The ray runs from 20 above the top to 40 below it at the centre's x; with shotMask the
        // query counts as a shot, so a hit starts a breakable block cracking.
        const float x = block->body.position.x;
        Segment ray({x, block->body.rect.top - 20.f}, {x, block->body.rect.top + 40.f});
        return host.map->findRayCollision(&ray, shotMask, nullptr);
    }

    // A shot of the player's falling onto the object from 40 pixels above it.
    void shootDown(const MapObject* target)
    {
        // A Pellet on the player's team, 40 pixels above the centre and moving down at 300 px/s,
        // launched before it joins the map's projectiles.
        Projectile* shot = new Projectile(&host, database->getProjectile("Pellet"));
        shot->team = Character::playerTeam;
        shot->physics.position = target->body.position - sf::Vector2f(0.f, 40.f);
        shot->physics.velocity = sf::Vector2f(0.f, 300.f);
        shot->launch();
        host.map->projectiles.push_back(shot);
    }

    template <typename Kind>
    int effectsOf() const
    {
        int count = 0;
        for (const Effect* effect : host.map->effects) {
            count += dynamic_cast<const Kind*>(effect) != nullptr ? 1 : 0;
        }
        return count;
    }

    int breakEffects() const { return effectsOf<EffectBreak>(); }

    Character* player = nullptr;
};

TEST_F(BlocksTest, LandingOnAnAntiGravityBlockTurnsTheGravity)
{
    // The player's controller falls the way its gravity says.
    playerControl->onDecide = [this] { player->physics.acceleration.y = 500.f * player->physics.gravity; };
    // Dropped in the air at (40, 180); the loop stops on the frame gravity turns, capped at 50
    // frames so a miss fails instead of hanging.
    player->teleport({40.f, 180.f, 16.f, 16.f});
    player->physics.onGround = false;
    int frames = 0;
    while (player->physics.gravity == 1 && frames < 50) {
        play(1);
        ++frames;
    }
    EXPECT_EQ(-1, player->physics.gravity);
    EXPECT_EQ(1, count(takeSounds(), "Antigrav"));
    // With gravity -1 the controller accelerates at -500, so y ends above the landing point, and
    // leaving the block plays no second Antigrav.
    const float landed = player->physics.position.y;
    play(10);
    EXPECT_LT(player->physics.position.y, landed) << "it falls away upwards";
    EXPECT_EQ(0, count(takeSounds(), "Antigrav"));
}

TEST_F(BlocksTest, TwoShotsWithinTheCrumbleTimeBreakABlockOnce)
{
    // A second ray 5 frames (0.1 s) later must not restart the crack: the block still breaks 15 or
    // 16 frames, 0.3 s at 0.02 s a frame, after the first.
    MapObjectBreak* block = object<MapObjectBreak>(2);
    ASSERT_TRUE(rayDown(block));
    EXPECT_TRUE(block->cracking);
    play(5);
    ASSERT_TRUE(rayDown(block)) << "0.1 s later";
    int frames = 0;
    while (block->active && frames < 30) {
        play(1);
        ++frames;
    }
    EXPECT_FALSE(block->active);
    EXPECT_GE(5 + frames, 15) << "0.3 s after the first shot";
    EXPECT_LE(5 + frames, 16);
    // Twenty more frames outlast the pieces, and over all of it only one Break sound plays.
    play(20);
    EXPECT_EQ(std::vector<std::string>{"Break"}, takeSounds());
    EXPECT_EQ(0, breakEffects()) << "the pieces are gone after their lifetime";
    EXPECT_FALSE(rayDown(block)) << "a broken block stops nothing";
}

TEST_F(BlocksTest, TwoShotsInTheCrumbleTimeGiveOneBreakOneSoundOneEffect)
{
    MapObjectBreak* block = object<MapObjectBreak>(2);
    shootDown(block);
    // A TracerSmoke exists as soon as shootDown returns, before any frame is played.
    EXPECT_EQ(1, effectsOf<TracerSmoke>()) << "a smoke trail";
    play(5);
    shootDown(block);
    int crackedAt = -1;
    int brokeAt = -1;
    int sparks = 0;
    int breaks = 0;
    bool shotsEndedFirst = false;
    // Per frame: the first cracking frame, the first inactive frame and whether both projectiles
    // had ended by then, the most sparks alive at once, and break effects counted only on the
    // breaking frame.
    play(60, [&](int frame) {
        if (crackedAt < 0 && block->cracking) {
            crackedAt = frame;
        }
        if (brokeAt < 0 && !block->active) {
            brokeAt = frame;
            shotsEndedFirst = host.map->projectiles.empty();
        }
        sparks = std::max(sparks, effectsOf<ImpactSpark>());
        breaks += block->active ? 0 : (brokeAt == frame ? breakEffects() : 0);
    });
    ASSERT_GE(crackedAt, 0);
    EXPECT_NEAR(15, brokeAt - crackedAt, 1) << "0.3 s after the first hit";
    EXPECT_TRUE(shotsEndedFirst) << "both shots ended on the block";
    EXPECT_GE(sparks, 1) << "each hit throws sparks";
    EXPECT_EQ(1, breaks);
    EXPECT_EQ(1, count(takeSounds(), "Break"));
    EXPECT_EQ(0, breakEffects()) << "its pieces are gone after 0.25 s";
}

TEST_F(BlocksTest, ACrawlerLookingAtABreakableBlockCracksNothing)
{
    // The look ahead sees the block as a shot would.
    MapObjectBreak* slab = object<MapObjectBreak>(6);
    // This vertical look at x 84 meets slab 6 under probeMask, yet unlike a shot ray the probe
    // leaves it uncracked.
    Segment look({84.f, 216.f}, {84.f, 232.f});
    EXPECT_TRUE(host.map->probeRay(&look, probeMask));
    EXPECT_FALSE(slab->cracking);

    // A crawler walking into the block turns at it, again and again.
    ASSERT_EQ(1u, host.map->characters.size() - 1);
    // The one character besides the player is taken as the first in the list; over 300 frames its
    // x must reach back to about 114 and past 150, so it turns at the block rather than breaking
    // it.
    const Character* crawler = host.map->characters[0];
    float leftmost = crawler->physics.position.x;
    float rightmost = leftmost;
    play(300, [&](int) {
        leftmost = std::min(leftmost, crawler->physics.position.x);
        rightmost = std::max(rightmost, crawler->physics.position.x);
    });
    EXPECT_NEAR(114.f, leftmost, 1.f) << "its left side on the block's right";
    EXPECT_GT(rightmost, 150.f);
    EXPECT_FALSE(slab->cracking);
    EXPECT_TRUE(slab->active);
}

TEST_F(BlocksTest, ABrokenBlockBurstsIntoItsQuartersFourPixelsOffItsCentre)
{
    const MapObjectBreak* block = object<MapObjectBreak>(2);
    // One ray is enough: the crack runs out on its own and leaves exactly one EffectBreak.
    rayDown(block);
    while (block->active) {
        play(1);
    }
    ASSERT_EQ(1, breakEffects());
    frameTimer->advance(0);
    drawMap();
    const sf::Image front = layerImage(Screen::frontLayer);
    // The block's centre is (108, 168) and the view is at the map's corner.
    EXPECT_EQ(sf::Color::Red, front.getPixel(101, 161));
    EXPECT_EQ(sf::Color::Red, front.getPixel(107, 167));
    // Green top-right, blue bottom-right, yellow bottom-left: each quarter stays on its own side
    // of the centre (108, 168).
    EXPECT_EQ(sf::Color::Green, front.getPixel(108, 161));
    EXPECT_EQ(sf::Color::Green, front.getPixel(114, 167));
    EXPECT_EQ(sf::Color::Blue, front.getPixel(114, 174));
    EXPECT_EQ(sf::Color::Yellow, front.getPixel(101, 174));
    // Nothing is drawn at x 99 or 116 on the centre's row, just past the quarters.
    EXPECT_EQ(0, front.getPixel(99, 168).a);
    EXPECT_EQ(0, front.getPixel(116, 168).a);
}

TEST_F(BlocksTest, SecretBlocksStayBrokenThroughResetsAndOrdinaryOnesComeBack)
{
    MapObjectBreak* ordinary = object<MapObjectBreak>(2);
    MapObjectBreak* secret = object<MapObjectBreak>(3);
    MapObjectFragile* fragile = object<MapObjectFragile>(4);
    EXPECT_TRUE(secret->secret);
    // Integer division as the messages give: (3 - 0) / 5 = 0 and (3 - 0) / 3 = 1; the secret block
    // starts at 0 as well.
    EXPECT_EQ(0, ordinary->crack->animator.frame) << "(3 - 0) / 5";
    EXPECT_EQ(1, fragile->crack->animator.frame) << "(3 - 0) / 3";
    EXPECT_EQ(0, secret->crack->animator.frame);
    rayDown(ordinary);
    rayDown(secret);
    // onLanded is called directly, so the fragile block cracks without the player standing on it.
    fragile->onLanded(player->physics);
    play(20);
    EXPECT_FALSE(ordinary->active || secret->active || fragile->active);
    EXPECT_EQ(3, ordinary->crack->animator.frame) << "the crack ran to its end";

    // After reset the cracks start again from their first frames, while the secret block is left
    // broken.
    host.map->reset();
    EXPECT_TRUE(ordinary->active);
    EXPECT_FALSE(ordinary->cracking);
    EXPECT_EQ(0, ordinary->crack->animator.frame);
    EXPECT_TRUE(fragile->active);
    EXPECT_EQ(1, fragile->crack->animator.frame);
    EXPECT_FALSE(secret->active) << "broken for the rest of the visit";
    play(20);
    EXPECT_TRUE(ordinary->active) << "nothing cracks it again";
}

TEST_F(BlocksTest, AFragileBlockBreaksAfterALandingEvenOnceLeft)
{
    const MapObjectFragile* fragile = object<MapObjectFragile>(4);
    // Falls from (200, 200) until the fragile block cracks, capped at 50 frames; the player is
    // then moved back to (340, 224), off the block.
    player->teleport({200.f, 200.f, 16.f, 16.f});
    player->physics.onGround = false;
    int frames = 0;
    while (!fragile->cracking && frames < 50) {
        play(1);
        ++frames;
    }
    ASSERT_TRUE(fragile->cracking);
    player->teleport({340.f, 224.f, 16.f, 16.f});
    // It still stands 14 frames on and is gone by 16, so the break keeps its time with no one on
    // the block.
    play(14);
    EXPECT_TRUE(fragile->active);
    play(2);
    EXPECT_FALSE(fragile->active);
    EXPECT_EQ(1, count(takeSounds(), "Break"));
    EXPECT_EQ(1, breakEffects());
}

TEST_F(BlocksTest, AGateClosesForABossFightAndOnAFlagAndOpensAtReset)
{
    MapObjectGate* gate = object<MapObjectGate>(5);
    // Loaded open: hidden, and touches finds no overlap even with its own rectangle.
    EXPECT_TRUE(gate->hidden) << "open after loading";
    EXPECT_FALSE(gate->touches(gate->body.rect));
    host.map->notifyBossFight();
    EXPECT_FALSE(gate->hidden);
    EXPECT_EQ(std::vector<std::string>{"Break"}, takeSounds());
    host.map->notifyBossFight();
    EXPECT_EQ(std::vector<std::string>{}, takeSounds()) << "closed already";
    // Edges follow the gate's state only after a frame has run, so each solidity check comes after
    // play(1).
    play(1);
    EXPECT_TRUE(hasEdges(gate)) << "solid while closed";

    host.map->reset();
    EXPECT_TRUE(gate->hidden);
    play(1);
    EXPECT_FALSE(hasEdges(gate));
    // With no Check, any flag closes the gate; the last reset reopens it, and nothing counted as a
    // problem was logged.
    progress->setFlag("Anything");
    EXPECT_FALSE(gate->hidden) << "a gate without a Check closes on any flag";
    host.map->reset();
    EXPECT_TRUE(gate->hidden);
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
