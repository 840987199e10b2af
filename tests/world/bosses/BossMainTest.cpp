// The main boss: its queue of attacks, each attack's volleys, warnings and
// moves, the boulder, the death, its body's boxes, resets in the middle of
// a fight, a record with parts missing, and the shipped boss in its room.
#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/content/DataWeapon.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "support/BossFixture.h"
#include "world/effects/EffectBreak.h"
#include "world/effects/EffectFall.h"

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <set>

namespace zev {
namespace {

// The boss's centre in map pixels. Shot origins, marks and boxes below are checked as offsets from
// it.
const sf::Vector2f centre(560.f, 176.f);
// Warning tints as the tests expect them: red for the fire marks, magenta for the eye and rainbow
// marks, yellow for the fist marks and white for the blade.
const sf::Color red(255, 100, 100, 255);
const sf::Color magenta(255, 100, 255, 255);
const sf::Color yellow(255, 255, 100, 255);
const sf::Color white(255, 255, 255, 255);

float degreesOf(const sf::Vector2f& v)
{
    // 57.29578 is degrees per radian. With y pointing down, (0, 1) gives 90 and (0, -1) gives -90.
    return std::atan2(v.y, v.x) * 57.29578f;
}

// The difference of two angles in degrees, folded into -180..180.
float angleGap(float a, float b)
{
    // fmod keeps the sign of a - b, so d starts inside (-360, 360), and one shift of 360 brings it
    // into range. For example, -195 against 165 gives fmod(-360, 360) = 0, so the two count as the
    // same angle.
    float d = std::fmod(a - b, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}

// Compares two angles modulo 360 within 0.01 degree, so expected values such as -195 pass against
// an actual 165.
#define EXPECT_ANGLE(expected, actual, what) EXPECT_NEAR(0.f, angleGap((expected), (actual)), 0.01f) << (what)

// Adds to the boss fixture a run of one chosen attack, plus helpers that group the recorded shots
// into volleys and filter the recorded sheets into prepared warnings and explosions.
class BossMainTest : public test::BossFixture {
protected:
    // The patient boss's fight with the one attack: from the arena's entry
    // for the wait, the wind-up and `seconds` of the attack. `attackFrame`
    // is the frame in which the attack started, `windUpFrame` the one in
    // which it was prepared.
    void fight(int kind, float seconds = 6.f, const std::function<void(int)>& each = nullptr)
    {
        start("BossPatient");
        enterArena();
        // The queue is replaced after the arena is entered, so the next wind-up prepares only this
        // kind.
        mainBoss()->queue = {kind};
        windUpFrame = 0;
        attackFrame = 0;
        // Two seconds cover the wait and the wind-up, then the attack's seconds follow at 60
        // frames each, plus one frame: 6 s gives (2 + 6) * 60 + 1 = 481 frames.
        const int frames = static_cast<int>((2.f + seconds) * 60.f) + 1;
        // Testing for zero keeps only the first frame in each state; later frames of the same
        // state leave the value alone.
        watch(frames, [&](int n) {
            if (windUpFrame == 0 && mainBoss()->state == BOSS_WIND_UP) {
                windUpFrame = n;
            }
            if (attackFrame == 0 && mainBoss()->state == BOSS_ATTACK) {
                attackFrame = n;
            }
            if (each) {
                each(n);
            }
        });
        // An ASSERT inside a void helper returns from fight only, but the calling test is still
        // marked failed.
        ASSERT_NE(0, attackFrame);
        // Only the volleys within the seconds asked for.
        const int last = attackFrame + static_cast<int>(seconds * 60.f);
        // Shots and sheets after the window are dropped, so the counts compare with exactly the
        // volleys due within it. Erase-remove keeps the rest in their recorded order.
        shotsSeen.erase(std::remove_if(shotsSeen.begin(), shotsSeen.end(),
                                       [&](const test::ShotSeen& shot) { return shot.frame > last; }),
                        shotsSeen.end());
        sheetsSeen.erase(std::remove_if(sheetsSeen.begin(), sheetsSeen.end(),
                                        [&](const test::SheetSeen& seen) { return seen.frame > last; }),
                         sheetsSeen.end());
    }

    // Seconds from the attack's start.
    float sinceAttack(int frameNumber) const { return static_cast<float>(frameNumber - attackFrame) * frame; }

    void expectVolleyTimes(const std::vector<float>& expected, const char* what)
    {
        // Each volley's first frame, as seconds since the attack began, must lie within 1.5 frames
        // of its expected time, and the counts must match first.
        const std::vector<int> frames = volleyFrames();
        ASSERT_EQ(expected.size(), frames.size()) << what;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_NEAR(expected[i], sinceAttack(frames[i]), 1.5f * frame) << what << ", volley " << i;
        }
    }

    // The shots of each volley, in order.
    std::vector<std::vector<test::ShotSeen>> volleys() const
    {
        std::vector<std::vector<test::ShotSeen>> grouped;
        for (const test::ShotSeen& shot : shotsSeen) {
            // Shots are recorded in frame order, so a new group starts whenever the frame changes.
            // All shots from one frame form one volley.
            if (grouped.empty() || grouped.back().front().frame != shot.frame) {
                grouped.emplace_back();
            }
            grouped.back().push_back(shot);
        }
        return grouped;
    }

    // Warnings shown when the attack was prepared.
    std::vector<test::SheetSeen> preparedWarnings() const
    {
        std::vector<test::SheetSeen> found;
        for (const test::SheetSeen& seen : warnings()) {
            // Only the marks shown in the wind-up frame count as prepared, which leaves out the
            // marks that come with each volley.
            if (seen.frame == windUpFrame) {
                found.push_back(seen);
            }
        }
        return found;
    }

    static void expectColour(const sf::Color& expected, const sf::Color& actual, const char* what)
    {
        // toInteger packs all four channels into one number, so a mismatch in any channel fails as
        // one comparison.
        EXPECT_EQ(expected.toInteger(), actual.toInteger()) << what;
    }

    static void expectPoint(const sf::Vector2f& expected, const sf::Vector2f& actual, const char* what)
    {
        // Each axis is compared within a thousandth of a pixel.
        EXPECT_NEAR(expected.x, actual.x, 0.001f) << what;
        EXPECT_NEAR(expected.y, actual.y, 0.001f) << what;
    }

    // The player's position, against which the aimed attacks and their marks are checked.
    sf::Vector2f target() const { return player->physics.position; }

    // The explosions among the sheets seen.
    std::vector<test::SheetSeen> explosions() const
    {
        std::vector<test::SheetSeen> found;
        for (const test::SheetSeen& seen : sheetsSeen) {
            // A sheet counts as an explosion when it uses the same sheet as the boss's
            // explosionSheet.
            if (seen.sheet == mainBoss()->explosionSheet->sheet) {
                found.push_back(seen);
            }
        }
        return found;
    }

    // How often the sound record was asked for since the queue was emptied.
    static long played(const char* sound)
    {
        const sf::SoundBuffer* buffer = database->getSound(sound)->buffer;
        // Counts the sound's buffer in the player's queue. Tests clear the queue first, so only
        // their own plays are counted.
        return std::count(soundPlayer->queue.begin(), soundPlayer->queue.end(), buffer);
    }

    int windUpFrame = 0;
    int attackFrame = 0;
};

TEST_F(BossMainTest, TheQueueHoldsOneAttackOfEachPartPerRoundByDifficultyAndTraining)
{
    struct Case {
        int difficulty;
        int mode;
        size_t attacks;
    };
    // Easy gives one round of three attacks, normal two rounds and hard three. Training gives nine
    // at both difficulties tried.
    const Case cases[] = {
        {DIFFICULTY_EASY,   MODE_DREAM,      3},
        {DIFFICULTY_NORMAL, MODE_NAVIGATION, 6},
        {DIFFICULTY_HARD,   MODE_DREAM,      9},
        {DIFFICULTY_EASY,   MODE_TRAINING,   9},
        {DIFFICULTY_NORMAL, MODE_TRAINING,   9},
    };
    start("BossPatient");
    for (const Case& c : cases) {
        progress->difficulty = c.difficulty;
        progress->mode = c.mode;
        std::set<std::vector<int>> queues;
        // Eight seeds, each followed by a reset. Every queue must hold distinct kinds with one
        // kind of each family per group of three, and at least two of the eight queues must
        // differ.
        for (unsigned s = 1; s <= 8; ++s) {
            seedRandom(s);
            host.map->reset();
            const std::vector<int> queue = mainBoss()->queue;
            ASSERT_EQ(c.attacks, queue.size()) << "difficulty " << c.difficulty << ", mode " << c.mode;
            EXPECT_EQ(queue.size(), std::set<int>(queue.begin(), queue.end()).size()) << "no kind twice";
            for (size_t group = 0; group < queue.size(); group += 3) {
                std::set<int> families;
                for (size_t i = group; i < group + 3; ++i) {
                    // (kind - 1) / 3 maps kinds 1 to 3 to family 0, kinds 4 to 6 to family 1 and
                    // kinds 7 to 9 to family 2.
                    families.insert((queue[i] - 1) / 3);
                }
                EXPECT_EQ((std::set<int>{0, 1, 2}), families) << "an eye, a mouth and a fist attack";
            }
            queues.insert(queue);
        }
        EXPECT_GT(queues.size(), 1u) << "shuffled";
    }
}

TEST_F(BossMainTest, FireCreatesAShotWhereThePlayerStandsEverySecond)
{
    fight(1);
    // A volley at the start and then one each second, six within the 6 s window.
    expectVolleyTimes({0.f, 1.f, 2.f, 3.f, 4.f, 5.f}, "kind 1");
    EXPECT_STREQ("Fire", mainBoss()->eyes->animation);
    EXPECT_STREQ("WaitExplosion", mainBoss()->weapon->name);
    // Each shot appears at the player's position pointing straight down at 100 px/s.
    for (const test::ShotSeen& shot : shotsSeen) {
        expectPoint(target(), shot.from, "at the target");
        EXPECT_ANGLE(90.f, shot.angle, "downwards");
        EXPECT_NEAR(100.f, std::hypot(shot.velocity.x, shot.velocity.y), 0.001f);
    }
    // One at the preparation, one with each volley, all red at the target.
    const std::vector<test::SheetSeen> marks = warnings();
    // One mark at the wind-up and then one per shot, each shown in the frame of its shot.
    ASSERT_EQ(1u + shotsSeen.size(), marks.size());
    EXPECT_EQ(windUpFrame, marks[0].frame);
    for (size_t i = 0; i < marks.size(); ++i) {
        expectColour(red, marks[i].colour, "red");
        expectPoint(target(), marks[i].position, "at the target");
        if (i > 0) {
            EXPECT_EQ(shotsSeen[i - 1].frame, marks[i].frame);
        }
    }
    // Every shot left in the map is on the enemy team and is never mirrored.
    for (const Projectile* shot : host.map->projectiles) {
        EXPECT_EQ(Character::enemyTeam, shot->team);
        EXPECT_FALSE(shot->flipped);
    }
}

TEST_F(BossMainTest, CrossFiresPairsFromTheEyesAThirdOfTheWayToTheTargetInBurstsOfThree)
{
    fight(2);
    // The shots come in bursts of three, 0.4 s apart, and each new burst starts 1 s after the last
    // shot of the one before: 0, 0.4 and 0.8, then 1.8. That gives eleven volleys within 6 s.
    expectVolleyTimes({0.f, 0.4f, 0.8f, 1.8f, 2.2f, 2.6f, 3.6f, 4.f, 4.4f, 5.4f, 5.8f}, "kind 2");
    EXPECT_STREQ("Cross", mainBoss()->eyes->animation);
    // The aim point lies a third of the way from the centre to the target. With the target at
    // (620, 236), it is (580, 196).
    const sf::Vector2f aim = centre + (target() - centre) / 3.f;
    for (const std::vector<test::ShotSeen>& volley : volleys()) {
        ASSERT_EQ(2u, volley.size());
        // The left eye sits at (-6, 1) from the centre and the right eye at (6, 1). Each shot
        // points from its own eye toward the aim point, so the two angles differ.
        expectPoint(centre + sf::Vector2f(-6.f, 1.f), volley[0].from, "left eye");
        expectPoint(centre + sf::Vector2f(6.f, 1.f), volley[1].from, "right eye");
        EXPECT_ANGLE(degreesOf(aim - volley[0].from), volley[0].angle, "left toward the third");
        EXPECT_ANGLE(degreesOf(aim - volley[1].from), volley[1].angle, "right toward the third");
    }
    const std::vector<test::SheetSeen> marks = preparedWarnings();
    ASSERT_EQ(1u, marks.size());
    expectColour(magenta, marks[0].colour, "magenta");
    expectPoint(target(), marks[0].position, "at the target");
    EXPECT_EQ(1u, warnings().size()) << "none with the volleys";
    for (const Projectile* shot : host.map->projectiles) {
        // A shot is mirrored exactly when it flies left.
        EXPECT_EQ(shot->physics.velocity.x < 0.f, shot->flipped) << "mirrored when it flies left";
    }
}

TEST_F(BossMainTest, RotateSweepsTwoBeamsUpAndOutIn26Volleys)
{
    fight(3, 13.f);
    const std::vector<std::vector<test::ShotSeen>> all = volleys();
    // One volley every 0.45 s from 0 s to 12.6 s gives 29 volleys within 13 s.
    ASSERT_EQ(29u, all.size()) << "every 0.45 s for 13 s";
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_NEAR(0.45f * static_cast<float>(i), sinceAttack(all[i][0].frame), 1.5f * frame) << i;
        ASSERT_EQ(2u, all[i].size());
        // k is |i - 14| with i taken modulo 26. It falls from 14 to 0 at i = 14, rises to 11 at i
        // = 25 and is 14 again at i = 26. The left beam is at -180(k + 12)/24, so k 14 gives -195
        // and k 0 gives -90; the right beam mirrors it about straight up, 15 and -90.
        const float k = static_cast<float>(std::abs(-14 + static_cast<int>(i % 26)));
        expectPoint(centre + sf::Vector2f(-6.f, 1.f), all[i][0].from, "left eye");
        expectPoint(centre + sf::Vector2f(6.f, 1.f), all[i][1].from, "right eye");
        EXPECT_ANGLE(-180.f * (k + 12.f) / 24.f, all[i][0].angle, "left beam");
        EXPECT_ANGLE(-180.f * (12.f - k) / 24.f, all[i][1].angle, "right beam");
    }
    EXPECT_ANGLE(-195.f, all[0][0].angle, "the first left");
    EXPECT_ANGLE(15.f, all[0][1].angle, "the first right");
    EXPECT_ANGLE(-90.f, all[14][0].angle, "the 15th straight up");
    EXPECT_ANGLE(-90.f, all[14][1].angle, "the 15th straight up");
    EXPECT_ANGLE(all[0][0].angle, all[26][0].angle, "the cycle restarts after the 26th");
    EXPECT_STREQ("Rotate", mainBoss()->eyes->animation);
    const std::vector<test::SheetSeen> marks = preparedWarnings();
    ASSERT_EQ(2u, marks.size());
    // The two prepared marks sit 96 px to either side and 16 px below the centre, the right one
    // first.
    expectPoint(centre + sf::Vector2f(96.f, 16.f), marks[0].position, "right mark");
    expectPoint(centre + sf::Vector2f(-96.f, 16.f), marks[1].position, "left mark");
    expectColour(magenta, marks[1].colour, "magenta");
}

TEST_F(BossMainTest, TheMouthsFireAndBladeAimAtTheTargetEveryTwoSeconds)
{
    struct Case {
        int kind;
        const char* animation;
        const char* weapon;
        sf::Color colour;
    };
    // Kinds 4 and 5 differ only in animation, weapon and mark colour. Both fire from the centre at
    // the target at 0, 2 and 4 s.
    const Case cases[] = {
        {4, "Fire",  "WaitFireball", red  },
        {5, "Blade", "WaitBlade",    white},
    };
    for (const Case& c : cases) {
        // The recordings are cleared so each case sees only its own fight's shots and sheets.
        shotsSeen.clear();
        sheetsSeen.clear();
        fight(c.kind);
        expectVolleyTimes({0.f, 2.f, 4.f}, c.animation);
        EXPECT_STREQ(c.animation, mainBoss()->mouth->animation);
        EXPECT_STREQ(c.weapon, mainBoss()->weapon->name);
        for (const test::ShotSeen& shot : shotsSeen) {
            expectPoint(centre, shot.from, "from the centre");
            EXPECT_ANGLE(degreesOf(target() - centre), shot.angle, "at the target");
        }
        const std::vector<test::SheetSeen> marks = warnings();
        // Only the prepared mark appears; the volleys add none.
        ASSERT_EQ(1u, marks.size());
        expectColour(c.colour, marks[0].colour, c.animation);
        expectPoint(target(), marks[0].position, "at the target");
    }
}

// A shot aimed at the point it starts from has no direction: none is fired
// (nor heard), rather than a shot of no speed whose trail never ends.
TEST_F(BossMainTest, AShotAimedAtItsOwnStartIsNotFired)
{
    fight(4, 1.f);
    BossMain* boss = mainBoss();
    const size_t shots = host.map->projectiles.size();
    soundPlayer->queue.clear();
    // Firing from the centre at the centre itself must add no projectile and queue no sound.
    boss->fireAt(centre, centre);
    EXPECT_EQ(shots, host.map->projectiles.size());
    EXPECT_TRUE(soundPlayer->queue.empty());
    // One pixel straight below gives direction (0, 1), so the whole of the weapon's speed goes
    // into y.
    boss->fireAt(centre, centre + sf::Vector2f(0.f, 1.f));
    ASSERT_EQ(shots + 1, host.map->projectiles.size()) << "a point beside it is fired at";
    EXPECT_NEAR(boss->weapon->speed, host.map->projectiles.back()->physics.velocity.y, 0.001f);
}

TEST_F(BossMainTest, RainbowAlternatesFansOfFiveAndSixFromTheMouth)
{
    // The queue is cleared before the fight, so the BossCross count covers only this fight's
    // shots.
    soundPlayer->queue.clear();
    fight(6);
    expectVolleyTimes({0.f, 1.f, 2.f, 3.f, 4.f, 5.f}, "kind 6");
    EXPECT_EQ(static_cast<long>(host.map->projectiles.size()), played("BossCross")) << "the shot sound with each shot";
    EXPECT_STREQ("Rainbow", mainBoss()->mouth->animation);
    // The fan directions are unnormalised vectors; only their angles are compared, in the order
    // the shots are created.
    const std::vector<sf::Vector2f> five = {
        {0.f,  -1.f},
        {4.f,  -1.f},
        {-4.f, -1.f},
        {-2.f, -3.f},
        {2.f,  -3.f}
    };
    const std::vector<sf::Vector2f> six = {
        {6.f,  1.f },
        {-6.f, 1.f },
        {4.f,  -3.f},
        {-4.f, -3.f},
        {-1.f, -3.f},
        {1.f,  -3.f}
    };
    const std::vector<std::vector<test::ShotSeen>> all = volleys();
    for (size_t i = 0; i < all.size(); ++i) {
        // Even volleys fire the fan of five and odd volleys the fan of six.
        const std::vector<sf::Vector2f>& fan = i % 2 == 0 ? five : six;
        ASSERT_EQ(fan.size(), all[i].size()) << i;
        for (size_t n = 0; n < fan.size(); ++n) {
            // Every rainbow shot starts at the mouth, 10 px below the centre.
            expectPoint(centre + sf::Vector2f(0.f, 10.f), all[i][n].from, "from the mouth");
            EXPECT_ANGLE(degreesOf(fan[n]), all[i][n].angle, "in the fan's order");
        }
    }
    const std::vector<test::SheetSeen> marks = preparedWarnings();
    // The prepared marks form an arch above the centre, symmetric left and right, and are listed
    // in creation order.
    const std::vector<sf::Vector2f> at = {
        {0.f,    -112.f},
        {80.f,   -96.f },
        {-80.f,  -96.f },
        {120.f,  -24.f },
        {-120.f, -24.f }
    };
    ASSERT_EQ(at.size(), marks.size());
    for (size_t i = 0; i < at.size(); ++i) {
        expectPoint(centre + at[i], marks[i].position, "rainbow marks");
        expectColour(magenta, marks[i].colour, "magenta");
    }
}

TEST_F(BossMainTest, SpikesComeOnePeriodAfterThePreparationWhileTheFistsTakeTurns)
{
    float leftPeak = 0.f;
    float rightPeak = 0.f;
    fight(7, 6.f, [&](int n) {
        const BossMain* b = mainBoss();
        if (b->state != BOSS_ATTACK) {
            return;
        }
        // During the attack no more than one fist is lifted at any time.
        EXPECT_TRUE(b->leftLift == 0.f || b->rightLift == 0.f) << "one fist at a time";
        // Frames in which a volley fired are left out of the lift check.
        const bool fired = !shotsSeen.empty() && shotsSeen.back().frame == n;
        if (!fired) {
            const float p = b->timer.getProgress(false);
            // The lift follows sin(p² π) · 16 over the timer's progress p. It is 0 at both ends
            // and peaks at 16 when p = √0.5 ≈ 0.71.
            const float lift = std::sin(p * p * pi) * 16.f;
            // A counter of 1 means the left fist is the one lifted; otherwise the right fist is.
            EXPECT_NEAR(lift, b->counter == 1 ? b->leftLift : b->rightLift, 0.001f);
        }
        leftPeak = std::max(leftPeak, b->leftLift);
        rightPeak = std::max(rightPeak, b->rightLift);
    });
    // No wind-up here: the attack starts in the frame after the one marked as the wind-up.
    EXPECT_EQ(windUpFrame + 1, attackFrame) << "no wind-up";
    // A volley every 0.75 s, the first one period after the start, gives eight within 6 s.
    expectVolleyTimes({0.75f, 1.5f, 2.25f, 3.f, 3.75f, 4.5f, 5.25f, 6.f}, "kind 7");
    // Both peaks reach nearly 16, so each fist has taken at least one full turn.
    EXPECT_GT(leftPeak, 15.9f);
    EXPECT_GT(rightPeak, 15.9f);
    EXPECT_STREQ("Idle", mainBoss()->eyes->animation);
    EXPECT_STREQ("Idle", mainBoss()->leftFist->animation);
    // Five adjacent x ranges, each 60 px wide, span -150 to 150 from the centre. Shot i of a
    // volley falls in range i.
    const float ranges[5][2] = {
        {-150.f, -90.f},
        {-90.f,  -30.f},
        {-30.f,  30.f },
        {30.f,   90.f },
        {90.f,   150.f}
    };
    for (const std::vector<test::ShotSeen>& volley : volleys()) {
        ASSERT_EQ(5u, volley.size());
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(16.f + 3.f, volley[i].from.y) << "the arena's top plus the shot's radius";
            EXPECT_GE(volley[i].from.x - centre.x, ranges[i][0] - 0.001f);
            EXPECT_LE(volley[i].from.x - centre.x, ranges[i][1] + 0.001f);
            EXPECT_ANGLE(-90.f, volley[i].angle, "upwards");
        }
    }
    const std::vector<test::SheetSeen> marks = preparedWarnings();
    // The spike marks sit 128 px above the centre, in the order 0, 72, -72, 144, -144.
    const float xs[] = {0.f, 72.f, -72.f, 144.f, -144.f};
    ASSERT_EQ(5u, marks.size());
    for (size_t i = 0; i < 5; ++i) {
        expectPoint(centre + sf::Vector2f(xs[i], -128.f), marks[i].position, "spike marks");
        expectColour(yellow, marks[i].colour, "yellow");
    }
}

