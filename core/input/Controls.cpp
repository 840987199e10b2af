/*
 * Owns one heap-allocated Control per action, copies their bindings from the settings on
 * construction and writes them back with save. It passes the per-frame update and reset on to each
 * control. Binding goes through one routine that uses a member pointer to reach either the key
 * field or the joystick field.
 */
#include "core/input/Controls.h"

#include "core/app/Settings.h"
#include "core/util/EnumEntry.h"

namespace zev {

Controls* controls = nullptr;

Controls::Controls()
{
    for (int i = 0; i < ACTION_COUNT; ++i) {
        controls[i] = new Control();
    }
    load();
    reset();
}

Controls::~Controls()
{
    // Controls are deleted in reverse order of creation.
    for (int i = ACTION_COUNT - 1; i >= 0; --i) {
        delete controls[i];
    }
}

void Controls::update()
{
    for (Control* control : controls) {
        control->update();
    }
}

void Controls::reset()
{
    for (Control* control : controls) {
        control->reset();
    }
}

void Controls::unbindAll(bool keyboard)
{
    for (Control* control : controls) {
        control->unbind(keyboard);
    }
}

void Controls::load()
{
    for (int i = 0; i < ACTION_COUNT; ++i) {
        controls[i]->key = settings->key(i);
        controls[i]->joystick = settings->joystickInput(i);
    }
}

void Controls::save()
{
    for (int i = 0; i < ACTION_COUNT; ++i) {
        settings->setKey(i, controls[i]->key);
        settings->setJoystickInput(i, controls[i]->joystick);
    }
}

bool Controls::bindKey(int index, int key)
{
    return bind(index, key, keyNone, KeyNames, &Control::key);
}

bool Controls::bindJoystick(int index, int input)
{
    return bind(index, input, joystickInputNone, JoystickInputNames, &Control::joystick);
}

bool Controls::bind(int index, int code, int none, const EnumEntry* names, int Control::*binding)
{
    // Refuses an out-of-range action, the "none" code and any code missing from the name table, so
    // only nameable codes reach the settings.
    if (index < 0 || index >= ACTION_COUNT || code == none || !enumHasValue(code, names)) {
        return false;
    }
    for (int i = 0; i < ACTION_COUNT; ++i) {
        // A code already held by another control blocks the bind, while rebinding a control to its
        // own code passes.
        if (i != index && controls[i]->*binding == code) {
            return false;
        }
    }
    controls[index]->*binding = code;
    // Every control is reset here, not just the one that was bound.
    reset();
    return true;
}

} // namespace zev
