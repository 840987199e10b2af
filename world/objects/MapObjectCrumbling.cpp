/*
 * The shared base of breakable blocks: a solid sprite with a crack overlay. Once cracking, the
 * block counts down crumbleTime, then bursts into pieces and goes inactive. Subclasses only call
 * startCracking; tick, reset and drawExtra drive the rest. The block owns the crack sprite and
 * deletes it.
 */
#include "world/objects/MapObjectCrumbling.h"

#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "core/media/Sheet.h"
#include "world/effects/EffectBreak.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectCrumbling::MapObjectCrumbling(WorldHost* world, const json_t* object, int startCrackDivisor)
    : MapObject(world, object)
    , sound(gameMetaSound("Break"))
    , crack(new AnimatedSprite(gameMetaSheet("Crack")))
    , cracking(false)
    , secret(optionalFlag(object, "Secret"))
    , startCrackDivisor(startCrackDivisor)
{
    solid = true;
    crumble.set(crumbleTime);
    setSprite(nameOf(object));
    crack->animator.setRange(0, -1, false, 0.f);
    crack->setSize(body.size);
    crack->layer = Screen::frontLayer;
    sprite->layer = Screen::frontLayer;
}

MapObjectCrumbling::~MapObjectCrumbling()
{
    delete crack;
}

void MapObjectCrumbling::reset()
{
    // A secret block that has burst keeps active false across resets, so it stays broken.
    if (!active && secret) {
        return;
    }
    active = true;
    cracking = false;
    crumble.restart();
    FrameAnimator& animator = crack->animator;
    animator.restart();
    if (!secret) {
        // An ordinary block starts partly cracked: with first 0 and last 10, divisor 5 gives frame
        // 2 and divisor 3 gives frame 3.
        animator.frame = (animator.last - animator.first) / startCrackDivisor;
    }
}

void MapObjectCrumbling::tick()
{
    if (!cracking) {
        return;
    }
    crack->update();
    // The burst fires once, because after it active is false and later expiries do nothing.
    if (!crumble.update(false) && active) {
        burst();
    }
}

void MapObjectCrumbling::drawExtra()
{
    crack->draw(body.position);
}

void MapObjectCrumbling::startCracking()
{
    cracking = true;
}

// A block without a sheet bursts with no pieces.
void MapObjectCrumbling::burst()
{
    active = false;
    playSound(sound);
    const sf::Sprite* frame =
        sprite->sheet != nullptr ? sprite->sheet->getFrame(static_cast<unsigned>(sprite->animator.frame)) : nullptr;
    world->map->effects.push_back(new EffectBreak(frame, body.position, pieceLifetime, pieceSpeed));
}

} // namespace zev
