/*
 * Draws a translucent blue rectangle over the object's area on the water layer and, on each touch,
 * tells the player's physics body where the water surface lies.
 */
#include "world/objects/MapObjectWater.h"

#include "core/app/Screen.h"
#include "core/util/Geometry.h"
#include "world/characters/Character.h"
#include "world/map/WorldHost.h"

namespace zev {

namespace {

const sf::Color waterColour(0, 0, 255, 127);

} // namespace

MapObjectWater::MapObjectWater(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , shape(new sf::RectangleShape(body.size))
{
    // Placed once here, so later moves of the body leave the shape where it was.
    shape->setPosition(rectTopLeft(body.rect));
    shape->setFillColor(waterColour);
}

MapObjectWater::~MapObjectWater()
{
    delete shape;
}

void MapObjectWater::drawExtra()
{
    screen->draw(*shape, Screen::waterLayer, SHADING_PLAIN);
}

void MapObjectWater::onTouch()
{
    world->player->physics.water = body.rect.top;
}

} // namespace zev
