#pragma once

#include "core/media/Picture.h"

#include <SFML/System/Vector2.hpp>

namespace zev {

// A window of a fixed size sliding along a picture repeated without end,
// drawn on the background layer.
class StripAnimation {
public:
    StripAnimation(const char* path, float speed);
    ~StripAnimation();

    StripAnimation(const StripAnimation&) = delete;
    StripAnimation& operator=(const StripAnimation&) = delete;

    // The picture is scaled to `height`; `divisor` parts of `width` make one
    // step of the progress.
    void setup(int width, int height, float divisor);
    // As the progress grows the window slides to the right.
    void draw(float progress);

    Picture* picture;
    sf::Vector2i size;
    sf::Vector2i textureRectSize;
    float scale;
    float speed;
    float step;
};

} // namespace zev