TEST_F(BossMainTest, ThrowsAlternateFistsEachTiltedAsItsMarkShowed)
{
    std::vector<std::pair<int, int>> throwingFrames;
    fight(8, 6.f, [&](int n) {
        BossMain* b = mainBoss();
        const bool fired = !shotsSeen.empty() && shotsSeen.back().frame == n;
        if (fired) {
            // The fist that threw plays its throw from the first frame.
            const AnimatedSprite* fist = b->counter != 0 ? b->rightFist : b->leftFist;
            EXPECT_STREQ("Throw", fist->animation);
            EXPECT_EQ(fist->animator.first, fist->animator.frame);
        } else if (b->state == BOSS_ATTACK && n != attackFrame) {
            // Between throws only the fist whose turn comes next is rotated to throwAngle; the
            // other stays at 0.
            EXPECT_FLOAT_EQ(b->counter != 0 ? b->throwAngle : 0.f, b->leftFist->rotation);
            EXPECT_FLOAT_EQ(b->counter != 0 ? 0.f : b->throwAngle, b->rightFist->rotation);
        }
        // Drawing each frame runs the fist drawing with the rotations in place.
        host.map->draw();
    });
    expectVolleyTimes({0.f, 2.f, 4.f}, "kind 8");
    const std::vector<test::SheetSeen> marks = warnings();
    // Each throw has a mark shown before it, and one more mark falls within the window.
    ASSERT_EQ(shotsSeen.size() + 1, marks.size()) << "one before each throw";
    for (size_t i = 0; i < shotsSeen.size(); ++i) {
        // Even shots come from the right fist at +32 and odd shots from the left at -32, both 16
        // px above the centre.
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const test::ShotSeen& shot = shotsSeen[i];
        expectPoint(centre + sf::Vector2f(side * 32.f, -16.f), shot.from, "from the fist whose turn it is");
        // The mark's x says the tilt: side * 32 + tan(a) * 128; the shot flies (sin a, -cos a).
        const float tilt = std::atan((marks[i].position.x - centre.x - side * 32.f) / 128.f);
        EXPECT_FLOAT_EQ(centre.y - 128.f, marks[i].position.y);
        EXPECT_ANGLE(degreesOf({std::sin(tilt), -std::cos(tilt)}), shot.angle, "tilted as marked");
        // The tilt never goes beyond 30 degrees either way.
        EXPECT_LE(std::abs(tilt), 30.f * pi / 180.f + 0.0001f);
        expectColour(yellow, marks[i].colour, "yellow");
    }
    EXPECT_STREQ("Throw", mainBoss()->rightFist->animation);
}

