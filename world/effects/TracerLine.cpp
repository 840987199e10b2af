/*
 * A line trail whose vertices hold the shot's recent positions. Start puts them all on the target
 * with alpha fading toward the tail. Each update shifts the positions one place toward the tail
 * and, while active, puts the head back on the target.
 */
#include "world/effects/TracerLine.h"

#include "core/app/Screen.h"

namespace zev {

TracerLine::TracerLine(const sf::Vector2f* target)
    : Tracer(target)
    , vertices(sf::LineStrip, vertexCount)
{
}

void TracerLine::start()
{
    for (int i = 0; i < vertexCount; ++i) {
        sf::Color shade = colour;
        // Alpha rises from the tail to the head: with alpha 255 and ten vertices, vertex 0 gets 25
        // and vertex 9 gets 255.
        shade.a = static_cast<sf::Uint8>((i + 1) * colour.a / vertexCount);
        vertices[i].color = shade;
        vertices[i].position = *target;
    }
}

void TracerLine::follow()
{
    vertices[vertexCount - 1].position = *target;
}

// The positions move one vertex toward the tail; the colours stay.
bool TracerLine::update()
{
    for (int i = 0; i < vertexCount - 1; ++i) {
        vertices[i].position = vertices[i + 1].position;
    }
    if (active) {
        follow();
        return true;
    }
    // Once inactive, the head stays put and the shifts collapse the line onto it; the trail ends
    // when the two tail vertices meet.
    return vertices[0].position != vertices[1].position;
}

void TracerLine::draw()
{
    screen->draw(vertices, Screen::worldLayer, SHADING_PLAIN);
}

} // namespace zev
