#include "platform/shared_library.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/address_sanitizer.h"

namespace platform {
namespace {
#if defined(AMBRELLE_ADDRESS_SANITIZER)
int keepLoaded(dl_phdr_info* info, size_t, void*) {
    // The main program has no name here; it is never unloaded anyway.
    if (info->dlpi_name && info->dlpi_name[0]) {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
#endif
}  // namespace

bool canLoadSharedLibrary(const char* name) {
    return dlopen(name, RTLD_LAZY | RTLD_LOCAL) != nullptr;
}

void keepLoadedLibrariesForLeakReports() {
#if defined(AMBRELLE_ADDRESS_SANITIZER)
    dl_iterate_phdr(keepLoaded, nullptr);
#endif
}
}  // namespace platform
