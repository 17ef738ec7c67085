/*
 * Reads and edits the directory as raw bytes in place, so the image can go to and from storage
 * without conversion. Records fill the start, followed by the count at 1792 and the mark at 1796.
 * Lookups compare name hashes, not names.
 */
#include "engine/core/cloud/cloud_directory.h"

#include <cstring>

#include "engine/core/util/byte_order.h"

namespace savedata_steam {
namespace {
constexpr std::size_t kRecordBytes = 56;
constexpr std::size_t kNameBytes = 48;
constexpr std::size_t kSizeOffset = 48;
constexpr std::size_t kHashOffset = 52;
constexpr std::size_t kInUseOffset = kRecordBytes * kDirectoryRecords;  // 1792
constexpr std::size_t kMarkOffset = kInUseOffset + 4;
static_assert(kMarkOffset + 4 == kDirectoryReadBytes);

void writeU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

std::uint32_t cloudFileNameHash(std::string_view name) {
    std::uint32_t h = 0;
    for (char c : name) {
        // The signed cast gives bytes above 127 the same hash whether or not plain char is signed.
        // "AB" and "ab" both give 97 * 131313 + 98 = 12737459.
        int code = static_cast<signed char>(c);
        if (code >= 'A' && code <= 'Z') code += 32;
        h = h * 131313u + static_cast<std::uint32_t>(code);
    }
    return h & 0x7FFFFFFFu;
}

bool CloudDirectory::isSound(std::size_t bytesRead) const {
    return bytesRead >= kDirectoryReadBytes && !writeInProgress() &&
           recordsInUse() <= kDirectoryRecords;
}

std::uint32_t CloudDirectory::recordsInUse() const {
    return readLe32(&bytes_[kInUseOffset]);
}

bool CloudDirectory::writeInProgress() const {
    return readLe32(&bytes_[kMarkOffset]) != 0;
}

void CloudDirectory::setWriteInProgress(bool inProgress) {
    writeU32(&bytes_[kMarkOffset], inProgress ? 0xFFFFFFFFu : 0);
}

std::string_view CloudDirectory::recordName(std::size_t record) const {
    if (record >= kDirectoryRecords) return {};
    auto* name = reinterpret_cast<const char*>(&bytes_[record * kRecordBytes]);
    // A damaged record may have no terminator, so the search stops at the field's 48 bytes. The
    // view points into bytes_ and changes with it.
    std::size_t length = strnlen(name, kNameBytes);
    return length <= kMaxFileNameLength ? std::string_view(name, length) : std::string_view();
}

std::uint32_t CloudDirectory::storedSize(std::size_t record) const {
    return record < kDirectoryRecords ? readLe32(&bytes_[record * kRecordBytes + kSizeOffset]) : 0;
}

void CloudDirectory::setStoredSize(std::size_t record, std::uint32_t size) {
    if (record < kDirectoryRecords) writeU32(&bytes_[record * kRecordBytes + kSizeOffset], size);
}

int CloudDirectory::find(std::uint32_t nameHash) const {
    std::uint32_t inUse = recordsInUse();
    // The count comes from the file and may exceed 32, hence the second bound.
    for (std::size_t i = 0; i < inUse && i < kDirectoryRecords; ++i) {
        if (readLe32(&bytes_[i * kRecordBytes + kHashOffset]) == nameHash) return int(i);
    }
    return -1;
}

int CloudDirectory::append(std::string_view name) {
    std::uint32_t inUse = recordsInUse();
    if (inUse >= kDirectoryRecords) return -1;
    // Cut before hashing, so the hash matches the name as stored.
    name = name.substr(0, kMaxFileNameLength);
    std::uint8_t* record = &bytes_[inUse * kRecordBytes];
    // Clears what an older record left, ends the name with zeros and leaves the stored size 0
    // until setStoredSize().
    std::memset(record, 0, kRecordBytes);
    std::memcpy(record, name.data(), name.size());
    writeU32(record + kHashOffset, cloudFileNameHash(name));
    writeU32(&bytes_[kInUseOffset], inUse + 1);
    return int(inUse);
}
}  // namespace savedata_steam
