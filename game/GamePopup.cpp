/*
 * Gives the application the achievement banner as its popup.
 */
#include "game/GamePopup.h"

#include "interface/panels/AchievementPopup.h"

namespace zev {

const PopupMaker gamePopup = createKind<AchievementPopup, PopupBase>;

} // namespace zev
