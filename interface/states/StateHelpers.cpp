/*
 * Free helpers shared by the interface states. They reach the global data store, the database and
 * the star field directly, so each one works only once those globals exist.
 */
#include "interface/states/StateHelpers.h"

#include "core/content/DataTrack.h"
#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/media/ParticleSystemStars.h"
#include "core/util/JsonTree.h"

namespace zev {

bool isAnyKey(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed || event.type == sf::Event::MouseButtonReleased ||
        event.type == sf::Event::JoystickButtonPressed;
}

void playMetaTrack(const char* path)
{
    const json_t* name = json_object_get_branch(dataStore->data, path);
    DataTrack* track = database->getTrack(json_string_value(name));
    if (track != nullptr) {
        track->play(true);
    }
}

void updateStarField()
{
    starField->update();
}

void drawStarField()
{
    starField->updateAndDrawParticles();
}

} // namespace zev
