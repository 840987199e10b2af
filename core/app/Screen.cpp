#include "core/app/Screen.h"

#include "core/util/Utility.h"

#include <SFML/Graphics/Sprite.hpp>

namespace zev {

Screen* screen = nullptr;

const Screen::LayerSize Screen::layerSizes[layerCount] = {
    {backgroundLayer, 512, 384},
    {worldLayer,      384, 288},
    {waterLayer,      384, 288},
    {frontLayer,      384, 288},
    {interfaceLayer,  800, 600},
};

namespace {

// The silhouettes keep only the texture's alpha; the drawable's own colour is dropped.
const char* whiteShader =
    "uniform sampler2D texture;\n"
    "void main()\n"
    "{\n"
    "    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy);\n"
    "    gl_FragColor = vec4(1.0, 1.0, 1.0, pixel.a);\n"
    "}\n";

const char* darkShader =
    "uniform sampler2D texture;\n"
    "void main()\n"
    "{\n"
    "    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy);\n"
    "    gl_FragColor = vec4(0.15, 0.15, 0.15, pixel.a);\n"
    "}\n";

const sf::Color layerZeroClear(0, 0, 0, 255);
// What the application clears the window to every frame.
const sf::Color windowClear(0, 0, 0, 255);
const sf::Color overlayClear(0, 0, 0, 0);

} // namespace

Screen::Screen()
{
    for (int i = 0; i < layerCount; ++i) {
        layers[i] = new RenderLayer();
    }
    states[SHADING_PLAIN] = new ShaderStates();
    states[SHADING_WHITE] = new ShaderStates(whiteShader);
    states[SHADING_DARK] = new ShaderStates(darkShader);
}

Screen::~Screen()
{
    for (int i = 0; i < layerCount; ++i) {
        delete layers[i];
    }
    for (int i = 0; i < shadingCount; ++i) {
        delete states[i];
    }
}

void Screen::createLayer(int index, int width, int height, bool smooth)
{
    RenderLayer* layer = getLayer(index);
    if (layer != nullptr) {
        layer->create(width, height, smooth);
    }
}

RenderLayer* Screen::getLayer(int index) const
{
    if (index < 0 || index >= layerCount) {
        return nullptr;
    }
    return layers[index];
}

ShaderStates* Screen::getStates(int index) const
{
    if (index < 0 || index >= shadingCount) {
        return nullptr;
    }
    return states[index];
}

void Screen::draw(const sf::Drawable& drawable, int layer, int shading)
{
    RenderLayer* target = getLayer(layer);
    if (target == nullptr) {
        return;
    }
    // An unknown shading from data draws plain rather than not at all.
    const ShaderStates* chosen = getStates(shading);
    if (chosen == nullptr) {
        chosen = states[SHADING_PLAIN];
    }
    sf::RenderStates copy = chosen->getStates();
    target->draw(drawable, copy);
}

void Screen::clear()
{
    layers[0]->clear(layerZeroClear);
    for (int i = 1; i < layerCount; ++i) {
        layers[i]->clear(overlayClear);
    }
}

void Screen::setTint(const sf::Color& colour)
{
    for (int i = 0; i < interfaceLayer; ++i) {
        layers[i]->setColor(colour);
    }
}

void Screen::resetTint()
{
    setTint(sf::Color(255, 255, 255, 255));
}

void Screen::setBrightness(float level)
{
    // Written so that a NaN level gives black instead of an undefined cast.
    const float bounded = (level > 0.0f) ? clamp(level, 0.0f, 1.0f) : 0.0f;
    const sf::Uint8 v = static_cast<sf::Uint8>(static_cast<int>(bounded * 255.0f));
    setTint(sf::Color(v, v, v, 255));
}

void Screen::setView(const sf::View& view)
{
    for (int i = firstWorldLayer; i <= lastWorldLayer; ++i) {
        layers[i]->setView(view);
    }
}

void Screen::setSmooth(bool smooth)
{
    for (int i = 0; i < layerCount; ++i) {
        layers[i]->setSmooth(smooth);
    }
    kept = false;
}

void Screen::fitToWindow(sf::RenderTarget& window)
{
    const sf::Vector2u size = window.getSize();
    window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y))));
    for (int i = 0; i < layerCount; ++i) {
        layers[i]->fitToWindow(window);
    }
}

