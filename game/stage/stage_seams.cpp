#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_record_host.h"

namespace {

LStageHost_notBuilt gHostStandIn;
LStageHost* gHost = nullptr;
LStageActionStarts_notBuilt gStartsStandIn;
LStageActionStarts* gStarts = nullptr;
LStageRecordHost_notBuilt gRecordsStandIn;
LStageRecordHost* gRecords = nullptr;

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

LStageRecordHost& stageRecordHost() {
    return gRecords ? *gRecords : gRecordsStandIn;
}

void setStageRecordHost(LStageRecordHost* host) {
    gRecords = host;
}
