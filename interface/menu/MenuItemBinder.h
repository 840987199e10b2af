#pragma once

namespace zev {

class Controls;

// The second base of the rows that wait for a key or a joystick input to bind
// (their first is MenuItem). They edit the menu's copy of the controls and,
// once a binding is complete, save it and reload the game's controls.
class MenuItemBinder {
public:
    virtual void onKey(int /*key*/) {}
    virtual void onJoystick(int /*input*/) {}
    // Stops waiting without a change.
    virtual void cancel() {}

    bool tryKey(int index, int key);
    bool tryJoystick(int index, int input);
    void apply();

    Controls* controls;
    bool waiting;
    bool keyboard;
    // The action being bound, 0 to 5 in ControlAction order.
    int action;

protected:
    MenuItemBinder(Controls* controls, bool keyboard, int action);
    // Not virtual: a row dies through MenuItem, never through this base.
    ~MenuItemBinder() = default;
};

} // namespace zev
