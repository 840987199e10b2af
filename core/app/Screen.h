#pragma once

#include "core/app/RenderLayer.h"
#include "core/app/ShaderStates.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

// How a drawing is coloured: plain, or a silhouette of the texture's alpha.
enum Shading { SHADING_PLAIN = 0, SHADING_WHITE = 1, SHADING_DARK = 2 };

// Everything the game shows goes into one of five fixed-size layers; once a
// frame they are scaled to fit the window, centred and drawn in order 0 to 4.
// Layer 0 is the background, 1 to 3 the world (they follow the camera), 4 the interface.
class Screen {
public:
    static constexpr int layerCount = 5;
    static constexpr int shadingCount = 3;
    // The layers by what they hold; code names them, never their numbers.
    // The star field behind everything.
    static constexpr int backgroundLayer = 0;
    // Back and wall tiles, characters and most object sprites.
    static constexpr int worldLayer = 1;
    // Water, splashes and sparks.
    static constexpr int waterLayer = 2;
    // Block and decor tiles, solid blocks and foreground decorations.
    static constexpr int frontLayer = 3;
    // Menus, panels, texts: never tinted.
    static constexpr int interfaceLayer = 4;
    static constexpr int firstWorldLayer = worldLayer;
    static constexpr int lastWorldLayer = frontLayer;

    struct LayerSize {
        int layer;
        int width;
        int height;
    };
    // The size the application creates each layer at.
    static const LayerSize layerSizes[layerCount];

    Screen();
    ~Screen();

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void createLayer(int index, int width, int height, bool smooth);
    RenderLayer* getLayer(int index) const;
    ShaderStates* getStates(int index) const;

    void draw(const sf::Drawable& drawable, int layer, int shading);
    void clear();
    void setTint(const sf::Color& colour);
    void resetTint();
    void setBrightness(float level);
    void setView(const sf::View& view);
    void setSmooth(bool smooth);
    void fitToWindow(sf::RenderTarget& window);
    // Ends the frame's drawing into the layers, so their textures can be read.
    void finish();
    // The layers composed onto the window in order; those hidden under an
    // opaque layer are left out, and the world's layers, while they hold the
    // same still world, are shown from one composition of them kept off the window.
    void display(sf::RenderTarget& window);
    sf::Vector2f mapWindowToLayer(int layer, sf::Vector2f point) const;
    // The kept composition of the still world, or null while there is none.
    const sf::Texture* getKeptWorld() const;

private:
    // What composing the world's layers depends on: the lowest layer shown,
    // what each layer from there holds, their tint and the window's size.
    struct WorldState {
        int lowest = 0;
        unsigned contents[layerCount] = {};
        sf::Color tint;
        sf::Vector2u size;

        bool operator==(const WorldState& other) const;
        // Every layer composed holds known pixels, and the background, which
        // changes every frame, is hidden.
        bool isStill() const;
    };

    int lowestShownLayer() const;
    WorldState worldState(const sf::RenderTarget& window) const;
    void composeWorld(sf::RenderTarget& target, int lowest);
    bool keepWorld(const WorldState& state);
    void showKeptWorld(sf::RenderTarget& window) const;

    RenderLayer* layers[layerCount];
    ShaderStates* states[shadingCount];
    // The world's layers composed in keptState, as onto the window: the only
    // texture of the window's size.
    sf::RenderTexture keptWorld;
    // The size keptWorld was created at; none while it has none.
    sf::Vector2u keptSize;
    // The last size it could not be created at: not tried again.
    sf::Vector2u unkeepableSize;
    WorldState keptState;
    bool kept = false;
    WorldState lastState;
};

extern Screen* screen;

} // namespace zev
