// The sample quests' own maps (quest_map_looks.h), each packed as a map file with one scenery
// model and one emitter: the ground from x -40..40 and z -22..4, the lanes' strip under the
// three lanes (z 1.5..-9.5), a strip of water or lava behind the back lane, the sky standing at
// z -40 and the props upright behind the back lane, cut out by the alpha test.
#include <cmath>
#include <string>

#include "tools/content/model_document_writer.h"
#include "tools/content/rson_binary_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/content/xscene_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/quest_map_looks.h"
#include "tools/samplegen/sample_root.h"

namespace quest_map_producer {

constexpr float kHalfPi = 1.5707963f;

std::vector<std::uint8_t> rtexOf(const RgbaImage& image) {
    return writeRtexRgba8888(std::uint16_t(image.width()), std::uint16_t(image.height()),
                             image.bytes());
}

// 0..1 from a prop's index, its row and the map.
float jitter(int k, int row, int map) {
    const std::uint32_t h = std::uint32_t(k * 73856093 ^ row * 19349663 ^ map * 83492791);
    return float((h ^ (h >> 13)) * 0x5bd1e995u >> 16 & 0xFFFF) / 65535.0f;
}

// A flat quad on y from x0..x1 and z0 (near) .. z1 (far), its tile repeating every `tile` units.
ModelMeshSpec flat(std::int32_t texture, float x0, float x1, float z0, float z1, float y,
                   float tile) {
    const float u = (x1 - x0) / tile, v = (z0 - z1) / tile;
    ModelMeshSpec mesh;
    mesh.indexCount = 6;
    mesh.vertexCount = 4;
    mesh.textureIds = {texture};
    mesh.indices = {0, 1, 2, 0, 3, 1};
    mesh.vertices = floatBytes({x0, y, z0, 1, 1, 1, 1, 0, v,  //
                                x1, y, z1, 1, 1, 1, 1, u, 0,  //
                                x0, y, z1, 1, 1, 1, 1, 0, 0,  //
                                x1, y, z0, 1, 1, 1, 1, u, v});
    return mesh;
}

// An upright quad facing the camera at depth z, from x0..x1 and y0..y1, its picture shown
// `repeats` times across.
ModelMeshSpec upright(std::int32_t texture, float x0, float x1, float y0, float y1, float z,
                      float repeats) {
    ModelMeshSpec mesh = flat(texture, 0, 0, 0, 0, 0, 1);
    mesh.vertices = floatBytes({x0, y0, z, 1, 1, 1, 1, 0,       1,  //
                                x1, y1, z, 1, 1, 1, 1, repeats, 0,  //
                                x0, y1, z, 1, 1, 1, 1, 0,       0,  //
                                x1, y0, z, 1, 1, 1, 1, repeats, 1});
    return mesh;
}

struct MapFiles {
    ModelDocumentSpec model;
    std::vector<MemfsEntry> files;

