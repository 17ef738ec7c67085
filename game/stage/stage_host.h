// What the stage needs from the application: the play state, this machine's player slot, the
// character resource cache and the game camera (what it needs of the stage mode it asks stageMode()
// itself). The application installs its implementation at set-up; using it before then stops the
// program. Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

class LCharacter;

class LStageHost {
public:
    virtual ~LStageHost() = default;

    virtual int playType() const = 0;
    virtual int localPlayerSlot() const = 0;

    // The character resource cache: a load into a slot (0-3 a player slot, kKeyedResourceSlot the
    // keyed slot), whether any load is still pending, whether (type, colour) is loaded, and binding
    // a new character to its loaded animation.
    static constexpr int kKeyedResourceSlot = 4;
    virtual void loadCharacterResource(int slot, int typeId, int colour, int keep,
                                       int textureType) = 0;
    virtual bool characterLoadPending() = 0;
    virtual bool hasCharacterResource(int typeId, int colour) const = 0;
    virtual void bindCharacterAnimation(LCharacter& character) = 0;

    // Applies a camera preset to the game camera.
    virtual void setupCamera(int preset) = 0;
};

// The installed host (the program stops when there is none).
LStageHost& stageHost();
// The installed host, or null.
LStageHost* installedStageHost();
// Installs a host (null: none); the caller keeps it alive while installed.
void setStageHost(LStageHost* host);
