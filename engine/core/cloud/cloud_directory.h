// The directory file of a cloud save folder: up to 32 records of the files stored in the folder
// (name, stored size, name hash), the number of records in use and a write-in-progress mark
// that a save sets before it touches any file and clears when it is done. The file is read
// as its first 1800 bytes and written whole as 2048 bytes when new; all numbers are
// little-endian. Used by the cloud save thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace savedata_steam {
// Stored under "<folder>/000000000000000".
inline constexpr std::string_view kDirectoryFileName = "000000000000000";
inline constexpr std::size_t kDirectoryReadBytes = 1800;
inline constexpr std::size_t kDirectoryNewBytes = 2048;
inline constexpr std::size_t kDirectoryRecords = 32;
inline constexpr std::size_t kMaxFileNameLength = 12;

// Case-insensitive for ASCII letters.
std::uint32_t cloudFileNameHash(std::string_view name);

class CloudDirectory {
public:
    // Every byte zero: no records, no mark.
    void clear() { bytes_.fill(0); }
    // The whole 2048-byte image; a read fills its start.
    std::span<std::uint8_t, kDirectoryNewBytes> bytes() { return bytes_; }
    std::span<const std::uint8_t, kDirectoryNewBytes> bytes() const { return bytes_; }

    // Whether a read that returned `bytesRead` bytes left a usable directory: the whole
    // directory was read, no save was interrupted and at most 32 records are in use.
    bool isSound(std::size_t bytesRead) const;

    std::uint32_t recordsInUse() const;
    bool writeInProgress() const;
    void setWriteInProgress(bool inProgress);

    // The record's file name when it has 1 to 12 characters, else empty.
    std::string_view recordName(std::size_t record) const;
    std::uint32_t storedSize(std::size_t record) const;
    void setStoredSize(std::size_t record, std::uint32_t size);
    // The in-use record with that name hash, or -1.
    int find(std::uint32_t nameHash) const;
    // Appends a record for the name (cut to 12 characters); -1 when all 32 are in use.
    int append(std::string_view name);

private:
    std::array<std::uint8_t, kDirectoryNewBytes> bytes_{};
};
}  // namespace savedata_steam
