/*
 * A one-shot animation at a fixed place. The constructor sets up a non-looping play and a scale,
 * and update ends the effect once the animator stops playing.
 */
#include "world/effects/EffectSheet.h"

#include "core/content/DataSheet.h"
#include "core/media/AnimatedSprite.h"

namespace zev {

EffectSheet::EffectSheet(DataSheet* graphics, const sf::Vector2f& position, float height)
    : sprite(new AnimatedSprite(graphics))
    , position(position)
{
    sprite->animator.setRange(0, -1, false, 0.f);
    if (graphics != nullptr && height > 0.f) {
        // For example, a 32-pixel frame height with height 16 gives scale 2. A null sheet or a
        // height of 0 or less keeps the sprite's own scale.
        sprite->setScale(graphics->sheet->frameSize.y / height);
    }
}

EffectSheet::~EffectSheet()
{
    delete sprite;
}

// A non-looping animation ends on its last frame.
bool EffectSheet::update()
{
    sprite->update();
    return sprite->animator.isPlaying();
}

void EffectSheet::draw()
{
    sprite->draw(position);
}

} // namespace zev
