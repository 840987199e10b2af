/*
 * Shows one picture at a time: update calls next when the timer's update returns false, and draw
 * fades the current picture by the timer's progress on the interface layer.
 */
#include "core/media/Slideshow.h"

#include "core/app/Screen.h"
#include "core/util/Geometry.h"

namespace zev {

Slideshow::Slideshow(const std::vector<Picture*>& pictures, bool realTime)
    : pictures(pictures)
    , position(0.0f, 0.0f)
    , index(0)
    , playing(!pictures.empty())
    , realTime(realTime)
{
}

Slideshow::~Slideshow()
{
}

void Slideshow::setDuration(float seconds)
{
    timer.set(seconds);
}

void Slideshow::setPosition(const sf::Vector2f& point)
{
    position = point;
}

void Slideshow::update()
{
    if (playing && !timer.update(realTime)) {
        next();
    }
}

void Slideshow::next()
{
    if (!playing) {
        return;
    }
    index += 1;
    timer.restart();
    if (index >= static_cast<int>(pictures.size())) {
        // Past the last picture the show stops, which keeps draw from indexing past the end.
        playing = false;
    }
}

void Slideshow::draw()
{
    if (!playing) {
        return;
    }
    Picture* picture = pictures[index];
    if (picture == nullptr) {
        return;
    }
    picture->sprite->setPosition(position);
    // The timer's progress shaped by fadeInOut becomes the alpha.
    const int alpha = static_cast<int>(fadeInOut(timer.getProgress(false), fadeEdge) * 255.0f);
    picture->sprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
    screen->draw(*picture->sprite, Screen::interfaceLayer, SHADING_PLAIN);
}

} // namespace zev
