// The sample maps, each packed as a map file with its model and textures. The meadow: a grass and
// earth ground plane across the stage, an evening sky with hills standing behind it and one
// emitter of sparkles drifting up from its middle. The versus arena: a flagstone field closed by
// sandstone walls at its back and at both ends (just outside its walkable range of x -12..12),
// three banners on the back wall, under a midday sky with clouds.
#include <cmath>

#include "tools/content/model_document_writer.h"
#include "tools/content/rson_binary_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/content/xscene_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"

namespace map_producer {

// The rows of the sky pictures.
constexpr int kSkyRows = 128;

// A tile of grass over earth with a few darker tufts; repeats seamlessly across and along.
RgbaImage groundTile() {
    constexpr int kSize = 64;
    RgbaImage tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float wave = std::sin(x * 0.3926991f) * std::sin(y * 0.1963495f);
            const float stripe = 0.5f + 0.5f * std::sin((x + 2 * y) * 0.1963495f);
            const Rgba grass = mix({70, 140, 60, 255}, {95, 170, 75, 255}, stripe);
            tile.set(x, y, mix(grass, {55, 110, 50, 255}, wave > 0.6f ? 0.8f : 0.0f));
        }
    }
    return tile;
}

// An evening sky over two rows of hills; the hills repeat seamlessly across.
RgbaImage skyTile() {
    constexpr int kWidth = 256, kHeight = kSkyRows;
    constexpr float kTurn = 6.2831853f;
    RgbaImage image(kWidth, kHeight);
    const Rgba top{40, 60, 140, 255}, low{250, 170, 120, 255};
    for (int y = 0; y < kHeight; ++y)
        image.fillRect(0, y, kWidth, 1, mix(top, low, float(y) / float(kHeight)));
    for (int x = 0; x < kWidth; ++x) {
        const float u = float(x) / float(kWidth);
        const int farTop = int(kHeight * (0.62f + 0.06f * std::sin(u * 2 * kTurn + 1.0f)));
        const int nearTop = int(kHeight * (0.78f + 0.05f * std::sin(u * kTurn + 2.5f)));
        image.fillRect(x, farTop, 1, kHeight - farTop, {90, 80, 140, 255});
        image.fillRect(x, nearTop, 1, kHeight - nearTop, {40, 90, 70, 255});
    }
    return image;
}

RgbaImage sparkle() {
    constexpr int kSize = 16;
    RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - 8, y + 0.5f - 8) / 8;
            const float a = d >= 1 ? 0.0f : (1 - d) * (1 - d);
            image.set(x, y, {255, 240, 170, std::uint8_t(std::lround(a * 255))});
        }
    return image;
}

std::vector<std::uint8_t> rtexOf(const RgbaImage& image) {
    return writeRtexRgba8888(std::uint16_t(image.width()), std::uint16_t(image.height()),
                             image.bytes());
}

ModelMeshSpec quad(std::int32_t texture, const std::vector<float>& vertices) {
    ModelMeshSpec mesh;
    mesh.indexCount = 6;
    mesh.vertexCount = 4;
    mesh.textureIds = {texture};
    mesh.indices = {0, 1, 2, 0, 3, 1};
    mesh.vertices = floatBytes(vertices);
    return mesh;
}

// An upright quad facing the viewer: from (x0, z0) on its left to (x1, z1) on its right, y from
// bottom to top, its texture repeating repeatU times across and repeatV times up.
ModelMeshSpec uprightQuad(std::int32_t texture, float x0, float z0, float x1, float z1,
                          float bottom, float top, float repeatU, float repeatV) {
    return quad(texture, {x0, bottom, z0, 1, 1, 1, 1, 0,       repeatV,  //
                          x1, top,    z1, 1, 1, 1, 1, repeatU, 0,        //
                          x0, top,    z0, 1, 1, 1, 1, 0,       0,        //
                          x1, bottom, z1, 1, 1, 1, 1, repeatU, repeatV});
}

// The ground: one quad on y = 0 from x -24..24 and z -12..4, past the stage's walkable range
// and its back lane, the tile repeating every 2 units.
ModelMeshSpec groundQuad(std::int32_t texture) {
    return quad(texture, {-24, 0, 4,   1, 1, 1, 1, 0,  8,  //
                          24,  0, -12, 1, 1, 1, 1, 24, 0,  //
                          -24, 0, -12, 1, 1, 1, 1, 0,  0,  //
                          24,  0, 4,   1, 1, 1, 1, 24, 8});
}

