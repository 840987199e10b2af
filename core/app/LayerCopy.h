#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <vector>

namespace zev {

// The pixels of a run of screen layers as they were drawn, drawn back in
// place of drawing again what has not changed: one draw per layer, and none
// for a layer that was empty.
class LayerCopy {
public:
    // Layers first to last, both included.
    LayerCopy(int first, int last);

    LayerCopy(const LayerCopy&) = delete;
    LayerCopy& operator=(const LayerCopy&) = delete;

    // The layers as drawn so far this frame.
    void take();
    // Each layer's pixels as taken, in place of what it holds.
    void drawBack() const;
    // Until the next take there is nothing to draw back.
    void forget() { taken = false; }
    bool isTaken() const { return taken; }

private:
    struct Copy {
        sf::Texture pixels;
        // Nothing drawn on the layer: nothing to draw back.
        bool empty = true;
        bool opaque = false;
        // Names the pixels for the layer they are drawn back on.
        unsigned content = 0;
    };

    int first;
    std::vector<Copy> copies;
    bool taken;
    // The last name given to a copy, by any LayerCopy.
    static unsigned lastContent;
};

} // namespace zev
