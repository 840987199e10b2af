#include "world/objects/MapObjectYoku.h"

#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/GameMeta.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zev {

MapObjectYoku::MapObjectYoku(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , sound(gameMetaSound("Yoku"))
    , push(static_cast<Axis>(enumFromName(textProperty(object, "Push"), AxisNames)))
    , duration(numberProperty(object, "Duration"))
    , cooldown(numberProperty(object, "Cooldown"))
    , offset(numberProperty(object, "Offset"))
{
    // A phase that is not positive never ends: the block keeps the one it has.
    if (!(duration > 0.f && cooldown > 0.f)) {
        logger->write(LOG_ERR, "Timed block ID#%d needs a positive Duration and Cooldown", id);
    }
    setSprite(nameOf(object));
    sprite->animator.setRange(0, -1, false, 0.f);
    sprite->layer = Screen::frontLayer;
}

void MapObjectYoku::applyPhase()
{
    phase.setPeriod(active ? duration : cooldown);
    solid = active;
}

// A block present from the start shows its last frame, not its arrival.
void MapObjectYoku::reset()
{
    active = offset < 0.f;
    applyPhase();
    phase.left = std::fabs(offset);
    if (active) {
        sprite->animator.frame = sprite->animator.last;
    }
}

// It runs while the block is absent too. A change starts the new phase
// afresh; what was left over is dropped.
void MapObjectYoku::tick()
{
    if (phase.tick(false) == 0) {
        return;
    }
    active = !active;
    applyPhase();
    if (active) {
        pushOutPlayer();
        sprite->animator.restart();
        playSound(sound);
    }
}

bool MapObjectYoku::canCrush() const
{
    return true;
}

// A living player whose way out runs into a wall is caught between the wall
// and the block: it goes to the nearest free place aside or out the other
// way, and is crushed where it stands with neither, never pushed into the rock.
void MapObjectYoku::pushOutPlayer()
{
    Character* player = world->player;
    if (player == nullptr) {
        return;
    }
    PhysicsBody& pushed = player->physics;
    const sf::Vector2f move = wayOut(pushed);
    if (!player->alive || !world->map->wallInTheWay(pushed.rect, move)) {
        pushOut(pushed);
        return;
    }
    sf::Vector2f escape;
    if (!findEscape(pushed, move, escape)) {
        player->die();
        return;
    }
    pushed.position += escape;
    pushed.updateRect();
}

void MapObjectYoku::pushOut(PhysicsBody& pushed)
{
    pushed.position += wayOut(pushed);
    pushed.updateRect();
}

void MapObjectYoku::exits(const PhysicsBody& pushed, sf::Vector2f& a, sf::Vector2f& b) const
{
    const sf::Vector2f half(pushed.rect.width / 2.f, pushed.rect.height / 2.f);
    a = rectTopLeft(body.rect) - pushed.position - half;
    b = rectBottomRight(body.rect) - pushed.position + half;
}

sf::Vector2f MapObjectYoku::wayOut(const PhysicsBody& pushed) const
{
    if (!body.rect.intersects(pushed.rect)) {
        return sf::Vector2f(0.f, 0.f);
    }
    sf::Vector2f a;
    sf::Vector2f b;
    exits(pushed, a, b);
    sf::Vector2f move(std::fabs(b.x) > std::fabs(a.x) ? a.x : b.x, std::fabs(b.y) > std::fabs(a.y) ? a.y : b.y);
    if (push == AXIS_VERTICAL) {
        move.x = 0.f;
    } else if (push == AXIS_HORIZONTAL) {
        move.y = 0.f;
    } else if (std::fabs(move.y) > std::fabs(move.x)) {
        move.y = 0.f;
    } else {
        move.x = 0.f;
    }
    return move;
}

// Aside, clear of the block within the map's nudge limit, or out the other
// way along the move's axis when that is no longer than the block: the
// shortest of these with no wall across it and a free place at its end.
bool MapObjectYoku::findEscape(const PhysicsBody& pushed, const sf::Vector2f& move, sf::Vector2f& escape) const
{
    const Axis along = move.x != 0.f ? AXIS_HORIZONTAL : AXIS_VERTICAL;
    const Axis across = otherAxis(along);
    sf::Vector2f a;
    sf::Vector2f b;
    exits(pushed, a, b);

    std::vector<sf::Vector2f> tries;
    const float reach = Map::nudgeLimit(pushed.rect, across);
    for (const float shift : {axisComponent(across, a), axisComponent(across, b)}) {
        if (std::fabs(shift) <= reach) {
            tries.push_back(axisVector(across) * shift);
        }
    }
    const float other = axisComponent(along, move) < 0.f ? axisComponent(along, b) : axisComponent(along, a);
    if (std::fabs(other) <= axisComponent(along, rectSize(body.rect)) + sizeSlack) {
        tries.push_back(axisVector(along) * other);
    }
    std::sort(tries.begin(), tries.end(),
              [](const sf::Vector2f& u, const sf::Vector2f& v) { return length(u) < length(v); });

    Map* map = world->map;
    for (const sf::Vector2f& shift : tries) {
        sf::FloatRect moved = pushed.rect;
        moved.left += shift.x;
        moved.top += shift.y;
        if (!map->wallInTheWay(pushed.rect, shift) && map->isFree(moved)) {
            escape = shift;
            return true;
        }
    }
    return false;
}

} // namespace zev
