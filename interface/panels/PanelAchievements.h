#pragma once

#include "core/progress/Records.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

namespace zev {

class RectangleShape;

// One line of the achievements page.
struct AchievementRow {
    // Borrowed from the sprite record; null when the record is missing.
    sf::Sprite* icon = nullptr;
    sf::String name;
    sf::String description;
};

// The main menu's page of the achievements: a progress header over six rows
// at a time, with their icons (the locked icon until unlocked). Up and Down
// scroll, Menu closes; the mouse has boxes for both and for Back.
class PanelAchievements {
public:
    static constexpr int visibleRows = 6;
    // The first row shown is at most this.
    static constexpr int lastScroll = achievementCount - visibleRows;

    PanelAchievements();
    ~PanelAchievements();

    PanelAchievements(const PanelAchievements&) = delete;
    PanelAchievements& operator=(const PanelAchievements&) = delete;

    // Reads the records: what is unlocked is counted here, not while shown.
    void open();
    void update();
    void handleEvent(const sf::Event& event);
    void draw();
    void applyStyle();
    void updateTexts();

    bool isOpen() const { return opened; }

    std::vector<AchievementRow> rows;
    RectangleShape* frame;
    sf::Text* text;
    sf::String header;
    sf::String backText;
    sf::Vector2f position;
    int unlocked;
    int scroll;
    bool opened;

private:
    void fillRow(int id);
    void scrollBy(int step);
    void close();
    void drawCentred(const sf::String& string, float y);
    void drawRow(int slot);
    bool hasFont() const;
};

} // namespace zev
