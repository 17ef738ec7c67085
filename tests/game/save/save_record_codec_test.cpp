// The stored form of the save record: every field at its offset with its size, byte-exact round
// trips, and the header check.
#include "game/save/save_record_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

namespace {
using RecordBytes = std::array<std::uint8_t, kSaveRecordBytes>;

// Pins the stored layout of the save record by encoding records and looking at the raw bytes. A
// table lists fields with their stored offset, size and a function that fills them; one test uses
// it to compare a changed record with the default one byte by byte, another to fill a whole record
// for a round trip. Other tests check byte order, the character record, the header check and a
// nickname of full length. Encoding starts from a buffer of 0xEE, so a byte the encoder skips
// shows up as a difference.
RecordBytes encode(const SaveRecord& record) {
    RecordBytes bytes{};
    bytes.fill(0xEE);  // reserved bytes must come out 0, not left as they were
    encodeSaveRecord(record, bytes);
    return bytes;
}

// Fills a field with bytes that differ from its default in every byte.
template <class T>
void fillDistinct(T& value) {
    // Writes straight over the object's memory. The values run from 0x80 to 0xFE and then repeat,
    // so byte 126 gets 0xFE and byte 127 gets 0x80 again; 0 and 0xFF never occur, which keeps
    // filled bytes apart from zeroed ones.
    auto* p = reinterpret_cast<std::uint8_t*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) p[i] = std::uint8_t(0x80 | (i % 127));
}

// Offset and size describe the encoded bytes, not the struct in memory, whose padding may differ.
struct FieldCase {
    const char* name;
    std::size_t offset, size;
    std::function<void(SaveRecord&)> set;
};

// The member argument is pasted into a lambda that captures nothing, so a row can name an array or
// a bit set as easily as a number and fill it whole.
#define FIELD(name, offset, size, member)                                 \
    FieldCase {                                                           \
        name, offset, size, [](SaveRecord& r) { fillDistinct(r.member); } \
    }

// Built once on first use and shared by the tests. Gaps between rows are reserved bytes: the
// donation count ends at 0x001B and the next field starts at 0x001C, so byte 0x001B must not
// change whichever field is set. A new stored field needs a row here, or its bytes go unchecked.
const std::vector<FieldCase>& recordFields() {
    static const std::vector<FieldCase> fields{
        FIELD("magic", 0x0000, 4, magic),
        FIELD("version", 0x0004, 4, version),
        FIELD("size", 0x0008, 4, size),
        FIELD("language", 0x0010, 4, language),
        FIELD("gold", 0x0014, 4, gold),
        FIELD("item sort order", 0x0018, 2, itemSortOrder),
        FIELD("donation count", 0x001A, 1, donationCount),
        FIELD("items obtained", 0x001C, 23, itemsObtained),
        FIELD("items new", 0x0033, 23, itemsNew),
        FIELD("characters unlocked", 0x004A, 10, charasUnlocked),
        FIELD("characters new", 0x0054, 10, charasNew),
        FIELD("quests open", 0x005E, 54, questsOpen),
        FIELD("quests new", 0x0094, 54, questsNew),
        FIELD("quests cleared", 0x00CA, 54, questsCleared),
        FIELD("best time", 0x0100, 1708, bestTime),
        FIELD("best time character", 0x07AC, 427, bestTimeChara),
        FIELD("medal flags", 0x0957, 6, medals),
        FIELD("medal flags new", 0x095D, 6, medalsNew),
        FIELD("online game ring", 0x0963, 16, onlineRing),
        FIELD("ring reserved", 0x0973, 1, ringReserved),
        FIELD("ring index", 0x0974, 4, ringIndex),
        FIELD("ring count", 0x0978, 4, ringCount),
        FieldCase{"character records", 0x097C, 4424,
                  [](SaveRecord& r) {
                      // 4424 bytes are 79 records of 56. Their members are filled one by one;
                      // stored bytes 18, 19 and 55 of a record belong to none of them.
                      for (auto& c : r.charas) {
                          fillDistinct(c.stats);
                          fillDistinct(c.level);
                          fillDistinct(c.statPoints);
                          fillDistinct(c.experience);
                          fillDistinct(c.versusCounters);
                          fillDistinct(c.resetBonus);
                          fillDistinct(c.equipment);
                      }
                  }},
        FIELD("play time", 0x1AC8, 8, playTime),
        FIELD("nickname", 0x1AD0, 22, nickname),
        FIELD("nickname end", 0x1AE6, 2, nicknameEnd),
        FIELD("nickname set", 0x1AE8, 1, nicknameSet),
        FIELD("rank title grade", 0x1AE9, 1, rankTitleGrade),
        FIELD("disconnection rate", 0x1AEC, 4, disconnectRate),
        FIELD("quest counters", 0x1AF0, 48, questCounters),
        FIELD("versus counters", 0x1B20, 24, versusCounters),
        FIELD("ranking known", 0x1B39, 1, rankingKnown),
        FIELD("rank known", 0x1B3A, 1, rankKnown),
        FIELD("ranking upload pending", 0x1B3B, 1, rankingUploadPending),
        FIELD("kept value", 0x1B40, 8, keptValue),
        FIELD("reserved 0x1B48", 0x1B48, 4, reserved1B48),
        FIELD("ranking points", 0x1B4C, 4, rankingPoints),
        FIELD("leaderboard rank", 0x1B50, 4, leaderboardRank),
        FIELD("leaderboard entries", 0x1B54, 4, leaderboardEntries),
        FIELD("volumes", 0x1B58, 16, volumes),
        FIELD("screen layout", 0x1B68, 1, screenLayout),
        FIELD("full screen", 0x1B69, 1, fullScreen),
        FIELD("vertical sync", 0x1B6A, 1, vsync),
        FIELD("key-configuration length", 0x1B6C, 4, keyConfigLength),
        FIELD("key-configuration text", 0x1B70, 1024, keyConfigText),
        FIELD("ring ready", 0x1F70, 1, ringReady),
    };
    return fields;
}
#undef FIELD