TEST_F(BossMainTest, SlamsAreMarkedOneSecondBeforeTheyRiseFromTheFloor)
{
    const float left = 400.f;
    const float right = 720.f;
    fight(9, 6.f, [&](int n) {
        const BossMain* b = mainBoss();
        const bool fired = !shotsSeen.empty() && shotsSeen.back().frame == n;
        if (b->state == BOSS_ATTACK && !fired) {
            const float p = b->timer.getProgress(false);
            // Outside firing frames, both fists rise together as sin(p⁴ π) · 16 over the timer's
            // progress.
            EXPECT_NEAR(std::sin(p * p * p * p * pi) * 16.f, b->leftLift, 0.001f);
            EXPECT_FLOAT_EQ(b->leftLift, b->rightLift);
        }
    });
    EXPECT_EQ(windUpFrame + 1, attackFrame) << "no wind-up";
    // This attack shows no marks at the wind-up.
    EXPECT_TRUE(preparedWarnings().empty());
    expectVolleyTimes({2.5f, 5.f}, "kind 9");
    const std::vector<test::SheetSeen> marks = warnings();
    ASSERT_EQ(8u, marks.size());
    const std::vector<std::vector<test::ShotSeen>> all = volleys();
    ASSERT_EQ(2u, all.size());
    for (size_t v = 0; v < 2; ++v) {
        ASSERT_EQ(4u, all[v].size());
        for (size_t i = 0; i < 4; ++i) {
            const test::SheetSeen& mark = marks[4 * v + i];
            // The marks for volley v appear 1.5 s into its 2.5 s period, and the shots rise 1 s
            // later: marks at 1.5 and 4 s, shots at 2.5 and 5 s.
            EXPECT_NEAR(2.5f * static_cast<float>(v) + 1.5f, sinceAttack(mark.frame), 1.5f * frame);
            EXPECT_NEAR(1.f, static_cast<float>(all[v][i].frame - mark.frame) * frame, 1.5f * frame);
            expectColour(yellow, mark.colour, "yellow");
            EXPECT_FLOAT_EQ(centre.y + 48.f, mark.position.y);
            EXPECT_FLOAT_EQ(mark.position.x, all[v][i].from.x) << "the shot rises where its mark was";
            // 253 is the arena's bottom at 256 less the shot's radius of 3.
            EXPECT_FLOAT_EQ(256.f - 3.f, all[v][i].from.y) << "the arena's bottom less the shot's radius";
            EXPECT_ANGLE(-90.f, all[v][i].angle, "upwards");
        }
        const float x[] = {all[v][0].from.x, all[v][1].from.x, all[v][2].from.x, all[v][3].from.x};
        // The arena runs from x 400 to 720. Two shots fall near each wall, in bands 8 to 52 and 60
        // to 104 px in from it.
        EXPECT_TRUE(x[0] >= left + 8.f && x[0] <= left + 52.f) << x[0];
        EXPECT_TRUE(x[1] >= left + 60.f && x[1] <= left + 104.f) << x[1];
        EXPECT_TRUE(x[2] >= right - 52.f && x[2] <= right - 8.f) << x[2];
        EXPECT_TRUE(x[3] >= right - 104.f && x[3] <= right - 60.f) << x[3];
    }
}

