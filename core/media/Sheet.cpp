/*
 * Cuts one texture into equal frames side by side, one sprite per frame, each with the origin the
 * mode asks for.
 */
#include "core/media/Sheet.h"

#include "core/media/ResourceLoaders.h"

#include <cstdlib>

namespace zev {

Sheet::Sheet(const char* path, int count, int mode)
    : texture(nullptr)
    // The frame count divides below and indexes frames: fewer than one frame is one.
    , frameCount(count < 1 ? 1 : count)
{
    loadTexture(texture, path);
    texture->setSmooth(false);
    const sf::Vector2u textureSize = texture->getSize();
    // Integer division: a 100 pixel wide texture of 3 frames gives 33 pixel frames and leaves the
    // last column unused.
    const int frameWidth = static_cast<int>(textureSize.x) / frameCount;
    const int frameHeight = static_cast<int>(textureSize.y);
    frameSize = sf::Vector2f(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    // Needs frameSize, so it comes after frameSize is set.
    const sf::Vector2f origin = getOrigin(mode);
    for (int i = 0; i < frameCount; ++i) {
        sf::Sprite* frame = new sf::Sprite(*texture, sf::IntRect(frameWidth * i, 0, frameWidth, frameHeight));
        frame->setOrigin(origin);
        frames.push_back(frame);
    }
}

Sheet::~Sheet()
{
    while (!frames.empty()) {
        delete frames.back();
        frames.pop_back();
    }
    // The texture goes last, after the sprites that point at it.
    delete texture;
}

sf::Sprite* Sheet::getFrame(unsigned index) const
{
    // Indices wrap: 5 on a 3 frame sheet gives frame 2.
    return frames[index % static_cast<unsigned>(frameCount)];
}

sf::Sprite* Sheet::getRandomFrame() const
{
    return getFrame(static_cast<unsigned>(std::rand()));
}

sf::Vector2f Sheet::getOrigin(int mode) const
{
    switch (mode) {
    case ORIGIN_CENTRE:
        return sf::Vector2f(frameSize.x / 2.0f, frameSize.y / 2.0f);
    case ORIGIN_BOTTOM_CENTRE:
        return sf::Vector2f(frameSize.x / 2.0f, frameSize.y);
    default:
        return sf::Vector2f(0.0f, 0.0f);
    }
}

} // namespace zev
