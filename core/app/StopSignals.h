#pragma once

namespace zev {

// A polite end from outside: SIGTERM (a desktop's logout), SIGINT (Ctrl+C in
// a terminal) and SIGHUP (its terminal closed) ask the game to stop as the
// window's close button does, so the usual shut-down runs and the settings
// are written. The handler only notes the request; the frame reads it.
class StopSignals {
public:
    // A signal the game was started with ignored (nohup, a background job)
    // stays ignored. A second signal of the same kind ends the game at once,
    // as it would have without the game's handler.
    static void install();

    // True once for each request since the last call.
    static bool takeRequest();
};

} // namespace zev
