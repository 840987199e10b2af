#pragma once

namespace zev {

// Whether this machine can play sound. SFML opens its device behind every
// music, sound and sound buffer it makes and, without one, floods its error
// stream from the streaming threads; so OpenAL itself is asked, once, before
// any of them exists, and without a device none is ever made.
class AudioDevice {
public:
    // At start-up: asks, and says once in the log that the game plays
    // without sound when there is no device.
    static void open();
    // The answer; the first call asks.
    static bool available();

private:
    static bool probe();

    static bool asked;
    static bool present;
};

} // namespace zev
