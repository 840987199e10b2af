/*
 * Covers shot trails and impacts, the tracer and impact factories, rising bubbles and one-shot
 * sheet animations, all on the character fixture. frames() drives an effect through a FrameStepper
 * that holds no input. It calls step once per frame, stops when step returns false or when the
 * limit is reached, and returns how many frames ran, so lifetimes are measured on the same game
 * step that the map uses.
 */
#include "core/app/FrameTimer.h"
#include "core/content/DataSheet.h"
#include "core/media/AnimatedSprite.h"
#include "support/CharacterFixture.h"
#include "world/effects/EffectBubble.h"
#include "world/effects/EffectSheet.h"
#include "world/effects/Impact.h"
#include "world/effects/TracerLine.h"
#include "world/effects/TracerSmoke.h"

namespace zev {
namespace {

class ShotEffectsTest : public test::CharacterFixture {
protected:
    // Effects step on the game step, like the map's pass.
    template <typename Step>
    int frames(int limit, Step step)
    {
        int run = 0;
        test::FrameStepper stepper(input);
        // The stop test is !step(), so the effect is updated once per frame until it reports that
        // it has ended, and run counts the per-frame callbacks.
        stepper.runUntil(
            test::holdNothing, limit, [&] { return !step(); }, [&](int) { ++run; });
        return run;
    }
};

TEST_F(ShotEffectsTest, ALineTrailFadesTowardItsTailAndShrinksOntoTheShotsLastPoint)
{
    sf::Vector2f shot(10.f, 10.f);
    TracerLine line(&shot);
    line.colour = sf::Color(255, 0, 0, 200);
    line.start();
    for (int i = 0; i < TracerLine::vertexCount; ++i) {
        // Alpha rises from the tail at vertex 0 to the head at vertex 9 in whole steps of 200 /
        // 10: 20, 40, up to 200.
        EXPECT_EQ((i + 1) * 200 / 10, line.vertices[i].color.a) << i;
        EXPECT_EQ(shot, line.vertices[i].position);
    }
    for (int i = 0; i < 12; ++i) {
        shot.x += 5.f;
        EXPECT_TRUE(line.update());
    }
    EXPECT_EQ(sf::Vector2f(70.f, 10.f), line.vertices[9].position);
    // After 12 moves of 5 the shot is at x 70, and the ten vertices hold the last ten positions,
    // 25 to 70.
    EXPECT_EQ(sf::Vector2f(25.f, 10.f), line.vertices[0].position) << "the last ten positions";
    line.active = false;
    // The count starts at 1 so that it includes the final update that returned false.
    int updates = 1;
    while (line.update()) {
        ++updates;
    }
    EXPECT_LE(updates, 9);
    // Once the trail has shrunk, every vertex sits on the shot's last point.
    EXPECT_EQ(sf::Vector2f(70.f, 10.f), line.vertices[0].position);

    Tracer plain(&shot);
    EXPECT_TRUE(plain.update()) << "a trail of no kind lives while its shot does";
    plain.active = false;
    EXPECT_FALSE(plain.update());
    // Each created tracer is owned by a temporary unique_ptr and freed right after its type is
    // checked.
    EXPECT_EQ(typeid(TracerSmoke), typeid(*std::unique_ptr<Tracer>(createTracer(TRACER_SMOKE, &shot))));
    EXPECT_EQ(typeid(TracerLine), typeid(*std::unique_ptr<Tracer>(createTracer(TRACER_LINE, &shot))));
}

TEST_F(ShotEffectsTest, AnImpactOfNoKindGoesAtOnce)
{
    std::unique_ptr<Impact> impact(createImpact(IMPACT_NONE, sf::Color::Red, {1.f, 2.f}, {0.f, -1.f}));
    EXPECT_EQ(sf::Vector2f(0.f, -1.f), impact->direction);
    EXPECT_FALSE(impact->update());
}

TEST_F(ShotEffectsTest, ABubbleRisesToTheSurface)
{
    // The bubble starts at y 300 and rises to the surface at y 260.
    EffectBubble bubble({100.f, 300.f}, 260.f);
    const int lived = frames(120, [&] { return bubble.update(); });
    EXPECT_NEAR(48, lived, 1) << "40 pixels at 50 a second: 0.8 s";
}

TEST_F(ShotEffectsTest, ASheetPlaysOnceAtItsOwnScale)
{
    DataSheet* spawn = database->getSheet("Spawn");
    // The third argument is the sheet's own frame height, and the expected scale of 1 follows from
    // that.
    EffectSheet sheet(spawn, {50.f, 50.f}, spawn->sheet->frameSize.y);
    EXPECT_EQ(sf::Vector2f(1.f, 1.f), sheet.sprite->scale);
    const int lived = frames(60, [&] { return sheet.update(); });
    EXPECT_NEAR(6, lived, 1) << "two frames of 0.1 s";
}

} // namespace
} // namespace zev