TEST_F(BossMainTest, PressesDuringAWindUpDropTheBoulderBeforeAnyVolley)
{
    start("BossPatient");
    enterArena();
    mainBoss()->queue = {1, 4};
    untilState(BOSS_WIND_UP);
    // Another enemy's shot is cleared too.
    Projectile* stray = new Projectile(&host, database->getProjectile("Waiting"));
    stray->team = Character::enemyTeam;
    stray->physics.position = sf::Vector2f(700.f, 100.f);
    stray->launch();
    host.map->projectiles.push_back(stray);
    pressAll();
    EXPECT_TRUE(host.map->projectiles.empty());
    ASSERT_EQ(BOSS_BOULDER, mainBoss()->state);
    soundPlayer->queue.clear();
    ASSERT_EQ(1, countEffects<EffectFall>());
    for (Effect* effect : host.map->effects) {
        if (const EffectFall* boulder = dynamic_cast<EffectFall*>(effect)) {
            // The boulder starts at y 0, the arena's top at 16 less half its size, and falls until
            // it reaches the centre's y.
            expectPoint({560.f, 16.f - 16.f}, boulder->body.position, "above the arena, by half the boulder");
            EXPECT_FLOAT_EQ(centre.y, boulder->limitY);
        }
    }
    EXPECT_STREQ("Idle", mainBoss()->eyes->animation);

    int hitFrame = 0;
    int nextFrame = 0;
    int breaks = 0;
    watch(4 * 60, [&](int n) {
        breaks = std::max(breaks, countEffects<EffectBreak>());
        if (hitFrame == 0 && countEffects<EffectBreak>() > 0) {
            hitFrame = n;
        }
        if (nextFrame == 0 && mainBoss()->state == BOSS_WIND_UP) {
            nextFrame = n;
            EXPECT_EQ(4, mainBoss()->attack);
        }
    });
    ASSERT_NE(0, hitFrame);
    // sqrt(2 · 176 / 500) ≈ 0.84 s, about 50 frames, allowing two frames either way.
    EXPECT_NEAR(std::sqrt(2.f * 176.f / 500.f), static_cast<float>(hitFrame) * frame, 2.f * frame)
        << "falling at 500 px/s/s from y 0 to 176";
    EXPECT_EQ(1, breaks) << "one hit";
    // The next wind-up comes one second after the hit, with kind 4 taken from the queue.
    EXPECT_NEAR(1.f, static_cast<float>(nextFrame - hitFrame) * frame, 1.5f * frame)
        << "the next attack a second later";
    // Only the second attack, kind 4, fires from the centre, so every recorded shot comes from
    // there.
    for (const test::ShotSeen& shot : shotsSeen) {
        expectPoint(centre, shot.from, "only the second attack fired");
    }
    EXPECT_FALSE(shotsSeen.empty());
    // One explosion at the centre with the hit.
    const std::vector<test::SheetSeen> blasts = explosions();
    ASSERT_EQ(1u, blasts.size());
    expectPoint(centre, blasts[0].position, "the hit's explosion");
    EXPECT_EQ(1, played("BossExplosion"));
}

