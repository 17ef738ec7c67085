#include "game/enemies/enemy_type_rows.h"

#include <algorithm>
#include <array>

#include "game/enemies/cane.h"
#include "game/enemies/guardian.h"
#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"
#include "game/enemies/king.h"
#include "game/enemies/littlewitch.h"
#include "game/enemies/stage_objects.h"
#include "game/enemies/villagers.h"

namespace {

template <std::size_t N>
std::array<LCharaTypeRow, N + 16> withStageObjects(const std::array<LCharaTypeRow, N>& own) {
    std::array<LCharaTypeRow, N + 16> all{};
    const std::span<const LCharaTypeRow> props = stageObjectTypeRows();
    std::copy(own.begin(), own.end(), all.begin());
    std::copy(props.begin(), props.end(), all.begin() + N);
    return all;
}

}  // namespace

std::span<const LCharaTypeRow> enemyTypeRows() {
    // The types with one row each, sorted by type id; the stage props follow.
    static const std::array kOwnRows = {
        guardianTypeRow(), littlewitchTypeRow(), caneTypeRow(),          ikaTypeRow(),
        ika2TypeRow(),     kingTypeRow(),        irudaTypeRow(),         boyTypeRow(),
        girlATypeRow(),    girlBTypeRow(),       chuunenTypeRow(),       musumeTypeRow(),
        jiiTypeRow(),      baaTypeRow(),         littlewitchevTypeRow(),
    };
    static const auto kRows = withStageObjects(kOwnRows);
    return kRows;
}
