/*
 * Passes the local slot's pick-up bits that were not handed before to the record host as item ids.
 */
#include "game/stage/stage_peer_view.h"

#include "game/stage/stage_record_host.h"

void LStagePeerView::afterStep(const LStageSlotTable& slots, int localSlot) {
    const LStageSlot* slot = slots.find(localSlot);
    if (!slot) return;
    for (std::size_t word = 0; word < handed_.size(); ++word) {
        std::uint64_t fresh = slot->pickups[word] & ~handed_[word];
        if (!fresh) continue;
        handed_[word] |= fresh;
        // Word 1, bit 3 is item 1 * 64 + 3 = 67.
        for (int bit = 0; fresh; ++bit, fresh >>= 1)
            if (fresh & 1) stageRecordHost().addFoundItem(int(word * 64) + bit);
    }
}