TEST_F(BossMainTest, TheHeadIsDrawnAtTheCentreAndTheFistsBesideItRaisedByTheirLifts)
{
    start("BossPatient");
    enterArena();
    const sf::Color stone(120, 104, 150);
    const sf::Color stoneDark(72, 60, 96);
    // The view is the right room: layer pixels are the map's less (384, 0).
    auto draw = [&]() {
        screen->clear();
        host.map->draw();
        RenderLayer* layer = screen->getLayer(Screen::worldLayer);
        layer->display();
        return layer->getTexture().copyToImage();
    };
    sf::Image image = draw();
    EXPECT_EQ(stone, image.getPixel(176, 176)) << "the head at the centre";
    EXPECT_EQ(stone, image.getPixel(144, 200)) << "the left fist at rest";
    EXPECT_EQ(stoneDark, image.getPixel(151, 197)) << "the left fist's thumb on its right";
    EXPECT_EQ(stoneDark, image.getPixel(201, 197)) << "the right fist mirrored";
    EXPECT_EQ(stone, image.getPixel(215, 197));
    mainBoss()->leftLift = 16.f;
    image = draw();
    // A lift of 16 moves the left fist up by 16 px: its rest pixel at image y 200 turns
    // transparent, and y 184 shows stone.
    EXPECT_EQ(0, image.getPixel(144, 200).a) << "raised out of its place";
    EXPECT_EQ(stone, image.getPixel(144, 184));
}

