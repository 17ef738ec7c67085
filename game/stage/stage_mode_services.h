// What the stage mode and its event sequences reach outside the stage room: the screens' fades,
// music, effects, voices and narration, the map loader, the menu input, the scene root of the
// overhead gauges and the heads-up display panels, online play, the retry menu, saving, the
// next game mode, the language and the screen layout. The application installs its implementation;
// using it before then stops the program. Main thread only.
#pragma once

#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"
#include "engine/scene/node.h"
#include "game/events/event_message_window.h"
#include "game/objects/object_handle.h"
#include "game/ui/rani_source.h"

class LStageModeServices {
public:
    virtual ~LStageModeServices() = default;

    // Screens: 0 the main one, 1 the second one, 4 every screen.
    virtual void coverScreen(int screen) = 0;  // opaque black at once
    virtual void fadeScreenToBlack(int screen, int frames) = 0;
    virtual bool covered(int screen) const = 0;
    virtual bool anyEnabledScreenCovered() const = 0;
    virtual bool fading() const = 0;

    // Sound: music by id, fading the music out and forgetting it, all character voices stopped.
    virtual void playMusic(int id) = 0;
    virtual void fadeOutMusic(int frames) = 0;
    virtual void stopVoices() = 0;
    // The system voice bank (the versus announcements) read whole from the game data; null when
    // it cannot be read.
    virtual RRef<RMemBlock> loadSystemVoiceBank() = 0;
    // The character resources no stage character keeps any more.
    virtual void releaseUnkeptResources() = 0;
    virtual void unloadMap() = 0;

    // Event sequences: an effect stopped, the narration voice by row of its table.
    virtual void stopSoundEffect(int id) = 0;
    virtual void playNarration(int row) = 0;
    virtual void stopNarration() = 0;
    // This machine's menu input of this step (held and newly pressed), which the HUD reads; the
    // step itself never does.
    virtual LMenuKeys menuKeys() const = 0;

    // The game scene's root, which the overhead gauges hang under; null: they are not drawn.
    virtual RRef<RNode> sceneRoot() const = 0;
    // A preloaded shared 32-bit rani animation (the panel's pictures); null when none is loaded.
    virtual RRef<LRaniSource> sharedRani32(int row) const = 0;
    // The heads-up display's gauge and quest-information panels, and the target alert.
    virtual void showHudPanels(bool show) = 0;
    virtual void armTargetAlert() = 0;
    virtual void clearQuestNewMark(int stage) = 0;

    // Online play (sync points and answers as LStageRuleHost has them).
    virtual bool isOnline() const = 0;
    virtual void beginSync(int point) = 0;
    virtual int waitSync(int point) = 0;
    virtual int pollInGame() = 0;
    virtual bool peerQuit() = 0;
    virtual void removeDisconnectedPlayers() = 0;
    virtual void abortOnlineGame() = 0;
    virtual bool opponentDeparted() const = 0;
    virtual void markOnlineGameBrokenOff() = 0;
    // abortOnlineGame for the versus opponent's departure, which the network exit names.
    virtual void abortOnlineGameForDeparture() = 0;
    virtual int waitVersusEnd() = 0;
    virtual void beginVersusLeave() = 0;
    virtual int pollVersusResult() = 0;
    virtual void beginLeavingOnlineGame() = 0;
    virtual bool leavingOnlineGameDone() = 0;

    // The game around the stage: its language (1: Japanese), the online session's connection
    // kind (0 offline, 2 internet) and whether a player slot's peer is gone, and window pixels
    // per lower-display unit in the current screen layout.
    virtual int language() const = 0;
    virtual int connectionKind() const = 0;
    virtual bool playerSlotDisconnected(int slot) const = 0;
    virtual float lowerDisplayScale() const = 0;
    virtual void setLocalTextureType(int type) = 0;
    virtual void pushRetryMenu() = 0;
    virtual void requestMode(int mode) = 0;
    virtual void requestStageMode(int stage) = 0;
    // The mode requested last (to tell a restart of the stage mode from leaving it).
    virtual int requestedMode() const = 0;
    virtual void setSavePending() = 0;
    virtual void announceSaving() = 0;
    virtual void saveGameData() = 0;
};

// The installed services (the program stops when there are none).
LStageModeServices& stageModeServices();
// The installed services, or null.
LStageModeServices* installedStageModeServices();
void setStageModeServices(LStageModeServices* services);
