#pragma once

#include "core/input/InputSource.h"

namespace zev {

// The keyboard and the joysticks as SFML reads them.
class SfmlInput : public InputSource {
public:
    void update() override;
    bool isKeyPressed(int key) const override;
    bool isConnected(int joystick) const override;
    float axisPosition(int joystick, int axis) const override;
    bool isButtonPressed(int joystick, int button) const override;
};

} // namespace zev
