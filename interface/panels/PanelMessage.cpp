/*
 * Keeps a framed text box of fixed width whose height is the wrapped text plus a margin above and
 * below; setWidth and setText both end in resize so the frame follows the text.
 */
#include "interface/panels/PanelMessage.h"

#include "core/app/Screen.h"
#include "core/app/Style.h"
#include "core/media/RectangleShape.h"
#include "core/text/TextBlock.h"
#include "interface/panels/PanelText.h"

namespace zev {

namespace {

const float frameOutline = 2.0f;

const FontStyle& menuText()
{
    static const FontStyle none;
    return style->menu.text != nullptr ? *style->menu.text : none;
}

} // namespace

// applyStyle runs before setWidth because the wrap width is the width minus twice the margin, e.g.
// 500 - 2 * 25 = 450.
PanelMessage::PanelMessage(float width)
    : frame(new RectangleShape())
    , text(new TextBlock(menuText()))
    , width(0.0f)
    , margin(0.0f)
{
    frame->setOutlineThickness(frameOutline);
    applyStyle();
    setWidth(width);
}

PanelMessage::~PanelMessage()
{
    delete frame;
    delete text;
}

void PanelMessage::applyStyle()
{
    margin = menuLineHeight();
    text->setStyle(menuText());
    frame->setStyle(menuBoxStyle());
}

void PanelMessage::setWidth(float value)
{
    width = value;
    text->setWidth(width - 2.0f * margin);
    resize();
}

void PanelMessage::setText(const sf::String& string)
{
    text->setString(string);
    resize();
}

void PanelMessage::resize()
{
    frame->setSize(sf::Vector2f(width, text->getHeight() + 2.0f * margin));
}

void PanelMessage::setPosition(const sf::Vector2f& point)
{
    frame->setPosition(point);
    // The text starts one margin in from the frame's corner.
    text->setPosition(point + sf::Vector2f(margin, margin));
}

void PanelMessage::draw()
{
    screen->draw(*frame, Screen::interfaceLayer, SHADING_PLAIN);
    text->draw();
}

} // namespace zev
