/*
 * Writes small frame tables and anime documents in memory with the content writers, loads them and
 * compares the frames, counts and texture names that come back. Both source forms are read through
 * the same getFrame and frameCount calls, and isDocument tells which form was loaded. Most cases
 * hand load a block directly, while the fixture cases first write a file and load it by path. The
 * last two tests cover the box file loader, which keeps raw bytes and can read at once or in the
 * background, where a started read has to be polled before its bytes show.
 */
#include "game/anime/anime_data.h"

#include <gtest/gtest.h>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/rbox_loader.h"
#include "tools/content/anime_list_writer.h"
#include "tools/content/frame_table_writer.h"
#include "tools/content/rson_text_writer.h"

namespace {

RRef<RMemBlock> block(std::string_view text) {
    RRef<RMemBlock> b = RMemBlock_heap::create(text.size());
    std::copy(text.begin(), text.end(), b->data());
    return b;
}
// The view carries an explicit length, so zero bytes in a binary document do not cut it short.
RRef<RMemBlock> block(const std::vector<std::uint8_t>& bytes) {
    return block(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Each row is frame number, file, x, y, width, height and delay. Both slash forms appear in the
// paths, and a.png comes once with a folder and once without, so that the names must fold into two
// textures.
std::vector<FrameTablePattern> patterns() {
    return {{"walk",
             {{0, "tex/a.png", 1, 2, 30, 40, 300},
              {1, "tex\\b.png", 5, 6, 7, 8, 90},
              {2, "a.png", 0, 0, 0, 0, 0}}},
            {"stand", {{0, "b.png", 9, 9, 9, 9, 130}}}};
}

// Here the steps come last in a frame, while LAnimeFrame holds them second: {1, 10, 20, 0, 0, 1}
// reads back as texture 1, 1 step, x 10, y 20 and no size.
AnimeListSpec animeList() {
    AnimeListSpec s;
    s.textures = {u"one.png", u"two.png"};
    s.animes = {{{0, 1, 2, 3, 4, 5}, {1, 10, 20, 0, 0, 1}}, {{1, 7, 7, 7, 7, 2}}};
    s.animeNames = {u"a", u"b"};
    return s;
}

}  // namespace

// Delays become display steps: 300 gives 5, 90 and 0 give 1; values carry over, file names
// lose their folders and share one texture index.
TEST(LAnimeDataFrameTable, FramesFromTheTable) {
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    ASSERT_TRUE(data->load(u"/x/anime.txt", block(writeFrameTable(patterns()))));
    EXPECT_FALSE(data->isDocument());
    EXPECT_EQ(data->frameCount(0), 3);
    EXPECT_EQ(data->frameCount(1), 1);
    EXPECT_EQ(data->frameCount(2), 0);
    const struct {
        std::uint16_t anime, frame;
        LAnimeFrame expected;
    } cases[] = {
        {0, 0, {0, 5, 1, 2, 30, 40}},
        {0, 1, {1, 1, 5, 6, 7, 8}},
        {0, 2, {0, 1, 0, 0, 0, 0}},
        {1, 0, {1, 2, 9, 9, 9, 9}},
    };
    // Delay 130 gives 2 steps, and 90 gives 1 though 300 gives 5, so part steps are dropped rather
    // than rounded up.
    for (const auto& c : cases) {
        LAnimeFrame frame;
        ASSERT_TRUE(data->getFrame(c.anime, c.frame, frame));
        EXPECT_EQ(frame, c.expected) << c.anime << "/" << c.frame;
    }
    LAnimeFrame frame;
    // Frame 3 and pattern 2 are each one past the end; getFrame reports that by its answer.
    EXPECT_FALSE(data->getFrame(0, 3, frame));
    EXPECT_FALSE(data->getFrame(2, 0, frame));
    EXPECT_EQ(data->textureCount(), 2u);
    EXPECT_EQ(data->findTextureIndex(u"b.png"), 1);
    // Names are stored without folders, so a lookup that includes one finds nothing and gives
    // 0xFFFF.
    EXPECT_EQ(data->findTextureIndex(u"tex/b.png"), 0xFFFF);
}

TEST(LAnimeDataFrameTable, LineRules) {
    const struct {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"CR LF endings", writeFrameTable(patterns(), "\r\n"), true},
        {"LF endings: the last line loses its end", writeFrameTable(patterns(), "\n"), false},
        {"line without '='", "PATTERN_NAME=a\r\nSRC_X 4\r\n", false},
        {"empty file", "", false},
        {"trailing comment without line end", "PATTERN_NAME=a\r\n;end", true},
        {"blank before '=' is another key", "PATTERN_NAME=a\r\nFRAME_NUMBER=0\r\nSRC_X =4\r\n\r\n",
         true},
    };
    for (const auto& c : cases) {
        RRef<LAnimeData> data = makeRef<LAnimeData>();
        EXPECT_EQ(data->load(u"t.txt", block(c.text)), c.loads) << c.name;
        if (!c.loads) {
            // A refused file must leave no textures behind, even when, as with the LF endings, the
            // trouble is at its last line.
            EXPECT_EQ(data->textureCount(), 0u) << c.name;
        }
    }
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    ASSERT_TRUE(data->load(
        u"t.txt", block("PATTERN_NAME=a\r\nFRAME_NUMBER=0\r\n\tSRC_X=x1\r\nSRC_Y= -3\r\n\r\n")));
    LAnimeFrame frame;
    ASSERT_TRUE(data->getFrame(0, 0, frame));
    EXPECT_EQ(frame.x, 0);       // not a number
    // The blank after '=' is skipped and the negative value wraps into 16 bits: 65536 - 3 = 65533.
    EXPECT_EQ(frame.y, 0xFFFD);  // -3
}

TEST(LAnimeDataDocument, TextAndBinaryForms) {
    const AnimeListSpec spec = animeList();
    const std::pair<std::u16string, RRef<RMemBlock>> files[] = {
        {u"/ui/list.JSON", block(writeAnimeListText(spec))},
        {u"/ui/list.bin", block(writeAnimeListBinary(spec))},
    };
    for (const auto& [path, file] : files) {
        RRef<LAnimeData> data = makeRef<LAnimeData>();
        ASSERT_TRUE(data->load(path, file));
        EXPECT_TRUE(data->isDocument());
        EXPECT_EQ(data->frameCount(0), 2);
        EXPECT_EQ(data->frameCount(9), 0);
        LAnimeFrame frame;
        ASSERT_TRUE(data->getFrame(0, 1, frame));
        EXPECT_EQ(frame, (LAnimeFrame{1, 1, 10, 20, 0, 0}));
        EXPECT_FALSE(data->getFrame(1, 1, frame));
        EXPECT_EQ(data->textureName(1), u"two.png");
        EXPECT_EQ(data->textureName(2), u"");
    }
}

TEST(LAnimeDataDocument, RefusesDocumentsWithoutTheirMembers) {
    for (const char16_t* missing : {u"animeList", u"animeNameToIndexTable", u"texurePathList"}) {
        PackValue doc = animeListDocument(animeList());
        // The key stays and its value turns into a bool, so a member of the wrong type is refused
        // like an absent one. The names above must match the writer's keys letter for letter, or
        // nothing is replaced and the document stays whole.
        for (PackMember& m : doc.members)
            if (m.key == missing) m.value = PackValue::ofBool(false);
        RRef<LAnimeData> data = makeRef<LAnimeData>();
        EXPECT_FALSE(data->load(u"/a.json", block(writeRsonText(doc)))) << int(missing[4]);
        EXPECT_FALSE(data->isDocument());
    }
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    EXPECT_FALSE(data->load(u"/a.json", block("{ not json")));
}

class AnimeDataFiles : public FileTest {};

TEST_F(AnimeDataFiles, MissingFilesAndTexturesBesideTheDocument) {
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    EXPECT_FALSE(data->load(u"/ui/missing.json"));
    // The same object loads here after its failed attempt, so a failure does not spoil it for
    // later use.
    writeData("/ui/list.json", writeAnimeListText(animeList()));
    ASSERT_TRUE(data->load(u"/ui/list.json"));
    data->loadTextures();  // neither texture exists: both slots stay null
    EXPECT_FALSE(data->texture(0));
    // Index 5 lies past the two listed textures and also gives null.
    EXPECT_FALSE(data->texture(5));
}

TEST_F(AnimeDataFiles, RboxLoaderHoldsTheFile) {
    writeData("/c/a.rbox", std::string_view("boxes"));
    RRef<RRboxLoader> boxes = makeRef<RRboxLoader>();
    EXPECT_FALSE(boxes->load(u"/c/none.rbox", 1));
    ASSERT_TRUE(boxes->load(u"/c/a.rbox", 1));
    EXPECT_EQ(std::string(boxes->bytes().begin(), boxes->bytes().end()), "boxes");
    EXPECT_EQ(boxes->heapIndex(), 1);
    // Taken before unload, this reference keeps the block alive after the loader drops its own.
    RRef<RMemBlock> kept = boxes->block();
    boxes->unload();
    EXPECT_TRUE(boxes->bytes().empty());
    EXPECT_EQ(kept->size(), 5u);  // a holder keeps the bytes it took
}

// A started read shows no bytes until the poll has seen it finish.
TEST_F(AnimeDataFiles, RboxLoaderReadsInTheBackground) {
    writeData("/c/a.rbox", std::string_view("boxes"));
    RRef<RRboxLoader> boxes = makeRef<RRboxLoader>();
    EXPECT_FALSE(boxes->startLoad(u"/c/none.rbox", 1));
    // True means that no read is pending, not that one succeeded; isLoaded tells the two apart.
    EXPECT_TRUE(boxes->pollLoad());
    ASSERT_TRUE(boxes->startLoad(u"/c/a.rbox", 1));
    EXPECT_FALSE(boxes->isLoaded());
    EXPECT_TRUE(boxes->bytes().empty());
    EXPECT_EQ(boxes->block(), nullptr);
    while (!boxes->pollLoad()) {
    }
    ASSERT_TRUE(boxes->isLoaded());
    EXPECT_EQ(std::string(boxes->bytes().begin(), boxes->bytes().end()), "boxes");
    ASSERT_TRUE(boxes->startLoad(u"/c/a.rbox", 1));
    // The loader is unloaded without a poll in between, so the result of the second read is
    // dropped and the later poll must not bring it back.
    boxes->unload();  // waits for the read in flight
    EXPECT_TRUE(boxes->pollLoad());
    EXPECT_FALSE(boxes->isLoaded());
}
