#pragma once

namespace zev {

// Sizes of the game's fixed text arrays, the terminating zero included.
// Record names, flags, map names and leaderboard names.
constexpr int nameSize = 128;
// Menu row and choice names.
constexpr int rowNameSize = 32;
// File paths and dotted keys: 263 characters.
constexpr int pathSize = 264;

} // namespace zev
