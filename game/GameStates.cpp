#include "game/GameStates.h"

#include "interface/states/StateCredits.h"
#include "interface/states/StateEnd.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateStart.h"

namespace zev {

const StateRow gameStates[] = {
    {STATE_START,             createKind<StateStart,  StateBase>},
    {STATE_CREDITS,                       createKind<StateCredits,                                 StateBase>},
    {STATE_FINISH,             createKind<StateFinish,   StateBase>},
    {STATE_END,createKind<StateEnd,StateBase>},
    {otherKinds,               nullptr                             },
};

} // namespace zev
