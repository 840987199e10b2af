#pragma once

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace zev {

class Tile;

// The tiles of one screen layer as vertex arrays, in the order added: one
// draw per run of tiles from the same atlas, where a sprite per tile would
// cost a draw each. Each tile is the two triangles its sprite would draw.
class TileBatch {
public:
    TileBatch();

    // Empty again, its arrays kept for the next tiles.
    void clear();
    // The tile with its top-left corner at the position; a tile without an
    // atlas adds nothing.
    void add(const Tile* tile, const sf::Vector2f& position);
    void draw(int screenLayer) const;

private:
    // Consecutive tiles of one atlas.
    class Run : public sf::Drawable {
    public:
        const sf::Texture* texture = nullptr;
        std::vector<sf::Vertex> vertices;

    private:
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    };

    std::vector<Run> runs;
    // The runs in use; those after them keep their arrays' room.
    size_t used;
};

} // namespace zev
