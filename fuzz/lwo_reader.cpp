// The LWO2 reader over untrusted files: chunks, sub-chunks, maps, polygons and surfaces. Every
// node that comes out is built into a mesh. The last byte chooses the flag word.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/lwo_reader.h"
#include "fuzz/model_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);  // exact size: overreads are caught
    RModelData model;
    RLwoReader reader(model);
    reader.read(file.data(), file.size(), size ? data[size - 1] & 0xF : 0);
    buildEveryMesh(model);
    return 0;
}
