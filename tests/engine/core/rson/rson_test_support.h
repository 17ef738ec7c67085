// Helpers shared by the rson and file tests: blocks over bytes, and binary documents written
// from PackValue trees.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/core/rson/rson_binary.h"
#include "tools/content/rson_binary_writer.h"

// Copies the bytes into a new heap block, so the caller's buffer may go away at once. An empty
// vector may give a null pointer, which memcpy must not get even for zero bytes, hence the size
// check.
inline RRef<RMemBlock> blockOf(const void* bytes, std::size_t size) {
    RRef<RMemBlock> block = RMemBlock_heap::create(size);
    if (size) std::memcpy(block->data(), bytes, size);
    return block;
}
inline RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    return blockOf(bytes.data(), bytes.size());
}
// Takes string literals too, without their terminator: "ABC" gives a block of 3 bytes.
inline RRef<RMemBlock> blockOf(std::string_view text) {
    return blockOf(text.data(), text.size());
}

// The block is a temporary here, so the returned view is what keeps the document alive.
inline RsonValue readPacked(const PackValue& root, const RsonBinaryWriteOptions& options = {}) {
    return rsonReadBinary(blockOf(writeRsonBinary(root, options)));
}

// An RsonValue as a tree for the binary writer.
inline PackValue packOf(const RsonValue& v) {
    switch (v.kind()) {
        case RSON_BOOL:
            return PackValue::ofBool(v.toBool());
        case RSON_INT:
            return PackValue::ofInt(v.toInt());
        case RSON_FLOAT:
            return PackValue::ofFloat(v.toFloat());
        case RSON_STRING:
            return PackValue::ofString(std::u16string(v.stringChars()));
        case RSON_BINARY: {
            // A binary value may hold no block. It becomes an empty binary, so the two cannot be
            // told apart afterwards.
            RRef<RMemBlock> block = v.binaryBlock();
            return PackValue::ofBinary(
                block ? std::vector<std::uint8_t>(block->data(), block->data() + block->size())
                      : std::vector<std::uint8_t>());
        }
        case RSON_ARRAY: {
            PackValue a = PackValue::array();
            for (std::uint32_t i = 0; i < v.arraySize(); ++i) a.add(packOf(v.elementAt(i)));
            return a;
        }
        case RSON_TABLE: {
            PackValue t = PackValue::table();
            for (auto it = v.tableBegin(), end = v.tableEnd(); it.differs(end); it.next())
                t.set(it.key(), packOf(it.value()));
            return t;
        }
        // Nulls inside containers are passed on and not dropped, so array sizes and table keys
        // stay the same.
        default:
            return PackValue();
    }
}
