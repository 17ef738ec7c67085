/*
 * Packs typed fields into framed records and takes them apart again. A writer reserves the head,
 * appends fields and patches the length in last; on the receiving side a stream gathers bytes
 * until a whole record is there, and a field reader consumes its payload front to back. Failures
 * stick in both the stream and the field reader, so a caller may read a run of fields and check
 * once at the end.
 */
#include "platform/lobby_record.h"

#include <algorithm>

namespace platform::lobby {
namespace {
void putLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t getLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    // Going through unsigned char keeps a byte such as 0x80 from sign-extending over the higher
    // bytes.
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}
}  // namespace

RecordWriter::RecordWriter(std::uint16_t type) {
    putLe(bytes_, type, 2);
    putLe(bytes_, kLobbyRecordVersion, 2);
    putLe(bytes_, 0, 4);  // payload length, filled by finish()
}

RecordWriter& RecordWriter::u8(std::uint8_t v) {
    putLe(bytes_, v, 1);
    return *this;
}
RecordWriter& RecordWriter::u16(std::uint16_t v) {
    putLe(bytes_, v, 2);
    return *this;
}
RecordWriter& RecordWriter::u32(std::uint32_t v) {
    putLe(bytes_, v, 4);
    return *this;
}
RecordWriter& RecordWriter::u64(std::uint64_t v) {
    putLe(bytes_, v, 8);
    return *this;
}

RecordWriter& RecordWriter::text(std::string_view v) {
    v = v.substr(0, 0xffff);
    u16(static_cast<std::uint16_t>(v.size()));
    bytes_.append(v);
    return *this;
}

std::string RecordWriter::finish() {
    // A u32 and the text "abc" make 4 + 2 + 3 = 9 payload bytes, so 17 in the buffer and 9 in the
    // head.
    const std::uint64_t length = bytes_.size() - kLobbyRecordHead;
    for (int i = 0; i < 4; ++i) bytes_[4 + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return std::move(bytes_);
}

bool FieldReader::take(std::size_t n, const char*& out) {
    if (!ok_ || rest_.size() < n) {
        ok_ = false;
        return false;
    }
    out = rest_.data();
    rest_.remove_prefix(n);
    return true;
}

std::uint8_t FieldReader::u8() {
    const char* p = nullptr;
    return take(1, p) ? static_cast<std::uint8_t>(getLe(p, 1)) : 0;
}
std::uint16_t FieldReader::u16() {
    const char* p = nullptr;
    return take(2, p) ? static_cast<std::uint16_t>(getLe(p, 2)) : 0;
}
std::uint32_t FieldReader::u32() {
    const char* p = nullptr;
    return take(4, p) ? static_cast<std::uint32_t>(getLe(p, 4)) : 0;
}
std::uint64_t FieldReader::u64() {
    const char* p = nullptr;
    return take(8, p) ? getLe(p, 8) : 0;
}

std::string FieldReader::text(std::size_t maxBytes) {
    const std::size_t length = u16();
    const char* p = nullptr;
    // Failing before `take` leaves the oversized text unread and makes that call refuse.
    if (length > maxBytes) ok_ = false;
    if (!take(length, p)) return {};
    return std::string(p, length);
}

std::size_t FieldReader::count(std::size_t maxCount, std::size_t itemBytes) {
    const std::size_t n = u32();
    // Dividing avoids the overflow a product could have: with 100 bytes left and items of 22, at
    // most 4 pass.
    if (!ok_ || n > maxCount || n > rest_.size() / std::max<std::size_t>(itemBytes, 1)) {
        ok_ = false;
        return 0;
    }
    return n;
}

void RecordStream::feed(std::string_view bytes) {
    if (failed_) return;
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Record> RecordStream::next() {
    if (failed_) return std::nullopt;
    const std::size_t available = buffer_.size() - start_;
    if (available < kLobbyRecordHead) return std::nullopt;
    const char* head = buffer_.data() + start_;
    const auto type = static_cast<std::uint16_t>(getLe(head, 2));
    const auto version = static_cast<std::uint16_t>(getLe(head + 2, 2));
    const std::uint64_t length = getLe(head + 4, 4);
    // Checked as soon as the head is there, so a bad length is never waited for or buffered up to.
    if (version != kLobbyRecordVersion || length > kLobbyRecordMax) {
        failed_ = true;
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
    }
    if (available - kLobbyRecordHead < length) return std::nullopt;
    Record record{type, std::string(head + kLobbyRecordHead, length)};
    start_ += kLobbyRecordHead + length;
    // Keep the buffer from growing without bound while records keep arriving.
    if (start_ > (64u << 10) && start_ * 2 > buffer_.size()) {
        // Erasing only when over half is consumed moves less than was read: at 70,000 of 100,000
        // bytes, 30,000 move.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    return record;
}
}  // namespace platform::lobby
