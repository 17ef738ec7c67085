// Framing and fields of the lobby directory's wire records. A record is little-endian:
//   u16 type, u16 version (kLobbyRecordVersion), u32 payload length, then the payload.
// A payload is a sequence of fields written in explicit byte order: unsigned integers of 1, 2,
// 4 and 8 bytes, and texts as u16 byte length then the bytes (UTF-8, passed on as stored).
// Readers check every length against what remains and against the limits of the record's
// kind; a record above kLobbyRecordMax bytes or of another version is refused before its
// payload is read. Pure functions and value types; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::lobby {
inline constexpr std::uint16_t kLobbyRecordVersion = 5;
inline constexpr std::size_t kLobbyRecordHead = 8;        // bytes before the payload
inline constexpr std::size_t kLobbyRecordMax = 1u << 20;  // payload bytes at most

// Builds one record's payload; `finish` gives the framed bytes.
class RecordWriter {
public:
    explicit RecordWriter(std::uint16_t type);
    RecordWriter& u8(std::uint8_t v);
    RecordWriter& u16(std::uint16_t v);
    RecordWriter& u32(std::uint32_t v);
    RecordWriter& u64(std::uint64_t v);
    RecordWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    // Texts longer than 65,535 bytes are cut (no caller writes one: every text is bounded).
    RecordWriter& text(std::string_view v);
    // The framed record; the writer is left empty.
    std::string finish();

private:
    std::string bytes_;
};

// Reads one payload's fields. Every read past the end, or a text above its limit, marks the
// reader failed and returns zero or empty; `ok` tells whether every read so far fitted.
class FieldReader {
public:
    explicit FieldReader(std::string_view payload) : rest_(payload) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::string text(std::size_t maxBytes);
    // A count of items that each take at least `itemBytes`: failed when above `maxCount` or
    // when the rest cannot hold that many.
    std::size_t count(std::size_t maxCount, std::size_t itemBytes);
    bool ok() const { return ok_; }
    // True when every read fitted and nothing is left over.
    bool done() const { return ok_ && rest_.empty(); }

private:
    bool take(std::size_t n, const char*& out);
    std::string_view rest_;
    bool ok_ = true;
};

struct Record {
    std::uint16_t type = 0;
    std::string payload;
};

// Cuts a byte stream into records. Bytes arrive in any pieces; `next` gives each complete
// record once. A head of another version or above the maximum length fails the stream for good.
class RecordStream {
public:
    void feed(std::string_view bytes);
    std::optional<Record> next();
    bool failed() const { return failed_; }

private:
    std::string buffer_;
    std::size_t start_ = 0;
    bool failed_ = false;
};
}  // namespace platform::lobby
