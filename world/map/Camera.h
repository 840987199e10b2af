#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace zev {

class Area;
class Map;

// Shows the view centred on its target and kept inside the target's area;
// leaving the area switches to the next one and restarts the map there.
class Camera {
public:
    // The size of the world's screen layers.
    static constexpr float viewWidth = 384.f;
    static constexpr float viewHeight = 288.f;

    explicit Camera(Map* map);

    // Follows the position from now on and places the view at once.
    void setTarget(const sf::Vector2f* position);
    void update();
    void switchArea(Area* next);
    // Against the current area, or against the view.
    bool intersects(bool useArea, const sf::FloatRect& rect) const;
    bool contains(bool useArea, const sf::Vector2f& point) const;

    const sf::Vector2f* target;
    Map* map;
    sf::FloatRect area;
    sf::FloatRect view;
    sf::View sfView;

private:
    void followTarget();
};

} // namespace zev