// The record is 8176 bytes whatever the struct's padding: each field writes exactly its
// stored bytes and no others.
TEST(SaveRecordCodec, EveryFieldLandsAtItsOffsetWithItsSize) {
    // The reference for all comparisons: a byte that differs from it was caused by the one field
    // set in that round, since the record is created anew for each field.
    const RecordBytes base = encode(SaveRecord{});
    for (const FieldCase& field : recordFields()) {
        SCOPED_TRACE(field.name);
        SaveRecord record;
        field.set(record);
        RecordBytes bytes = encode(record);
        for (std::size_t i = 0; i < kSaveRecordBytes; ++i) {
            // The range is half open. For gold, at 0x0014 with size 4, bytes 0x14 to 0x17 must
            // change and 0x18 must not.
            bool inside = i >= field.offset && i < field.offset + field.size;
            // Character records keep their reserved bytes at 0.
            bool reservedInChara =
                inside && field.offset == 0x097C &&
                ((i - 0x097C) % 56 == 18 || (i - 0x097C) % 56 == 19 || (i - 0x097C) % 56 == 55);
            if (inside && !reservedInChara) {
                ASSERT_NE(bytes[i], base[i]) << "byte " << i;
            } else {
                ASSERT_EQ(bytes[i], base[i]) << "byte " << i;
            }
        }
    }
}

// The values have differing bytes so that a swapped order is visible: gold 0x01020304 is stored as
// 4, 3, 2, 1.
TEST(SaveRecordCodec, FieldsAreLittleEndian) {
    SaveRecord record;
    record.gold = 0x01020304;
    record.playTime = 0x1122334455667788ull;
    record.volumes[1] = 1.5f;
    record.nickname[0] = u'\u3042';
    RecordBytes bytes = encode(record);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 0x14, bytes.begin() + 0x18)),
              (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(bytes[0x1AC8], 0x88);
    EXPECT_EQ(bytes[0x1ACF], 0x11);
    // The bits of 1.5f are 0x3FC00000, so the second volume, at 0x1B58 + 4, starts with 0x00 and
    // ends with 0x3F.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(1.5f);
    EXPECT_EQ(bytes[0x1B5C], std::uint8_t(bits));
    EXPECT_EQ(bytes[0x1B5F], std::uint8_t(bits >> 24));
    EXPECT_EQ(bytes[0x1AD0], 0x42);
    EXPECT_EQ(bytes[0x1AD1], 0x30);
}

