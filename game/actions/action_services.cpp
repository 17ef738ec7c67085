/*
 * Keeps one pointer to services the caller owns; actionServices stops the program while it is
 * null, installedActionServices just returns it.
 */
#include "game/actions/action_services.h"

#include "engine/core/util/uninstalled.h"

namespace {

LActionServices* gServices = nullptr;

}  // namespace

LActionServices& actionServices() {
    if (!gServices) failUninstalled("LActionServices");
    return *gServices;
}

LActionServices* installedActionServices() {
    return gServices;
}

void setActionServices(LActionServices* services) {
    gServices = services;
}
