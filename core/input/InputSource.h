#pragma once

namespace zev {

// Where the keyboard and the joysticks are read. The game reads the devices
// (SfmlInput); tests and replays put a scripted source in its place through
// `inputSource`, so the controls and joysticks see held inputs of their own.
class InputSource {
public:
    virtual ~InputSource() = default;

    // Refreshes the joysticks' state; once per focused frame, before the
    // controls sample it.
    virtual void update() = 0;
    // Key codes are SFML's sf::Keyboard::Key values.
    virtual bool isKeyPressed(int key) const = 0;
    virtual bool isConnected(int joystick) const = 0;
    // From -100 to 100.
    virtual float axisPosition(int joystick, int axis) const = 0;
    virtual bool isButtonPressed(int joystick, int button) const = 0;
};

// Null means the devices themselves.
extern InputSource* inputSource;

// The source in use: `inputSource`, or the devices.
InputSource& currentInput();

} // namespace zev
