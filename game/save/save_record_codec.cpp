/*
 * Converts save records to and from their fixed little-endian byte layout. One set of walk
 * templates lists the fields in stored order, and the Io argument decides the direction: a writer
 * copies each field out at its cursor, a reader fills each field from the same position. Offsets
 * are therefore never written down; they follow from the order and widths of the calls, so moving,
 * adding or resizing one call shifts everything after it. The header check reads the first twelve
 * bytes on its own, without the walk.
 */
#include "game/save/save_record_codec.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace {
// Walks the stored layout once for both directions: the writer stores each field at the
// cursor, the reader loads it. Record is const for the writer.
class LRecordWriter {
public:
    explicit LRecordWriter(std::span<std::uint8_t> out) : out_(out) {}
    // Nothing checks the cursor against the span's end. The walks stay inside because their length
    // is constant and the public functions take spans of exactly that size.
    void u8(std::uint8_t v) { out_[at_++] = v; }
    void u16(std::uint16_t v) {
        // Low byte first whatever the machine's own order: the size 8176 (0x1FF0) is stored as F0
        // 1F 00 00.
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void u64(std::uint64_t v) {
        u32(std::uint32_t(v));
        u32(std::uint32_t(v >> 32));
    }
    void i16(std::int16_t v) { u16(std::uint16_t(v)); }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    // Stores the bit pattern, so a float comes back bit for bit.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void c16(char16_t v) { u16(std::uint16_t(v)); }
    void ch(char v) { u8(std::uint8_t(v)); }
    template <std::size_t N>
    void bytes(const std::array<std::uint8_t, N>& v) {
        std::memcpy(out_.data() + at_, v.data(), N);
        at_ += N;
    }
    void reserved(std::size_t n) {
        // Gaps are zeroed so that equal records give equal bytes; the store compares encoded
        // records whole.
        std::memset(out_.data() + at_, 0, n);
        at_ += n;
    }
    std::size_t at() const { return at_; }

private:
    std::span<std::uint8_t> out_;
    std::size_t at_ = 0;
};

class LRecordReader {
public:
    explicit LRecordReader(std::span<const std::uint8_t> in) : in_(in) {}
    void u8(std::uint8_t& v) { v = in_[at_++]; }
    void u16(std::uint16_t& v) {
        // Both bytes widen to int before the shift, so the high byte is kept: F0 1F gives 0x00F0 |
        // 0x1F00 = 0x1FF0.
        v = std::uint16_t(in_[at_] | in_[at_ + 1] << 8);
        at_ += 2;
    }
    void u32(std::uint32_t& v) {
        std::uint16_t lo = 0, hi = 0;
        // The low half must be read first, because each call moves the cursor.
        u16(lo);
        u16(hi);
        v = lo | std::uint32_t(hi) << 16;
    }
    void u64(std::uint64_t& v) {
        std::uint32_t lo = 0, hi = 0;
        u32(lo);
        u32(hi);
        v = lo | std::uint64_t(hi) << 32;
    }
    void i16(std::int16_t& v) {
        std::uint16_t u = 0;
        u16(u);
        v = std::int16_t(u);
    }
    void i32(std::int32_t& v) {
        std::uint32_t u = 0;
        u32(u);
        v = std::int32_t(u);
    }
    void f32(float& v) {
        std::uint32_t u = 0;
        u32(u);
        // Any bit pattern is accepted here, NaN and infinity included; sanitizeSaveRecord replaces
        // those in the volumes and the disconnect rate.
        v = std::bit_cast<float>(u);
    }
    void c16(char16_t& v) {
        std::uint16_t u = 0;
        u16(u);
        v = char16_t(u);
    }
    void ch(char& v) { v = char(in_[at_++]); }
    template <std::size_t N>
    void bytes(std::array<std::uint8_t, N>& v) {
        std::memcpy(v.data(), in_.data() + at_, N);
        at_ += N;
    }
    // Skips the gap without looking at it, so whatever it held is not carried into the next save.
    void reserved(std::size_t n) { at_ += n; }
    std::size_t at() const { return at_; }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// Always 56 bytes: 14 for the stat block, 4 for level and points, 2 reserved, 4 for experience, 24
// for counters, 2 for the bonus, 5 for equipment and 1 reserved. The first gap puts experience at
// offset 20, a multiple of four.
template <class Io, class Chara>
void walkChara(Io& io, Chara& c) {
    io.u8(c.stats.affinity);
    io.u8(c.stats.cls);
    for (auto& stat : c.stats.stats) io.i16(stat);
    io.u16(c.level);
    io.u16(c.statPoints);
    io.reserved(2);
    io.i32(c.experience);
    for (auto& counter : c.versusCounters) io.u32(counter);
    io.u16(c.resetBonus);
    for (auto& slot : c.equipment) io.u8(slot);
    io.reserved(1);
}

// Header, settings bytes and the bit sets up to the best times (0x0000..0x00FF).
template <class Io, class Record>
void walkProgress(Io& io, Record& r) {
    for (auto& c : r.magic) io.ch(c);
    for (auto& c : r.version) io.ch(c);
    io.u32(r.size);
    io.reserved(4);
    io.u32(r.language);
    io.i32(r.gold);
    io.u16(r.itemSortOrder);
    io.u8(r.donationCount);
    io.reserved(1);
    // Sets share a loop only when their byte arrays have the same length, as the list needs a
    // single pointer type. Within each loop the list order is the stored order.
    for (auto* set : {&r.itemsObtained.bytes, &r.itemsNew.bytes}) io.bytes(*set);
    for (auto* set : {&r.charasUnlocked.bytes, &r.charasNew.bytes}) io.bytes(*set);
    for (auto* set : {&r.questsOpen.bytes, &r.questsNew.bytes, &r.questsCleared.bytes}) {
        io.bytes(*set);
    }
}

// Best times to the character records (0x0100..0x1AC3).
template <class Io, class Record>
void walkRecords(Io& io, Record& r) {
    for (auto& time : r.bestTime) io.u32(time);
    io.bytes(r.bestTimeChara);
    io.bytes(r.medals.bytes);
    io.bytes(r.medalsNew.bytes);
    io.bytes(r.onlineRing.bytes);
    // Unlike a reserved gap, this byte has a field, so its value survives loading and saving.
    io.u8(r.ringReserved);
    io.i32(r.ringIndex);
    io.u32(r.ringCount);
    // 79 records of 56 bytes take 4,424 bytes, more than half of the file.
    for (auto& chara : r.charas) walkChara(io, chara);
}

// Play time to the end (0x1AC4..0x1FEF).
template <class Io, class Record>
void walkOnlineAndSettings(Io& io, Record& r) {
    // Moves the cursor from 0x1AC4 to 0x1AC8, which puts the 64-bit play time on a multiple of
    // eight.
    io.reserved(4);
    io.u64(r.playTime);
    for (auto& unit : r.nickname) io.c16(unit);
    io.u16(r.nicknameEnd);
    io.u8(r.nicknameSet);
    io.u8(r.rankTitleGrade);
    io.reserved(2);
    io.f32(r.disconnectRate);
    for (auto& counter : r.questCounters) io.u32(counter);
    for (auto& counter : r.versusCounters) io.u32(counter);
    io.reserved(1);
    io.u8(r.rankingKnown);
    io.u8(r.rankKnown);
    io.u8(r.rankingUploadPending);
    io.reserved(4);
    io.u64(r.keptValue);
    io.u32(r.reserved1B48);
    io.u32(r.rankingPoints);
    io.u32(r.leaderboardRank);
    io.u32(r.leaderboardEntries);
    for (auto& volume : r.volumes) io.f32(volume);
    io.u8(r.screenLayout);
    io.u8(r.fullScreen);
    io.u8(r.vsync);
    io.reserved(1);
    io.u32(r.keyConfigLength);
    // All 1,024 bytes are stored whatever keyConfigLength says, which keeps the fields behind them
    // at fixed offsets.
    io.bytes(r.keyConfigText);
    io.u8(r.ringReady);
    io.reserved(127);
}

// The asserts pin the section boundaries, so a changed field width shows up in the section that
// caused it. The first section, for example, is 28 bytes of header and settings plus 46, 20 and
// 162 bytes of bit sets: 256, or 0x0100.
template <class Io, class Record>
void walkRecord(Io& io, Record& r) {
    walkProgress(io, r);
    assert(io.at() == 0x0100);
    walkRecords(io, r);
    assert(io.at() == 0x1AC4);
    walkOnlineAndSettings(io, r);
    assert(io.at() == kSaveRecordBytes);
}

}  // namespace

void encodeSaveRecord(const SaveRecord& record, LSaveBytes out) {
    LRecordWriter writer(out);
    walkRecord(writer, record);
}

void decodeSaveRecord(LConstSaveBytes bytes, SaveRecord& out) {
    // Each field of the record is overwritten, so nothing of its earlier contents remains.
    LRecordReader reader(bytes);
    walkRecord(reader, out);
}

bool isValidSaveRecord(LConstSaveBytes bytes) {
    SaveRecord header;
    LRecordReader reader(bytes);
    // These reads repeat the start of walkProgress and must keep its order and widths.
    for (auto& c : header.magic) reader.ch(c);
    for (auto& c : header.version) reader.ch(c);
    reader.u32(header.size);
    return header.magic == kSaveMagic && header.version == kSaveVersion &&
           header.size == kSaveRecordBytes;
}

void encodeSaveCharaRecord(const SaveCharaRecord& record,
                           std::span<std::uint8_t, kSaveCharaRecordBytes> out) {
    LRecordWriter writer(out);
    walkChara(writer, record);
    assert(writer.at() == kSaveCharaRecordBytes);
}

void decodeSaveCharaRecord(std::span<const std::uint8_t, kSaveCharaRecordBytes> bytes,
                           SaveCharaRecord& out) {
    LRecordReader reader(bytes);
    walkChara(reader, out);
}