TEST(SaveRecordCodec, CharaRecordFieldsAndSizes) {
    static_assert(kSaveRecordBytes == 8176 && kSaveCharaRecordBytes == 56 &&
                  kSavedStatBlockBytes == 14);
    // The template argument of LBitSet counts bytes, not bits: 23 bytes give 184 bits. A changed
    // size stops the build here instead of shifting the fields stored after it.
    static_assert(LBitSet<23>::kBits == 184 && LBitSet<10>::kBits == 80 &&
                  LBitSet<54>::kBits == 432 && LBitSet<6>::kBits == 48 &&
                  LBitSet<16>::kBits == 128);
    SaveCharaRecord chara;
    chara.stats.affinity = 1;
    chara.stats.cls = 2;
    chara.stats.stats = {0x0103, 0x0204, 0x0305, 0x0406, 0x0507, 0x0608};
    chara.level = 0x090A;
    chara.statPoints = 0x0B0C;
    chara.experience = 0x0D0E0F10;
    chara.versusCounters = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
    chara.resetBonus = 0x1718;
    chara.equipment = {0x19, 0x1A, 0x1B, 0x1C, 0x1D};
    std::array<std::uint8_t, kSaveCharaRecordBytes> bytes{};
    // Bytes 18, 19 and 55 are expected to be 0 below, which holds only if the encoder writes them.
    bytes.fill(0xEE);
    encodeSaveCharaRecord(chara, bytes);
    struct Expect {
        std::size_t offset;
        std::uint8_t value;
    };
    // Pairs of stored offset and value. The last stat, 0x0608, lies at 12 and 13 as 0x08, 0x06;
    // the sixth versus counter starts at 24 + 5 * 4 = 44.
    for (Expect e :
         {Expect{0, 1}, {1, 2},     {2, 0x03},  {3, 0x01},  {12, 0x08}, {13, 0x06}, {14, 0x0A},
          {15, 0x09},   {16, 0x0C}, {18, 0},    {19, 0},    {20, 0x10}, {23, 0x0D}, {24, 0x11},
          {44, 0x16},   {48, 0x18}, {49, 0x17}, {50, 0x19}, {54, 0x1D}, {55, 0}}) {
        EXPECT_EQ(bytes[e.offset], e.value) << "offset " << e.offset;
    }
    SaveCharaRecord back;
    decodeSaveCharaRecord(bytes, back);
    EXPECT_EQ(back, chara);
}

// Comparing the structs shows that the decode restored the fields; comparing the bytes again shows
// that nothing stored was lost. A default record must also carry a valid header.
TEST(SaveRecordCodec, DefaultRecordRoundTripsByteExact) {
    RecordBytes first = encode(SaveRecord{});
    SaveRecord decoded;
    decoded.gold = 5;  // overwritten by the decode
    decodeSaveRecord(first, decoded);
    EXPECT_EQ(decoded, SaveRecord{});
    EXPECT_EQ(encode(decoded), first);
    EXPECT_TRUE(isValidSaveRecord(first));
}

TEST(SaveRecordCodec, RecordWithEveryFieldSetRoundTrips) {
    SaveRecord record;
    for (const FieldCase& field : recordFields()) field.set(record);
    // The fill above also overwrote the header, so its three fields get their proper values back
    // before encoding.
    record.magic = kSaveMagic;
    record.version = kSaveVersion;
    record.size = kSaveRecordBytes;
    record.disconnectRate = 12.5f;  // a float that compares equal to itself
    record.volumes = {0.1f, 0.2f, 0.3f, 0.4f};
    RecordBytes bytes = encode(record);
    SaveRecord decoded;
    decodeSaveRecord(bytes, decoded);
    EXPECT_EQ(decoded, record);
    EXPECT_EQ(encode(decoded), bytes);
}

TEST(SaveRecordCodec, HeaderCheckRejectsOtherSizeAndVersion) {
    struct Case {
        const char* name;
        std::function<void(RecordBytes&)> damage;
        bool valid;
    };
    // Byte 8 is the low byte of the size: 0x1FF0 becomes 0x1FEF, which is 8175. Byte 7 is the last
    // one of the version. The changed byte at 0x1000 still passes, so a valid result says nothing
    // about the body.
    const Case cases[] = {
        {"untouched", [](RecordBytes&) {}, true},
        {"size 8175", [](RecordBytes& b) { b[8] = 0xEF; }, false},
        {"version 1.02", [](RecordBytes& b) { b[7] = '2'; }, false},
        {"magic", [](RecordBytes& b) { b[0] = 'X'; }, false},
        {"body changed", [](RecordBytes& b) { b[0x1000] ^= 0xFF; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBytes bytes = encode(SaveRecord{});
        c.damage(bytes);
        EXPECT_EQ(isValidSaveRecord(bytes), c.valid);
    }
}

// Eleven units fill all 22 nickname bytes, and the two zero bytes of the separate end field at
// 0x1AE6 are what terminates the name.
TEST(SaveRecordCodec, NicknameOfElevenUnitsHasNoTerminatorInside) {
    SaveRecord record;
    std::u16string name = u"ABCDEFGHIJK";
    std::copy(name.begin(), name.end(), record.nickname.begin());
    RecordBytes bytes = encode(record);
    // Compares the low byte of each unit with the whole unit, which works because these letters
    // are below 0x100.
    for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(bytes[0x1AD0 + 2 * i], name[i]);
    EXPECT_EQ(bytes[0x1AE6], 0);
    EXPECT_EQ(bytes[0x1AE7], 0);
}
}  // namespace