TEST_F(BossMainTest, AfterTheLastBoulderFifteenExplosionsAndTheMapCompletesInTheFifteenthsFrame)
{
    start("BossPatient");
    enterArena();
    mainBoss()->queue = {4};
    untilState(BOSS_ATTACK);
    // A second of the attack passes before the buttons are pressed.
    play(60);
    pressAll();
    untilState(BOSS_DYING);
    for (const AnimatedSprite* part :
         {mainBoss()->head, mainBoss()->eyes, mainBoss()->mouth, mainBoss()->leftFist, mainBoss()->rightFist}) {
        EXPECT_STREQ("Dead", part->animation);
    }
    sheetsSeen.clear();
    soundPlayer->queue.clear();
    int completedFrame = 0;
    int fifteenthFrame = 0;
    watch(4 * 60, [&](int n) {
        if (completedFrame == 0 && host.completions > 0) {
            completedFrame = n;
        }
        // The first frame with fifteen explosions. Before it, defeated must stay false; from it
        // on, defeated is true and fifteen explosion sounds have played.
        if (fifteenthFrame == 0 && explosions().size() >= 15) {
            fifteenthFrame = n;
            EXPECT_EQ(15, played("BossExplosion")) << "a sound with each";
            EXPECT_TRUE(mainBoss()->defeated);
        } else if (fifteenthFrame == 0) {
            EXPECT_FALSE(mainBoss()->defeated);
        }
    });
    // The boss goes on exploding while the map is played: the process leaves at the completion.
    std::vector<test::SheetSeen> blasts = explosions();
    blasts.erase(std::remove_if(blasts.begin(), blasts.end(),
                                [&](const test::SheetSeen& seen) { return seen.frame > fifteenthFrame; }),
                 blasts.end());
    ASSERT_EQ(15u, blasts.size());
    // The completion is first asked for in the same frame as the fifteenth explosion.
    EXPECT_EQ(fifteenthFrame, completedFrame);
    // Fifteen explosions 0.2 s apart, counted from the hit, end near 3 s.
    EXPECT_NEAR(3.f, static_cast<float>(fifteenthFrame) * frame, 1.5f * frame) << "0.2 s apart from the hit";
    for (const test::SheetSeen& blast : blasts) {
        // Each explosion lies within -32 to 32 px across and -8 to 16 px down from the centre.
        EXPECT_TRUE(blast.position.x >= centre.x - 32.f && blast.position.x <= centre.x + 32.f) << blast.position.x;
        EXPECT_TRUE(blast.position.y >= centre.y - 8.f && blast.position.y <= centre.y + 16.f) << blast.position.y;
    }
    EXPECT_GT(host.completions, 1) << "asked again every frame while defeated";

    // The y offset is drawn first.
    sheetsSeen.clear();
    // Reseeding replays the same random draws, so the explosion's offset must take the first draw
    // for y in -8 to 16 and the second for x in -32 to 32.
    seedRandom(42);
    const float dy = randomFloat(-8.f, 16.f);
    const float dx = randomFloat(-32.f, 32.f);
    seedRandom(42);
    mainBoss()->spawnDeathExplosion();
    const EffectSheet* spawned = dynamic_cast<EffectSheet*>(host.map->effects.back());
    ASSERT_NE(nullptr, spawned);
    expectPoint(centre + sf::Vector2f(dx, dy), spawned->position, "the death explosion");
}

