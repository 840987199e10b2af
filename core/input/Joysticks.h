#pragma once

namespace zev {

// Which of the eight joysticks are connected, and joystick input codes
// (see core/InputNames.h) shared by all of them.
class Joysticks {
public:
    static constexpr int count = 8;
    // Positions run from -100 to 100; a held axis counts beyond this.
    static constexpr float axisThreshold = 50.f;

    Joysticks();

    void update();
    void setConnected(int id, bool connected);
    bool isAxis(int axis, int direction) const;
    bool isButton(int button) const;
    bool isActive(int code) const;
    // Whether a position counts as the axis held towards `direction` (-1 or +1).
    static bool isPushed(float position, int direction);
    // Codes for the values of a joystick event, used when binding.
    static int buttonInput(int button);
    static int axisInput(int axis, float position);

    bool connected[count];
};

extern Joysticks* joysticks;

} // namespace zev
