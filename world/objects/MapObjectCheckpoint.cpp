/*
 * A checkpoint object. Touching an unreached one turns off every checkpoint of the map, moves the
 * player's start to stand on it, splashes, marks it reached and saves its id in progress. link
 * registers each checkpoint in the map's list, which onTouch walks.
 */
#include "world/objects/MapObjectCheckpoint.h"

#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/progress/Progress.h"
#include "core/util/Geometry.h"
#include "world/characters/Character.h"
#include "world/effects/EffectSplash.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectCheckpoint::MapObjectCheckpoint(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , sound(gameMetaSound("Checkpoint"))
    , difficulty(enumFromName(textProperty(object, "Difficulty"), Difficulty))
    , reached(false)
{
    setSpriteFromRecord(gameMetaModel("Checkpoint"));
    // A checkpoint whose Difficulty is below the game's gets active cleared, except in replay
    // mode; for example, difficulty 0 against game difficulty 1 clears it.
    if (difficulty < progress->difficulty && progress->mode != MODE_REPLAY) {
        active = false;
    }
    deactivate();
}

// Touching the current checkpoint again does nothing.
void MapObjectCheckpoint::onTouch()
{
    if (reached) {
        return;
    }
    for (MapObjectCheckpoint* other : world->map->checkpoints) {
        other->deactivate();
    }
    Character* player = world->player;
    player->start = rectStandPoint(body.rect, rectSize(player->physics.rect));
    world->map->effects.push_back(new EffectSplash(sf::Color::White, splashCount, body.position, splashSpread));
    reached = true;
    updateAnimation();
    progress->setCheckpoint(id);
    playSound(sound);
}

// Also when it does not exist at this difficulty.
void MapObjectCheckpoint::link(Map& map)
{
    map.checkpoints.push_back(this);
}

void MapObjectCheckpoint::deactivate()
{
    reached = false;
    updateAnimation();
}

void MapObjectCheckpoint::markReached()
{
    reached = true;
    updateAnimation();
}

// The two animations are equally long, so the flag waves on where it was.
void MapObjectCheckpoint::updateAnimation()
{
    FrameAnimator& animator = sprite->animator;
    // The frame's offset from the first frame and the ticker's time are saved and restored after
    // play, so the cycle's phase survives the switch.
    const int offset = animator.frame - animator.first;
    const float left = animator.ticker.left;
    sprite->play(reached ? "Active" : "Inactive");
    animator.frame = animator.first + offset;
    animator.ticker.left = left;
}

} // namespace zev
