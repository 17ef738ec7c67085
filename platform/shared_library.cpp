#include "platform/shared_library.h"

#include <dlfcn.h>
#include <link.h>

// GCC names the address sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define AMBRELLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMBRELLE_ADDRESS_SANITIZER 1
#endif
#endif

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
