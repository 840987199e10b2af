#include "core/media/ResourceLoaders.h"

#include "core/app/Log.h"
#include "core/util/FileBytes.h"

namespace zev {

namespace {

// A null path loads nothing; SFML would be handed an invalid string. SFML
// opens the path itself and would wait on a pipe, so what is there must be a
// regular file first; a missing one is left to SFML, which says so.
template <typename Resource>
void loadResource(Resource*& slot, const char* path, const char* kind)
{
    slot = new Resource();
    if (const char* refusal = notRegularReason(path)) {
        logger->write(LOG_ERR, "Error loading %s: '%s' (%s)", kind, path, refusal);
        return;
    }
    if (path == nullptr || !slot->loadFromFile(path)) {
        logger->write(LOG_ERR, "Error loading %s: '%s'", kind, path != nullptr ? path : "");
    }
}

} // namespace

void loadFont(sf::Font*& slot, const char* path)
{
    loadResource(slot, path, "font");
}

void loadSound(sf::SoundBuffer*& slot, const char* path)
{
    loadResource(slot, path, "sound");
}

void loadImage(sf::Image*& slot, const char* path)
{
    loadResource(slot, path, "image");
}

void loadTexture(sf::Texture*& slot, const char* path)
{
    loadResource(slot, path, "texture");
}

} // namespace zev
