/*
 * Maps arcade ids to the game classes, with the otherKinds row building ArcadeNone. createArcade
 * looks the id up in this table and passes withArrows to the game it builds.
 */
#include "arcade/ArcadeKinds.h"

#include "arcade/ArcadeBrickOut.h"
#include "arcade/ArcadeHexagon.h"
#include "arcade/ArcadeNone.h"
#include "arcade/ArcadeRace.h"
#include "arcade/ArcadeSimon.h"
#include "arcade/ArcadeSnake.h"
#include "arcade/ArcadeTetris.h"
#include "core/progress/ArcadeIds.h"

namespace zev {

const KindRow<Arcade, bool> arcadeKinds[] = {
    {ARCADE_BRICKOUT, createKind<ArcadeBrickOut, Arcade, bool>},
    {ARCADE_HEXAGON,  createKind<ArcadeHexagon,  Arcade, bool>},
    {ARCADE_RACE,     createKind<ArcadeRace,     Arcade, bool>},
    {ARCADE_SNAKE,    createKind<ArcadeSnake,    Arcade, bool>},
    {ARCADE_SIMON,    createKind<ArcadeSimon,    Arcade, bool>},
    {ARCADE_TETRIS,   createKind<ArcadeTetris,   Arcade, bool>},
    {otherKinds,      createKind<ArcadeNone,     Arcade, bool>},
};

Arcade* createArcade(int id, bool withArrows)
{
    return createByKind(arcadeKinds, id, withArrows);
}

} // namespace zev