void Screen::finish()
{
    for (int i = 0; i < layerCount; ++i) {
        layers[i]->display();
    }
}

// Each layer composed costs the software renderer a pass over the whole
// window: a level's back tiles hide the star field behind them, and a still
// level under a panel is composed once.
void Screen::display(sf::RenderTarget& window)
{
    finish();
    const WorldState state = worldState(window);
    bool shownKept = kept && state == keptState;
    // Kept once the same still world comes twice: a fade tints it anew every frame.
    if (!shownKept && state.isStill() && state == lastState) {
        kept = keepWorld(state);
        keptState = state;
        shownKept = kept;
    }
    if (shownKept) {
        showKeptWorld(window);
    } else {
        composeWorld(window, state.lowest);
    }
    lastState = state;
    layers[interfaceLayer]->drawTo(window);
}

// The highest opaque world layer that hides every layer below it.
int Screen::lowestShownLayer() const
{
    for (int i = lastWorldLayer; i > 0; --i) {
        if (!layers[i]->isOpaque()) {
            continue;
        }
        bool hidesAll = true;
        for (int below = 0; below < i && hidesAll; ++below) {
            hidesAll = layers[i]->hides(*layers[below]);
        }
        if (hidesAll) {
            return i;
        }
    }
    return 0;
}

bool Screen::WorldState::operator==(const WorldState& other) const
{
    for (int i = 0; i < layerCount; ++i) {
        if (contents[i] != other.contents[i]) {
            return false;
        }
    }
    return lowest == other.lowest && tint == other.tint && size == other.size;
}

bool Screen::WorldState::isStill() const
{
    if (lowest == backgroundLayer) {
        return false;
    }
    for (int i = lowest; i < interfaceLayer; ++i) {
        if (contents[i] == 0) {
            return false;
        }
    }
    return true;
}

Screen::WorldState Screen::worldState(const sf::RenderTarget& window) const
{
    WorldState state;
    state.lowest = lowestShownLayer();
    for (int i = state.lowest; i < interfaceLayer; ++i) {
        state.contents[i] = layers[i]->getContent();
    }
    state.tint = layers[state.lowest]->getSprite().getColor();
    state.size = window.getSize();
    return state;
}

void Screen::composeWorld(sf::RenderTarget& target, int lowest)
{
    for (int i = lowest; i < interfaceLayer; ++i) {
        layers[i]->drawTo(target);
    }
}

// Composed off the window: the window's own pixels are undefined where it is
// covered or off the desktop. Cleared as the application clears the window,
// so the bands beside the layers come out the same.
bool Screen::keepWorld(const WorldState& state)
{
    if (keptSize != state.size) {
        keptSize = sf::Vector2u();
        if (state.size == unkeepableSize || !keptWorld.create(state.size.x, state.size.y)) {
            unkeepableSize = state.size;
            return false;
        }
        keptSize = state.size;
    }
    keptWorld.clear(windowClear);
    composeWorld(keptWorld, state.lowest);
    keptWorld.display();
    return true;
}

// Copied, not blended, pixel for pixel whatever the window's view.
void Screen::showKeptWorld(sf::RenderTarget& window) const
{
    const sf::View view = window.getView();
    const sf::Vector2f size(window.getSize());
    window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, size.x, size.y)));
    window.draw(sf::Sprite(keptWorld.getTexture()), sf::RenderStates(sf::BlendNone));
    window.setView(view);
}

const sf::Texture* Screen::getKeptWorld() const
{
    return kept ? &keptWorld.getTexture() : nullptr;
}

sf::Vector2f Screen::mapWindowToLayer(int layer, sf::Vector2f point) const
{
    const RenderLayer* target = getLayer(layer);
    if (target == nullptr) {
        return point;
    }
    return target->mapWindowToLayer(point);
}

} // namespace zev
