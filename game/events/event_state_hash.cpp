// What the event runner and its message window add to the world's state hash.
#include "game/events/event_message_window.h"
#include "game/events/event_sequence.h"
#include "game/objects/state_hasher.h"

// The first word holds the table length in bits 0 to 31, the index in 32 to 47 and one flag each
// in bits 48, 49 and 50, so no field disturbs another.
void LEventSequences::hashState(LStateHasher& h) const {
    h.add(std::uint64_t(table_.size()) | std::uint64_t(index_) << 32 |
          std::uint64_t(waitMessage_) << 48 | std::uint64_t(running_) << 49 |
          std::uint64_t(ownsPortraits_) << 50);
    h.add(std::uint64_t(waitObject_) | std::uint64_t(waitCounter_) << 32 |
          std::uint64_t(delay_) << 48);
    // The cast through 32 bits stops sign extension: a result of -1 is added as
    // 0x00000000FFFFFFFF.
    h.add(std::uint64_t(std::uint32_t(result_)));
    for (std::int32_t a : args_) h.add(std::uint64_t(std::uint32_t(a)));
    for (std::int32_t v : variables_) h.add(std::uint64_t(std::uint32_t(v)));
}

void LEventMessageWindow::hashState(LStateHasher& h) const {
    h.add(std::uint64_t(length_) | std::uint64_t(index_) << 32);
    // Only the first length_ characters count; whatever lies beyond them in text_ cannot make two
    // hashes differ.
    for (std::size_t i = 0; i < length_; ++i) h.add(std::uint64_t(text_[i]));
    h.add(std::uint64_t(state_) | std::uint64_t(std::uint32_t(delay_)) << 8 |
          std::uint64_t(std::uint32_t(pageTimer_)) << 32);
    h.add(std::uint64_t(fast_) | std::uint64_t(answer_) << 8 |
          std::uint64_t(std::uint16_t(listCursor_)) << 24 |
          std::uint64_t(std::uint16_t(listCount_)) << 40 | std::uint64_t(listMax_ & 0xFF) << 56);
}
