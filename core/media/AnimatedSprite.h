#pragma once

#include "core/content/DataContent.h"
#include "core/media/FrameAnimator.h"
#include "core/util/TextSizes.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class DataModel;
class DataSheet;
class Sheet;

// The frames of a sheet played by a frame animator. Built from a model it
// plays the model's named animations; built from a sheet it loops over all
// frames. The frame sprites belong to the sheet record and are shared.
class AnimatedSprite {
public:
    explicit AnimatedSprite(DataModel* model);
    explicit AnimatedSprite(DataSheet* record);
    ~AnimatedSprite();

    AnimatedSprite(const AnimatedSprite&) = delete;
    AnimatedSprite& operator=(const AnimatedSprite&) = delete;

    // Playing the animation that plays already does not restart it.
    void play(const char* name);
    void update();
    void draw(sf::Vector2f position);
    void setScale(float s);
    void setSize(sf::Vector2f size);
    void setColor(sf::Color value);

    DataModel* model;
    Sheet* sheet;
    FrameAnimator animator;
    int layer;
    int shading;
    sf::Vector2f scale;
    sf::Color colour;
    char animation[nameSize];
    float rotation;

private:
    void setUp(const DataSheet* record);
};

} // namespace zev
