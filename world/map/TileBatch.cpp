/*
 * Collects tiles into runs, each a texture and a triangle list. Add starts a new run only when a
 * tile's atlas differs from the last run's, and draw hands each used run to the screen, where
 * Run::draw binds its texture. Clear keeps the run objects and their vertex storage so the next
 * batch reuses them.
 */
#include "world/map/TileBatch.h"

#include "core/app/Screen.h"
#include "world/map/Tile.h"

namespace zev {

TileBatch::TileBatch()
    : used(0)
{
}

void TileBatch::clear()
{
    for (size_t i = 0; i < used; ++i) {
        runs[i].vertices.clear();
    }
    used = 0;
}

// The corners in the order of a sprite's strip (top-left, bottom-left,
// top-right, bottom-right), split into the strip's two triangles, so the
// pixels come out as the sprite's would.
void TileBatch::add(const Tile* tile, const sf::Vector2f& position)
{
    if (tile == nullptr || tile->atlas == nullptr) {
        return;
    }
    // Only the last run is compared: tiles from atlases A, A, B, A make three runs.
    if (used == 0 || runs[used - 1].texture != tile->atlas) {
        if (used == runs.size()) {
            runs.emplace_back();
        }
        runs[used].texture = tile->atlas;
        ++used;
    }
    const sf::FloatRect rect(tile->rect);
    const sf::Vector2f size(rect.width, rect.height);
    const sf::Vertex corners[4] = {
        sf::Vertex(position, sf::Vector2f(rect.left, rect.top)),
        sf::Vertex(position + sf::Vector2f(0.f, size.y), sf::Vector2f(rect.left, rect.top + size.y)),
        sf::Vertex(position + sf::Vector2f(size.x, 0.f), sf::Vector2f(rect.left + size.x, rect.top)),
        sf::Vertex(position + size, sf::Vector2f(rect.left + size.x, rect.top + size.y)),
    };
    std::vector<sf::Vertex>& vertices = runs[used - 1].vertices;
    // Six vertices per tile: triangles 0-1-2 and 2-1-3.
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        vertices.push_back(corners[corner]);
    }
}

void TileBatch::draw(int screenLayer) const
{
    for (size_t i = 0; i < used; ++i) {
        screen->draw(runs[i], screenLayer, SHADING_PLAIN);
    }
}

void TileBatch::Run::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.texture = texture;
    target.draw(vertices.data(), vertices.size(), sf::Triangles, states);
}

} // namespace zev
