// Writes the seed inputs of the content-format fuzz harnesses with the content writers:
//   fuzz_seeds <corpus folder>   (e.g. fuzz/corpus)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/content/anime_list_writer.h"
#include "tools/content/frame_table_writer.h"
#include "tools/content/movie_writer.h"
#include "tools/content/rani_writer.h"
#include "tools/content/rfnt1_writer.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/content/rson_binary_writer.h"
#include "tools/content/rson_text_writer.h"
#include "tools/content/xscene_writer.h"

namespace {

// Creates missing parent folders first, so seeds can be saved in any order into an empty corpus;
// an existing file of the same name is replaced. Binary mode keeps newline bytes from being
// translated on Windows.
void save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
// Text takes the byte path too, so what is written matches the string exactly.
void save(const std::filesystem::path& file, const std::string& text) {
    save(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

RaniSpec raniSeed() {
    RaniSpec s;
    s.width = 4;
    s.height = 2;
    s.partSlots = 2;
    // Each image carries 4 * 2 = 8 bytes, one per pixel; a change to the size needs the byte lists
    // changed with it.
    s.images = {{120, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}}, {120, 4, 2, {8, 7, 6, 5, 4, 3, 2, 1}}};
    s.leadingImages = 1;
    s.palettes = {std::vector<std::uint8_t>(512, 0x11)};
    s.parts = {{0, 0, -1, -1, 2, 2}, {2, 0, 1, -1, 2, 2}};
    s.frames = {{0, 0, 0, {0, 1}}, {1, 2, 2, {1}}};
    // The second animation's list has eight entries that go back and forth between 0 and 1,
    // against two in the first.
    s.animations = {{1, {0, 1}, -1}, {2, {0, 1, 0, 1, 1, 0, 1, 0}, -1}};
    return s;
}

// A scene of a group, an emitter with every curve kind and tiles, and a model node.
PackValue sceneSeed() {
    PackValue root = xsceneNode(u"SCENE", u"root");
    PackValue group = xsceneNode(u"NULL", u"group");
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 64;
    spec.texFilePath = u"spark.rtex";
    PackValue emitter = xsceneEmitter(u"sparks", spec);
    // This reference points into the emitter, so every put through it has to come before the
    // emitter is moved into the group.
    PackValue& p = xsceneParticle(emitter);
    put(p, u"lifeTime", xsceneRandomCurve(10, 20));
    // The keys run from -1 to 2, which puts one before 0 and one after 1.
    put(p, u"colorA", xsceneKeyCurve({{-1, 1}, {0, 1}, {0.5f, 0.5f}, {1, 0}, {2, 0}}));
    put(p, u"uvTileAnimeEnable", PackValue::ofBool(true));
    put(p, u"geomType", PackValue::ofString(u"CUBE"));
    // The tree is assembled from the inside out: the emitter goes into the group, then the group
    // into the root. Once a value has been moved into its parent, the local variable no longer
    // stands for the node in the tree.
    xsceneChildren(group).add(std::move(emitter));
    xsceneChildren(root).add(std::move(group));
    xsceneChildren(root).add(xsceneModelNode(u"tree", 0));
    return xsceneDocument(100, {u"tree.rxmodel"}, root);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    save(root / "rani" / "small.rani", writeRani(raniSeed()));
    Rfnt1Spec font1;
    font1.characters = {u' ', u'?', u'A', u'B', u'\u3042'};
    // One advance per character, in the same order: the space gets 4 and the last character 16.
    font1.advances = {4, 8, 9, 9, 16};
    save(root / "rfnt1" / "small.fnt", writeRfnt1(font1));
    Rfnt2Spec font2;
    font2.charWidth = font2.charHeight = 16;
    font2.glyphs = {{u'A', 0, 0, 0, 8, 16, 9, 0, 0}, {u'\u3042', 0, 8, 0, 16, 16, 16, 1, 1}};
    font2.textureCount = 1;
    save(root / "rfnt2" / "small.memfs", writeRfnt2(font2));
    save(root / "anime_frame_table" / "walk.txt",
         writeFrameTable(
             {{"walk", {{0, "a/b.png", 1, 2, 3, 4, 120}, {1, "c.png", 0, 0, 8, 8, 0}}}}));
    AnimeListSpec list;
    list.textures = {u"a.png"};
    list.animes = {{{0, 1, 2, 3, 4, 5}}};
    list.animeNames = {u"a"};
    // One list is written in both text and binary form, so the two seeds hold the same content and
    // differ in encoding alone. The scene below is treated the same way.
    save(root / "anime_list" / "list.json", writeAnimeListText(list));
    save(root / "anime_list" / "list.rson", writeAnimeListBinary(list));
    save(root / "xscene" / "scene.rson", writeRsonBinary(sceneSeed()));
    save(root / "xscene" / "scene.json", writeRsonText(sceneSeed()));
    save(root / "rscn" / "map.rscn", packRscn(sceneSeed()).image);
    // Each codec is encoded once, and the frames are used again for the IVF and the WebM seeds.
    const auto vp8 = encodeTestVideo(MovieVideoCodec::Vp8, 16, 16, 3, 30);
    const auto vp9 = encodeTestVideo(MovieVideoCodec::Vp9, 16, 16, 3, 30);
    save(root / "ivf_reader" / "vp8.ivf", writeIvf(MovieVideoCodec::Vp8, 16, 16, 30, vp8));
    save(root / "ivf_reader" / "vp9.ivf", writeIvf(MovieVideoCodec::Vp9, 16, 16, 30, vp9));
    WebmMovieSpec movie;
    movie.width = movie.height = 16;
    movie.frameRate = 30;
    // Three frames at 30 a second last 0.1 seconds, and so do the 800 audio samples at 8000 a
    // second; the three figures have to change together.
    movie.durationSeconds = 0.1;
    movie.frames = vp8;
    movie.withAudio = true;
    movie.audio = encodeVorbisTrack(testSignal(1, 8000, 800), {1, 8000, 0.0f, 1, false});
    // Derived from the encoded track, so it has to follow the assignment of movie.audio.
    movie.audioPrivate = vorbisCodecPrivate(movie.audio);
    save(root / "webm_reader" / "vp8_vorbis.webm", writeWebm(movie));
    // The spec is reused: size, frame rate and duration carry over, while codec and frames must be
    // switched as a pair. The Vorbis track stays in the spec, and withAudio is what turns it off
    // for this seed.
    movie.codec = MovieVideoCodec::Vp9;
    movie.frames = vp9;
    movie.withAudio = false;
    movie.videoInBlockGroups = true;
    save(root / "webm_reader" / "vp9_groups.webm", writeWebm(movie));
    return 0;
}
