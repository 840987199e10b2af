#pragma once

#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class RectangleShape;
class TextBlock;

// The framed, word-wrapped message box of the world; its height follows its
// text.
class PanelMessage {
public:
    explicit PanelMessage(float width);
    ~PanelMessage();

    PanelMessage(const PanelMessage&) = delete;
    PanelMessage& operator=(const PanelMessage&) = delete;

    void applyStyle();
    void setWidth(float value);
    void setText(const sf::String& string);
    void resize();
    void setPosition(const sf::Vector2f& point);
    void draw();

    RectangleShape* frame;
    TextBlock* text;
    float width;
    // Between the frame and the text on every side.
    float margin;
};

} // namespace zev
