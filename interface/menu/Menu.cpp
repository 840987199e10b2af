#include "interface/menu/Menu.h"

#include "core/app/Screen.h"
#include "core/input/Controls.h"
#include "core/input/Joysticks.h"
#include "core/media/RectangleShape.h"
#include "core/media/SoundPlayer.h"
#include "core/text/MenuStyle.h"
#include "core/text/TextDrawing.h"
#include "core/util/Geometry.h"
#include "interface/menu/MenuItem.h"
#include "interface/menu/MenuItemBinder.h"
#include "interface/menu/MenuItemFolder.h"

#include <cmath>

namespace zev {

namespace {

const float backgroundOutline = 2.0f;
// The title stands on the first line and a gap line follows it.
const int headerLines = 2;
// Added to the font's line spacing.
const float rowGap = 5.0f;

} // namespace

Menu::Menu(void* owner, MenuSelectCallback selectCallback, MenuStyle* style)
    : root(nullptr)
    , current(nullptr)
    , binder(nullptr)
    , background(new RectangleShape())
    , style(nullptr)
    , controls(new Controls())
    , selectCallback(selectCallback)
    , blip(nullptr)
    , back(nullptr)
    , pick(nullptr)
    , text(new sf::Text())
    , position(0.0f, 0.0f)
    , margin(10.0f, 10.0f)
    , width(0.0f)
    , height(0.0f)
    , rowHeight(0.0f)
    , indent(0.0f)
    , enabled(false)
    , owner(owner != nullptr ? owner : this)
    , selected(0)
{
    background->setOutlineThickness(backgroundOutline);
    setStyle(style);
}

Menu::~Menu()
{
    delete text;
    delete background;
    delete controls;
    clear();
}

void Menu::createRoot(const char* name)
{
    root = new MenuItemFolder(this, name);
    current = root;
    rows.push_back(root);
    enabled = true;
}

// Only folders adopt: a row whose folder name finds no folder is owned but
// never shown. A row never adopts itself.
void Menu::addItem(const char* folderName, MenuItem* row)
{
    MenuItem* folder = findRow(folderName);
    rows.push_back(row);
    if (folder != nullptr) {
        folder->addChild(row);
    }
}

void Menu::finalize(const char* backName)
{
    // By index: the folders append their Back rows during this pass.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->refresh();
    }
    if (root != nullptr) {
        MenuItem* named = backName != nullptr ? findRow(backName) : nullptr;
        if (named != nullptr) {
            root->back = named;
        }
        if (root->back == nullptr && !root->children.empty()) {
            root->back = root->children.back();
        }
    }
    retranslate();
    reset();
}

void Menu::clear()
{
    root = nullptr;
    current = nullptr;
    binder = nullptr;
    selected = 0;
    while (!rows.empty()) {
        delete rows.back();
        rows.pop_back();
    }
}

void Menu::reset()
{
    current = root;
    selected = 0;
    notifySelection();
}

void Menu::update()
{
    if (!enabled) {
        return;
    }
    if (binder != nullptr) {
        updateWaiting();
    } else {
        updateNavigation();
    }
}

// Only the Menu control of the other device cancels: this device's inputs
// reach the binder as events.
void Menu::updateWaiting()
{
    const Control* menuControl = zev::controls->controls[ACTION_MENU];
    if (menuControl->pressed && menuControl->isDown(!binder->keyboard)) {
        binder->cancel();
    }
}

// Each check stands on its own and looks at the menu as the earlier ones
// left it. An empty folder ignores them all.
void Menu::updateNavigation()
{
    const Control* const* control = zev::controls->controls;
    if (control[ACTION_UP]->pressed) {
        move(-1);
    }
    if (control[ACTION_DOWN]->pressed) {
        move(1);
    }
    if (control[ACTION_LEFT]->pressed && highlighted() != nullptr) {
        highlighted()->onLeft();
    }
    if (control[ACTION_RIGHT]->pressed && highlighted() != nullptr) {
        highlighted()->onRight();
    }
    if (control[ACTION_JUMP]->pressed && highlighted() != nullptr) {
        highlighted()->onAccept();
    }
    if (control[ACTION_MENU]->pressed && current != nullptr && current->back != nullptr) {
        current->back->onAccept();
    }
}

void Menu::move(int step)
{
    const int count = rowCount();
    if (count > 0) {
        select(wrapValue(selected + step, 0, count - 1));
    }
}

void Menu::select(int index)
{
    if (!mayHighlight(index) || index == selected) {
        return;
    }
    selected = index;
    soundPlayer->play(blip);
    notifySelection();
}

// While a binder waits only its own row and the folder's last (its Back
// row) may be highlighted.
bool Menu::mayHighlight(int index) const
{
    const int count = rowCount();
    if (index < 0 || index >= count) {
        return false;
    }
    if (binder == nullptr || index == count - 1) {
        return true;
    }
    return dynamic_cast<MenuItemBinder*>(current->children[index]) == binder;
}

void Menu::notifySelection()
{
    MenuItem* row = highlighted();
    if (selectCallback != nullptr && row != nullptr) {
        selectCallback(owner, row->name);
    }
}

void Menu::enterFolder(MenuItemFolder* folder, MenuItem* child)
{
    current = folder;
    selected = 0;
    if (folder == nullptr || child == nullptr) {
        return;
    }
    for (size_t i = 0; i < folder->children.size(); ++i) {
        if (folder->children[i] == child) {
            selected = static_cast<int>(i);
        }
    }
}

