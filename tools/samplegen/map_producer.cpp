// The sample map: a grass and earth ground plane across the stage, an evening sky with hills
// standing behind it and one emitter of sparkles drifting up from its middle, packed as a map
// file with its model and textures.
#include <cmath>

#include "tools/content/model_document_writer.h"
#include "tools/content/rson_binary_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/content/xscene_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"

namespace map_producer {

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
    constexpr int kWidth = 256, kHeight = 128;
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

// The ground: one quad on y = 0 from x -24..24 and z -12..4, past the stage's walkable range
// and its back lane, the tile repeating every 2 units. The sky: one upright quad at z -40 from
// x -60..60 and y -4..16, reaching below the ground's far edge so no view ray misses both; its
// hills repeat twice across.
std::vector<std::uint8_t> groundModel() {
    ModelDocumentSpec spec;
    spec.textures.push_back({u"ground.rtex"});
    spec.textures.push_back({u"sky.rtex"});
    spec.meshes.push_back(quad(0, {-24, 0, 4,   1, 1, 1, 1, 0,  8,  //
                                   24,  0, -12, 1, 1, 1, 1, 24, 0,  //
                                   -24, 0, -12, 1, 1, 1, 1, 0,  0,  //
                                   24,  0, 4,   1, 1, 1, 1, 24, 8}));
    spec.meshes.push_back(quad(1, {-60, -4, -40, 1, 1, 1, 1, 0, 1,  //
                                   60,  16, -40, 1, 1, 1, 1, 2, 0,  //
                                   -60, 16, -40, 1, 1, 1, 1, 0, 0,  //
                                   60,  -4, -40, 1, 1, 1, 1, 2, 1}));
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
}
