// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, not reflected, no final XOR), the
// hash of binary rson table keys. Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>

// 0xFFFF for no bytes; 0x29B1 for the nine characters "123456789".
std::uint16_t crc16(const void* bytes, std::size_t count);
