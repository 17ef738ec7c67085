#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_host.h"

namespace {

LStageHost_notBuilt gHostStandIn;
LStageHost* gHost = nullptr;
LStageActionStarts_notBuilt gStartsStandIn;
LStageActionStarts* gStarts = nullptr;

}  // namespace

LStageHost& stageHost() {
    return gHost ? *gHost : gHostStandIn;
}

void setStageHost(LStageHost* host) {
    gHost = host;
}

void LStageActionStarts_notBuilt::setAiBehaviour(LCharacter& character, int behaviour) {
    character.controller = std::uint8_t(behaviour);
}

void LStageActionStarts_notBuilt::killAtOnce(LCharacter& character) {
    killObject(&character);
}

LStageActionStarts& stageActionStarts() {
    return gStarts ? *gStarts : gStartsStandIn;
}

void setStageActionStarts(LStageActionStarts* starts) {
    gStarts = starts;
}
