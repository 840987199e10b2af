/*
 * A box outline whose points SFML asks for through getPointCount and getPoint, computed from the
 * kept size, corner radius and points per corner. Every setter calls update so SFML rebuilds the
 * outline.
 */
#include "core/media/RectangleShape.h"

#include <cmath>

namespace zev {

namespace {

const float radiansPerDegree = 0.017453292f;

} // namespace

RectangleShape::RectangleShape(const sf::Vector2f& size)
    : sf::RectangleShape(sf::Vector2f(0.0f, 0.0f))
    , size(size)
    , radius(0.0f)
    , pointsPerCorner(1)
{
    setRounded(false);
}

RectangleShape::~RectangleShape()
{
}

void RectangleShape::setStyle(const BoxStyle& style)
{
    setFillColor(style.fill);
    setOutlineColor(style.border);
    setRounded(style.rounded);
}

void RectangleShape::setSize(const sf::Vector2f& value)
{
    size = value;
    update();
}

void RectangleShape::setRounded(bool rounded)
{
    if (rounded) {
        setCorners(roundedPoints, roundedRadius);
    } else {
        setCorners(1, 0.0f);
    }
}

void RectangleShape::setCorners(int points, float cornerRadius)
{
    // Zero points would leave no outline and divide by zero in getPoint.
    pointsPerCorner = points < 1 ? 1 : points;
    radius = cornerRadius;
    update();
}

sf::FloatRect RectangleShape::getRect() const
{
    const sf::Vector2f position = getPosition();
    return sf::FloatRect(position.x, position.y, size.x, size.y);
}

std::size_t RectangleShape::getPointCount() const
{
    return static_cast<std::size_t>(4 * pointsPerCorner);
}

sf::Vector2f RectangleShape::getPoint(std::size_t index) const
{
    const int n = pointsPerCorner;
    const int i = static_cast<int>(index);
    // Corners in drawing order: 0 top right, 1 top left, 2 bottom left, 3 bottom right, each the
    // centre of its rounding arc.
    const int corner = i / n;
    sf::Vector2f centre;
    switch (corner) {
    case 0:
        centre = sf::Vector2f(size.x - radius, radius);
        break;
    case 1:
        centre = sf::Vector2f(radius, radius);
        break;
    case 2:
        centre = sf::Vector2f(radius, size.y - radius);
        break;
    default:
        centre = sf::Vector2f(size.x - radius, size.y - radius);
        break;
    }
    if (n == 1) {
        // One point per corner with radius 0 gives the plain rectangle's corners.
        return centre;
    }
    // i - corner makes each corner's arc start where the last one ended: with 5 points, i = 7 is
    // corner 1 at 90/4*6 = 135 degrees. Sin is subtracted since y grows downward.
    const float angle = 90.0f / static_cast<float>(n - 1) * static_cast<float>(i - corner) * radiansPerDegree;
    return sf::Vector2f(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle));
}

} // namespace zev