TEST_F(BossMainTest, TheBodyKillsThroughThreeFixedBoxesInEveryState)
{
    struct Probe {
        const char* what;
        sf::FloatRect rect;
        bool touches;
    };
    // Boxes: the head (544, 160)-(576, 192), the fists (512, 176)-(544, 208) and (576, 176)-(608, 208).
    const Probe probes[] = {
        {"head, just inside its top",          {556.f, 156.5f, 4.f, 4.f}, true },
        {"head, on its top",                   {556.f, 156.f, 4.f, 4.f},  false},
        {"head, just inside its left",         {540.5f, 164.f, 4.f, 4.f}, true },
        {"head, on its left",                  {540.f, 164.f, 4.f, 4.f},  false},
        {"head, just inside its right",        {575.5f, 164.f, 4.f, 4.f}, true },
        {"head, on its right",                 {576.f, 164.f, 4.f, 4.f},  false},
        {"head, just inside its bottom",       {556.f, 191.5f, 4.f, 4.f}, true },
        {"head, on its bottom",                {556.f, 192.f, 4.f, 4.f},  false},
        {"left fist, just inside its left",    {508.5f, 196.f, 4.f, 4.f}, true },
        {"left fist, on its left",             {508.f, 196.f, 4.f, 4.f},  false},
        {"left fist, just inside its top",     {520.f, 172.5f, 4.f, 4.f}, true },
        {"left fist, on its top",              {520.f, 172.f, 4.f, 4.f},  false},
        {"left fist, just inside its right",   {543.5f, 196.f, 4.f, 4.f}, true },
        {"left fist, on its right",            {544.f, 196.f, 4.f, 4.f},  false},
        {"left fist, just inside its bottom",  {520.f, 207.5f, 4.f, 4.f}, true },
        {"left fist, on its bottom",           {520.f, 208.f, 4.f, 4.f},  false},
        {"right fist, just inside its left",   {572.5f, 196.f, 4.f, 4.f}, true },
        {"right fist, on its left",            {572.f, 196.f, 4.f, 4.f},  false},
        {"right fist, just inside its top",    {596.f, 172.5f, 4.f, 4.f}, true },
        {"right fist, on its top",             {596.f, 172.f, 4.f, 4.f},  false},
        {"right fist, just inside its right",  {607.5f, 196.f, 4.f, 4.f}, true },
        {"right fist, on its right",           {608.f, 196.f, 4.f, 4.f},  false},
        {"right fist, just inside its bottom", {596.f, 207.5f, 4.f, 4.f}, true },
        {"right fist, on its bottom",          {596.f, 208.f, 4.f, 4.f},  false},
        {"where a raised fist is drawn",       {520.f, 162.f, 4.f, 4.f},  false},
    };
    start("BossPatient");
    // Each probe is 4 px square. A probe touches only when it overlaps a box, so one that shares
    // just an edge does not: at y 156 its bottom is 160, exactly the head's top.
    auto checkAll = [&](const char* state) {
        for (const Probe& probe : probes) {
            EXPECT_EQ(probe.touches, boss()->touches(probe.rect)) << probe.what << ", " << state;
        }
    };
    checkAll("before the fight");
    enterArena();
    mainBoss()->queue = {9};
    checkAll("waiting");
    untilState(BOSS_WIND_UP);
    checkAll("winding up");
    untilState(BOSS_ATTACK);
    // 140 frames, about 2.3 s, into kind 9 raise the fists, while the boxes must stay where they
    // were.
    play(140);
    ASSERT_GT(mainBoss()->leftLift, 1.f);
    checkAll("attacking, the fists raised");
    pressAll();
    checkAll("under the boulder");
    untilState(BOSS_DYING);
    checkAll("dying");

    // The player in a box dies in the motion step.
    moveTo({536.f, 186.f, 10.f, 22.f});
    play(1);
    EXPECT_FALSE(player->alive);

    // Back from that death, held in the box: the grace keeps it alive a
    // second and a half from the frame after the return.
    for (int n = 0; n < 61 && !player->alive; ++n) {
        play(1);
    }
    ASSERT_TRUE(player->alive);
    moveTo({536.f, 186.f, 10.f, 22.f});
    // Acceleration is cleared so the player stays inside the box.
    player->physics.acceleration = sf::Vector2f(0.f, 0.f);
    int lived = 0;
    for (; lived < 120 && player->alive; ++lived) {
        play(1);
    }
    // 91 frames alive: 90 frames, or 1.5 s, of grace, then death in the next frame.
    EXPECT_EQ(91, lived) << "killed in the first frame after the grace";
}

