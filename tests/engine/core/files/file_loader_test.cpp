/*
 * Packs small file sets into memfs images with the content tool's writer and reads them back
 * through loader objects and the free functions memfsReadFile, memfsContains and loadFile.
 * Contents lie either inside the image or in a separate body file, which the loader reads through
 * a file request. Altered documents, a short body file and paths that climb out of the root must
 * give null or false, not wrong bytes. Files on disk go below the data root of the FileTest
 * fixture.
 */
#include "engine/core/files/file_loader.h"

#include <thread>

#include "engine/core/files/embedded_data.h"
#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_text_writer.h"
#include "tests/engine/core/files/file_test_support.h"
#include "tests/engine/core/rson/rson_test_support.h"
#include "tools/content/memfs_writer.h"

namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Three files: a plain one, a compressible one stored as an RZ block, and an empty one.
std::vector<MemfsEntry> sampleFiles() {
    return {{"/plain.txt", bytes("plain text"), false},
            {"/dir/packed.txt", bytes(std::string(1000, 'z')), true},
            {"/empty", {}, false}};
}

}  // namespace

using RFileLoaderTest = FileTest;

// Runs all four combinations of body placement and the keep flag over the same three files, so a
// path must give the same bytes whichever way the image was packed, except for the empty file.
TEST_F(RFileLoaderTest, PackedImagesReadBack) {
    for (bool separate : {false, true}) {
        const MemfsImage image = packMemfs(sampleFiles(), {.separateBody = separate});
        writeData("/pack/data.memfs", image.image);
        if (separate) writeData("/pack/data.membody", image.body);
        for (bool keep : {false, true}) {
            RRef<RMemfsFileLoader> loader = createMemfsFileLoader(u"/pack/data.memfs", keep);
            ASSERT_TRUE(loader);
            EXPECT_EQ(bytesOf(loader->loadFile(u"/plain.txt", HEAP_MAIN, 4)), "plain text");
            // The path has no leading slash and still finds the entry. The contents come back
            // unpacked, at their full 1000 bytes.
            EXPECT_EQ(bytesOf(loader->loadFile(u"dir/packed.txt", HEAP_MAIN, 4)),
                      std::string(1000, 'z'));
            // An inline empty file is a binary node without data, which reads as missing.
            EXPECT_EQ(bytesOf(loader->loadFile(u"/empty", HEAP_MAIN, 4)), separate ? "" : "<null>");
            EXPECT_FALSE(loader->loadFile(u"/missing", HEAP_MAIN, 4));
            EXPECT_TRUE(loader->exists(u"/dir/packed.txt"));
            EXPECT_TRUE(loader->exists(u"plain.txt"));
            EXPECT_FALSE(loader->exists(u""));
            // Checked after the loads: without the keep flag the body request is closed again, and
            // an image with inline contents has no body to hold open.
            EXPECT_EQ(loader->bodyRequest().isOpen(), separate && keep);
        }
    }
    EXPECT_FALSE(createMemfsFileLoader(u"/pack/none.memfs", false));
    EXPECT_EQ(memfsBodyPath(u"/pack/data.memfs"), u"/pack/data.membody");
}

TEST_F(RFileLoaderTest, InlineContentsAreViewsOfTheImageUnlessHeapOrAlignmentDiffer) {
    RRef<RMemBlock> image = blockOf(packMemfs(sampleFiles()).image);
    // Any address satisfies alignment 1 and the heap is the image's own, so nothing forces a copy.
    // The result then points between the image's first and last byte.
    RRef<RMemBlock> view = loadFile(HEAP_MAIN, 1, 0, image, nullptr, u"/plain.txt");
    ASSERT_TRUE(view);
    EXPECT_GE(view->data(), image->data());
    EXPECT_LT(view->data(), image->data() + image->size());
    RRef<RMemBlock> copy = loadFile(HEAP_BGM, 1, 0, image, nullptr, u"/plain.txt");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->heapIndex(), HEAP_BGM);
    EXPECT_EQ(bytesOf(copy), "plain text");
    // The contents can start anywhere inside the image, so a result aligned to 64 cannot rely on
    // where they happen to lie.
    RRef<RMemBlock> aligned = loadFile(HEAP_MAIN, 64, 0, image, nullptr, u"/plain.txt");
    EXPECT_EQ(std::uintptr_t(aligned->data()) % 64, 0u);
    // The same path now exists on disk with other contents, and the image still wins.
    writeData("/plain.txt", "from disk");
    EXPECT_EQ(bytesOf(loadFile(HEAP_MAIN, 4, 0, image, nullptr, u"/plain.txt")), "plain text");
}

