#pragma once

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

class RectangleShape;
class StatsItemIcon;
class TextPair;

// The statistics page above the pause menu: times, counts and a row of item
// icons per item category, each row on its category's line.
class PanelStats {
public:
    static constexpr float frameHeight = 290.0f;
    // The lines of the item categories start here, by category.
    static constexpr int firstCategoryLine = 7;

    PanelStats();
    ~PanelStats();

    PanelStats(const PanelStats&) = delete;
    PanelStats& operator=(const PanelStats&) = delete;

    void applyStyle();
    void refresh();
    void updateTexts();
    void draw();

    std::vector<TextPair*> lines;
    std::vector<StatsItemIcon*> icons;
    RectangleShape* frame;
    sf::Text* text;
    sf::Vector2f position;
    float width;
    float lineHeight;

private:
    void createIcons();
    void addLine(const char* token, const sf::String& value);
    void buildLines();
};

} // namespace zev
