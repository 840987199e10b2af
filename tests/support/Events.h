#pragma once

#include <SFML/Window/Event.hpp>

namespace zev::test {

// Window events as a test queues them into the application's poll.

inline sf::Event keyEvent(sf::Keyboard::Key key, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

inline sf::Event closeEvent()
{
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

} // namespace zev::test
