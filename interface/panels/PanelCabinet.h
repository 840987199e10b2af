#pragma once

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

class Arcade;
class Picture;

// One arcade game inside the picture of a cabinet on the interface layer.
// A host opens it, then calls update and draw once a frame while isOpen is
// true; Left and Right on a title screen switch between the games offered.
class PanelCabinet {
public:
    PanelCabinet();
    ~PanelCabinet();

    PanelCabinet(const PanelCabinet&) = delete;
    PanelCabinet& operator=(const PanelCabinet&) = delete;

    // The main menu offers the games with a high score (true), a level's
    // cabinet those whose unlock flag the save game holds (false).
    void open(bool fromRecords);
    void update();
    void draw();
    // The hosted game still runs.
    bool isOpen() const;

    // Arcade ids, ascending; {0} when none is offered.
    std::vector<int> games;
    Arcade* current;
    // Borrowed from the sprite record; null when the record is missing.
    Picture* cabinet;
    // Index into games.
    int selected;

private:
    void fillGames(bool fromRecords);
    void select(int step);
    void handleKeys();
    // Top-left corner of the game's screen on the layer.
    sf::Vector2f screenPosition() const;
    sf::Vector2f cabinetCorner() const;
};

} // namespace zev
