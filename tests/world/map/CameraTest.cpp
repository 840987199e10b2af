/*
 * Checks how the camera sets its view around a target inside its area, how it tests rectangles and
 * points against the view or the whole area, and how areas play a track on first entry, all on an
 * empty 96 by 54 tile map. Each camera case sets an area and a target, runs update, and compares
 * both the view rectangle and the centre of the view it renders with. The area cases build Area
 * objects from JSON objects, including a track name that does not exist, which must log exactly
 * one error.
 */
#include "support/WorldFixture.h"
#include "world/map/Area.h"

namespace zev {
namespace {

class CameraTest : public test::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (!IsSkipped()) {
            loadText(R"({"width": 96, "height": 54, "tilewidth": 16, "tileheight": 16, "tilesets": [], "layers": []})");
        }
    }
};

TEST_F(CameraTest, TheViewFollowsTheTargetInsideItsArea)
{
    struct Case {
        sf::FloatRect area;
        sf::Vector2f target;
        sf::FloatRect view;
    };
    const Case cases[] = {
        {{0.f, 0.f, 1000.f, 800.f}, {100.f, 100.f},  {0.f, 0.f, 384.f, 288.f}    },
        {{0.f, 0.f, 1000.f, 800.f}, {500.5f, 300.f}, {309.f, 156.f, 384.f, 288.f}},
        {{0.f, 0.f, 1000.f, 800.f}, {990.f, 790.f},  {616.f, 512.f, 384.f, 288.f}},
        {{0.f, 0.f, 300.f, 800.f},  {100.f, 300.f},  {0.f, 156.f, 384.f, 288.f}  },
        {{0.f, 0.f, 300.f, 800.f},  {250.f, 300.f},  {-84.f, 156.f, 384.f, 288.f}},
    };
    Camera* camera = host.map->camera;
    for (const Case& c : cases) {
        camera->area = c.area;
        sf::Vector2f target = c.target;
        camera->target = &target;
        camera->update();
        EXPECT_EQ(c.view, camera->view) << c.target.x << ", " << c.target.y;
        // The rendered view's centre less half the width, 192, must match the view's left edge.
        EXPECT_EQ(c.view.left, camera->sfView.getCenter().x - 192.f);
    }
    // The target pointed to a local that goes out of scope, so the pointer is cleared.
    camera->target = nullptr;
}

TEST_F(CameraTest, OnScreenMeansMeetingTheViewActiveMeansMeetingTheArea)
{
    Camera* camera = host.map->camera;
    camera->area = sf::FloatRect(0.f, 0.f, 1000.f, 800.f);
    camera->view = sf::FloatRect(100.f, 100.f, 384.f, 288.f);
    EXPECT_TRUE(camera->intersects(false, {90.f, 90.f, 11.f, 11.f}));
    // Rectangles from 90 to 101 overlap the view at 100 by one pixel; from 90 to 100 they only
    // touch it, which does not count. Passing true tests against the area, and the area contains
    // it.
    EXPECT_FALSE(camera->intersects(false, {90.f, 90.f, 10.f, 10.f})) << "sharing a corner is not meeting";
    EXPECT_TRUE(camera->intersects(true, {90.f, 90.f, 10.f, 10.f}));
    EXPECT_TRUE(camera->contains(false, {100.f, 100.f}));
    // x 484 is the view's right edge, 100 + 384, and lies outside the view but inside the area.
    EXPECT_FALSE(camera->contains(false, {484.f, 200.f}));
    EXPECT_TRUE(camera->contains(true, {484.f, 200.f}));
}

TEST_F(CameraTest, AreasPlayTheirOwnTrackOnTheFirstEntryOnly)
{
    json_t* object = json_pack("{s:f,s:f,s:f,s:f,s:[{s:s,s:s,s:s}]}", "x", 0.0, "y", 0.0, "width", 10.0, "height", 10.0,
                               "properties", "name", "Track", "type", "string", "value", "Cave");
    Area own(object);
    json_decref(object);
    EXPECT_EQ(sf::FloatRect(0.f, 0.f, 10.f, 10.f), own.rect);
    EXPECT_FALSE(own.played);
    EXPECT_TRUE(own.enter());
    // The first entry plays the area's track; a second entry does not.
    EXPECT_FALSE(own.enter());

    // An empty Track value leaves the area with no track, so entering it plays nothing.
    json_t* silent = json_pack("{s:[{s:s,s:s}]}", "properties", "name", "Track", "value", "");
    Area none(silent);
    json_decref(silent);
    EXPECT_EQ(nullptr, none.track);
    EXPECT_FALSE(none.enter());

    json_t* unknown = json_pack("{s:[{s:s,s:s}]}", "properties", "name", "Track", "value", "Nowhere");
    Area missing(unknown);
    json_decref(unknown);
    // A track name that is not found logs exactly one error.
    EXPECT_EQ(1, countLines("ERR", "Object 'Nowhere' is not found"));
    EXPECT_FALSE(missing.enter()) << "an unknown track plays nothing";
    // An area made from a rectangle alone has no track.
    EXPECT_FALSE(Area(sf::FloatRect(0.f, 0.f, 5.f, 5.f)).enter());
}

} // namespace
} // namespace zev
