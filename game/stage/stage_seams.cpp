#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_record_host.h"

namespace {

LStageHost_notBuilt gHostStandIn;
LStageHost* gHost = nullptr;
LStageRecordHost_notBuilt gRecordsStandIn;
LStageRecordHost* gRecords = nullptr;

}  // namespace

LStageHost& stageHost() {
    return gHost ? *gHost : gHostStandIn;
}

void setStageHost(LStageHost* host) {
    gHost = host;
}

LStageRecordHost& stageRecordHost() {
    return gRecords ? *gRecords : gRecordsStandIn;
}

void setStageRecordHost(LStageRecordHost* host) {
    gRecords = host;
}
