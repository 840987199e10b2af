#pragma once

#include "core/util/EnumEntry.h"

namespace zev {

// The arcade ids: the cabinet games' kinds, the members of the high scores in
// records.json, the names of the score boards and, through the unlock flags,
// the save-game flags that put a game into the levels' cabinets. 0 is the
// out-of-order cabinet.
enum ArcadeIdValue {
    ARCADE_NONE = 0,
    ARCADE_BRICKOUT = 1,
    ARCADE_HEXAGON = 2,
    ARCADE_RACE = 3,
    ARCADE_SNAKE = 4,
    ARCADE_SIMON = 5,
    ARCADE_TETRIS = 6,
};

constexpr int firstArcadeGame = ARCADE_BRICKOUT;
constexpr int lastArcadeGame = ARCADE_TETRIS;

// Each table ends with a row of value 0 and no name.
extern const EnumEntry arcadeIdNames[];
// UTF-8 titles shown by the cabinets and the high-score pages.
extern const EnumEntry arcadeTitles[];
extern const EnumEntry arcadeUnlockFlags[];

} // namespace zev
