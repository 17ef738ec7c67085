// RLwoReader: reads LightWave objects (LWO2, a big-endian IFF "FORM") held whole in memory into
// a model data container: one node entry per surface and layer, one material per surface, the
// image textures its blocks name, vertex colours and one UV set per layer. Polygons and patches
// are read; metaballs, curves and everything else are skipped. The log of the last read holds
// its progress and errors. Main thread (model loading).
//
//   RModelData model;
//   RLwoReader reader(model);
//   if (!reader.read(file->data(), file->size(), flags)) report(reader.log());
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/model_file_reader.h"

class LwoCursor;

class RLwoReader final : public RModelFileReader {
public:
    using RModelFileReader::RModelFileReader;

    // Reads the whole file and fills the container; false, with the reason in the log, on any
    // error (what was filled in before stays). Flag bits: 0 clear flips V, 1 negates X, 2 clear
    // negates Z, 3 clear reverses the winding.
    bool read(const void* bytes, std::size_t count, std::uint32_t flags);

    struct Polygon {
        std::vector<std::uint32_t> points;
        std::int32_t smoothingGroup = -1;
        std::int32_t surfaceTag = -1;  // -1: no "PTAG" names one
    };
    struct Layer {
        std::uint32_t number = 0;
        std::int32_t parent = -1;
        std::uint32_t flags = 0;
        std::array<float, 3> pivot{};
        std::u16string name, description, comment;
        std::vector<std::array<float, 3>> points;
        std::vector<std::array<float, 4>> colors;
        std::vector<std::array<float, 2>> uvs;
        std::vector<Polygon> polygons;
    };
    struct ImageBlock {
        std::string ordinal;
        std::uint32_t type = 0;  // the four characters of the block header's id
        std::uint16_t opacityType = 0;
        float opacity = 1.0f;
        std::uint32_t clip = 0;
        std::uint16_t widthWrap = 1, heightWrap = 1;
    };
    struct Surface {
        std::u16string name;
        std::array<float, 3> color{0.78431f, 0.78431f, 0.78431f};
        float diffuse = 1.0f, luminosity = 0.0f, specularity = 0.0f, transparency = 0.0f;
        float glossiness = 0.4f;
        std::int32_t materialIndex = -1;
        std::vector<ImageBlock> blocks;
    };

private:
    bool readChunks(const std::uint8_t* data, std::size_t count);
    bool readChunk(std::uint32_t id, LwoCursor& in);
    bool readLayer(LwoCursor& in);
    bool readPoints(LwoCursor& in);
    bool readVertexMap(LwoCursor& in);
    bool readUvMap(LwoCursor& in, std::uint32_t dimension);
    bool readColorMap(LwoCursor& in, std::uint32_t dimension, bool withAlpha);
    bool readDiscontinuousMap(LwoCursor& in);
    bool readPolygons(LwoCursor& in);
    bool readPolygonTags(LwoCursor& in);
    bool readSurface(LwoCursor& in);
    bool readBlock(LwoCursor& in, Surface& surface);
    bool readClip(LwoCursor& in);
    bool build();
    bool buildLayer(Layer& layer);
    void buildSurfaceMaterial(Surface& surface);
    bool startNode(const Layer& layer, std::int32_t tag, std::int32_t& node);
    Layer* currentLayer();
    void note(const char16_t* line) { log_ += line; }

    bool flipV_ = false, negateX_ = false, negateZ_ = false, reverseWinding_ = false;
    std::int64_t currentLayer_ = -1;  // a layer number, -1 before the first "LAYR"
    std::map<std::uint32_t, Layer> layers_;
    std::vector<std::u16string> tagNames_;
    std::map<std::uint32_t, std::u16string> clips_;  // still image path by clip index
    std::map<std::u16string, Surface> surfaces_;
};
