/*
 * Checks the reader and writer of the binary RSON form, both with documents given as raw bytes and
 * with trees that go through the writer first. Hand-made nodes pass through document(), which puts
 * the 16-byte header in front, then through blockOf() and rsonReadBinary(); PackValue trees take
 * the shorter way through readPacked(). Offsets in a container count backwards from the
 * container's own node, so a child lies before the container that refers to it. The tests look at
 * the returned view through lookups, iterators and conversions, and end with documents whose nodes
 * are damaged.
 */
#include "engine/core/rson/rson_binary.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/core/rson/rson_test_support.h"

namespace {

// A UTF-16LE document: header, then the node bytes; root at the given offset.
std::vector<std::uint8_t> document(std::vector<std::uint8_t> nodes, std::uint32_t root,
                                   std::uint32_t encoding = 1) {
    // Bytes 4 to 7 hold the total size and bytes 8 to 11 the root offset, lowest byte first. They
    // stay zero until the nodes are in.
    std::vector<std::uint8_t> doc = {'R', 'S', 'O', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    doc.insert(doc.end(), nodes.begin(), nodes.end());
    // The size covers the header as well, so it can only be taken after the insert: 16 node bytes
    // give 32.
    const std::uint32_t size = std::uint32_t(doc.size());
    for (int i = 0; i < 4; ++i) {
        doc[4 + i] = std::uint8_t(size >> (8 * i));
        doc[8 + i] = std::uint8_t(root >> (8 * i));
    }
    doc[12] = std::uint8_t(encoding);
    return doc;
}

// The value of a root array's only element: an array node at 16 + nodes.size() with format
// 0x01 and one u16 offset back to the node at 16.
RsonValue elementOf(std::vector<std::uint8_t> node) {
    // Taken before the insert, while it is still the node's own length. A node of 2 bytes puts the
    // array at 18, and 18 - 2 leads back to 16. Only the low offset byte is filled in below, so
    // the node must be shorter than 256 bytes.
    const std::uint32_t distance = std::uint32_t(node.size());
    node.insert(node.end(), {0xC8, 0x01, 0x01, std::uint8_t(distance), 0x00});
    return rsonReadBinary(blockOf(document(node, 16 + distance))).element(0);
}

}  // namespace

// Pins the written bytes. Key "a" is the string node at 16, with a length of 2 bytes and a
// two-byte terminator; the int 1 is the single byte 0x41 at 22; the root table is at 23 (0x17).
// After the table's count and format byte come the value offset 1 (23 - 1 = 22), the key offset 7
// (23 - 7 = 16) and the key's hash 0x2514, low byte first.
TEST(RsonBinary, TheThirtyTwoByteExample) {
    const std::vector<std::uint8_t> expected = {0x52, 0x53, 0x4F, 0x4E, 0x20, 0x00, 0x00, 0x00,
                                                0x17, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                0x88, 0x02, 0x61, 0x00, 0x00, 0x00, 0x41, 0xE8,
                                                0x01, 0x00, 0x01, 0x00, 0x07, 0x00, 0x14, 0x25};
    EXPECT_EQ(writeRsonBinary(PackValue::table().set(u"a", PackValue::ofInt(1))), expected);

    RRef<RMemBlock> block = blockOf(expected);
    EXPECT_TRUE(rsonIsBinaryDocument(block.get()));
    EXPECT_EQ(rsonDocumentEncoding(*block), 1u);
    RsonValue root = rsonReadBinary(block);
    ASSERT_TRUE(root.isTable());
    EXPECT_TRUE(root.isView());
    EXPECT_EQ(root.tableSize(), 1u);
    EXPECT_EQ(root.member(u"a").toInt(), 1);
    EXPECT_TRUE(root.member(u"b").isNull());
}

TEST(RsonBinary, HeaderChecks) {
    std::vector<std::uint8_t> doc =
        writeRsonBinary(PackValue::table().set(u"a", PackValue::ofInt(1)));
    std::vector<std::uint8_t> rbin = doc;
    // RBIN is a second accepted magic; the rest of the document stays as it was.
    std::memcpy(rbin.data(), "RBIN", 4);
    EXPECT_EQ(rsonReadBinary(blockOf(rbin)).member(u"a").toInt(), 1);

    std::vector<std::uint8_t> tooLong = doc;
    tooLong[4] = 33;  // one byte more than the block holds
    EXPECT_FALSE(rsonIsBinaryDocument(blockOf(tooLong).get()));
    EXPECT_TRUE(rsonReadBinary(blockOf(tooLong)).isNull());

    std::vector<std::uint8_t> badMagic = doc;
    badMagic[0] = 'X';
    EXPECT_TRUE(rsonReadBinary(blockOf(badMagic)).isNull());
    // 15 bytes cannot hold the 16-byte header, so the check must fail on the block size alone.
    EXPECT_FALSE(rsonIsBinaryDocument(blockOf(doc.data(), 15).get()));

    std::vector<std::uint8_t> rootOutside = doc;
    // The last byte of this document is at 31, so a root at 32 is the first one outside.
    rootOutside[8] = 32;
    EXPECT_TRUE(rsonReadBinary(blockOf(rootOutside)).isNull());
}

TEST(RsonBinary, ScalarNodes) {
    // In the one-byte ints the low three bits alternate between signs: 0x43 is 2, 0x46 is -3, 0x47
    // is 4. Longer ints are two's complement with the high bits first, unlike the header: 0x4C
    // 0x00 has the eleven bits 100 00000000, which is -1024, and 0x54 0x00 0x00 does the same with
    // nineteen. String lengths count bytes, so "hi" has length 4.
    const struct {
        std::vector<std::uint8_t> node;
        RsonValue value;
    } cases[] = {
        {{0x00}, RsonValue()},
        {{0x20}, RsonValue::fromBool(false)},
        {{0x21}, RsonValue::fromBool(true)},
        {{0x3F}, RsonValue::fromBool(true)},
        {{0x47}, RsonValue::fromInt(4)},
        {{0x46}, RsonValue::fromInt(-3)},
        {{0x43}, RsonValue::fromInt(2)},
        {{0x4C, 0x00}, RsonValue::fromInt(-1024)},
        {{0x48, 0x66}, RsonValue::fromInt(102)},
        {{0x54, 0x00, 0x00}, RsonValue::fromInt(-262144)},
        {{0x53, 0xFF, 0xFF}, RsonValue::fromInt(262143)},
        {{0x58, 0xFF, 0xFF, 0xFF, 0xFE}, RsonValue::fromInt(-2)},
        {{0x65}, RsonValue::fromFloat(0.1f)},
        {{0x67}, RsonValue::fromFloat(0.5f)},
        {{0x78, 0x40, 0x49, 0x0F, 0xDB}, RsonValue::fromFloat(3.14159274f)},
        {{0x68, 0x12}, RsonValue::fromFloat(0.0f)},
        {{0x80}, RsonValue::fromString(u"")},
        {{0x88, 0x04, 'h', 0, 'i', 0, 0, 0}, RsonValue::fromString(u"hi")},
    };
    for (const auto& c : cases) {
        // equals() is strict about kinds, so an int node read as a float fails even when the
        // number agrees.
        RsonValue value = elementOf(c.node);
        EXPECT_TRUE(value.equals(c.value)) << "node byte " << int(c.node[0]);
    }
}

TEST(RsonBinary, PackedArrays) {
    // u16 entries are zero-extended; bytes too.
    RsonValue shorts =
        rsonReadBinary(blockOf(document({0xC8, 0x02, 0x30, 0xFF, 0xFF, 0x01, 0x00}, 16)));
    EXPECT_EQ(shorts.arraySize(), 2u);
    EXPECT_EQ(shorts.element(0).toInt(), 65535);
    EXPECT_EQ(shorts.element(1).toInt(), 1);
    EXPECT_TRUE(shorts.element(2).isNull());

    // -70000 does not fit in 16 bits, so the writer has to choose a form that keeps it whole.
    PackValue mixed = PackValue::array().add(PackValue::ofInt(-70000)).add(PackValue::ofInt(3));
    PackValue floats =
        PackValue::array().add(PackValue::ofFloat(1.5f)).add(PackValue::ofFloat(-2.0f));
    PackValue root = PackValue::table().set(u"i", mixed).set(u"f", floats);
    RsonValue doc = readPacked(root);
    EXPECT_EQ(doc.member(u"i").element(0).toInt(), -70000);
    EXPECT_EQ(doc.member(u"f").element(0).kind(), RSON_FLOAT);
    EXPECT_EQ(doc.member(u"f").element(1).toFloat(), -2.0f);
}

// The value offset 0 stands for a missing value, yet the key counts as present. Both lookups
// return null, so only the found flag tells such a member from an absent key.
TEST(RsonBinary, MemberWithoutValueIsFoundAsNull) {
    // Key "a" at 16, root table at 22 with value offset 0.
    RsonValue root = rsonReadBinary(blockOf(
        document({0x88, 0x02, 0x61, 0, 0, 0, 0xE8, 0x01, 0x00, 0, 0, 6, 0, 0x14, 0x25}, 22)));
    bool found = false;
    EXPECT_TRUE(root.findMember(u"a", &found).isNull());
    EXPECT_TRUE(found);
    root.findMember(u"b", &found);
    EXPECT_FALSE(found);
}

TEST(RsonBinary, KeysWithTheSameHashAreToldApartByTheirText) {
    std::map<std::uint16_t, std::u16string> seen;
    std::u16string first, second;
    // There are 65536 possible 16-bit hashes, so among 65537 different keys two must share one.
    // The loop ends well before its limit of a million.
    for (int i = 0; second.empty() && i < 1000000; ++i) {
        std::u16string key = u"k";
        for (char digit : std::to_string(i)) key += char16_t(digit);
        // Stored hashes are taken over the encoded key bytes, so the search has to use encoding 1,
        // the one the document below is written in.
        const std::string bytes = packEncodeText(key, 1);
        auto [it, fresh] = seen.emplace(
            packCrc16(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), key);
        // emplace leaves an existing entry alone, so it->second is the earlier key with this hash.
        if (!fresh) first = it->second, second = key;
    }
    ASSERT_FALSE(second.empty());
    RsonValue doc = readPacked(PackValue::table()
                                   .set(first, PackValue::ofInt(1))
                                   .set(second, PackValue::ofInt(2))
                                   .set(u"other", PackValue::ofInt(3)));
    EXPECT_EQ(doc.member(first).toInt(), 1);
    EXPECT_EQ(doc.member(second).toInt(), 2);
    EXPECT_EQ(doc.member(u"other").toInt(), 3);
}

TEST(RsonBinary, Utf8AndUtf16BeDocumentsFindTheirKeys) {
    PackValue root = PackValue::table()
                         .set(u"\u3042key", PackValue::ofString(u"\u3044\U0001F600"))
                         .set(u"k", PackValue::ofInt(9));
    // Encoding 1 is the writer's default and covered by the other tests. Callers pass keys as
    // UTF-16 whatever the document uses; U+1F600 in the value takes a surrogate pair in UTF-16 and
    // four bytes in UTF-8.
    for (std::uint32_t encoding : {0u, 2u}) {
        RsonBinaryWriteOptions options;
        options.encoding = encoding;
        RsonValue doc = readPacked(root, options);
        EXPECT_EQ(doc.member(u"\u3042key").toString(), u"\u3044\U0001F600") << encoding;
        EXPECT_EQ(doc.member(u"k").toInt(), 9) << encoding;
    }
}

// Views hold the document: they outlive the caller's reference, and clones need it no more.
TEST(RsonBinary, ViewsKeepTheDocumentAndClonesAreIndependent) {
    PackValue packed =
        PackValue::table()
            .set(u"bin", PackValue::ofBinary({1, 2, 3}))
            .set(u"list", PackValue::array().add(PackValue::ofString(u"s")).add(PackValue()))
            .set(u"n", PackValue::ofInt(7));
    RsonValue view, cloned;
    {
        RRef<RMemBlock> block = blockOf(writeRsonBinary(packed));
        view = rsonReadBinary(block);
        cloned = view.clone();
        EXPECT_FALSE(cloned.isView());
    }
    // The block reference ended with the scope above, so the document now lives only through view.
    EXPECT_TRUE(cloned.equals(view));
    EXPECT_TRUE(view.equals(cloned));
    RRef<RMemBlock> bin = view.member(u"bin").binaryBlock();
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->size(), 3u);
    EXPECT_EQ(bin->data()[2], 3);
    EXPECT_EQ(view.member(u"list").element(0).toString(), u"s");
    view = RsonValue();
    EXPECT_EQ(cloned.member(u"list").element(0).toString(), u"s");
    EXPECT_EQ(cloned.member(u"bin").binaryBlock()->data()[0], 1);
}

