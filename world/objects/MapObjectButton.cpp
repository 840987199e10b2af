/*
 * A boss-arena button that stays disabled until enable, pulses while it can be pressed, and on
 * touch tells its linked boss once. link finds the boss by the "Boss" id and adds this button to
 * the boss's list, so the boss can reach it only after link has run. reset clears both flags and
 * restarts the pulse timer.
 */
#include "world/objects/MapObjectButton.h"

#include "core/app/Log.h"
#include "core/app/Screen.h"
#include "core/content/DataSound.h"
#include "core/media/AnimatedSprite.h"
#include "world/bosses/Boss.h"
#include "world/map/Map.h"
#include "world/objects/GameMeta.h"

namespace zev {

MapObjectButton::MapObjectButton(WorldHost* world, const json_t* object)
    : MapObject(world, object)
    , boss(nullptr)
    , sound(gameMetaSound("Button"))
    , bossId(integerProperty(object, "Boss"))
    , enabled(false)
    , pressed(false)
{
    flash.set(flashPeriod);
    // It can never be enabled, so it shows "Inactive" for ever.
    if (bossId == 0) {
        logger->write(LOG_ERR, "Orphaned button ID#%d", id);
    }
    setSpriteOf(nameOf(object));
    updateAnimation();
}

void MapObjectButton::reset()
{
    enabled = false;
    pressed = false;
    flash.restart();
    updateAnimation();
}

void MapObjectButton::tick()
{
    bool pulse = false;
    if (enabled && !pressed) {
        // Once the timer's update returns false it restarts, so the pulse repeats every 0.7 s
        // period; pulse holds while less than 0.1 s of the period is left.
        if (!flash.update(false)) {
            flash.restart();
        }
        pulse = flash.left < pulseTime;
    }
    sprite->shading = pulse ? SHADING_WHITE : SHADING_PLAIN;
    sprite->setScale(pulse ? pulseScale : 1.f);
}

void MapObjectButton::onTouch()
{
    // Pressing is one-shot: a disabled or already pressed button ignores every later frame of
    // contact until reset.
    if (!enabled || pressed) {
        return;
    }
    pressed = true;
    if (boss != nullptr) {
        boss->onButtonPressed();
    }
    playSound(sound);
    updateAnimation();
}

// A button whose id matches no boss stays unlinked.
void MapObjectButton::link(Map& map)
{
    if (bossId == 0) {
        return;
    }
    boss = map.findBossById(bossId);
    if (boss != nullptr) {
        boss->buttons.push_back(this);
    }
}

void MapObjectButton::enable()
{
    enabled = true;
    updateAnimation();
}

void MapObjectButton::updateAnimation()
{
    sprite->play(!enabled ? "Inactive" : pressed ? "Pressed" : "Idle");
}

} // namespace zev
