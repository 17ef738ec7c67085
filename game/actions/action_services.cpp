#include "game/actions/action_services.h"

namespace {

LActionServicesStandIn gStandIn;
LActionServices* gServices = &gStandIn;

}  // namespace

LActionServices& actionServices() {
    return *gServices;
}

void setActionServices(LActionServices* services) {
    gServices = services ? services : &gStandIn;
}
