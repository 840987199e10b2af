#pragma once

#include "core/app/Application.h"

namespace zev {

// The interface's achievement banner, for Application::createPopup.
extern const PopupMaker gamePopup;

} // namespace zev
