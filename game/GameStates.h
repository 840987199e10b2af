#pragma once

#include "core/app/Application.h"

namespace zev {

// The application's states by StateId, for Application::stateTable.
extern const StateRow gameStates[];

} // namespace zev
