#pragma once

#include "core/app/Process.h"

namespace zev {

class DataCutscene;
class Slideshow;
class TextBlock;

// A scene before or after a map: its pictures in turn above a text that
// rises from the bottom of the screen; the pictures last as long as the text
// needs. Any key, or the end of the pictures, ends it, once. An opening scene
// then moves the level stage on to the world; a closing one moves nothing,
// since its map was completed before it began.
class ProcessCutscene : public Process {
public:
    // How fast the text rises, in pixels per second.
    static constexpr float textSpeed = 25.0f;

    // A missing record plays as a scene without pictures: it ends at once.
    ProcessCutscene(StateGame* owner, DataCutscene* record, bool closing);
    ~ProcessCutscene() override;

    void frame() override;
    void draw() override;
    void handleEvent(const sf::Event& event) override;
    void finish();

    DataCutscene* record;
    // After a completed map rather than before one.
    bool closing;
    Slideshow* slideshow;
    TextBlock* text;

private:
    void layoutText();
    void startSlideshow();
};

} // namespace zev
