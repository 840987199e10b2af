#pragma once

namespace zev {

// One action bound to a key and a joystick input; the flags change only in
// update, once per focused frame.
class Control {
public:
    Control();

    bool isDown(bool keyboard) const;
    // Samples both bindings.
    void update();
    // The one place the flags change; update passes what it sampled.
    void updateHeld(bool held);
    // A binding still held after a reset fires neither pressed nor released
    // until it is let go and pressed again.
    void reset();
    void unbind(bool keyboard);

    int key;
    int joystick;
    bool down;
    bool pressed;
    bool released;
};

} // namespace zev
