// The stored form of the save record: 8,176 bytes, little-endian, each field at its fixed
// offset, reserved bytes written as 0. Pure functions; any thread.
//
//   std::array<std::uint8_t, kSaveRecordBytes> bytes;
//   encodeSaveRecord(record, bytes);
//   if (isValidSaveRecord(bytes)) decodeSaveRecord(bytes, record);
#pragma once

#include <cstdint>
#include <span>

#include "game/save/save_record.h"

using LSaveBytes = std::span<std::uint8_t, kSaveRecordBytes>;
using LConstSaveBytes = std::span<const std::uint8_t, kSaveRecordBytes>;

void encodeSaveRecord(const SaveRecord& record, LSaveBytes out);
// Reads every field; the header is read as stored (check it with isValidSaveRecord first).
void decodeSaveRecord(LConstSaveBytes bytes, SaveRecord& out);
// Magic "VKSD", size field 8176 and version "1.03"; nothing else is checked here.
bool isValidSaveRecord(LConstSaveBytes bytes);

void encodeSaveCharaRecord(const SaveCharaRecord& record,
                           std::span<std::uint8_t, kSaveCharaRecordBytes> out);
void decodeSaveCharaRecord(std::span<const std::uint8_t, kSaveCharaRecordBytes> bytes,
                           SaveCharaRecord& out);