void Menu::handleEvent(const sf::Event& event)
{
    if (!enabled) {
        return;
    }
    switch (event.type) {
    case sf::Event::MouseMoved:
        hover(screen->mapWindowToLayer(
            Screen::interfaceLayer,
            sf::Vector2f(static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y))));
        break;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button == sf::Mouse::Left || event.mouseButton.button == sf::Mouse::Right) {
            click(event.mouseButton.button == sf::Mouse::Left,
                  screen->mapWindowToLayer(
                      Screen::interfaceLayer,
                      sf::Vector2f(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y))));
        }
        break;
    default:
        handleBinderEvent(event);
        break;
    }
}

// The keyboard reaches the menu through the controls; only a waiting binder
// takes raw keys and joystick inputs.
void Menu::handleBinderEvent(const sf::Event& event)
{
    if (binder == nullptr) {
        return;
    }
    switch (event.type) {
    case sf::Event::KeyPressed:
        binder->onKey(event.key.code);
        break;
    case sf::Event::JoystickButtonPressed:
        binder->onJoystick(Joysticks::buttonInput(static_cast<int>(event.joystickButton.button)));
        break;
    case sf::Event::JoystickMoved:
        // Below half way the input is none, which binders refuse.
        binder->onJoystick(Joysticks::axisInput(event.joystickMove.axis, event.joystickMove.position));
        break;
    default:
        break;
    }
}

void Menu::hover(const sf::Vector2f& point)
{
    if (containsPoint(point)) {
        select(static_cast<int>(std::floor((point.y - rowY(0)) / rowHeight)));
    }
}

// While a binder waits a click off its row and off Back still lands on the
// binder's row, which stays highlighted.
void Menu::click(bool left, const sf::Vector2f& point)
{
    if (!containsPoint(point)) {
        return;
    }
    hover(point);
    MenuItem* row = highlighted();
    if (row == nullptr) {
        return;
    }
    if (left) {
        row->onClick();
    } else {
        row->onRightClick();
    }
}

// From the background's left edge (not the content's), as wide as the
// content, over the current folder's rows.
bool Menu::containsPoint(const sf::Vector2f& point) const
{
    const sf::FloatRect area(position.x, rowY(0), width, static_cast<float>(rowCount()) * rowHeight);
    return area.contains(point);
}

void Menu::draw()
{
    screen->draw(*background, Screen::interfaceLayer, SHADING_PLAIN);
    if (!enabled || current == nullptr) {
        return;
    }
    for (int i = 0; i < rowCount(); ++i) {
        drawLabel(i);
        current->children[i]->drawValue(i);
    }
    drawTitle();
    drawSelector();
}

void Menu::drawLabel(int row)
{
    drawText(current->children[row]->text, row, ALIGN_LEFT, indent);
}

void Menu::drawTitle()
{
    drawText(current->text, -headerLines, ALIGN_CENTRE, 0.0f);
}

void Menu::drawSelector()
{
    if (rowCount() > 0) {
        drawText(style->selector, selected, ALIGN_LEFT, 0.0f);
    }
}

// Without a theme there is no font, and no text is drawn.
void Menu::drawText(const sf::String& string, int row, int align, float xOffset)
{
    if (hasFont()) {
        drawTextOnLayer(*text, string, align, Screen::interfaceLayer, contentLeft() + xOffset, rowY(row), width);
    }
}

bool Menu::hasFont() const
{
    return style->text != nullptr && style->text->font != nullptr;
}

void Menu::setStyle(MenuStyle* value)
{
    style = value;
    if (style->text != nullptr && style->text->font != nullptr) {
        text->setFont(*style->text->font);
        text->setFillColor(style->text->colour);
    }
    // Without a theme the box keeps the plain default look.
    background->setStyle(style->box != nullptr ? *style->box : BoxStyle());
    blip = style->blip;
    back = style->back;
    pick = style->pick;
    for (MenuItem* row : rows) {
        row->restyle();
    }
    layout();
}

void Menu::retranslate()
{
    for (MenuItem* row : rows) {
        row->retranslate();
    }
}

void Menu::setPosition(const sf::Vector2f& point)
{
    position = point;
    layout();
}

void Menu::setMargin(const sf::Vector2f& value)
{
    margin = value;
    layout();
}

void Menu::setWidth(float value)
{
    width = value;
    layout();
}

void Menu::setOuterWidth(float outer)
{
    width = outer - indent - 2.0f * margin.x;
    layout();
}

// Room for the title line, the gap line and `count` rows.
void Menu::setRows(int count)
{
    height = rowHeight * static_cast<float>(count + headerLines) + 2.0f * margin.y;
    layout();
}

void Menu::setHeight(float value)
{
    height = value;
    layout();
}

void Menu::layout()
{
    const float spacing = style->text != nullptr ? static_cast<float>(lineSpacing(*style->text)) : 0.0f;
    rowHeight = spacing + rowGap;
    indent = rowHeight;
    if (style->text != nullptr) {
        text->setCharacterSize(style->text->size);
    }
    background->setPosition(position);
    background->setSize(sf::Vector2f(2.0f * margin.x + indent + width, height));
}

float Menu::rowY(int row) const
{
    return contentTop() + static_cast<float>(row + headerLines) * rowHeight;
}

float Menu::contentLeft() const
{
    return position.x + margin.x;
}

float Menu::contentRight() const
{
    return contentLeft() + width;
}

float Menu::contentTop() const
{
    return position.y + margin.y;
}

int Menu::rowCount() const
{
    return current != nullptr ? static_cast<int>(current->children.size()) : 0;
}

MenuItem* Menu::highlighted() const
{
    return selected >= 0 && selected < rowCount() ? current->children[selected] : nullptr;
}

// The first row whose token matches.
MenuItem* Menu::findRow(const char* name) const
{
    for (MenuItem* row : rows) {
        if (row->hasName(name)) {
            return row;
        }
    }
    return nullptr;
}

} // namespace zev
