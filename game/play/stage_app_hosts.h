// The stage mode's and the stage commands' hosts answered by the running application: fades
// through its screen effects, music, effects and narration through its game sound, the menu
// input from its input ports, the next mode through its mode machine, the party from its save
// data, the map through a map loader when one is given, quest messages as the shared message
// pictures, and event sequences through the stage mode that runs them. The heads-up display's
// panels and alert go to the application's HUD tasks, and the overhead gauges hang under its
// world; while no stage mode is the display's host, these hosts install the application's
// (app_hud_host.h), which answers "no stage" with the play state, the save data and online play.
// Online play goes through the program's netplay helpers (over the application's busy indicator,
// screens and mode machine), which the hosts are handed; the owner of the session record attaches
// it to them. Every operation is answered here. Main thread only.
#pragma once

#include <vector>

#include "game/hud/hud_host.h"
#include "game/netplay/netplay.h"
#include "game/play/app_hud_host.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_mode_services.h"

class GameApp;
class LAppNetplay;
class LCharaResourceCache;
class LGameSound;
class LMapLoader;
class LScreenEffects;
struct LGameData;

struct PartyEntry;

// The stage's form of a party entry of the play state: slot, character, colour, level, whether
// another machine plays it, scale, equipment and the stats that its character adds.
LStagePartyEntry stagePartyEntry(const PartyEntry& entry);

class LStageAppHosts final : public LStageModeServices, public LStageCommandHost {
public:
    // The application, the netplay helpers, the loader and the cache are borrowed while
    // installed; without an application nothing is faded, played, saved or asked of the mode
    // machine, without a loader no map loads and without a cache no character resources are kept.
    LStageAppHosts(GameApp* app, LAppNetplay& netplay, LMapLoader* maps = nullptr,
                   LCharaResourceCache* cache = nullptr)
        : app_(app), netplay_(netplay), maps_(maps), cache_(cache) {}

    // Installs this as the stage mode's services and the stage commands' host and the HUD's host
    // outside a stage; uninstall() puts back what was there before.
    void install();
    void uninstall();

    // LStageModeServices.
    void coverScreen(int screen) override;
    void fadeScreenToBlack(int screen, int frames) override;
    bool covered(int screen) const override;
    bool anyEnabledScreenCovered() const override;
    bool fading() const override;
    void playMusic(int id) override;
    void fadeOutMusic(int frames) override;
    void stopSoundEffect(int id) override;
    void playNarration(int row) override;
    void stopNarration() override;
    void stopVoices() override;
    // "/spec_win//sound/CV_SYTM.rarc" of the data root, read whole at once.
    RRef<RMemBlock> loadSystemVoiceBank() override;
    void releaseUnkeptResources() override;
    void clearQuestNewMark(int stage) override;
    // Port 0, or port 7 (which carries no device) while a sub-mode is stacked.
    LMenuKeys menuKeys() const override;
    void unloadMap() override;
    // The retry prompt of the application's modes.
    void pushRetryMenu() override;
    void requestMode(int mode) override;
    void requestStageMode(int stage) override;
    int requestedMode() const override;
    // Saves; hides the saving notice and opens the result (a success closes by itself).
    void saveGameData() override;
    void showHudPanels(bool show) override;
    void armTargetAlert() override;
    RRef<RNode> sceneRoot() const override;
    RRef<LRaniSource> sharedRani32(int row) const override;
    // Online play through the netplay helpers: sync point 1 the start, 2 the middle (also the
    // leave of a restart), 3 the end.
    void beginSync(int point) override;
    int waitSync(int point) override;
    int pollInGame() override;
    bool peerQuit() override;
    void removeDisconnectedPlayers() override;
    void abortOnlineGame() override;
    bool opponentDeparted() const override;
    void markOnlineGameBrokenOff() override;
    void abortOnlineGameForDeparture() override;
    int waitVersusEnd() override;
    void beginVersusLeave() override;
    int pollVersusResult() override;
    void beginLeavingOnlineGame() override;
    bool leavingOnlineGameDone() override;
    int language() const override;
    int connectionKind() const override;
    bool playerSlotDisconnected(int slot) const override;
    float lowerDisplayScale() const override;
    // The local party entry's texture type (1 whole, 2 streamed), given to the stage's party.
    void setLocalTextureType(int type) override;
    void setSavePending() override;
    void announceSaving() override;

    // LStageCommandHost.
    void fadeOut(int screen, const std::array<float, 4>& colour, int frames) override;
    void fadeIn(int screen, int frames) override;
    void setStageWait(int frames) override;
    void addRespawnBudget(int typeId, int delta) override;
    void beginMapLoad(const char16_t* path) override;
    bool mapLoadFinished() override;
    void changeMusic(int bgm) override;
    void startEventSequence(const LEventSequence* sequence,
                            const std::array<int, 4>& args) override;
    bool eventSequenceRunning() const override;
    void endEventSequence() override;
    bool screenFading() const override { return fading(); }
    std::span<const LStagePartyEntry> party() const override;
    std::unique_ptr<LQuestMessagePictures> showQuestMessage(int kind, bool backdrop) override;
    // The voice kind of the system voices' row from the bank the stage mode keeps (versus play);
    // nothing without a bank or a sound.
    void announce(int voice) override;
    // The online session's seed (0 offline).
    std::int32_t sharedRandomSeed() const override;
    bool isOnline() const override { return netplay().online(); }

    // The helpers the hosts were handed, over this application's save data.
    LNetplay& netplay() const;

private:
    LScreenEffects* screens() const;
    LGameSound* sound() const;
    LGameData* gameData() const;  // null without an application or save data
    bool japanese() const;

    GameApp* app_;
    LAppNetplay& netplay_;
    LMapLoader* maps_;
    LCharaResourceCache* cache_;
    mutable std::vector<LStagePartyEntry> party_;
    LAppHudHost hudOutsideStage_{*this, app_};
    LHudHost* previousHudHost_ = nullptr;
    int localTextureType_ = 1;
};
