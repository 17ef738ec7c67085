/*
 * Answers the heads-up display's questions while a stage mode runs, passing each one to whoever
 * keeps the data: the mode, the stage state, the groups, the camera, the command host's party or
 * the services. No answer is cached, so a call sees the values of that moment. The host keeps
 * state only for its own place in the global HUD host slot: install takes the slot and remembers
 * the host it displaced, uninstall gives the slot back. In between, that displaced host answers
 * the play data a stage does not keep.
 */
#include "game/stage/stage_mode_hud_host.h"

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/scene/camera_node.h"
#include "game/app/game_mode_table.h"
#include "game/app/language_setting.h"
#include "game/app/menu_sounds.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_state.h"

namespace {

// The pointer is read from this port alone, whichever slot the local player holds.
constexpr int kPointerPort = 0;

// Null while no input manager exists, so the result must be tested before use.
const RInput* inputPort(int port) {
    const RInputManager* input = RInputManager::instance();
    return input ? input->port(port) : nullptr;
}

}  // namespace

// Vips leaves the switch for the last return, which also catches a value outside the enumerators.
LStageGroup stageGroupOf(LHudGroup group) {
    switch (group) {
        case LHudGroup::Players:
            return LStageGroup::Players;
        case LHudGroup::Enemies:
            return LStageGroup::Enemies;
        case LHudGroup::Vips:
            break;
    }
    return LStageGroup::Vips;
}

// Without the guard a second call would store this host as its own previous_, and uninstall would
// then leave it in the slot instead of restoring the earlier one.
void LStageModeHudHost::install() {
    if (installed_) return;
    previous_ = installedHudHost();
    setHudHost(this);
    installed_ = true;
}

// A host installed over this one since stays.
void LStageModeHudHost::uninstall() {
    // The destructor calls this as well, so a call after an explicit uninstall must do nothing.
    if (!installed_) return;
    installed_ = false;
    if (installedHudHost() == this) setHudHost(previous_);
    previous_ = nullptr;
}

int LStageModeHudHost::playType() const {
    return mode_.playType();
}

int LStageModeHudHost::language() const {
    return stageModeServices().language();
}

int LStageModeHudHost::gameModeId() const {
    return GAMEMODE_STAGE;
}

// -1 stands for no stage row. All its bits are set, so compare with -1 before testing single
// flags.
int LStageModeHudHost::stageRowFlags() const {
    const LStageRow* stage = mode_.stageRow();
    return stage ? stage->flags : -1;
}

// The result is a copy and does not follow later steps. The time left is computed by the mode; the
// other values are taken straight from the rule state.
LHudQuestState LStageModeHudHost::questState() const {
    const LStageRuleState& r = stageState().rules;
    LHudQuestState q;
    q.stageState = r.stageState;
    q.versusEndMode = r.versusEndMode;
    q.areaKind = r.areaKind;
    q.defeatTarget = r.defeatTarget;
    q.defeatedCount = r.defeatedCount;
    q.timerShown = r.timerShown;
    q.timeLeft = mode_.timeLeft();
    return q;
}

int LStageModeHudHost::localPlayerSlot() const {
    return stageHost().localPlayerSlot();
}

ObjectHandle LStageModeHudHost::playerSlotCharacter(int slot) const {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::playerSlotCharacter(slot);
}

bool LStageModeHudHost::isPlayerSlotDisconnected(int slot) const {
    return stageModeServices().playerSlotDisconnected(slot);
}

std::vector<ObjectHandle> LStageModeHudHost::groupMembers(LHudGroup group) const {
    return stageGroups().collect(stageGroupOf(group));
}

ObjectHandle LStageModeHudHost::firstBoss() const {
    return stageGroups().firstBoss();
}

int LStageModeHudHost::liveEnemyCount() const {
    return stageGroups().countLive(LStageGroup::Enemies);
}

// Only the cover test is limited to screen 0; fading() is asked without naming a screen.
bool LStageModeHudHost::mainDisplayBusy() const {
    return stageModeServices().covered(0) || stageModeServices().fading();
}

