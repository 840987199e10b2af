/*
 * Stands in for the world process: each request the level makes of its host is kept in a counter
 * or a list, in call order, for a test to check afterwards.
 */
#pragma once

#include "world/map/WorldHost.h"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

namespace zev::test {

// A world host that records what the level asks of its process.
class TestWorld : public WorldHost {
public:
    void teleport(const sf::FloatRect& target) override { teleports.push_back(target); }
    void completeMap() override { ++completions; }
    void openPauseMenu() override { ++pauses; }
    void openArcade() override { ++arcades; }
    void openLevelSelect(int mode) override { levelSelects.push_back(mode); }
    // A null token is kept as an empty string, since a std::string cannot be built from a null
    // pointer.
    void showMessage(const char* token) override { messages.push_back(token != nullptr ? token : ""); }

    std::vector<sf::FloatRect> teleports;
    int completions = 0;
    int pauses = 0;
    int arcades = 0;
    std::vector<int> levelSelects;
    std::vector<std::string> messages;
};

} // namespace zev::test
