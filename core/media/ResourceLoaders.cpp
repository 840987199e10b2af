#include "core/media/ResourceLoaders.h"

#include "core/app/Log.h"

namespace zev {

namespace {

// A null path loads nothing; SFML would be handed an invalid string.
template <typename Resource>
void loadResource(Resource*& slot, const char* path, const char* message)
{
    slot = new Resource();
    if (path == nullptr || !slot->loadFromFile(path)) {
        logger->write(LOG_ERR, message, path != nullptr ? path : "");
    }
}

} // namespace

void loadFont(sf::Font*& slot, const char* path)
{
    loadResource(slot, path, "Error loading font: '%s'");
}

void loadSound(sf::SoundBuffer*& slot, const char* path)
{
    loadResource(slot, path, "Error loading sound: '%s'");
}

void loadImage(sf::Image*& slot, const char* path)
{
    loadResource(slot, path, "Error loading image: '%s'");
}

void loadTexture(sf::Texture*& slot, const char* path)
{
    loadResource(slot, path, "Error loading texture: '%s'");
}

} // namespace zev