TEST(RsonBinary, TableViewIteratesInStoredHashOrder) {
    PackValue packed = PackValue::table();
    for (const char16_t* key : {u"b", u"a", u"B", u"zz", u"q"})
        packed.set(key, PackValue::ofInt(1));
    RsonValue view = readPacked(packed);
    std::uint32_t previous = 0, count = 0;
    for (auto it = view.tableBegin(), end = view.tableEnd(); it.differs(end); it.next(), ++count) {
        const std::string bytes = packEncodeText(it.key(), 1);
        const std::uint32_t hash =
            packCrc16(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // A view walks its members as stored, by hash and not by key text as an owned table does.
        // Two keys may share a hash, so equal neighbours are allowed.
        EXPECT_LE(previous, hash);
        previous = hash;
        EXPECT_EQ(it.value().toInt(), 1);
    }
    EXPECT_EQ(count, 5u);
}

// Nodes, payloads and entry arrays that leave the document read as null instead of being read.
TEST(RsonBinary, CorruptNodesReadAsNull) {
    // Some numbers behind the cases: five u16 offsets need 10 bytes and have 2; two table members
    // need 12 bytes for values, keys and hashes and have 4; in the last case the key offset 1 from
    // the root at 17 leads to the int node at 16.
    const struct {
        const char* what;
        std::vector<std::uint8_t> nodes;
        std::uint32_t root;
    } cases[] = {
        {"string longer than the document", {0xC8, 0x01, 0x01, 0x00, 0x00, 0x88, 0x10, 'a', 0}, 16},
        {"int header cut", {0x58, 0x00}, 16},
        {"array entries cut", {0xC8, 0x05, 0x01, 0x01, 0x00}, 16},
        {"table arrays cut", {0xE8, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00}, 16},
        {"array format byte cut", {0xC8, 0x01}, 16},
        {"child after its container", {0xC8, 0x01, 0x01, 0x20, 0x00}, 16},
        {"key node is no string", {0x41, 0xE8, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}, 17},
    };
    for (const auto& c : cases) {
        RsonValue root = rsonReadBinary(blockOf(document(c.nodes, c.root)));
        // A root that still reads as a table must give empty text for its unusable key; other
        // roots must have no first element.
        if (root.isTable())
            EXPECT_EQ(root.tableBegin().key(), u"") << c.what;
        else
            EXPECT_TRUE(root.element(0).isNull()) << c.what;
        EXPECT_TRUE(root.member(u"a").isNull()) << c.what;
        // The results are not compared: cloning and printing a damaged tree only has to come to an
        // end.
        root.clone();
        (void)root.toString();
    }
}