TEST_F(RFileLoaderTest, ImagesOfOtherTypesVersionsAndShapesAnswerNothing) {
    // Only the version differs from a good image. It is refused as a whole, so even a path it does
    // hold is not found.
    PackValue newer = memfsImageDocument(sampleFiles(), {.version = 103}, nullptr);
    RRef<RMemBlock> image = blockOf(writeRsonBinary(newer));
    EXPECT_FALSE(memfsReadFile(image, nullptr, u"/plain.txt"));
    EXPECT_FALSE(memfsContains(image, u"/plain.txt"));

    PackValue wrongType = memfsImageDocument(sampleFiles(), {}, nullptr);
    // The first member carries the type name. The rest stays valid, so the type alone causes the
    // refusal.
    wrongType.members[0].value = PackValue::ofString(u"nqlib/other");
    EXPECT_FALSE(memfsContains(blockOf(writeRsonBinary(wrongType)), u"/plain.txt"));

    PackValue badEntry = memfsImageDocument(sampleFiles(), {}, nullptr);
    // Member 4 holds the entries by path, with /plain.txt first. An inline entry is an index,
    // which has to be checked before it is used.
    badEntry.members[4].value.members[0].value = PackValue::ofInt(7);  // no such "bin" element
    EXPECT_FALSE(memfsReadFile(blockOf(writeRsonBinary(badEntry)), nullptr, u"/plain.txt"));
}

// A separate-body entry must lie inside the body file; a short body answers null.
TEST_F(RFileLoaderTest, SeparateBodyEntriesAreCheckedAgainstTheBodySize) {
    const MemfsImage image = packMemfs(sampleFiles(), {.separateBody = true});
    writeData("/s.memfs", image.image);
    // "plain text" takes 10 bytes, so a body of 12 keeps the first entry whole and cuts into the
    // packed one. The first must still load, since each entry is checked by itself.
    writeData("/s.membody", std::vector<std::uint8_t>(image.body.begin(), image.body.begin() + 12));
    RRef<RMemfsFileLoader> loader = createMemfsFileLoader(u"/s.memfs", false);
    ASSERT_TRUE(loader);
    EXPECT_EQ(bytesOf(loader->loadFile(u"/plain.txt", HEAP_MAIN, 4)), "plain text");
    EXPECT_FALSE(loader->loadFile(u"/dir/packed.txt", HEAP_MAIN, 4));

    PackValue negative = memfsImageDocument(sampleFiles(), {.separateBody = true}, nullptr);
    // An entry for a separate body is an array. A negative number in it must be refused and not
    // pass as a huge unsigned one.
    negative.members[4].value.members[0].value.elements[0] = PackValue::ofInt(-4);
    RFileRequest body;
    ASSERT_TRUE(body.open(u"/s.membody", fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ)));
    EXPECT_FALSE(memfsReadFile(blockOf(writeRsonBinary(negative)), &body, u"/plain.txt"));
}

