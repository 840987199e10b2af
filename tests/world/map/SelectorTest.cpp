// The corner marks around the object the player can use.
#include "world/map/Selector.h"

#include "support/ObjectFixture.h"

#include <cmath>

namespace zev {
namespace {

// A usable object: it asks for the marks while touched and counts its uses.
class Hinted : public MapObject {
public:
    // Drops the reference json_pack handed over once MapObject's constructor has had the object.
    Hinted(WorldHost* world, json_t* object)
        : MapObject(world, object)
    {
        json_decref(object);
    }

    // Calls showHint on each touched frame, which is how the second test finds this object framed.
    void onTouch() override { showHint(); }
    void onUse() override { ++uses; }

    int uses = 0;
};

class SelectorTest : public test::ObjectFixture {
protected:
    // Loads Triggers and puts a 16x16 player at (20, 224), inside both rectangles the second test
    // adds; a skipped test sets up nothing.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        if (!IsSkipped()) {
            start("Triggers");
            player = addPlayer({20.f, 224.f, 16.f, 16.f});
        }
    }

    // Every object made here has id 50 and is appended, so later objects come later in the map's
    // list.
    Hinted* addHinted(const sf::FloatRect& rect)
    {
        Hinted* hinted = new Hinted(&host,
                                    json_pack("{s:i, s:f, s:f, s:f, s:f}", "id", 50, "x", rect.left, "y", rect.top,
                                              "width", rect.width, "height", rect.height));
        host.map->objects.push_back(hinted);
        return hinted;
    }

    static bool lit(const sf::Image& image, unsigned x, unsigned y) { return image.getPixel(x, y) == sf::Color::White; }

    Character* player = nullptr;
};

TEST_F(SelectorTest, TheMarksAreMirroredAtEachCornerOfTheTarget)
{
    Selector* selector = host.map->selector;
    ASSERT_NE(nullptr, selector->picture);
    EXPECT_EQ(0.f, selector->time);
    // Corners at 100 and 132 with time 0, so sin(0) adds no offset: the top-left mark spans 97 to
    // 102, bent at (97, 97), with the inner pixel (102, 102) dark.
    PhysicsBody body;
    body.setRect({100.f, 100.f, 32.f, 32.f});
    selector->setTarget(&body);
    drawMap();
    const sf::Image front = layerImage(Screen::frontLayer);
    // Each 6x6 mark is centred on its corner with its bend outwards.
    EXPECT_TRUE(lit(front, 97, 97) && lit(front, 102, 97) && lit(front, 97, 102));
    EXPECT_TRUE(lit(front, 134, 97) && lit(front, 129, 97) && lit(front, 134, 102));
    EXPECT_TRUE(lit(front, 97, 134) && lit(front, 102, 134) && lit(front, 97, 129));
    EXPECT_TRUE(lit(front, 134, 134) && lit(front, 129, 134) && lit(front, 134, 129));
    EXPECT_FALSE(lit(front, 102, 102) || lit(front, 129, 102) || lit(front, 102, 129) || lit(front, 129, 129));

    // Nothing asks for the marks in this update, so the target is cleared and no mark is drawn.
    selector->update();
    EXPECT_EQ(nullptr, selector->target) << "forgotten at the next update";
    drawMap();
    EXPECT_FALSE(lit(layerImage(Screen::frontLayer), 97, 97));
}

TEST_F(SelectorTest, OfTwoTouchedObjectsTheLaterIsFramedAndTheFirstIsUsed)
{
    // Both rectangles overlap the player; the second's showHint runs later in the frame, so it is
    // the one framed, yet useObject reaches only the first.
    Hinted* first = addHinted({10.f, 220.f, 32.f, 20.f});
    Hinted* second = addHinted({14.f, 210.f, 32.f, 30.f});
    play(1);
    EXPECT_EQ(&second->body, host.map->selector->target);
    host.map->useObject(player);
    EXPECT_EQ(1, first->uses);
    EXPECT_EQ(0, second->uses);
}

TEST_F(SelectorTest, TheMarksPulseOnTheGameStepOnly)
{
    Selector* selector = host.map->selector;
    // Ten frames add 0.2, so 0.02 per frame; the loop then steps the timer by the same amount but
    // pauses each frame, so update adds nothing.
    play(10);
    EXPECT_NEAR(0.2f, selector->time, 1e-5f);
    for (int n = 0; n < 10; ++n) {
        frameTimer->advance(frameStep);
        frameTimer->pauseFrame();
        selector->update();
    }
    EXPECT_NEAR(0.2f, selector->time, 1e-5f) << "frozen while the game step is zero";

    // At time t the mark sits sin(10 t) pixels along its diagonal.
    PhysicsBody body;
    body.setRect({100.f, 100.f, 32.f, 32.f});
    // sin(10 · pi/20) = 1, so each mark moves one pixel inwards: the top-left bend goes from (97,
    // 97) to (98, 98), the bottom-right from (134, 134) to (133, 133).
    selector->time = 3.1415926f / 20.f;
    selector->setTarget(&body);
    drawMap();
    const sf::Image front = layerImage(Screen::frontLayer);
    EXPECT_TRUE(lit(front, 98, 98)) << "one pixel in at the top-left";
    EXPECT_FALSE(lit(front, 97, 97));
    EXPECT_TRUE(lit(front, 133, 133)) << "and at the bottom-right";
}

} // namespace
} // namespace zev
