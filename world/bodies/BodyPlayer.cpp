/*
 * The player's body picks death, walk, idle or air animations from the character's state, and
 * scales the sprite by both facing components. On a respawn it drops the spawn sheet as an effect
 * at the player's position. The spawn sheet is looked up once, at construction, from the game's
 * meta data.
 */
#include "world/bodies/BodyPlayer.h"

#include "core/content/DataSheet.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/AnimatedSprite.h"
#include "core/util/JsonTree.h"
#include "world/characters/Character.h"
#include "world/effects/EffectSheet.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"

namespace zev {

BodyPlayer::BodyPlayer(Character* owner, DataModel* model)
    : Body(owner, model)
    , spawnSheet(
          database->getSheet(json_string_value(json_object_get_branch(dataStore->data, "Data.Game.Meta.GFX.Spawn"))))
{
}

void BodyPlayer::preUpdate()
{
    // Each frame the weapon origin is put back on the character's position before the other hooks
    // run.
    offset = sf::Vector2f(0.f, 0.f);
}

void BodyPlayer::chooseAnimation()
{
    const PhysicsBody& body = owner->physics;
    // Death comes first, so a dead player lying on the ground plays "Death" rather than "Idle".
    if (!owner->alive) {
        play("Death");
    } else if (body.onGround) {
        play(body.walking ? "Walk" : "Idle");
    } else {
        play(airAnimation());
    }
}

// At the sheet's own scale.
void BodyPlayer::spawnEffect()
{
    // With no sheet named, a respawn shows nothing.
    if (spawnSheet == nullptr) {
        return;
    }
    owner->world->map->effects.push_back(
        new EffectSheet(spawnSheet, owner->physics.position, spawnSheet->sheet->frameSize.y));
}

// Upside down under reversed gravity. Only the player's controller keeps the
// facing's y; on another character (0) the sprite stays upright.
void BodyPlayer::applyFacing()
{
    const int upright = owner->facing.y != 0 ? owner->facing.y : 1;
    sprite->scale = sf::Vector2f(static_cast<float>(owner->facing.x), static_cast<float>(upright));
}

void BodyPlayer::resetAnimation()
{
    play("Idle");
}

} // namespace zev
