// Writes the seed inputs of the model reader harnesses with the content writers:
//   model_fuzz_seeds <corpus folder>   (e.g. fuzz/corpus)
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/content/exchange_model_writer.h"
#include "tools/content/lwo_writer.h"
#include "tools/content/model_document_writer.h"
#include "tools/content/rson_binary_writer.h"

namespace {

// Parent folders are made on demand, and a rerun overwrites the earlier seed.
void save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies by the string's length rather than up to a terminator, so the zero byte inside the OBJ
// seed survives.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Joins the geometry text and the material text into one seed with a zero byte between them. The
// faces cover three index forms: position/texture/normal on a quad, position//normal, and position
// alone under a group line with no name.
std::vector<std::uint8_t> objSeed() {
    std::string obj =
        "mtllib a.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\n"
        "vn 0 0 1\ng quad\nusemtl red\nf 1/1/1 2/2/1 3/1/1 4/2/1\n"
        "usemtl blue\nf 1//1 2//1 3//1\ng\nf 1 2 3\n";
    // Appended on its own because += with a literal stops at the first zero byte, which would cut
    // off everything after it.
    obj.push_back('\0');
    obj +=
        "newmtl red\nKa 0.1 0.2 0.3 1\nKd 1 0 0 0.5\nNs 500\nmap_Kd tex/red.png\n"
        "newmtl blue\nKs 0 0 1\n";
    return bytesOf(obj);
}

ExchangeModelSpec exchangeSeed() {
    ExchangeModelSpec spec;
    ExchangeMaterialSpec material;
    material.name = u"m";
    material.textureIds = {0};
    material.ambient = {0.5f, 0.5f, 0.5f, 1};
    material.diffuse = {1, 1, 1, 0};
    material.shininess = 8;
    spec.materials = {material};
    spec.textures = {u"a.png"};
    ExchangeBoneSpec bone;
    bone.name = u"root";
    spec.bones = std::vector<ExchangeBoneSpec>{bone};
    ExchangeNodeSpec node;
    node.name = u"tri";
    node.vertexCount = 3;
    // The vertex arrays are flat and must agree with vertexCount: three vertices take 9 position
    // and 9 normal values, 12 colour values (four each), 6 texture coordinates (two each), and one
    // weight and one bone id each.
    node.position = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    node.normal = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    node.colorSets = {std::vector<float>(12, 1.0f)};
    node.texCoordSets = {{0, 0, 1, 0, 0, 1}};
    node.weightSets = {{1, 1, 1}};
    node.boneIdSets = {{0, 0, 0}};
    node.index = {0, 1, 2};
    node.blendMode = u"ALPHA";
    spec.nodes = {node};
    return spec;
}

std::vector<std::uint8_t> lwoSeed() {
    LwoWriter lwo;
    lwo.tags({"skin"});
    lwo.layer(0, "base");
    lwo.points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Only points 0 and 2 of the quad get coordinates; points 1 and 3 are left out of the map.
    lwo.uvMap({{0, {0, 0}}, {2, {1, 1}}});
    lwo.faces({{0, 1, 2, 3}});
    // Ties polygon 0 to tag 0, "skin", the name the surface below is written under.
    lwo.polygonTags("SURF", {{0, 0}});
    LwoBody colour;
    colour.f32(1).f32(0.5f).f32(0.25f).vx(0);
    LwoBody surface;
    // The colour body is filled before it is handed over here as a sub-chunk.
    surface.sub("COLR", colour).sub("BLOK", lwoImageBlock("\x80", 5, 1, 2, 1));
    lwo.surface("skin", surface);
    lwo.clip(1, "images/skin.png");
    return lwo.bytes();
}

ModelDocumentSpec documentSeed(bool compress) {
    ModelMeshSpec mesh;
    mesh.indexCount = 3;
    mesh.vertexCount = 3;
    mesh.indices = {0, 1, 2};
    // Nine floats a vertex, 27 in all: three for the position, four ones, then a pair that runs
    // (0, 0), (1, 0), (0, 1).
    mesh.vertices = floatBytes(
        {0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1});
    mesh.textureIds = {0, 1};
    mesh.compress = compress;
    // Copied after the other fields are set, so both meshes share geometry, texture ids and the
    // compress flag, and differ in the shader name alone.
    ModelMeshSpec converted = mesh;
    converted.shaderName = u"SIMPLE_PS4";
    ModelDocumentSpec spec;
    spec.textures = {{u"a.png"}, {u""}};
    spec.meshes = {mesh, converted};
    return spec;
}

}  // namespace

int main(int argc, char** argv) {
    // Anything but exactly one argument ends with exit code 2 before a file is written.
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    save(root / "obj_reader" / "quad.obj", objSeed());
    save(root / "exchange_model" / "triangle.rxmodel",
         writeRsonBinary(exchangeModelDocument(exchangeSeed())));
    save(root / "lwo_reader" / "quad.lwo", lwoSeed());
    // The two documents come from the same spec and differ only in the meshes' compress flag.
    save(root / "model_document" / "plain.rmdl",
         writeRsonBinary(modelDocument(documentSeed(false))));
    save(root / "model_document" / "compressed.rmdl",
         writeRsonBinary(modelDocument(documentSeed(true))));
    return 0;
}
