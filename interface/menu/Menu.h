#pragma once

#include "interface/menu/MenuCallbacks.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

namespace zev {

class Controls;
class MenuItem;
class MenuItemBinder;
class MenuItemFolder;
class RectangleShape;
struct MenuStyle;

// The interface's one list widget: a tree of rows shown one folder at a
// time on the interface layer, driven by the controls' just-pressed flags
// and the mouse. While a binder row waits for an input it takes the raw key
// and joystick events and the menu holds back its own navigation.
class Menu {
public:
    Menu(void* owner, MenuSelectCallback selectCallback, MenuStyle* style);
    ~Menu();

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Building: the root, every row, then finalize.
    void createRoot(const char* name);
    void addItem(const char* folderName, MenuItem* row);
    void finalize(const char* backName);
    void clear();
    void reset();

    void update();
    void lateUpdate() {}
    void handleEvent(const sf::Event& event);
    void draw();

    void setStyle(MenuStyle* value);
    void retranslate();
    void setPosition(const sf::Vector2f& point);
    void setMargin(const sf::Vector2f& value);
    void setWidth(float value);
    void setOuterWidth(float outer);
    void setRows(int count);
    void setHeight(float value);

    // For the rows.
    void enterFolder(MenuItemFolder* folder, MenuItem* child);
    void select(int index);
    void move(int step);
    float rowY(int row) const;
    float contentLeft() const;
    float contentRight() const;
    float contentTop() const;
    void drawText(const sf::String& string, int row, int align, float xOffset);
    bool containsPoint(const sf::Vector2f& point) const;

    std::vector<MenuItem*> rows;
    MenuItemFolder* root;
    MenuItemFolder* current;
    MenuItemBinder* binder;
    RectangleShape* background;
    MenuStyle* style;
    // The menu's own copy of the controls, which the binder rows edit.
    Controls* controls;
    MenuSelectCallback selectCallback;
    const sf::SoundBuffer* blip;
    const sf::SoundBuffer* back;
    const sf::SoundBuffer* pick;
    sf::Text* text;
    sf::Vector2f position;
    sf::Vector2f margin;
    float width;
    float height;
    float rowHeight;
    float indent;
    bool enabled;
    void* owner;
    int selected;

private:
    int rowCount() const;
    MenuItem* highlighted() const;
    MenuItem* findRow(const char* name) const;
    bool mayHighlight(int index) const;
    void updateWaiting();
    void updateNavigation();
    void notifySelection();
    void hover(const sf::Vector2f& point);
    void click(bool left, const sf::Vector2f& point);
    void handleBinderEvent(const sf::Event& event);
    void layout();
    bool hasFont() const;
    void drawLabel(int row);
    void drawTitle();
    void drawSelector();
};

} // namespace zev
