/*
 * Prints the missing service's name to stderr, then aborts the process.
 */
#include "engine/core/util/uninstalled.h"

#include <cstdio>
#include <cstdlib>

void failUninstalled(const char* service) {
    std::fprintf(stderr, "Ambrelle: %s is used before it is installed\n", service);
    std::abort();
}