KeyBits LStageModeHudHost::menuPressed() const {
    return stageModeServices().menuKeys().pressed;
}

bool LStageModeHudHost::randomInput() const {
    return inputAgingEnabled();
}

// The pointer in the lower display's pixels, with the display's scale in the current layout.
LHudPointer LStageModeHudHost::pointer() const {
    LHudPointer p;
    const RInput* port = inputPort(kPointerPort);
    if (!port) return p;
    const InputFrame& frame = port->current();
    p.down = frame.pointerPressed != 0;
    p.x = float(frame.pointerX), p.y = float(frame.pointerY);
    p.scale = stageModeServices().lowerDisplayScale();
    return p;
}

void LStageModeHudHost::playSound(int id) {
    menuSounds().playSoundEffect(id);
}

int LStageModeHudHost::messageWindowState() const {
    return mode_.eventWindowState();
}

// Without a camera every point stands mid-screen, so nothing counts as off screen.
LHudScreenPoint LStageModeHudHost::worldToScreen(float x, float y, float z) const {
    RCameraNode* camera = stageCamera().camera();
    // (200, 120) is the middle of a 400 by 240 display, and the last 0 takes the place of
    // inverseW.
    if (!camera) return {200.0f, 120.0f, 0.0f};
    const LScreenPoint p = ::worldToScreen(*camera, {x, y, z});
    return {p.x, p.y, p.inverseW};
}

float LStageModeHudHost::cameraLookAtX() const {
    const RCameraNode* camera = stageCamera().camera();
    return camera ? camera->target().x : 0.0f;
}

int LStageModeHudHost::connectMode() const {
    return stageModeServices().connectionKind();
}

int LStageModeHudHost::partyCount() const {
    return static_cast<int>(stageCommandHost().party().size());
}

LHudPartyEntry LStageModeHudHost::partyEntry(int index) const {
    // The list is fetched once, so the range test and both reads use the same one. With three
    // entries, 0 to 2 are valid, while -1 and 3 give an empty entry.
    const auto party = stageCommandHost().party();
    if (index < 0 || static_cast<std::size_t>(index) >= party.size()) return {};
    return {party[std::size_t(index)].characterId, party[std::size_t(index)].level};
}

// The entry of the local player's slot.
std::optional<LHudPartyEntry> LStageModeHudHost::currentPartyEntry() const {
    // Entries match by their order field, not by position: slot 2 finds the first entry whose
    // order is 2, wherever it stands in the list.
    const int slot = localPlayerSlot();
    for (const LStagePartyEntry& e : stageCommandHost().party())
        if (e.order == slot) return LHudPartyEntry{e.characterId, e.level};
    return std::nullopt;
}

// Before install and after uninstall previous_ is null and the shared fallback answers. The test
// against this keeps the forwarding methods below from calling themselves forever.
const LHudHost& LStageModeHudHost::application() const {
    static const LHudHostOutsideStage fresh;
    if (previous_ && previous_ != this) return *previous_;
    return fresh;
}

int LStageModeHudHost::memberCount() const {
    return application().memberCount();
}

LHudMember LStageModeHudHost::member(int index) const {
    return application().member(index);
}

LHudChosenChara LStageModeHudHost::chosenCharacter() const {
    return application().chosenCharacter();
}

LHudSavedChara LStageModeHudHost::savedCharacter(int typeId) const {
    return application().savedCharacter(typeId);
}

float LStageModeHudHost::levelExpProgress(int level, int experience) const {
    return application().levelExpProgress(level, experience);
}

std::array<int, 4> LStageModeHudHost::roomWishes() const {
    return application().roomWishes();
}

// Unlike the six forwarding methods above, this asks the stage mode's services, not the displaced
// host.
RRef<LRaniSource> LStageModeHudHost::sharedRani32(int row) const {
    return stageModeServices().sharedRani32(row);
}
