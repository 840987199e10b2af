#pragma once

#include "arcade/Arcade.h"
#include "core/util/KindTable.h"

namespace zev {

// The cabinet games by arcade id; any other id is the out-of-order cabinet.
extern const KindRow<Arcade, bool> arcadeKinds[];

// A new game of the arcade id, owned by the caller. `withArrows` frames the
// title with "< " and " >" when the cabinet offers more than one game.
Arcade* createArcade(int id, bool withArrows);

} // namespace zev
