/*
 * The ARCADE_NONE cabinet, whose new game only calls showTitle.
 */
#include "arcade/ArcadeNone.h"

#include "core/progress/ArcadeIds.h"

namespace zev {

ArcadeNone::ArcadeNone(bool withArrows)
    : Arcade(ARCADE_NONE, withArrows)
{
}

void ArcadeNone::newGame()
{
    showTitle();
}

} // namespace zev
