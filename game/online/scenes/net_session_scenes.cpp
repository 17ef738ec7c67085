/*
 * Owns the session scenes and lists them in all_, which registration, removal and lookup all walk.
 */
#include "game/online/scenes/net_session_scenes.h"

LNetSessionScenes::LNetSessionScenes(LNetSessionSceneHost& host)
    : sessionSelect(host),
      creating(host),
      joining(host),
      master(host),
      participant(host),
      sessionExit(host),
      all_{&sessionSelect, &creating, &joining, &master, &participant, &sessionExit} {}

LNetSessionScenes::~LNetSessionScenes() {
    // The scenes are members, so they must leave the registry before they are destroyed with this
    // object.
    unregisterAll();
}

void LNetSessionScenes::registerAll() {
    for (NetScene* scene : all_) registerNetScene(*scene);
}

void LNetSessionScenes::unregisterAll() {
    for (NetScene* scene : all_) unregisterNetScene(*scene);
}

NetScene* LNetSessionScenes::find(NetSceneId id) {
    for (NetScene* scene : all_) {
        if (scene->sceneId() == std::uint16_t(id)) return scene;
    }
    return nullptr;
}
