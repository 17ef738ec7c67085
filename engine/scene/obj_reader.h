// RObjReader: reads Wavefront OBJ geometry and its MTL material library from text held in
// memory (bytes read as Shift-JIS) into a model data container. Each face corner becomes a
// vertex of the current node; faces are fan-triangulated. Main thread (model loading).
//
//   RObjReader reader(model);
//   std::u16string mtl = reader.parseObj(obj.data(), obj.size(), u"/map/room.obj", flags);
//   if (!mtl.empty()) reader.parseMtl(mtlBytes.data(), mtlBytes.size());
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/model_file_reader.h"

// Option flags of parseObj (the model loader passes its load flags).
enum ObjOptions : std::uint32_t {
    OBJ_KEEP_V = 0x1,          // clear: texture coordinate v becomes 1 - v
    OBJ_NEGATE_X = 0x2,        // positions get x negated
    OBJ_NEGATE_Z = 0x4,        // positions get z negated
    OBJ_REVERSE_WINDING = 0x8  // faces are triangulated with reversed winding
};

class RObjReader final : public RModelFileReader {
public:
    using RModelFileReader::RModelFileReader;

    // Reads the geometry; objPath's folder is the base of a relative "mtllib". Answers the
    // material library's path, empty when the file names none. Never fails.
    std::u16string parseObj(const void* bytes, std::size_t count, std::u16string_view objPath,
                            std::uint32_t options);
    // Reads the library named by the last parseObj, gives the nodes their materials and merges
    // nodes of one material.
    void parseMtl(const void* bytes, std::size_t count);
    // Forgets the library path and clears the container.
    void reset();

private:
    std::u16string mtlPath_;
    std::uint32_t options_ = 0;
};
