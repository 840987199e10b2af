#include "interface/panels/StatsItemIcon.h"

#include "core/app/Screen.h"
#include "core/content/DataItem.h"
#include "core/media/AnimatedSprite.h"
#include "core/progress/Progress.h"

namespace zev {

StatsItemIcon::StatsItemIcon(DataItem* item, const sf::Vector2f& position)
    : item(item)
    , sprite(new AnimatedSprite(item->sheet))
    , position(position)
{
    sprite->layer = Screen::interfaceLayer;
}

StatsItemIcon::~StatsItemIcon()
{
    delete sprite;
}

bool StatsItemIcon::refresh()
{
    sprite->shading = progress->hasFlag(item->flag) ? SHADING_PLAIN : SHADING_DARK;
    return true;
}

// The game step is zero while the page shows, so the icon keeps its first frame.
void StatsItemIcon::draw()
{
    sprite->update();
    sprite->draw(position);
}

} // namespace zev
