/*
 * Turns a mode id into a new record object through a table of factory functions indexed by that
 * id. hasGameModeRecord decides from the listener bits of the mode's row, and createGameModeRecord
 * asks it before touching the table, so the null entries and the rows' listeners have to agree.
 */
#include "game/menus/game_mode_classes.h"

#include <iterator>

namespace game_mode_classes {
using Factory = std::unique_ptr<LGameMode> (*)();

// One plain function per class, so that the table can hold them all under a single pointer type.
template <class Mode>
std::unique_ptr<LGameMode> make() {
    return std::make_unique<Mode>();
}

// Null for the modes without a record (hasGameModeRecord).
constexpr Factory kFactories[] = {
    make<LGameMode_initRecord>,
    make<LGameMode_title_debugRecord>,
    make<LGameMode_debug_languageSelectRecord>,
    make<LGameMode_debug_agingSpeedSelectRecord>,
    nullptr,  // setting
    make<LGameMode_boot_logoRecord>,
    make<LGameMode_op_movieRecord>,
    make<LGameMode_titleRecord>,
    make<LGameMode_stageRecord>,
    make<LGameMode_selectQuestRecord>,
    make<LGameMode_selectCharaRecord>,
    make<LGameMode_questResultRecord>,
    nullptr,  // levelUp
    nullptr,  // equip
    nullptr,  // shop
    nullptr,  // option
    nullptr,  // option_selectInitChara
    nullptr,  // selectPlayMode
    nullptr,  // matchingTopMenu
    nullptr,  // net_init
    make<LGameMode_net_exitRecord>,
    make<LGameMode_net_roomListRecord>,
    make<LGameMode_net_roomRecord>,
    make<LGameMode_net_setupGameRecord>,
    make<LGameMode_net_rankingRecord>,
    nullptr,  // net_rankVersusResult
    make<LGameMode_test_preview_characterRecord>,
    make<LGameMode_test_preview_stageRecord>,
    make<LGameMode_test_tamselRecord>,
    make<LGameMode_test_wendro>,
    make<LGameMode_test_fenno>,
    make<LGameMode_test_orvik>,
    make<LGameMode_test_lisbort>,
    make<LGameMode_test_sampleRecord>,
    make<LGameMode_test_001>,
    make<LGameMode_test_002>,
    make<LGameMode_test_003>,
    make<LGameMode_test_004>,
    make<LGameMode_test_005>,
    make<LGameMode_test_006>,
    make<LGameMode_test_007>,
    make<LGameMode_test_008>,
};
// Checks the number of entries, not their order: entry n must make the class whose Id is n.
static_assert(std::size(kFactories) == kGameModeCount);
}  // namespace game_mode_classes

bool hasGameModeRecord(int id) {
    // Ranking is left out of the mask on purpose: mode 24 listens to it alone (16) and keeps its
    // record, while mode 25 adds dialogs (16 + 1) and has none.
    constexpr std::uint8_t kOwnScreenListeners = kListensToDialogs | kListensToRoomSearch |
                                                 kListensToRoomWish | kListensToPassword |
                                                 kListensToInvitations;
    // The id is checked first because it then indexes the array.
    return isGameModeId(id) && !(kGameModeMembers[std::size_t(id)].listeners & kOwnScreenListeners);
}

std::unique_ptr<LGameMode> createGameModeRecord(int id) {
    using namespace game_mode_classes;
    if (!hasGameModeRecord(id)) return nullptr;
    const Factory factory = kFactories[std::size_t(id)];
    return factory ? factory() : nullptr;
}
