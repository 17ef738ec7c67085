// Node decoding of binary rson documents, shared by the reader and RsonValue's views. Offsets
// are counted from the start of the document; every read is checked against its size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/rson/rson_value.h"

// A document whose header has been checked: its bytes run from data to data + size.
struct RsonDocument {
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t encoding = 0;
};
RsonDocument rsonDocumentOf(const RMemBlock& block);

// A decoded node header. For strings, binary data, arrays and tables, `length` is the byte,
// element or member count and `payload` the offset of what follows the header (0 for W = 0).
struct RsonNode {
    std::uint32_t offset = 0;
    std::uint32_t type = 0;
    std::uint32_t length = 0;
    std::uint32_t payload = 0;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

// False when the node, its payload, or the entry arrays of an array or table leave the document.
bool rsonDecodeNode(const RsonDocument& doc, std::uint32_t offset, RsonNode& node);

// Element of an array node (index below its length).
RsonValue rsonArrayElement(RMemBlock& document, const RsonDocument& doc, const RsonNode& array,
                           std::uint32_t index);
// Member index of the key in a table node, -1 when there is none.
std::int32_t rsonTableFind(const RsonDocument& doc, const RsonNode& table, std::u16string_view key);
// The value node of member index; 0 when the member has no value or it lies outside.
std::uint32_t rsonTableValueNode(const RsonDocument& doc, const RsonNode& table,
                                 std::uint32_t index);
// The key of member index; empty when its node is no string inside the document.
std::u16string rsonTableKey(const RsonDocument& doc, const RsonNode& table, std::uint32_t index);
// Bytes of the document's encoding as wide text.
std::u16string rsonDecodeString(std::uint32_t encoding, const std::uint8_t* bytes,
                                std::size_t count);
// The key's bytes in the document's encoding; false for an encoding whose keys cannot be found.
bool rsonKeyBytes(std::uint32_t encoding, std::u16string_view key, std::string& bytes);