TEST_F(BossMainTest, AResetInTheFightMakesTheBossInactiveWithTheGatesOpenANewQueueAndNoBoulder)
{
    // Leaving for the other room while the boulder falls.
    start("BossPatient");
    progress->difficulty = DIFFICULTY_NORMAL;
    enterArena();
    untilState(BOSS_ATTACK);
    play(60);
    pressAll();
    ASSERT_EQ(1, countEffects<EffectFall>());
    const std::vector<int> before = mainBoss()->queue;
    // Normal difficulty gives six attacks; the running one has been taken off, which leaves five.
    ASSERT_EQ(5u, before.size());
    // Standing at x 60 puts the player outside the arena, which resets the fight.
    moveTo(standing(60.f));
    play(1);
    EXPECT_FALSE(boss()->active);
    EXPECT_TRUE(gatesOpen());
    EXPECT_EQ(BOSS_WAIT, mainBoss()->state);
    EXPECT_EQ(6u, mainBoss()->queue.size()) << "the whole fight again";
    EXPECT_EQ(0, countEffects<EffectFall>());
    EXPECT_TRUE(host.map->projectiles.empty());
    play(120);
    EXPECT_EQ(0, countEffects<EffectBreak>()) << "no boulder comes down";
    EXPECT_EQ(BOSS_WAIT, mainBoss()->state) << "the boss does not tick until the fight starts again";
    // Buttons 3 to 5 show Inactive again after the reset.
    for (int id = 3; id <= 5; ++id) {
        EXPECT_STREQ("Inactive", button(id)->sprite->animation);
    }
}

TEST_F(BossMainTest, ADeathOnAMapThatRestartsMakesTheBossInactiveAgain)
{
    progress->setMap("BossRestart", progress->mode, false);
    loadMap("BossRestart");
    // The hero with its own controller, starting by the doorway of the boss's room.
    player = new Character(&host, database->getCharacter("Hero"), standing(392.f));
    host.player = player;
    host.map->camera->setTarget(&player->physics.position);
    host.map->characters.push_back(player);
    enterArena();
    ASSERT_TRUE(boss()->active);
    untilState(BOSS_ATTACK);
    play(30);
    ASSERT_FALSE(host.map->projectiles.empty());
    // After the death, the loop waits up to two seconds for the player to come back.
    player->die();
    for (int n = 0; n < 120 && !player->alive; ++n) {
        play(1);
    }
    ASSERT_TRUE(player->alive);
    EXPECT_FALSE(boss()->active);
    EXPECT_TRUE(gatesOpen());
    EXPECT_EQ(BOSS_WAIT, mainBoss()->state);
    EXPECT_EQ(3u, mainBoss()->queue.size());
    EXPECT_TRUE(host.map->projectiles.empty());
    play(60);
    // The respawn point lies outside the arena, so a second of play does not start the fight
    // again.
    EXPECT_FALSE(boss()->active) << "the start lies outside the arena";
}

TEST_F(BossMainTest, ARecordWithPartsMissingDrawsFiresAndPlaysNothingOfThemWhileTheFightGoesOn)
{
    start("BossHollow");
    // Eyes, both fists, the warning and the boulder pictures and the sound.
    EXPECT_EQ(6, countLines("ERR", "Attempt to get NULL object")) << logText();
    progress->difficulty = DIFFICULTY_HARD;
    enterArena();
    ASSERT_EQ(9u, mainBoss()->queue.size());
    std::set<int> fired;
    std::set<int> silent;
    int boulders = 0;
    // Each attack fires for a while, then the buttons bring the boulder.
    for (int attack = 0; attack < 9; ++attack) {
        untilState(BOSS_ATTACK);
        const int kind = mainBoss()->attack;
        shotsSeen.clear();
        // 170 frames, nearly three seconds, of attack. The kind then goes to fired or silent
        // depending on whether any shot was recorded.
        watch(170);
        (shotsSeen.empty() ? silent : fired).insert(kind);
        pressAll();
        ASSERT_EQ(BOSS_BOULDER, mainBoss()->state);
        ++boulders;
        // Drawing in the boulder state runs the drawing with the missing parts.
        host.map->draw();
    }
    untilState(BOSS_DYING);
    play(4 * 60);
    EXPECT_EQ(9, boulders);
    EXPECT_EQ((std::set<int>{2, 3, 6, 7}), silent) << "no Spike; a Cross without a projectile";
    EXPECT_EQ((std::set<int>{1, 4, 5, 8, 9}), fired);
    EXPECT_GT(host.completions, 0);
    // And the Spike, looked up when its attack came.
    EXPECT_EQ(7, countLines("ERR", "Attempt to get NULL object"));
    // The seven lookup errors are the only problem lines in the log.
    EXPECT_EQ(7, problemLines()) << logText();
}

TEST_F(BossMainTest, TheShippedBossPlaysHalfAMinuteInItsRoomWithoutAnError)
{
    progress->difficulty = DIFFICULTY_HARD;
    start("BossRoom");
    // The map's first character must be the crawler whose position is checked during the fight.
    const Character* crawler = host.map->characters[0];
    ASSERT_STREQ("Crawler", crawler->data->name);
    int boulders = 0;
    int last = BOSS_WAIT;
    bool pressing = false;
    bool fought = false;
    // Into the arena whenever the player is out; every 1.5 s onto each
    // enabled button in turn.
    watch(30 * 60, [&](int n) {
        host.map->draw();
        // Counts each entry into the boulder state, not each frame spent in it.
        boulders += mainBoss()->state == BOSS_BOULDER && last != BOSS_BOULDER ? 1 : 0;
        last = mainBoss()->state;
        if (!player->alive) {
            return;
        }
        // Whenever the fight is not running, the player is put back at standX inside the arena to
        // start it.
        if (!boss()->active) {
            moveTo(standing(standX));
            return;
        }
        fought = true;
        // The crawler stays shut in by the gate.
        EXPECT_GE(crawler->physics.rect.left, 736.f - 0.5f);
        EXPECT_LE(crawler->physics.rect.left + crawler->physics.rect.width, 752.f + 0.5f);
        // Pressing turns on every 90 frames, or 1.5 s, and stays on while an enabled button
        // remains. The player moves onto each enabled button in turn, then back to standX.
        pressing = pressing || n % 90 == 0;
        const MapObjectButton* next = enabledButton();
        if (pressing && next != nullptr) {
            moveTo(next->body.rect);
        } else if (pressing) {
            pressing = false;
            moveTo(standing(standX));
        }
    });
    EXPECT_TRUE(fought);
    EXPECT_GT(boulders, 0);
    // Half a minute of the shipped boss must leave no problem line in the log.
    EXPECT_EQ(0, problemLines()) << logText();
}

} // namespace
} // namespace zev