    std::int32_t addTexture(const std::string& name, const RgbaImage& image, bool repeat) {
        model.textures.push_back({std::u16string(name.begin(), name.end())});
        if (!repeat) model.textures.back().wrap = u"CLAMP";
        files.push_back({"/" + name, rtexOf(image)});
        return std::int32_t(model.textures.size() - 1);
    }
};

// A strip of water (blue ripples) or lava (glowing orange ripples).
GroundLook backStripLook(BackStrip back) {
    if (back == BackStrip::Lava)
        return {GroundKind::Sand, {232, 108, 44, 255}, {150, 40, 30, 255}, {252, 180, 90, 255}};
    return {GroundKind::Sand, {70, 124, 184, 255}, {44, 88, 146, 255}, {180, 214, 240, 255}};
}

// The props of each row spread across the map behind the back lane (or behind the back strip),
// the rows offset from one another, each prop a little larger or smaller than the next.
void placeScenery(MapFiles& files, const QuestMapLook& look, int map) {
    const float nearest = look.back == BackStrip::None ? -11.0f : -14.5f;
    for (int row = 0; row < int(look.scenery.size()); ++row) {
        const SceneryLook& s = look.scenery[std::size_t(row)];
        if (s.count <= 0) continue;
        const RgbaImage picture = propPicture(s.kind, s.main, s.second, map + row);
        const std::int32_t texture =
            files.addTexture("prop" + std::to_string(row) + ".rtex", picture, false);
        const float spacing = 76.0f / float(s.count);
        for (int k = 0; k < s.count; ++k) {
            const float x =
                -38 + spacing * (float(k) + 0.2f + 0.3f * float(row) + 0.3f * jitter(k, row, map));
            const float z = nearest - 6.0f * jitter(k, row + 3, map);
            const float w = s.width * (0.85f + 0.3f * jitter(k, row + 6, map));
            const float h = w * float(picture.height()) / float(picture.width());
            files.model.meshes.push_back(upright(texture, x - w / 2, x + w / 2, -0.05f, h, z, 1));
        }
    }
}

PackValue moteEmitter(const QuestMapLook& look) {
    XSceneEmitterSpec spec;
    spec.maxParticleCount = 192;
    spec.emitRate = 0.4f;
    spec.lifeTime = 420;
    spec.velocity = look.motesFall ? 0.02f : 0.012f;
    spec.planeWidth = spec.planeHeight = 0.2f;
    spec.billboard = true;
    spec.texFilePath = u"mote.rtex";
    PackValue emitter = xsceneEmitter(u"motes", spec);
    put(emitter, u"blendMode", PackValue::ofString(u"ALPHA"));  // soft round motes, not squares
    PackValue& particle = xsceneParticle(emitter);
    put(particle, u"geomType", PackValue::ofString(u"PLANE"));
    put(particle, u"geomSize",
        PackValue::array()
            .add(PackValue::ofFloat(48))
            .add(PackValue::ofFloat(0))
            .add(PackValue::ofFloat(16)));
    if (look.motesFall) put(particle, u"orientX", xsceneFixedCurve(2 * kHalfPi));
    put(emitter, u"position",
        PackValue::array()
            .add(PackValue::ofFloat(0))
            .add(PackValue::ofFloat(look.motesFall ? 9.0f : 0.2f))
            .add(PackValue::ofFloat(-6)));
    return emitter;
}

MemfsImage questMap(const QuestMapLook& look, int map) {
    MapFiles files;
    const std::int32_t ground = files.addTexture("ground.rtex", groundTile(look.ground, map), true);
    const std::int32_t sky = files.addTexture("sky.rtex", skyPicture(look.sky, map), true);
    files.model.meshes.push_back(flat(ground, -40, 40, 4, -22, 0, 2));
    if (look.lanes) {
        const std::int32_t lanes =
            files.addTexture("lanes.rtex", groundTile(*look.lanes, map + 50), true);
        files.model.meshes.push_back(flat(lanes, -40, 40, 1.5f, -9.5f, 0.01f, 2));
    }
    if (look.back != BackStrip::None) {
        const std::int32_t back =
            files.addTexture("back.rtex", groundTile(backStripLook(look.back), map + 90), true);
        files.model.meshes.push_back(flat(back, -40, 40, -10.5f, -13.5f, 0.012f, 3));
    }
    files.model.meshes.push_back(upright(sky, -80, 80, -4, 16, -40, 3));
    placeScenery(files, look, map);
    files.files.push_back({"/scenery.rmdl", writeRsonBinary(modelDocument(files.model))});
    files.files.push_back({"/mote.rtex", rtexOf(motePicture(look.mote))});
    PackValue scene = xsceneNode(u"SCENE", u"quest map");
    PackValue scenery = xsceneModelNode(u"scenery", 0);
    put(scenery, u"blendMode", PackValue::ofString(u"ATEST"));
    xsceneChildren(scene).add(std::move(scenery)).add(moteEmitter(look));
    return packRscn(xsceneDocument(101, {u"scenery.rmdl"}, scene), std::move(files.files));
}

}  // namespace quest_map_producer

void produceQuestMaps(SampleRoot& root) {
    using namespace quest_map_producer;
    for (int i = 0; i < kSampleQuestMapCount; ++i) {
        const std::u16string path = kSampleQuestMaps[std::size_t(i)].path;
        root.add(std::string(path.begin(), path.end()),
                 questMap(questMapLooks()[std::size_t(i)], i).image);
    }
}
