/*
 * Looks up the corner mark once, through the name stored in the data store and the database, then
 * draws it at the four corners of the target body's rectangle. Update clears the target and
 * advances the pulse clock, so a target must be set again after each update to be drawn.
 */
#include "world/map/Selector.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/content/DataSprite.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/util/Geometry.h"
#include "core/util/JsonTree.h"
#include "world/physics/PhysicsBody.h"

#include <cmath>

namespace zev {

namespace {

// A missing record is logged by the lookup; the selector then draws nothing.
Picture* selectorPicture()
{
    const DataSprite* record =
        database->getSprite(json_string_value(json_object_get_branch(dataStore->data, "Meta.GFX.UI.Selector")));
    return record != nullptr ? record->picture : nullptr;
}

} // namespace

Selector::Selector()
    : target(nullptr)
    , picture(selectorPicture())
    , time(0.f)
{
}

Selector::~Selector() = default;

void Selector::setTarget(const PhysicsBody* body)
{
    target = body;
}

void Selector::update()
{
    target = nullptr;
    time += frameTimer->getDelta(false);
}

void Selector::draw()
{
    if (target == nullptr || picture == nullptr) {
        return;
    }
    const sf::FloatRect& box = target->rect;
    drawCorner(rectTopLeft(box), sf::Vector2f(1.f, 1.f));
    drawCorner(rectTopRight(box), sf::Vector2f(-1.f, 1.f));
    drawCorner(rectBottomLeft(box), sf::Vector2f(1.f, -1.f));
    drawCorner(rectBottomRight(box), sf::Vector2f(-1.f, -1.f));
}

void Selector::drawCorner(const sf::Vector2f& point, const sf::Vector2f& direction)
{
    // s swings between -1 and 1; with direction (1, 1) the top-left mark moves up to one pixel
    // inward, then outward.
    const float s = std::sin(time * pulseRate);
    sf::Sprite& mark = *picture->sprite;
    mark.setPosition(point + direction * s);
    // A scale of -1 mirrors the mark on that axis, so the one picture serves every corner.
    mark.setScale(direction);
    screen->draw(mark, Screen::frontLayer, SHADING_PLAIN);
}

} // namespace zev
