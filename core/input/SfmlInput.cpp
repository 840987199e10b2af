/*
 * Forwards each InputSource query to SFML's static keyboard and joystick functions, casting the
 * int codes to SFML's own types. update calls sf::Joystick::update, which refreshes the joystick
 * state that the other joystick queries read.
 */
#include "core/input/SfmlInput.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace zev {

void SfmlInput::update()
{
    sf::Joystick::update();
}

bool SfmlInput::isKeyPressed(int key) const
{
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
}

bool SfmlInput::isConnected(int joystick) const
{
    return sf::Joystick::isConnected(static_cast<unsigned>(joystick));
}

float SfmlInput::axisPosition(int joystick, int axis) const
{
    // The axis int is cast straight to sf::Joystick::Axis, so axis codes follow the order of
    // SFML's enum.
    return sf::Joystick::getAxisPosition(static_cast<unsigned>(joystick), static_cast<sf::Joystick::Axis>(axis));
}

bool SfmlInput::isButtonPressed(int joystick, int button) const
{
    return sf::Joystick::isButtonPressed(static_cast<unsigned>(joystick), static_cast<unsigned>(button));
}

} // namespace zev