// The sky: an upright quad at z -40 from x -60..60 and y -4..16, its picture repeating
// twice across, from its first row's top down to its last row's middle (the last half
// row would blend into the first, the picture repeating). Under it a skirt in the last row's
// colour reaches down to y -40: seen from a camera high over the back lane the ray past the
// ground's far edge meets the sky's plane below y -4, and without the skirt the clear colour
// would show between them as a dark seam along the horizon.
ModelMeshSpec skyQuad(std::int32_t texture) {
    constexpr float kLeft = -60, kRight = 60, kDepth = -40, kBottom = -4, kTop = 16;
    constexpr float kSkirtBottom = -40, kRepeat = 2;
    constexpr float kLastRow = 1.0f - 0.5f / float(kSkyRows);
    ModelMeshSpec mesh;
    mesh.indexCount = 12;
    mesh.vertexCount = 8;
    mesh.textureIds = {texture};
    mesh.indices = {0, 1, 2, 0, 3, 1, 4, 5, 6, 4, 7, 5};
    mesh.vertices = floatBytes({kLeft,  kBottom,      kDepth, 1, 1, 1, 1, 0,       kLastRow,  //
                                kRight, kTop,         kDepth, 1, 1, 1, 1, kRepeat, 0,         //
                                kLeft,  kTop,         kDepth, 1, 1, 1, 1, 0,       0,         //
                                kRight, kBottom,      kDepth, 1, 1, 1, 1, kRepeat, kLastRow,  //
                                kLeft,  kSkirtBottom, kDepth, 1, 1, 1, 1, 0,       kLastRow,  //
                                kRight, kBottom,      kDepth, 1, 1, 1, 1, kRepeat, kLastRow,  //
                                kLeft,  kBottom,      kDepth, 1, 1, 1, 1, 0,       kLastRow,  //
                                kRight, kSkirtBottom, kDepth, 1, 1, 1, 1, kRepeat, kLastRow});
    return mesh;
}

std::vector<std::uint8_t> groundModel() {
    ModelDocumentSpec spec;
    spec.textures.push_back({u"ground.rtex"});
    spec.textures.push_back({u"sky.rtex"});
    spec.meshes.push_back(groundQuad(0));
    spec.meshes.push_back(skyQuad(1));
    return writeRsonBinary(modelDocument(spec));
}

PackValue sparkleEmitter() {
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 64;
    spec.emitRate = 0.25f;
    spec.lifeTime = 180;
    spec.velocity = 0.01f;
    spec.planeWidth = spec.planeHeight = 0.2f;
    spec.billboard = true;
    spec.texFilePath = u"sparkle.rtex";
    PackValue emitter = xsceneEmitter(u"sparkles", spec);
    put(emitter, u"blendMode", PackValue::ofString(u"ALPHA"));  // soft round sparkles, not squares
    put(emitter, u"position",
        PackValue::array()
            .add(PackValue::ofFloat(0))
            .add(PackValue::ofFloat(0.2f))
            .add(PackValue::ofFloat(-1)));
    return emitter;
}

// A stable pseudo-random value in [0, 1) for a cell: stones and bricks vary in shade, the same
// on every run.
float cellShade(int a, int b) {
    std::uint32_t h = std::uint32_t(a) * 73856093u ^ std::uint32_t(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 65536.0f;
}

// Flagstones: two rows of two stones, the second row shifted by half a stone, parted by mortar;
// repeats seamlessly across and along.
RgbaImage flagstoneTile() {
    constexpr int kSize = 64, kStone = 32, kMortar = 2;
    RgbaImage tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        const int row = y / kStone, shift = row % 2 ? kStone / 2 : 0;
        for (int x = 0; x < kSize; ++x) {
            const int sx = (x + shift) % kSize;
            const bool mortar = y % kStone < kMortar || sx % kStone < kMortar;
            const float grain =
                0.5f + 0.5f * std::sin(x * 0.3926991f + y * 0.1963495f) * std::sin(y * 0.5890486f);
            const Rgba stone = mix({150, 140, 125, 255}, {190, 180, 160, 255},
                                   0.6f * cellShade(sx / kStone, row) + 0.4f * grain);
            tile.set(x, y, mortar ? Rgba{95, 85, 75, 255} : stone);
        }
    }
    return tile;
}

// Sandstone bricks in courses of 8 px, each course shifted by half a brick, under a coping band;
// repeats across.
RgbaImage brickTile() {
    constexpr int kWidth = 64, kHeight = 32, kCourse = 8, kBrick = 16, kCoping = 4;
    RgbaImage tile(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const int course = y / kCourse, shift = course % 2 ? kBrick / 2 : 0;
        for (int x = 0; x < kWidth; ++x) {
            const int bx = (x + shift) % kWidth;
            Rgba colour = mix({200, 150, 95, 255}, {225, 180, 120, 255},
                              cellShade(bx / kBrick + 11, course + 5));
            if (y % kCourse == 0 || bx % kBrick == 0) colour = {235, 220, 190, 255};
            if (y < kCoping) colour = mix({170, 160, 150, 255}, {200, 190, 180, 255}, y / 4.0f);
            tile.set(x, y, colour);
        }
    }
    return tile;
}

