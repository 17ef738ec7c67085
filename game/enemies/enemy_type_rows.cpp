/*
 * Gathers the type rows of the enemies, the townsfolk and the stage props into one table for the
 * caller. Each type's own function builds its row, and the list here only fixes their order. The
 * props come as a ready span and are appended behind the single rows. The finished table is built
 * once, on the first call, and later calls return a view of the same storage.
 */
#include "game/enemies/enemy_type_rows.h"

#include <algorithm>
#include <array>

#include "game/enemies/bominsect.h"
#include "game/enemies/cane.h"
#include "game/enemies/daemon.h"
#include "game/enemies/dragon.h"
#include "game/enemies/empty.h"
#include "game/enemies/foot_soldiers.h"
#include "game/enemies/ghost.h"
#include "game/enemies/giant_b.h"
#include "game/enemies/golem.h"
#include "game/enemies/guardian.h"
#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"
#include "game/enemies/killerbee.h"
#include "game/enemies/king.h"
#include "game/enemies/kobold.h"
#include "game/enemies/littlewitch.h"
#include "game/enemies/mandora.h"
#include "game/enemies/maou.h"
#include "game/enemies/oak.h"
#include "game/enemies/ogre.h"
#include "game/enemies/optionring.h"
#include "game/enemies/skeleton.h"
#include "game/enemies/skeletonmagic.h"
#include "game/enemies/slime.h"
#include "game/enemies/soldier.h"
#include "game/enemies/spider.h"
#include "game/enemies/stage_objects.h"
#include "game/enemies/touzokuzako.h"
#include "game/enemies/tree.h"
#include "game/enemies/troll.h"
#include "game/enemies/undead.h"
#include "game/enemies/vbat.h"
#include "game/enemies/villagers.h"
#include "game/enemies/zombi.h"

namespace {

// Joins the single rows and the stage props into one array whose size is fixed at compile time. N
// follows from the argument, so adding a single row needs no change here, but the 16 stands for
// the number of props and must change with it.
template <std::size_t N>
std::array<LCharaTypeRow, N + 16> withStageObjects(const std::array<LCharaTypeRow, N>& own) {
    // Value-initialised, so any place the copies do not reach holds a default row instead of
    // indeterminate contents.
    std::array<LCharaTypeRow, N + 16> all{};
    const std::span<const LCharaTypeRow> props = stageObjectTypeRows();
    std::copy(own.begin(), own.end(), all.begin());
    // The length copied comes from the span, not from the array, so stageObjectTypeRows must give
    // no more than 16 rows. With the 52 single rows listed below, the props fill places 52 to 67.
    std::copy(props.begin(), props.end(), all.begin() + N);
    return all;
}

}  // namespace

// The returned span owns nothing. It stays valid because the table behind it is a function static
// that lives until the program ends.
std::span<const LCharaTypeRow> enemyTypeRows() {
    // The types with one row each, sorted by type id; the stage props follow.
    static const std::array kOwnRows = {
        guardianTypeRow(),       // 11
        littlewitchTypeRow(),    // 12
        caneTypeRow(),           // 13
        ikaTypeRow(),            // 14
        ika2TypeRow(),           // 15
        maou1TypeRow(),          // 16
        maou2TypeRow(),          // 17
        optionringTypeRow(),     // 18
        mandoraTypeRow(),        // 19
        ogreTypeRow(),           // 20
        undeadTypeRow(),         // 21
        slimeTypeRow(),          // 22
        trollTypeRow(),          // 23
        trollsmallTypeRow(),     // 24
        oakTypeRow(),            // 25
        bominsectTypeRow(),      // 26
        emptyTypeRow(),          // 27
        ghostTypeRow(),          // 28
        killerbeeTypeRow(),      // 29
        footSoldierTypeRow(),    // 30
        soldierTypeRow(),        // 31
        soldierHTypeRow(),       // 32
        soldierZakoTypeRow(),    // 33
        soldierBTypeRow(),       // 34
        oSoldierTypeRow(),       // 35
        sSoldierTypeRow(),       // 36
        touzokuzako1TypeRow(),   // 37
        touzokuzako2TypeRow(),   // 38
        giantBTypeRow(),         // 39
        koboldTypeRow(),         // 40
        treeTypeRow(),           // 41
        spiderTypeRow(),         // 42
        vbatTypeRow(),           // 43
        golemTypeRow(),          // 44
        skeletonTypeRow(),       // 45
        skeletonmagicTypeRow(),  // 46
        zombiTypeRow(),          // 47
        daemonTypeRow(),         // 48
        dragonTypeRow(),         // 49
        kingTypeRow(),           // 50
        irudaTypeRow(),          // 51
        boyTypeRow(),            // 52
        girlATypeRow(),          // 53
        girlBTypeRow(),          // 54
        seinenTypeRow(),         // 55
        seinen2TypeRow(),        // 56
        chuunenTypeRow(),        // 57
        musumeTypeRow(),         // 58
        obasanTypeRow(),         // 59
        jiiTypeRow(),            // 60
        baaTypeRow(),            // 61
        littlewitchevTypeRow(),  // 74
    };
    // Must follow kOwnRows, which it copies on the first call. The copy makes the 52 single rows
    // and 16 props one contiguous run of 68, as a single span requires.
    static const auto kRows = withStageObjects(kOwnRows);
    return kRows;
}
