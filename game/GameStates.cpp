/*
 * Pairs each StateId with a function that builds that state's object, for the application's state
 * table.
 */
#include "game/GameStates.h"

#include "interface/states/StateCredits.h"
#include "interface/states/StateEnd.h"
#include "interface/states/StateFinish.h"
#include "interface/states/StateGame.h"
#include "interface/states/StateMenu.h"
#include "interface/states/StateStart.h"

namespace zev {

namespace {

// The constructor of a state class, for its row.
template <typename T>
constexpr StateBase* (*createState)() = createKind<T, StateBase>;

} // namespace

// Each row names a state and its constructor. The closing otherKinds row has no constructor.
const StateRow gameStates[] = {
    {STATE_START,   createState<StateStart>  },
    {STATE_MENU,    createState<StateMenu>   },
    {STATE_GAME,    createState<StateGame>   },
    {STATE_CREDITS, createState<StateCredits>},
    {STATE_FINISH,  createState<StateFinish> },
    {STATE_END,     createState<StateEnd>    },
    {otherKinds,    nullptr                  },
};

} // namespace zev
