#include "core/app/StopSignals.h"

#include <csignal>

namespace zev {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

const int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void noteStopRequest(int)
{
    stopRequested = 1;
}

} // namespace

void StopSignals::install()
{
    struct sigaction action {};
    action.sa_handler = noteStopRequest;
    sigemptyset(&action.sa_mask);
    // Back to the default action once caught: a game that hangs in its
    // shut-down still ends on the next signal.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : stopSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

bool StopSignals::takeRequest()
{
    if (stopRequested == 0) {
        return false;
    }
    stopRequested = 0;
    return true;
}

} // namespace zev
