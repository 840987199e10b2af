#pragma once

#include "core/app/Timer.h"
#include "core/media/Picture.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

// Pictures shown in turn for a fixed time each, fading in over the first
// quarter of that time and out over the last. The pictures and their vector
// stay the caller's and must outlive the show.
class Slideshow {
public:
    static constexpr float fadeEdge = 0.25f;

    Slideshow(const std::vector<Picture*>& pictures, bool realTime);
    ~Slideshow();

    Slideshow(const Slideshow&) = delete;
    Slideshow& operator=(const Slideshow&) = delete;

    void setDuration(float seconds);
    void setPosition(const sf::Vector2f& point);
    void update();
    void draw();
    void next();

    const std::vector<Picture*>& pictures;
    Timer timer;
    sf::Vector2f position;
    int index;
    bool playing;
    bool realTime;
};

} // namespace zev
