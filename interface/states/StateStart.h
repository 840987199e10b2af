#pragma once

#include "core/app/StateBase.h"

#include <vector>

namespace zev {

class Picture;
class Slideshow;

// The title slideshow: four pictures of four seconds each, then the main
// menu; any key skips to the next picture.
class StateStart : public StateBase {
public:
    static constexpr float pictureTime = 4.0f;

    StateStart();
    ~StateStart() override;

    void frame() override;
    void handleEvent(sf::Event event) override;

    std::vector<Picture*> pictures;
    Slideshow* slideshow;

private:
    void draw();
};

} // namespace zev
