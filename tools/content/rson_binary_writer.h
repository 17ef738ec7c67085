// Writes a PackValue tree as a binary rson document: children before their containers, table
// members in the order of their keys' CRC-16, every node in the smallest width that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct RsonBinaryWriteOptions {
    char magic[5] = "RSON";      // "RSON" or "RBIN"
    std::uint32_t encoding = 1;  // 0 UTF-8, 1 UTF-16LE, 2 UTF-16BE
};

std::vector<std::uint8_t> writeRsonBinary(const PackValue& root,
                                          const RsonBinaryWriteOptions& options = {});

// CRC-16/CCITT-FALSE, the hash of binary table keys.
std::uint16_t packCrc16(const std::uint8_t* bytes, std::size_t count);
// The text in the document encoding, without a terminator.
std::string packEncodeText(const std::u16string& text, std::uint32_t encoding);
