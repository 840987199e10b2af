#pragma once

#include "arcade/Arcade.h"

namespace zev {

// The out-of-order cabinet: only its blinking title. Starting it goes
// straight back to the title; Menu leaves.
class ArcadeNone : public Arcade {
public:
    explicit ArcadeNone(bool withArrows);

protected:
    void newGame() override;
};

} // namespace zev
