/*
 * Draws a window that slides sideways along a picture. setup scales the picture to the wanted
 * height and works out the texture window and how far one unit of progress moves it. draw turns
 * the progress into the window's left edge and draws the sprite on the background layer. setup
 * must run before draw: until then, or when the picture has no height, scale stays 0 and draw does
 * nothing.
 */
#include "core/media/StripAnimation.h"

#include "core/app/Screen.h"

#include <cmath>

namespace zev {

StripAnimation::StripAnimation(const char* path, float speed)
    : picture(new Picture(path, true, false))
    , size(0, 0)
    , textureRectSize(0, 0)
    , scale(0.0f)
    , speed(speed)
    , step(0.0f)
{
}

StripAnimation::~StripAnimation()
{
    delete picture;
}

void StripAnimation::setup(int width, int height, float divisor)
{
    size = sf::Vector2i(width, height);
    // A picture that failed to load, or no height, leaves nothing to show.
    scale = picture->size.y > 0.0f ? static_cast<float>(height) / picture->size.y : 0.0f;
    // Written as a negated comparison, so a NaN scale stops here too.
    if (!(scale > 0.0f)) {
        return;
    }
    // Screen pixels per unit of progress: width 800 with divisor 4 gives 200.
    step = static_cast<float>(width) / divisor;
    // The window is the screen width in unscaled texture pixels, rounded up so the scaled window
    // covers the whole width: width 800 at scale 0.5 gives 1600.
    textureRectSize =
        sf::Vector2i(static_cast<int>(std::ceil(static_cast<float>(width) / scale)), static_cast<int>(picture->size.y));
    picture->sprite->setScale(scale, scale);
}

void StripAnimation::draw(float progress)
{
    if (!(scale > 0.0f)) {
        return;
    }
    // Screen pixels moved, turned back into texture pixels: step 200, speed 1, progress 3 and
    // scale 0.5 give left 1200.
    const int left = static_cast<int>(step * (speed * progress) / scale);
    picture->sprite->setTextureRect(sf::IntRect(left, 0, textureRectSize.x, textureRectSize.y));
    screen->draw(*picture->sprite, Screen::backgroundLayer, SHADING_PLAIN);
}

} // namespace zev
