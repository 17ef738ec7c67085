/*
 * Turns the shader table's attribute lists into packed vertex layouts, one slot per shader id.
 * buildVertexFormats() must run before vertexFormat() can answer anything but null, and rebuilding
 * frees the earlier formats, so pointers to them end there.
 */
#include "engine/graphics/vertex_format.h"

#include <memory>

#include "engine/graphics/shader_tables.h"

namespace {

std::array<std::unique_ptr<VertexFormat>, kShaderSlots> formats;

std::unique_ptr<VertexFormat> makeFormat(const ShaderRow& row) {
    auto format = std::make_unique<VertexFormat>();
    std::uint32_t offset = 0;
    for (const ShaderAttribute& a : row.attributes) {
        // Semantic 0 ends the list early. With 4-byte components, three for position and four for
        // colour give offsets 0 and 12 and a stride of 28.
        if (a.semantic == 0 || format->count == kMaxFormatAttributes) break;
        auto componentSize = std::uint32_t(componentSizeOfType(a.type));
        std::uint32_t size = componentSize * a.count;
        format->attributes[format->count++] = {a.name, offset,        size,   a.semantic,
                                               a.type, componentSize, a.count};
        offset += size;
    }
    format->stride = offset;
    return format;
}

}  // namespace

void buildVertexFormats() {
    releaseVertexFormats();
    for (int id = 0; id < kShaderCount; ++id) {
        const ShaderRow* row = shaderRow(id);
        if (!row->attributes.empty() && row->attributes.front().semantic != 0)
            formats[id] = makeFormat(*row);
    }
}

void releaseVertexFormats() {
    for (auto& f : formats) f.reset();
}

const VertexFormat* vertexFormat(int id) {
    if (id < 0 || id >= kShaderSlots) return nullptr;
    return formats[id].get();
}
