#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// One off-screen layer of the screen, shown in the window by a sprite whose
// origin is the layer's centre. Until create() everything but setColor is a no-op.
class RenderLayer {
public:
    RenderLayer();
    ~RenderLayer();

    RenderLayer(const RenderLayer&) = delete;
    RenderLayer& operator=(const RenderLayer&) = delete;

    void create(int width, int height, bool smooth);
    // Back to drawing nothing, as before create: a route search runs the
    // whole game, every draw call made, without the cost of any pixel.
    void release() { created = false; }
    void fitToWindow(const sf::RenderTarget& window);
    void drawTo(sf::RenderTarget& window);
    void setView(const sf::View& view);
    void setSmooth(bool smooth);
    void setColor(const sf::Color& colour);
    void draw(const sf::Drawable& drawable, const sf::RenderStates& states);
    // The texture's pixels in place of the layer's, whatever its view; the
    // texture is the layer's size. `name` (not 0) names those pixels: the
    // layer keeps the name until it is cleared or anything else is drawn.
    void drawPixels(const sf::Texture& pixels, unsigned name);
    // A layer holding named pixels keeps them until something needs the
    // clear, so that the same pixels drawn back straight after cost nothing.
    void clear(const sf::Color& colour);
    // Every pixel is opaque until the next clear: whatever is drawn over an
    // opaque pixel with the layers' blending leaves it opaque.
    void markOpaque() { opaque = created; }
    void display();
    sf::Vector2f mapWindowToLayer(sf::Vector2f point) const;

    bool isCreated() const { return created; }
    // Cleared to a see-through colour and nothing drawn since.
    bool isClear() const { return created && blank && blankColour.a == 0; }
    // Opaque all over, and shown so in the window.
    bool isOpaque() const { return created && opaque && sprite->getColor().a == 255; }
    // Whether this layer, shown opaque, leaves no window pixel of the other to be seen.
    bool hides(const RenderLayer& other) const;
    // What the layer holds: 0 when unknown, clearContent when cleared to a
    // see-through colour and nothing drawn since, else the name drawPixels gave.
    unsigned getContent() const;
    static constexpr unsigned clearContent = ~0u;
    sf::Vector2i getSize() const { return size; }
    const sf::Sprite& getSprite() const { return *sprite; }
    const sf::Texture& getTexture() const;

private:
    // The clear put off by clear(), done now.
    void settle() const;

    sf::RenderTexture* texture;
    sf::Sprite* sprite;
    sf::Vector2i size;
    bool created;
    // Nothing drawn since the layer was cleared to blankColour.
    bool blank;
    sf::Color blankColour;
    bool opaque;
    unsigned content;
    // The texture still holds the pixels named `heldContent` in place of the
    // blank colour the layer was cleared to.
    mutable bool clearPending;
    unsigned heldContent;
};

} // namespace zev
