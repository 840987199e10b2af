#pragma once

#include <SFML/System/Vector2.hpp>

namespace zev {

class AnimatedSprite;
class DataItem;

// One item of the statistics page: plain once found, a dark silhouette until then.
class StatsItemIcon {
public:
    StatsItemIcon(DataItem* item, const sf::Vector2f& position);
    ~StatsItemIcon();

    StatsItemIcon(const StatsItemIcon&) = delete;
    StatsItemIcon& operator=(const StatsItemIcon&) = delete;

    // Always true: the icon stays.
    bool refresh();
    void draw();

    DataItem* item;
    AnimatedSprite* sprite;
    sf::Vector2f position;
};

} // namespace zev
