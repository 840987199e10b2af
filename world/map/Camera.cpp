#include "world/map/Camera.h"

#include "core/app/Screen.h"
#include "core/util/Utility.h"
#include "world/map/Area.h"
#include "world/map/Map.h"

#include <cmath>

namespace zev {

Camera::Camera(Map* map)
    : target(nullptr)
    , map(map)
    , area(0.f, 0.f, 0.f, 0.f)
    , view(0.f, 0.f, viewWidth, viewHeight)
{
    sfView.reset(view);
}

void Camera::setTarget(const sf::Vector2f* position)
{
    target = position;
    update();
}

void Camera::update()
{
    if (target == nullptr) {
        return;
    }
    if (!area.contains(*target)) {
        // Outside every area (off the map, or a map that could not be read)
        // the camera keeps its area and the map is not restarted.
        Area* next = map->areaAt(*target);
        if (next != nullptr) {
            switchArea(next);
        }
    }
    followTarget();
    sfView.reset(view);
    screen->setView(sfView);
}

// Centred on the target to the whole pixel, then kept inside the area.
void Camera::followTarget()
{
    view.left = std::round(target->x - viewWidth / 2.f);
    view.top = std::round(target->y - viewHeight / 2.f);
    view.left = clamp(view.left, area.left, area.left + area.width - view.width);
    view.top = clamp(view.top, area.top, area.top + area.height - view.height);
}

void Camera::switchArea(Area* next)
{
    area = next->rect;
    map->restartInArea(next);
}

bool Camera::intersects(bool useArea, const sf::FloatRect& rect) const
{
    return (useArea ? area : view).intersects(rect);
}

bool Camera::contains(bool useArea, const sf::Vector2f& point) const
{
    return (useArea ? area : view).contains(point);
}

} // namespace zev
