#pragma once

namespace zev {

// In a build with AddressSanitizer: every library loaded so far stays loaded
// until the process ends. Mesa otherwise unloads its graphics driver with the
// last window, before the leak report; what the driver still pointed to then
// counts as leaked, from a module without a name that no suppression can
// match. Kept loaded, the driver's memory stays reachable. Elsewhere this
// does nothing.
void keepLibrariesForLeakReports();

} // namespace zev
