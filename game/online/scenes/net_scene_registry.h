// The places of the network scene machine. Every scene is one instance of the process, found
// by its id; each scene registers its instance before network play can reach it, and a scene
// switches to another by looking it up here.
//
// The switches the machine makes, by id (from -> to):
//   11 login          -> 7, 1
//   7 service menu    -> 8 (request 1), 9 (request 2), 14 (request 21 or 22), 1
//   8 creating        -> 13 (lobby created), 14, 1
//   9 connecting      -> 13 (lobby joined), 14, 1
//   13 session select -> 23 (this player created the lobby), 24 (joined one), 14, 1
//   23 host set-up    -> 34, 14, 1;   24 guest join -> 33, 14, 1
//   33 guest, 34 host -> 14, 1
//   1 error           -> 14 (request 24)
//   14 session exit   -> 10, 1
//   10 lobby exit     -> 7 (request 23), 12 (request 22, fatal, service down)
//   12 logoff         -> none: network play ends
#pragma once

#include <cstdint>

class NetScene;

enum class NetSceneId : std::uint16_t {
    kError = 1,
    kSelectNgsSession = 7,
    kNgsCreating = 8,
    kNgsConnecting = 9,
    kExitNgsSession = 10,
    kNgsLogin = 11,
    kNgsLogoff = 12,
    kSelectNetZSession = 13,
    kExitNetZSession = 14,
    kSessionCreating = 23,
    kSessionJoining = 24,
    kSessionParticipant = 33,
    kSessionMaster = 34,
};

// Whether the id names one of the machine's thirteen scenes.
bool isNetSceneId(std::uint16_t id);
// Places the scene under the id, replacing any other; false for an id that names no scene of
// the machine. A scene registers under its own id (registerNetScene, net_scene.h). Main thread
// only, while network play is stopped.
bool placeNetScene(std::uint16_t id, NetScene& scene);
// Takes the scene from under the id when it is the one placed there.
void removeNetScene(std::uint16_t id, NetScene& scene);
// Null while no scene is registered under the id.
NetScene* findNetScene(NetSceneId id);
// Whether the machine ever switches from one scene to the other (the table above).
bool isNetSceneSwitch(NetSceneId from, NetSceneId to);