// Loads through one loader share its body request; from two threads they take turns.
TEST_F(RFileLoaderTest, ConcurrentLoadsThroughOneLoaderDoNotInterleave) {
    // Letter and length both depend on the index: file 0 is 5000 times 'a', file 7 is 5007 times
    // 'h'. A read from another file's position or with its length therefore shows up in the
    // comparison.
    std::vector<MemfsEntry> files;
    for (int i = 0; i < 8; ++i)
        files.push_back(
            {"/f" + std::to_string(i), bytes(std::string(5000 + i, char('a' + i))), false});
    const MemfsImage image = packMemfs(files, {.separateBody = true});
    writeData("/c.memfs", image.image);
    writeData("/c.membody", image.body);
    RRef<RMemfsFileLoader> loader = createMemfsFileLoader(u"/c.memfs", false);
    ASSERT_TRUE(loader);
    // The offset shifts the order: one thread starts at file 3 and the other at file 0, so they
    // tend to ask for different files at the same moment.
    auto loadAll = [&](int offset) {
        for (int round = 0; round < 20; ++round)
            for (int k = 0; k < 8; ++k) {
                const int i = (k + offset) % 8;
                const std::u16string path = u"/f" + std::u16string(1, char16_t(u'0' + i));
                EXPECT_EQ(bytesOf(loader->loadFile(path, HEAP_MAIN, 4)),
                          std::string(5000 + i, char('a' + i)));
            }
    };
    std::thread other(loadAll, 3);
    loadAll(0);
    // The thread uses loader and loadAll by reference, so it must end before they go out of scope.
    other.join();
}

TEST_F(RFileLoaderTest, TextImagesReadLikeBinaryOnes) {
    PackValue doc = memfsImageDocument(sampleFiles(), {}, nullptr);
    RsonValue parsed = readPacked(doc).clone();
    // Writes the same document as text. memfsReadFile takes the block as it is, without being told
    // which form it has.
    RRef<RMemBlock> text = rsonWriteTextBlock(parsed, 0, u"\n", false, std::nullopt, true, false);
    EXPECT_EQ(bytesOf(memfsReadFile(text, nullptr, u"/dir/packed.txt")), std::string(1000, 'z'));
    std::u16string error;
    // A parse failure gives a null value and a message that names the line and the character it
    // stopped at.
    EXPECT_TRUE(rsonLoad(blockOf("{ oops"), &error).isNull());
    EXPECT_EQ(error, u"1行目 : 'o' が分かりません");
}

TEST_F(RFileLoaderTest, DirectoryLoaderReadsBelowItsRoot) {
    writeData("/sub/a.txt", "in sub");
    // This file lies beside fsroot, one level above the data root. From /sub, the path
    // "/../../secret.txt" would lead exactly here, so the null below comes from the refusal and
    // not from a missing file.
    writeFile(folder_ / "secret.txt", bytes("outside"));
    RRef<RDirFileLoader> loader = createDirFileLoader(u"/sub");
    EXPECT_EQ(bytesOf(loader->loadFile(u"/a.txt", HEAP_MAIN, 4)), "in sub");
    EXPECT_EQ(bytesOf(loader->loadFile(u"a.txt", HEAP_MAIN, 4)), "in sub");
    EXPECT_TRUE(loader->exists(u"/a.txt"));
    EXPECT_FALSE(loader->exists(u"/b.txt"));
    EXPECT_FALSE(loader->loadFile(u"/../../secret.txt", HEAP_MAIN, 4));
    // With "/" as its root the loader serves the data root itself.
    EXPECT_EQ(bytesOf(createDirFileLoader(u"/")->loadFile(u"/sub/a.txt", HEAP_MAIN, 4)), "in sub");
}

TEST_F(RFileLoaderTest, BuiltInImageServesShaderDefinitions) {
    RRef<RExpandedMemfsFileLoader> loader = createExpandedMemfsFileLoader(embeddedDataBlock());
    ASSERT_TRUE(loader);
    RRef<RMemBlock> defs = loader->loadFile(u"/shader_def.json", HEAP_MAIN, 4);
    ASSERT_TRUE(defs);
    std::u16string error;
    RsonValue doc = rsonLoad(defs, &error);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(doc.member(u"target").isArray());
    EXPECT_TRUE(doc.member(u"shaderGroup").isTable());
    EXPECT_TRUE(doc.member(u"shader").member(u"SPRITE_PC").member(u"layout").isArray());
    // exists() asks the disk, not the image.
    EXPECT_FALSE(loader->exists(u"/shader_def.json"));
    writeData("/shader_def.json", "{}");
    EXPECT_TRUE(loader->exists(u"/shader_def.json"));

    const MemfsImage separate = packMemfs(sampleFiles(), {.separateBody = true});
    // This loader gets a single block and has no body file to read from, so an image that needs
    // one is refused at creation.
    EXPECT_FALSE(createExpandedMemfsFileLoader(blockOf(separate.image)));
}
