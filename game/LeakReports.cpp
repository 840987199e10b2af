#include "game/LeakReports.h"

#include <dlfcn.h>
#include <link.h>

namespace zev {

#if defined(__SANITIZE_ADDRESS__)
#define ORBISCA_LEAK_REPORTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBISCA_LEAK_REPORTS 1
#endif
#endif

#ifdef ORBISCA_LEAK_REPORTS

namespace {

int keepLoaded(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        // Opened again only to mark it: the count this adds is never given back.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void keepLibrariesForLeakReports()
{
    dl_iterate_phdr(keepLoaded, nullptr);
}

#else

void keepLibrariesForLeakReports()
{
}

#endif

} // namespace zev
