#pragma once

#include "interface/menu/MenuCallbacks.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <jansson.h>

#include <vector>

namespace zev {

class DataMap;
class Menu;
class RectangleShape;
class TextBlock;
class TextPair;

// The level select: a menu of the maps one game mode offers beside a page
// with the highlighted map's preview, description and statistics. A pick
// goes to the owner's callback; Back closes the panel.
class PanelLevels {
public:
    static constexpr float statsWidth = 272.0f;

    PanelLevels(void* owner, MenuCallback pickCallback);
    ~PanelLevels();

    PanelLevels(const PanelLevels&) = delete;
    PanelLevels& operator=(const PanelLevels&) = delete;

    void open(int gameMode);
    // One row per map name; the array is released.
    void addLevels(const char* folder, json_t* names);
    void update();
    void handleEvent(const sf::Event& event);
    void updateTexts();
    void applyStyle();
    void showLevel();
    void draw();
    void notifyPick(json_t* payload);
    void close() { opened = false; }
    bool isOpen() const { return opened; }

    std::vector<TextPair*> lines;
    RectangleShape* frame;
    RectangleShape* previewFrame;
    // Null while the Back row is highlighted.
    DataMap* highlighted;
    TextBlock* description;
    Menu* menu;
    MenuCallback pickCallback;
    int mode;
    sf::Vector2f statsPosition;
    bool opened;
    void* owner;
    float lineHeight;

private:
    void layout(const sf::Vector2f& menuPosition);
    void buildStats();
    void addLine(const char* token, const sf::String& value);
    sf::Vector2f previewPosition() const;
};

} // namespace zev
