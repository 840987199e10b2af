#include "world/bosses/Boss.h"

#include "core/content/DataBoss.h"
#include "core/content/Database.h"
#include "core/util/JsonVectors.h"
#include "core/util/KindTable.h"
#include "world/objects/MapObjectButton.h"

namespace zev {

namespace {

// One row per boss kind.
const KindRow<Boss, WorldHost*, const json_t*> bossKinds[] = {
    {otherKinds, createKind<Boss, Boss, WorldHost*, const json_t*>},
};

} // namespace

Boss* createBoss(WorldHost* world, const json_t* object)
{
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
{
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

void Boss::onButtonPressed()
{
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

} // namespace zev
