/*
 * Draws one frame of a shared sheet with this sprite's own colour, scale, rotation, layer and
 * shading. The constructors hand setUp a sheet record, play switches the animator to a named range
 * of the model, update advances the frame each step, and draw reads that frame.
 */
#include "core/media/AnimatedSprite.h"

#include "core/app/Screen.h"
#include "core/content/DataModel.h"
#include "core/content/DataSheet.h"
#include "core/util/StringHelpers.h"

#include <cstring>

namespace zev {

AnimatedSprite::AnimatedSprite(DataModel* model)
    : model(model)
    , animation{}
{
    // A null model gives setUp a null record, which leaves nothing to draw.
    setUp(model != nullptr ? model->sheet : nullptr);
}

AnimatedSprite::AnimatedSprite(DataSheet* record)
    : model(nullptr)
    , animation{}
{
    setUp(record);
}

AnimatedSprite::~AnimatedSprite() = default;

// A record that failed to resolve leaves a sprite that shows nothing.
void AnimatedSprite::setUp(const DataSheet* record)
{
    sheet = record != nullptr ? record->sheet : nullptr;
    layer = 1;
    shading = SHADING_PLAIN;
    rotation = 0.0f;
    colour = sf::Color::White;
    scale = sf::Vector2f(1.0f, 1.0f);
    if (record != nullptr) {
        // The record's rate becomes the animator's default period, which any range played with a
        // rate of 0 takes.
        animator.setFrames(sheet->frameCount, record->rate);
    } else {
        animator.setFrames(1, DataSheet::fallbackRate);
    }
}

void AnimatedSprite::play(const char* name)
{
    if (model == nullptr || name == nullptr) {
        return;
    }
    if (std::strcmp(name, animation) == 0) {
        return;
    }
    DataModel::Animation range;
    if (!model->findAnimation(name, range)) {
        return;
    }
    // The name is stored only once the model has found it, so a name the model lacks is looked up
    // again on every call.
    copyText(animation, sizeof(animation), name);
    animator.setRange(range.first, range.last, range.loop, range.rate);
}

void AnimatedSprite::update()
{
    animator.update();
}

// Every draw sets all four properties, since the sprite is shared.
void AnimatedSprite::draw(sf::Vector2f position)
{
    if (sheet == nullptr) {
        return;
    }
    sf::Sprite* sprite = sheet->getFrame(static_cast<unsigned>(animator.frame));
    sprite->setColor(colour);
    sprite->setScale(scale);
    sprite->setPosition(position);
    sprite->setRotation(rotation);
    screen->draw(*sprite, layer, shading);
}

void AnimatedSprite::setScale(float s)
{
    scale = sf::Vector2f(s, s);
}

void AnimatedSprite::setSize(sf::Vector2f size)
{
    if (sheet == nullptr) {
        return;
    }
    // Example: 32 by 16 frames and a size of 64 by 64 give a scale of 2 by 4.
    scale = sf::Vector2f(size.x / sheet->frameSize.x, size.y / sheet->frameSize.y);
}

void AnimatedSprite::setColor(sf::Color value)
{
    colour = value;
}

} // namespace zev
