// The services GameApp reaches beyond the engine: online play, save data, the modes,
// screen fades and indicators, the user-interface layers, stage play, the game's sound, the
// character cache and the effect textures. Each is a small interface whose default answers
// are those of a game without that service yet: an offline session (every step advances,
// seed 0), an in-memory play state and save record with one party entry, no modes, no
// layers, no stage, every game mode a placeholder. GameApp calls them in a fixed order; a later
// implementation replaces a default without changing that order. The application borrows the
// services given to it (setServices) until it is destroyed. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"
#include "game/app/invitation_man.h"
#include "game/app/mode.h"

// One of the five stage heads-up-display tasks.
class LBgTask {
public:
    virtual ~LBgTask() = default;
    virtual void update() = 0;
    virtual void reset() = 0;
    virtual void setVisible(bool visible) = 0;
    // Only the character panel shows the online room line.
    virtual void setRoomInfo(bool show, int hostType, int hostLevel, bool randomChoice) {}
};

enum class LHudTask { CharaParam, GaugeSelf, GaugeTarget, QuestInfo, MessageBox };
constexpr int kHudTaskCount = 5;

// Online play: the session, the network scenes, achievements and invitations.
class LOnlineSession {
public:
    virtual ~LOnlineSession() = default;
    virtual void create() {}  // the session, the lobby block, the invitation manager
    // The invitation manager borrows the listener until it is removed.
    virtual void addInvitationListener(InvitationMan::Listener& listener) {}
    virtual void removeInvitationListener(InvitationMan::Listener& listener) {}
    virtual void stop() {}  // the session stops and the scene mailbox is reset
    virtual void destroyInvitations() {}
    virtual void destroy() {}  // the lobby block and the session
    virtual void setLocalPlayerSlot(int slot) { localSlot_ = slot; }
    int localPlayerSlot() const { return localSlot_; }
    // Per drawn frame, before the steps.
    virtual void scenePreFrame() {}
    // Resets the per-frame step counter and waits out the network threads' locks.
    virtual void frameBarrier() {}
    // False while some player's input for this step is missing: the step is skipped.
    virtual bool advanceFrame() { return true; }
    virtual void updateAchievements() {}
    virtual void clearLeaderboardFlag() {}
    virtual void updateScene() {}
    virtual void sceneDrawnFrame() {}
    virtual int connectionKind() const { return 0; }  // 0 offline
    virtual int matchingKind() const { return 0; }
    virtual bool gameInProgress() const { return false; }
    virtual bool isNetQuitMenuBlocked() const { return false; }
    virtual std::uint32_t sharedRandomSeed() const { return 0; }

private:
    int localSlot_ = 0;
};

struct LPartyEntry {
    int slot = 0;
    int characterId = 1;
    std::uint16_t level = 1;
};

// Save data: the play state and the save record.
class LSaveData {
public:
    LSaveData() { party.push_back(LPartyEntry{}); }
    virtual ~LSaveData() = default;
    virtual void resetGameData() { playTimeFrames = 0; }
    // Stores the screen mode with the record; 0 on success.
    virtual int saveGameData(int screenMode) {
        savedScreenMode = screenMode;
        return 0;
    }
    virtual void freeOptionCopy() {}

    int playType = 0;
    std::vector<LPartyEntry> party;
    std::uint64_t playTimeFrames = 0;  // whole frame-factor units played
    int savedScreenMode = -1;
};

// The modes: the game modes by id and the sub-modes other parts of the game open.
class LModeServices {
public:
    virtual ~LModeServices() = default;
    // The game mode of the id, or null; by default createGameMode's.
    virtual std::unique_ptr<LGameMode> createGameMode(int id);
    virtual std::unique_ptr<LSubMode> createPauseMenu() { return nullptr; }
    virtual std::unique_ptr<LSubMode> createNetQuitMenu() { return nullptr; }
    // The plain in-game message dialog with that text.
    virtual std::unique_ptr<LSubMode> createMessageDialog(std::u16string_view text) {
        return nullptr;
    }
};

// Fades, the loading and busy indicators and the screen layout's displays. Display n = 4 of
// the fades means every display the layout enables for them.
class LScreenEffects {
public:
    virtual ~LScreenEffects() = default;
    virtual void createFadeSprites() {}
    virtual void createIndicatorSprites() {}
    virtual void releaseFades() {}
    virtual void releaseIndicators() {}
    // Hands the layout row's displays to the render context.
    virtual void applyLayout(int layout) {}
    virtual bool isDisplayHidden(int layout, int display) const { return false; }
    virtual bool isCovered(int display) const { return false; }
    virtual bool isFading(int display) const { return false; }
    // Covers the display with the colour (RGBA) over that many steps (0 at once).
    virtual void fadeOut(int display, const std::array<float, 4>& colour, int frames) {}
    // Uncovers the display over that many steps.
    virtual void fadeIn(int display, int frames) {}
    virtual void updateFades() {}
    virtual void beginLoad() {}
    virtual void endLoad() {}
    virtual void resetLoadingIndicator() {}
    virtual void updateLoadingIndicator() {}
    virtual void showBusyIndicator() {}
    virtual void hideBusyIndicator() {}
    virtual void clearBusyIndicator() {}
    virtual void updateBusyIndicator() {}
};

// What the caller of addNoticePopup may still change on its new popup before the next fixed
// step. Colours are R G B A.
struct LNoticePopup {
    std::uint8_t style = 0;  // 0: frame pieces 0-8; otherwise pieces 9-17
    std::array<std::uint8_t, 4> textColor{255, 255, 255, 255};
    std::array<std::uint8_t, 4> frameColor{0, 0, 0, 255};
};

