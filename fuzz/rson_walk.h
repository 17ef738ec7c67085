// Visits a document's values the way readers do, within a budget of nodes: a binary document
// may share children, so an unbounded walk of a hostile one could take exponential time.
#pragma once

#include "engine/core/rson/rson_value.h"

inline void walkRson(const RsonValue& value, int& budget) {
    if (--budget <= 0) return;
    (void)value.toString();
    (void)value.toInt();
    (void)value.toFloat();
    if (value.kind() == RSON_BINARY) {
        RRef<RMemBlock> block = value.binaryBlock();
        if (block && block->size()) (void)block->data()[block->size() - 1];
    }
    if (value.isArray()) {
        for (std::uint32_t i = 0; i < value.arraySize() && budget > 0; ++i)
            walkRson(value.element(i), budget);
        (void)value.element(value.arraySize());
    }
    if (value.isTable()) {
        for (auto it = value.tableBegin(), end = value.tableEnd(); it.differs(end) && budget > 0;
             it.next()) {
            bool found = false;
            (void)value.findMember(it.key(), &found);
            walkRson(it.value(), budget);
        }
    }
}
