/*
 * Shows the start pictures one by one as a slideshow over the star field, then asks for the main
 * menu once it has stopped playing. A key skips to the next picture. The pictures are owned here
 * and handed to the slideshow as a list, so they are loaded first and deleted in the destructor.
 */
#include "interface/states/StateStart.h"

#include "core/app/Application.h"
#include "core/media/Picture.h"
#include "core/media/Slideshow.h"
#include "interface/states/StateHelpers.h"

namespace zev {

namespace {

const char* const picturePaths[] = {
    "data/base/gfx/ui/start/01.png",
    "data/base/gfx/ui/start/02.png",
    "data/base/gfx/ui/start/03.png",
    "data/base/gfx/ui/start/04.png",
};

// The centre of the interface layer.
const sf::Vector2f slidePosition(400.0f, 300.0f);

} // namespace

StateStart::StateStart()
    : slideshow(nullptr)
{
    for (const char* path : picturePaths) {
        // All pictures are loaded before the slideshow is built from the list.
        pictures.push_back(new Picture(path, false, true));
    }
    slideshow = new Slideshow(pictures, true);
    application->setMouseCursorVisible(false);
    application->blockInput();
    playMetaTrack("Meta.Track.Menu");
    slideshow->setDuration(pictureTime);
    slideshow->setPosition(slidePosition);
}

StateStart::~StateStart()
{
    while (!pictures.empty()) {
        delete pictures.back();
        pictures.pop_back();
    }
    delete slideshow;
}

void StateStart::frame()
{
    slideshow->update();
    updateStarField();
    // This is checked after the update, so the menu is requested in the same frame the last
    // picture ends.
    if (!slideshow->playing) {
        application->setState(STATE_MENU);
    }
    draw();
}

void StateStart::handleEvent(sf::Event event)
{
    if (isAnyKey(event)) {
        // Each key press moves on one picture.
        slideshow->next();
    }
}

void StateStart::draw()
{
    drawStarField();
    slideshow->draw();
}

} // namespace zev
