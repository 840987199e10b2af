#include "core/media/Picture.h"

#include "core/media/ResourceLoaders.h"

namespace zev {

Picture::Picture(const char* path, bool repeated, bool centred)
    : texture(nullptr)
    , sprite(new sf::Sprite())
{
    loadTexture(texture, path);
    // Smoothing belongs to the screen layers, never to single textures.
    texture->setSmooth(false);
    texture->setRepeated(repeated);
    sprite->setTexture(*texture, true);
    size = sf::Vector2f(texture->getSize());
    if (centred) {
        sprite->setOrigin(size / 2.0f);
    }
}

Picture::~Picture()
{
    delete sprite;
    delete texture;
}

} // namespace zev
