#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {
bool canLoadSharedLibrary(const char* name) {
    return dlopen(name, RTLD_LAZY | RTLD_LOCAL) != nullptr;
}
}  // namespace platform
