#include "core/app/PopupBase.h"

namespace zev {

PopupBase* achievementPopup = nullptr;

} // namespace zev