// A midday sky, deep blue above and pale at the horizon, with soft clouds; repeats across.
RgbaImage daySkyTile() {
    constexpr int kWidth = 256, kHeight = kSkyRows;
    RgbaImage image(kWidth, kHeight);
    const Rgba top{60, 120, 210, 255}, low{190, 220, 245, 255};
    for (int y = 0; y < kHeight; ++y)
        image.fillRect(0, y, kWidth, 1, mix(top, low, float(y) / float(kHeight)));
    struct Cloud {
        float x, y, rx, ry;
    };
    constexpr Cloud kClouds[] = {
        {40, 30, 30, 9}, {62, 36, 22, 7}, {150, 22, 26, 8}, {170, 28, 18, 6}, {215, 50, 24, 7}};
    for (const Cloud& c : kClouds)
        image.fill(ellipseShape(c.x, c.y, c.rx, c.ry),
                   {c.x - c.rx - 1, c.y - c.ry - 1, c.x + c.rx + 1, c.y + c.ry + 1},
                   {250, 250, 255, 255});
    return image;
}

// A red banner with a gold border, a gold ring in its middle and a darker fringe at the bottom.
RgbaImage banner() {
    constexpr int kWidth = 32, kHeight = 64, kFringe = 56;
    const Rgba red{170, 30, 40, 255}, gold{230, 190, 60, 255};
    RgbaImage image(kWidth, kHeight, red);
    image.fillRect(0, 0, kWidth, 3, gold);
    image.fillRect(0, 0, 2, kFringe, gold);
    image.fillRect(kWidth - 2, 0, 2, kFringe, gold);
    for (int x = 0; x < kWidth; ++x)
        image.fillRect(x, kFringe, 1, kHeight - kFringe, x % 4 < 2 ? gold : Rgba{120, 20, 30, 255});
    image.fillOutlined(circleShape(16, 26, 6), boundsAround(16, 26, 9), red, gold, 2.0f);
    return image;
}

// The arena: the flagstone field (a stone a unit) over x -24..24 and z -12..4; the back wall at
// z -10.5 and the end walls at x -12.6 and 12.6, 3 units high, a brick tile every 4 by 2 units;
// banners hanging on the back wall at x -8, 0 and 8; the sky as on the meadow.
std::vector<std::uint8_t> arenaModel() {
    constexpr float kBack = -10.5f, kFront = 2.0f, kEnd = 12.6f, kHeight = 3.0f;
    ModelDocumentSpec spec;
    spec.textures = {{u"flagstones.rtex"}, {u"bricks.rtex"}, {u"sky.rtex"}, {u"banner.rtex"}};
    spec.meshes.push_back(groundQuad(0));
    spec.meshes.push_back(uprightQuad(1, -24, kBack, 24, kBack, 0, kHeight, 12, 1.5f));
    spec.meshes.push_back(uprightQuad(1, -kEnd, kFront, -kEnd, kBack, 0, kHeight, 3, 1.5f));
    spec.meshes.push_back(uprightQuad(1, kEnd, kBack, kEnd, kFront, 0, kHeight, 3, 1.5f));
    spec.meshes.push_back(skyQuad(2));
    for (float x : {-8.0f, 0.0f, 8.0f})
        spec.meshes.push_back(
            uprightQuad(3, x - 0.5f, kBack + 0.05f, x + 0.5f, kBack + 0.05f, 0.6f, 2.6f, 1, 1));
    return writeRsonBinary(modelDocument(spec));
}

}  // namespace map_producer

void produceMaps(SampleRoot& root) {
    using namespace map_producer;
    PackValue scene = xsceneNode(u"SCENE", u"m_sample");
    xsceneChildren(scene).add(xsceneModelNode(u"ground", 0)).add(sparkleEmitter());
    const MemfsImage map = packRscn(xsceneDocument(101, {u"ground.rmdl"}, scene),
                                    {{"/ground.rmdl", groundModel()},
                                     {"/ground.rtex", rtexOf(groundTile())},
                                     {"/sky.rtex", rtexOf(skyTile())},
                                     {"/sparkle.rtex", rtexOf(sparkle())}});
    root.add("/spec_win/map/m_sample.rscn", map.image);
    PackValue arena = xsceneNode(u"SCENE", u"m_arena");
    xsceneChildren(arena).add(xsceneModelNode(u"ground", 0));
    const MemfsImage arenaMap = packRscn(xsceneDocument(101, {u"arena.rmdl"}, arena),
                                         {{"/arena.rmdl", arenaModel()},
                                          {"/flagstones.rtex", rtexOf(flagstoneTile())},
                                          {"/bricks.rtex", rtexOf(brickTile())},
                                          {"/sky.rtex", rtexOf(daySkyTile())},
                                          {"/banner.rtex", rtexOf(banner())}});
    root.add("/spec_win/map/m_arena.rscn", arenaMap.image);
}
