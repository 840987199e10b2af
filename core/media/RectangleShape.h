#pragma once

#include "core/text/BoxStyle.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>

namespace zev {

// A rectangle with optional rounded corners, the frame of every interface box.
// It keeps its own size; the base's size stays (0, 0) and is not used.
class RectangleShape : public sf::RectangleShape {
public:
    static constexpr int roundedPoints = 5;
    static constexpr float roundedRadius = 5.0f;

    explicit RectangleShape(const sf::Vector2f& size = sf::Vector2f(0.0f, 0.0f));
    ~RectangleShape() override;

    void setStyle(const BoxStyle& style);
    void setSize(const sf::Vector2f& value);
    void setRounded(bool rounded);
    void setCorners(int points, float cornerRadius);
    sf::FloatRect getRect() const;

    std::size_t getPointCount() const override;
    sf::Vector2f getPoint(std::size_t index) const override;

private:
    sf::Vector2f size;
    float radius;
    int pointsPerCorner;
};

} // namespace zev