// The user-interface layers, their behaviours, the node behaviours and the notices.
class LUiSystem {
public:
    virtual ~LUiSystem() = default;
    virtual void createNoticeLayers() {}
    virtual void releaseNoticeLayers() {}
    virtual void deleteBehaviours() {}
    // An image layer showing the texture on the screen at (0, 0), scaled. The default is a
    // sprite standing in for the layer.
    virtual RRef<RRefCounted> createImageLayer(std::int16_t screenId, int priority,
                                               const RRef<RTexture>& texture, float scaleX,
                                               float scaleY);
    // Queues a popup with the text that stays that many fixed steps once it has appeared; the
    // popup is borrowed until the next fixed step. Null when no popup can be added.
    virtual LNoticePopup* addNoticePopup(std::u16string_view text, int durationSteps) {
        return nullptr;
    }
    virtual void updateNoticePopups() {}
    // The behaviours that show the playing movie's frames on an image layer or a mesh node
    // until it ends; the layer's behaviour then releases the layer and clears the full-screen
    // movie flag (setFullScreenMovie, movie_glue.h).
    virtual void addMovieTextureBehaviour(const RRef<RRefCounted>& layer) {}
    virtual void addMovieNodeBehaviour(const RRef<RRefCounted>& node) {}
    virtual void nodeBehaviourStep() {}
    virtual void layerBehaviourStep() {}
    virtual void stepAllLayers() {}
    virtual void nodeBehaviourFrame() {}
    virtual void layerBehaviourFrame() {}
    virtual void animateLayers(float dt) {}
};

// Stage play: the stage mode, its camera, groups, event sequences and the HUD tasks.
class LStagePlay {
public:
    virtual ~LStagePlay() = default;
    virtual void createStageGroups() {}
    virtual void clearStageGroups() {}
    virtual void destroyStageGroups() {}
    virtual void resetCamera() {}  // shake cleared, camera mode 1
    virtual void setCameraMode(int mode) {}
    // A fresh world for a new game mode: frame boxes, objects, hit pools, player slots,
    // event message windows and the event sequence.
    virtual void resetWorld() {}
    virtual void clearStageCommands() {}
    // The rest of a game mode's release: event sequence, area, player slots and objects.
    virtual void releaseWorld() {}
    // Clears the burning, shocked and petrified bits of the stage flag byte.
    virtual void clearStatusFlags() {}
    virtual void clearCameraTarget() {}
    virtual bool hasStageMode() const { return false; }
    virtual std::uint32_t stageRowFlags() const { return 0; }
    virtual bool isStageInPlay() const { return false; }
    virtual bool localPlayerDefeated() const { return false; }
    virtual int stageLock() const { return 0; }
    virtual bool eventRunning() const { return false; }
    virtual int eventWaitCode() const { return 0; }
    virtual std::vector<std::uint32_t> collectPlayerHandles() const { return {}; }
    virtual std::uint32_t cameraTarget() const { return 0; }
    virtual bool isCharacter(std::uint32_t handle) const { return false; }
    virtual void setCameraTarget(std::uint32_t handle) {}
    virtual void updateStageCamera() {}
    virtual void syncAllObjects() {}
    virtual std::unique_ptr<LBgTask> createHudTask(LHudTask task) { return nullptr; }
};

// What the application needs of a movie: the targets it is shown on.
struct LMovieTargets {
    RRef<RRefCounted> layer;  // a texture layer, or null
    RRef<RRefCounted> node;   // a scene node, or null
    bool confirmSkip = false;
};

// The game's sound interface and the movie player.
class LGameSound {
public:
    virtual ~LGameSound() = default;
    virtual void init() {}
    virtual void shutdown() {}
    virtual void resetBgmFade() {}
    // The music track playing; 0 none.
    virtual int currentBgmId() const { return 0; }
    virtual void playBgm(int id) {}
    // Stops the music channel with that fade and forgets the track.
    virtual void stopBgm(int fadeMs) {}
    // The movie's volume: the movie setting times the master volume.
    virtual float movieVolume() const { return 1.0f; }
    // Sets the movie file up and starts it at movieVolume(); false when it cannot start. The
    // application then shows it on the targets. By default the movie front end (movie_glue.h).
    virtual bool startMovie(std::u16string_view path, std::uint32_t skipButtons,
                            const LMovieTargets& targets);
    virtual void skipMovie();
    virtual bool isMoviePlaying() const;
    // Set while a movie plays without a texture target: no mode is updated.
    virtual bool isFullScreenMovie() const;
};

// The character resource cache and the shared animations.
class LCharaCache {
public:
    virtual ~LCharaCache() = default;
    virtual void loadSharedAnimations() {}
    virtual void init() {}
    virtual void pollLoads() {}
    // The character resources of a finished game world.
    virtual void releaseResources() {}
    virtual void release() {}
    virtual void unloadSharedAnimations() {}
};

// The effect texture cache beyond what the anime sets use.
class LEffectCache {
public:
    virtual ~LEffectCache() = default;
    virtual void releaseAll() {}
    // Loads the id's texture when it is not loaded.
    virtual void preload(std::uint32_t id) {}
};

struct LAppServices {
    LOnlineSession* online = nullptr;
    LSaveData* save = nullptr;
    LModeServices* modes = nullptr;
    LScreenEffects* screens = nullptr;
    LUiSystem* ui = nullptr;
    LStagePlay* stage = nullptr;
    LGameSound* sound = nullptr;
    LCharaCache* charaCache = nullptr;
    LEffectCache* effects = nullptr;
};
