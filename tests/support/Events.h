/*
 * Builds SFML window events by hand so a test can queue them into the application's poll; each
 * helper default-constructs an sf::Event, sets its type and fills only the union member that type
 * reads.
 */
#pragma once

#include <SFML/Window/Event.hpp>

namespace zev::test {

// Window events as a test queues them into the application's poll.

inline sf::Event keyEvent(sf::Keyboard::Key key, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    // The four flags are alt, control, shift and system, all off: a bare key with no modifiers
    // held.
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

inline sf::Event mouseMoveEvent(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = sf::Event::MouseMoveEvent{x, y};
    return event;
}

inline sf::Event mouseButtonEvent(sf::Mouse::Button button, int x, int y, bool released = true)
{
    sf::Event event;
    // Unlike the key and joystick helpers, the default here is the release, so a plain call gives
    // a finished click.
    event.type = released ? sf::Event::MouseButtonReleased : sf::Event::MouseButtonPressed;
    event.mouseButton = sf::Event::MouseButtonEvent{button, x, y};
    return event;
}

inline sf::Event joystickButtonEvent(unsigned button, bool pressed = true, unsigned joystick = 0)
{
    sf::Event event;
    event.type = pressed ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    event.joystickButton = sf::Event::JoystickButtonEvent{joystick, button};
    return event;
}

inline sf::Event joystickMoveEvent(sf::Joystick::Axis axis, float position, unsigned joystick = 0)
{
    sf::Event event;
    event.type = sf::Event::JoystickMoved;
    event.joystickMove = sf::Event::JoystickMoveEvent{joystick, axis, position};
    return event;
}

inline sf::Event closeEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

} // namespace zev::test
