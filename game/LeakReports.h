#pragma once

namespace zev {

// In a build with AddressSanitizer: every library loaded so far stays loaded
// until the process ends. The graphics driver is otherwise unloaded when the
// window goes, before the leak report, and its own small leaks then come
// from a module with no name that no suppression can match. Elsewhere it
// does nothing.
void keepLibrariesForLeakReports();

} // namespace zev
