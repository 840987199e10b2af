/*
 * Value-name tables for the arcade ids, each closed by a row of value 0 and no name. The titles
 * and the unlock flags have a row for ARCADE_NONE, the out-of-order cabinet; the names table lists
 * only the six games.
 */
#include "core/progress/ArcadeIds.h"

namespace zev {

// No row for ARCADE_NONE: only the games have names.
const EnumEntry arcadeIdNames[] = {
    {ARCADE_BRICKOUT, "BrickOut"},
    {ARCADE_HEXAGON,  "Hexagon" },
    {ARCADE_RACE,     "Race"    },
    {ARCADE_SNAKE,    "Snake"   },
    {ARCADE_SIMON,    "Simon"   },
    {ARCADE_TETRIS,   "Tetris"  },
    {0,               nullptr   },
};

const EnumEntry arcadeTitles[] = {
    {ARCADE_NONE,     "OUT OF ORDER" },
    {ARCADE_BRICKOUT, "BRICK OUT"    },
    {ARCADE_HEXAGON,  "HEXAGON"      },
    {ARCADE_RACE,     "F1-RACE"      },
    {ARCADE_SNAKE,    "SNAKE"        },
    {ARCADE_SIMON,    "SIMON"        },
    {ARCADE_TETRIS,   "TET\xD0\xAFIS"},
    {0,               nullptr        },
};

// The out-of-order cabinet's flag is empty, so it names no save-game flag.
const EnumEntry arcadeUnlockFlags[] = {
    {ARCADE_NONE,     ""               },
    {ARCADE_BRICKOUT, "HasGameArkanoid"},
    {ARCADE_HEXAGON,  "HasGameHexagon" },
    {ARCADE_RACE,     "HasGameF1"      },
    {ARCADE_SNAKE,    "HasGameSnake"   },
    {ARCADE_SIMON,    "HasGameSimon"   },
    {ARCADE_TETRIS,   "HasGameTetris"  },
    {0,               nullptr          },
};

} // namespace zev
