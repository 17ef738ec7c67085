// The stage mode as the heads-up display's host, and its overhead gauges: the quest line, the
// gauges and the panel read the mode's own state and player slots; language, menu keys, the
// lower display's scale, the connection and disconnected slots come from the stage mode's
// services, the pointer from the input.
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/scene/camera_node.h"
#include "game/anime/anime_sets.h"
#include "game/app/game_mode_table.h"
#include "game/app/language_setting.h"
#include "game/app/menu_sounds.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"

namespace {

constexpr int kPointerPort = 0;
constexpr std::uint32_t kSheetEnglish = 223, kSheetJapanese = 238;
constexpr std::int32_t kCurrentLanguage = 2;

const RInput* inputPort(int port) {
    const RInputManager* input = RInputManager::instance();
    return input ? input->port(port) : nullptr;
}

}  // namespace

// The nodes hang under the scene root until the gauges are destroyed with the mode.
void LGameMode_stage::attachHeadGauges() {
    const RRef<RNode> root = stageModeServices().sceneRoot();
    if (!root) return;
    LEffectTextureService* effects = effectTextureService();
    const std::uint32_t sheet = language() == kLanguageJapanese ? kSheetJapanese : kSheetEnglish;
    headGauges_.attachNodes(
        root, effects ? effects->getEffectTexture(sheet, true, kCurrentLanguage) : nullptr);
}

void LGameMode_stage::installHudHost() {
    if (installedHudHost() == static_cast<LHudHost*>(this)) return;
    previousHudHost_ = installedHudHost();
    setHudHost(this);
}

void LGameMode_stage::uninstallHudHost() {
    if (installedHudHost() != static_cast<LHudHost*>(this)) return;
    setHudHost(previousHudHost_);
    previousHudHost_ = nullptr;
}

int LGameMode_stage::language() const {
    return stageModeServices().language();
}

int LGameMode_stage::gameModeId() const {
    return GAMEMODE_STAGE;
}

int LGameMode_stage::stageRowFlags() const {
    return stage_ ? stage_->flags : -1;
}

LHudQuestState LGameMode_stage::questState() const {
    LHudQuestState q;
    q.stageState = rules().stageState;
    q.versusEndMode = rules().versusEndMode;
    q.areaKind = rules().areaKind;
    q.defeatTarget = rules().defeatTarget;
    q.defeatedCount = rules().defeatedCount;
    q.timerShown = rules().timerShown;
    q.timeLeft = timeLeft();
    return q;
}

int LGameMode_stage::localPlayerSlot() const {
    return stageHost().localPlayerSlot();
}

ObjectHandle LGameMode_stage::playerSlotCharacter(int slot) const {
    return stageHost().playerSlotCharacter(slot);
}

bool LGameMode_stage::isPlayerSlotDisconnected(int slot) const {
    return stageModeServices().playerSlotDisconnected(slot);
}

bool LGameMode_stage::mainDisplayBusy() const {
    return stageModeServices().covered(0) || stageModeServices().fading();
}

KeyBits LGameMode_stage::menuPressed() const {
    return stageModeServices().menuKeys().pressed;
}

bool LGameMode_stage::randomInput() const {
    return inputAgingEnabled();
}

// The pointer in the lower display's pixels, with the display's scale in the current layout.
LHudPointer LGameMode_stage::pointer() const {
    LHudPointer p;
    const RInput* port = inputPort(kPointerPort);
    if (!port) return p;
    const InputFrame& frame = port->current();
    p.down = frame.pointerPressed != 0;
    p.x = float(frame.pointerX), p.y = float(frame.pointerY);
    p.scale = stageModeServices().lowerDisplayScale();
    return p;
}

void LGameMode_stage::playSound(int id) {
    menuSounds().playSoundEffect(id);
}

int LGameMode_stage::messageWindowState() const {
    return eventWindowState();
}

// Without a camera every point stands mid-screen, so nothing counts as off screen.
LHudScreenPoint LGameMode_stage::worldToScreen(float x, float y, float z) const {
    RCameraNode* camera = stageCamera().camera();
    if (!camera) return {200.0f, 120.0f, 0.0f};
    const LScreenPoint p = ::worldToScreen(*camera, {x, y, z});
    return {p.x, p.y, p.inverseW};
}

float LGameMode_stage::cameraLookAtX() const {
    const RCameraNode* camera = stageCamera().camera();
    return camera ? camera->target().x : 0.0f;
}

int LGameMode_stage::connectMode() const {
    return stageModeServices().connectionKind();
}

int LGameMode_stage::partyCount() const {
    return static_cast<int>(stageCommandHost().party().size());
}

LHudPartyEntry LGameMode_stage::partyEntry(int index) const {
    const auto party = stageCommandHost().party();
    if (index < 0 || static_cast<std::size_t>(index) >= party.size()) return {};
    return {party[std::size_t(index)].characterId, party[std::size_t(index)].level};
}

// The entry of the local player's slot.
std::optional<LHudPartyEntry> LGameMode_stage::currentPartyEntry() const {
    const int slot = localPlayerSlot();
    for (const LStagePartyEntry& e : stageCommandHost().party())
        if (e.order == slot) return LHudPartyEntry{e.characterId, e.level};
    return std::nullopt;
}

RRef<LRaniSource> LGameMode_stage::sharedRani32(int row) const {
    return stageModeServices().sharedRani32(row);
}
