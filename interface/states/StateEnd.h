#pragma once

#include "core/app/StateBase.h"

namespace zev {

// Ends the main loop: the frame it is built in runs to its end, then the
// game shuts down.
class StateEnd : public StateBase {
public:
    StateEnd();
};

} // namespace zev
