// The six scenes of the game-session level over one host: the session select (13), the
// host's set-up (23), the guest's join (24), the host's and guest's game scenes (34, 33) and
// the session exit (14). The program keeps one set for its life and registers it with the
// scene machine; a test keeps one set per machine and switches among them itself.
#pragma once

#include "game/online/scenes/net_session_exit_scene.h"
#include "game/online/scenes/net_session_game_scene.h"
#include "game/online/scenes/net_session_joining_scene.h"
#include "game/online/scenes/net_session_open_scenes.h"

class LNetSessionScenes {
public:
    explicit LNetSessionScenes(LNetSessionSceneHost& host);
    ~LNetSessionScenes();
    LNetSessionScenes(const LNetSessionScenes&) = delete;
    LNetSessionScenes& operator=(const LNetSessionScenes&) = delete;

    // Registers the six with the scene machine, replacing any registered under their ids.
    // Main thread, while network play is stopped.
    void registerAll();
    // Removes those of the six still registered; the destructor does it too.
    void unregisterAll();
    // One of the six by id; null for any other id.
    NetScene* find(NetSceneId id);

    LNetSessionSelectScene sessionSelect;
    LNetSessionCreatingScene creating;
    LNetSessionJoiningScene joining;
    LNetSessionMasterScene master;
    LNetSessionParticipantScene participant;
    LNetSessionExitScene sessionExit;

private:
    NetScene* all_[6];
};
