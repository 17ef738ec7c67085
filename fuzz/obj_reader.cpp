// The OBJ and MTL passes over untrusted text: the bytes before the first NUL are the OBJ file,
// the rest its material library. Every node that comes out is built into a mesh.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/scene/obj_reader.h"
#include "fuzz/model_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* split = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t objSize = split ? std::size_t(split - data) : size;
    // Exact-size copies, so that reads past either end are caught.
    std::vector<std::uint8_t> obj(data, data + objSize);
    std::vector<std::uint8_t> mtl(split ? split + 1 : data + size, data + size);
    RModelData model;
    RObjReader reader(model);
    const std::uint32_t options = size ? data[size - 1] & 0xF : 0;
    reader.parseObj(obj.data(), obj.size(), u"/fuzz/model.obj", options);
    reader.parseMtl(mtl.data(), mtl.size());
    buildEveryMesh(model);
    return 0;
}
