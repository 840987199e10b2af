/*
 * Creates bosses from the map's boss objects and holds the fight logic that every kind shares:
 * activation when the player enters the arena, a chain of buttons pressed one at a time, reset,
 * and completion of the map once defeated. The record's type picks the kind from a table, and any
 * other type gets BossNone. The base calls onActivate, onButtonsPressed and onReset at the
 * matching moments, and calls tick only while the fight is active.
 */
#include "world/bosses/Boss.h"

#include "core/app/Log.h"
#include "core/content/DataBoss.h"
#include "core/content/Database.h"
#include "core/util/Geometry.h"
#include "core/util/JsonVectors.h"
#include "core/util/KindTable.h"
#include "core/util/Utility.h"
#include "world/bosses/BossMain.h"
#include "world/bosses/BossNone.h"
#include "world/characters/Character.h"
#include "world/map/Map.h"
#include "world/map/WorldHost.h"
#include "world/objects/MapObjectButton.h"

namespace zev {

namespace {

// One row per boss kind.
const KindRow<Boss, WorldHost*, const json_t*> bossKinds[] = {
    {BOSS_MAIN,  createKind<BossMain, Boss, WorldHost*, const json_t*>},
    {otherKinds, createKind<BossNone, Boss, WorldHost*, const json_t*>},
};

// Edges included. Compared side by side rather than through the overlap's
// size, which rounding can make differ from the rectangle's own.
bool liesInside(const sf::FloatRect& rect, const sf::FloatRect& area)
{
    // Both sizes must be positive, so an empty rectangle never starts a fight.
    return rect.width > 0.f && rect.height > 0.f && rect.left >= area.left && rect.top >= area.top &&
        rect.left + rect.width <= area.left + area.width && rect.top + rect.height <= area.top + area.height;
}

} // namespace

Boss* createBoss(WorldHost* world, const json_t* object)
{
    // An unknown name yields no boss at all; the constructor looks the same name up again for its
    // data.
    const DataBoss* record = database->getBoss(json_string_value(json_object_get(object, "name")));
    if (record == nullptr) {
        return nullptr;
    }
    return createByKind(bossKinds, static_cast<int>(record->type), world, object);
}

Boss::Boss(WorldHost* world, const json_t* object)
    : world(world)
    , data(database->getBoss(json_string_value(json_object_get(object, "name"))))
    , target(nullptr)
    , arena(json_get_rect(object))
    , id(static_cast<int>(json_integer_value(json_object_get(object, "id"))))
    , active(false)
    , defeated(false)
    , missingButtonsReported(false)
{
    // The kind is not built yet: this runs the base's empty onReset.
    reset();
}

Boss::~Boss() = default;

void Boss::onActivate()
{
}

void Boss::tick()
{
}

void Boss::onButtonsPressed()
{
}

void Boss::onBoulderHit()
{
}

void Boss::onReset()
{
}

void Boss::draw()
{
}

bool Boss::touches(const sf::FloatRect&)
{
    return false;
}

void Boss::update()
{
    if (active) {
        tick();
    }
}

bool Boss::checkDefeated()
{
    if (defeated) {
        world->completeMap();
    }
    return true;
}

void Boss::checkArena(const sf::FloatRect& rect)
{
    // Once the fight is active the check is skipped, so leaving the arena does not stop it; only
    // reset clears the flag.
    if (active || !liesInside(rect, arena)) {
        return;
    }
    active = true;
    onActivate();
    // The target is chosen here, after the kind's onActivate has run.
    findTarget();
    world->map->notifyBossFight();
}

void Boss::reset()
{
    active = false;
    defeated = false;
    resetButtons();
    // The buttons are reset and reshuffled before the kind's onReset, so the kind already sees the
    // new order.
    onReset();
}

void Boss::onButtonPressed()
{
    // The loop walks the buttons in order and stops at the first unpressed one, enabling it if
    // needed. With three buttons and only the first pressed, the second is enabled. The kind hears
    // of it only when no button is unpressed, which is also the case for an empty list.
    for (MapObjectButton* button : buttons) {
        if (!button->pressed) {
            if (!button->enabled) {
                button->enable();
            }
            return;
        }
    }
    onButtonsPressed();
}

// Without buttons the fight goes on, unwinnable.
void Boss::enableFirstButton()
{
    if (buttons.empty()) {
        if (!missingButtonsReported) {
            missingButtonsReported = true;
            logger->write(LOG_ERR, "Boss ID#%d has no buttons", id);
        }
        return;
    }
    // Only the first button is enabled here; each later one follows through onButtonPressed.
    buttons.front()->enable();
}

void Boss::resetButtons()
{
    for (MapObjectButton* button : buttons) {
        button->reset();
    }
    shuffle(buttons);
}

// Alive or not; of two at the same distance the first in the map's order.
void Boss::findTarget()
{
    target = nullptr;
    const sf::Vector2f centre = rectCenter(arena);
    // nearest is only compared once a target is set, so the first eligible character always takes
    // the place.
    float nearest = 0.f;
    for (Character* character : world->map->characters) {
        // Only on-screen player-team characters count; with none, the target stays null.
        if (character->team != Character::playerTeam || !character->isOnScreen()) {
            continue;
        }
        const float distance = length(character->physics.position - centre);
        if (target == nullptr || distance < nearest) {
            target = character;
            nearest = distance;
        }
    }
}

} // namespace zev
