#include "game/GameStates.h"

namespace zev {

const StateRow gameStates[] = {
    {otherKinds, nullptr},
};

} // namespace zev
