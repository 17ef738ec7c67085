/*
 * Holds the two installed host pointers through which the stage code reaches the rest of the game.
 * The pointers are borrowed: setting one neither copies nor deletes a host, and null uninstalls
 * it.
 */
#include "engine/core/util/uninstalled.h"
#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_record_host.h"

namespace {

LStageHost* gStageHost = nullptr;
LStageRecordHost* gRecords = nullptr;

}  // namespace

LStageHost& stageHost() {
    if (!gStageHost) failUninstalled("LStageHost");
    return *gStageHost;
}

// Returns null instead of failing, for callers that can do without a host.
LStageHost* installedStageHost() {
    return gStageHost;
}

LStageRecordHost* installedStageRecordHost() {
    return gRecords;
}

void setStageHost(LStageHost* host) {
    gStageHost = host;
}

LStageRecordHost& stageRecordHost() {
    if (!gRecords) failUninstalled("LStageRecordHost");
    return *gRecords;
}

void setStageRecordHost(LStageRecordHost* host) {
    gRecords = host;
}
