#include "game/stage/event_host_stage_mode.h"

#include <algorithm>

#include "game/actions/action_starts.h"
#include "game/app/game_mode_table.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_world.h"
#include "game/stage/event_character_ops.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_records.h"
#include "game/ui/dialog_launchers.h"

namespace {

constexpr int kBlendModeCount = 33;
constexpr float kSwordImpactSize = 1.0f;
constexpr int kHoldCount = 32767;
constexpr int kLastQuestId = 0xFFFF;

// Animation ids are 16-bit; the words carry them in their low half.
std::uint16_t anim(std::int32_t value) {
    return static_cast<std::uint16_t>(value);
}

bool leftBit(std::int32_t value) {
    return (value & 1) != 0;
}

LVec3 offsetFrom(const LCharacter& c, const LEventArgs& a) {
    return {c.position.x + centi(a[1]), c.position.y + centi(a[2]), c.position.z + centi(a[3])};
}

void magicCircle(LCharacter& c, const LEventArgs& a, bool spinning) {
    stageWorld().effects().magicCircles(c, {centi(a[1]), centi(a[2]), centi(a[3])},
                                        static_cast<float>(a[4]), static_cast<float>(a[5]),
                                        static_cast<std::uint32_t>(a[6]), a[7], spinning);
}

void setBlendMode(LCharacter& c, std::int32_t mode) {
    if (mode < 0 || mode >= kBlendModeCount) return;
    c.blendMode = static_cast<std::uint32_t>(mode);
    if (c.meshNode) c.meshNode->setBlend(c.blendMode, c.colour);
}

// Poses, fades and effects (12-22).
void poseOrEffect(int op, LCharacter& c, const LEventArgs& a) {
    switch (op) {
        case 12:
            setPlayAnimationAction(c, anim(a[1]), 1.0f, kHoldCount);
            break;
        case 13:
            setPlayAnimationSequenceAction(c, anim(a[1]), anim(a[2]), anim(a[3]), anim(a[4]),
                                           a[5] != 0);
            break;
        case 14:
            setFadeAction(c, anim(a[1]), centi(a[2]), centi(a[3]), std::max(1, a[4]));
            break;
        case 15:
            setIdleAction(c);
            break;
        case 18:
        case 19:
            magicCircle(c, a, op == 19);
            break;
        case 20:
        case 21:
            stageWorld().effects().hitBurst(op == 20 ? 0 : 1, a[5], offsetFrom(c, a), centi(a[4]));
            break;
        case 22:
            stageWorld().effects().swordImpact(offsetFrom(c, a), kSwordImpactSize);
            break;
        default:
            break;
    }
}

// Moves, lane steps, vanishing, blending and the markers (25-38).
void moveOrMark(int op, LCharacter& c, const LEventArgs& a) {
    const float x = c.position.x, z = c.position.z;
    switch (op) {
        case 25:
            setMoveToPointAction(c, anim(a[1]), centi(a[2]), centi(a[3]), eventLaneDepth(a[4]),
                                 1.0f, std::max(1, a[5]));
            break;
        case 26:
            setWalkToPointAction(c, leftBit(a[4]), x + centi(a[1]), z + centi(a[2]), centi(a[3]));
            break;
        case 27:
            setRunToPointAction(c, leftBit(a[4]), x + centi(a[1]), z + centi(a[2]), centi(a[3]));
            break;
        case 28:
            setJumpToPointAction(c, leftBit(a[6]), x + centi(a[1]), z + centi(a[3]), centi(a[4]),
                                 centi(a[5]));
            break;
        case 30:
            if (a[1] != 0)
                setLaneBackAction(c);
            else
                setLaneFrontAction(c);
            break;
        case 32:
            setVanishAction(c, anim(a[1]));
            break;
        case 33:
            setBlendMode(c, a[1]);
            break;
        case 36:
            setMoveToPointAction(c, anim(a[1]), centi(a[2]), centi(a[3]), centi(a[4]), 1.0f,
                                 std::max(1, a[5]));
            break;
        case 37:
            toggleScriptMarker(c);
            break;
        case 38:
            toggleSkillAura(c);
            break;
        default:
            break;
    }
}

// Opcode 74: after the result screen the boot logo follows; without that, the quest's takings
// are dropped and the boot logo comes at once.
void finishStory(bool afterResult) {
    LStageRecordHost& records = stageRecordHost();
    if (afterResult) {
        records.setReturnToBootLogo();
        stageModeServices().requestMode(GAMEMODE_QUEST_RESULT);
        return;
    }
    records.clearFoundItems();
    records.questExperience() = 0;
    records.questGold() = 0;
    records.setResultTimes(0, 0);
    stageModeServices().requestMode(GAMEMODE_BOOT_LOGO);
}

}  // namespace

LStageModeEventHost::LStageModeEventHost(bool japaneseTexts)
    : LEventHost_stage(japaneseTexts), japanese_(japaneseTexts) {}

void LStageModeEventHost::characterAction(int op, LCharacter& character, const LEventArgs& a) {
    if (op <= 22)
        poseOrEffect(op, character, a);
    else
        moveOrMark(op, character, a);
}

void LStageModeEventHost::setHudPanelsShown(bool shown) {
    if (shown) {
        const LStageRow* row = runningStageRow();
        if (!row || (row->flags & kStageEventOnly)) return;
    }
    stageModeServices().showHudPanels(shown);
}

void LStageModeEventHost::stopSoundEffect(int id) {
    stageModeServices().stopSoundEffect(id);
}

void LStageModeEventHost::playNarration(int row) {
    stageModeServices().playNarration(row);
}

void LStageModeEventHost::stopNarration() {
    stageModeServices().stopNarration();
}

void LStageModeEventHost::progressOp(int op, const LEventArgs& a) {
    LStageModeServices& services = stageModeServices();
    LStageRecordHost& records = stageRecordHost();
    switch (op) {
        case 70:
            openMovieSubMode(japanese_ ? a[0] : a[1], a[2], a[3] != 0);
            break;
        case 71:
            services.requestStageMode(a[0]);
            break;
        case 73:
            recordStageClear();
            services.requestMode(GAMEMODE_QUEST_RESULT);
            break;
        case 72:
            services.requestMode(GAMEMODE_QUEST_RESULT);
            break;
        case 74:
            finishStory(a[0] != 0);
            break;
        case 76:
            records.setMedalFlag(a[0], a[1] != 0);
            break;
        case 77:
            if (a[0] > 0 && a[0] <= kLastQuestId) openQuestMarkedNew(a[0]);
            break;
        case 78:
            records.unlockCharacter(a[0], true);
            break;
        case 79:
            services.clearQuestNewMark(a[0]);
            break;
        case 80:
            records.setQuestClearRecord(a[0], true, 0, 0);
            break;
        default:
            break;
    }
}

bool LStageModeEventHost::medalFlag(int flag) {
    return stageRecordHost().hasMedalFlag(flag);
}
