#pragma once

#include "core/util/EnumEntry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cmath>

namespace zev {

// Screen coordinates: x grows to the right, y downwards; angles in radians.

constexpr float pi = 3.14159265f;

enum Direction : int {
    DIRECTION_DOWN = 0,
    DIRECTION_LEFT = 1,
    DIRECTION_RIGHT = 2,
    DIRECTION_UP = 3,
    DIRECTION_NONE = 4
};
enum Axis : int { AXIS_VERTICAL = 0, AXIS_HORIZONTAL = 1, AXIS_NONE = 2 };

// Unknown names read as DIRECTION_NONE and AXIS_NONE.
extern const EnumEntry DirectionNames[];
extern const EnumEntry AxisNames[];

// Directions and axes
Direction oppositeDirection(Direction direction);
Axis directionAxis(Direction direction);
sf::Vector2f directionVector(Direction direction);
sf::Vector2i directionVector2i(Direction direction);
int directionSign(Direction direction);
Axis otherAxis(Axis axis);
sf::Vector2f axisVector(Axis axis);
float axisComponent(Axis axis, const sf::Vector2f& v);
// Given a rectangle's position and size: the coordinate of its far side on the axis.
float axisSum(Axis axis, const sf::Vector2f& u, const sf::Vector2f& v);
void setAxisComponent(Axis axis, sf::Vector2f& v, float value);

// Scalars
// Wraps cyclically into [min, max]; the range must hold at least one value.
int wrapValue(int value, int min, int max);
int sign(float x);
// Inline: the collision tests call it for every candidate segment.
inline bool isZero(float x)
{
    return std::fabs(x) < 0.001f;
}
// A ramp up over the first `edge` of a progress 0..1, a plateau, a ramp down over the last `edge`.
float fadeInOut(float t, float edge);
float linearFalloff(float t, float from, float to);
float linear(float x, float k, float b);
float sqr(float x);

// Vectors
float dot(const sf::Vector2f& u, const sf::Vector2f& v);
float length(const sf::Vector2f& v);
float angle(const sf::Vector2f& v);
sf::Vector2f vectorFromAngle(float a);
sf::Vector2f perpendicular(const sf::Vector2f& v);
sf::Vector2f faceTowards(const sf::Vector2f& v, const sf::Vector2f& reference);
// The zero vector has no direction and stays zero, never NaN; callers that
// need a heading keep their last one.
sf::Vector2f normalize(const sf::Vector2f& v);
sf::Vector2f setLength(const sf::Vector2f& v, float l);
// The dot product takes `n` as given, so pass a unit normal.
sf::Vector2f reflect(const sf::Vector2f& v, const sf::Vector2f& n);
sf::Vector2f bisector(const sf::Vector2f& u, const sf::Vector2f& v);
sf::Vector2f mulComponents(const sf::Vector2f& u, const sf::Vector2f& v);
sf::Vector2i mulComponents(const sf::Vector2i& u, const sf::Vector2i& v);
// Tile counts times tile size give pixels.
sf::Vector2f mulComponentsToFloat(const sf::Vector2i& u, const sf::Vector2i& v);

// Rectangles
sf::Vector2f rectSize(const sf::FloatRect& rect);
sf::Vector2f rectCenter(const sf::FloatRect& rect);
sf::Vector2f rectTopLeft(const sf::FloatRect& rect);
sf::Vector2f rectTopRight(const sf::FloatRect& rect);
sf::Vector2f rectBottomLeft(const sf::FloatRect& rect);
sf::Vector2f rectBottomRight(const sf::FloatRect& rect);
float rectSide(Direction direction, const sf::FloatRect& rect);
// The centre of a box of `size` standing centred on the rectangle's bottom side.
sf::Vector2f rectStandPoint(const sf::FloatRect& rect, const sf::Vector2f& size);

// Tile positions of a grid of square tiles
sf::Vector2f tileTopLeft(int column, int row, int size);
sf::Vector2f tileCentre(int column, int row, int size);
sf::Vector2f tileBottomCentre(int column, int row, int size);

} // namespace zev
