#include "engine/core/util/uninstalled.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_record_host.h"

namespace {

LStageHost* gHost = nullptr;
LStageRecordHost* gRecords = nullptr;

}  // namespace

LStageHost& stageHost() {
    if (!gHost) failUninstalled("LStageHost");
    return *gHost;
}

void setStageHost(LStageHost* host) {
    gHost = host;
}

LStageRecordHost& stageRecordHost() {
    if (!gRecords) failUninstalled("LStageRecordHost");
    return *gRecords;
}

void setStageRecordHost(LStageRecordHost* host) {
    gRecords = host;
}
