// Vertex formats by format id: the interleaved layout of the vertices drawn with a shader id
// (format id = shader id). Built with the shader library and freed with it. Returned formats
// are borrowed until the next releaseVertexFormats. Main thread only.
#pragma once

#include <array>
#include <cstdint>

// The longest attribute list of the shader table.
constexpr int kMaxFormatAttributes = 8;

struct VertexFormatAttribute {
    const char* name;
    std::uint32_t offset;  // bytes from the vertex start
    std::uint32_t size;    // component size x count
    std::uint32_t semantic;
    std::uint32_t type;
    std::uint32_t componentSize;
    std::uint32_t count;
};

struct VertexFormat {
    std::uint32_t stride = 0;
    std::uint32_t count = 0;
    std::array<VertexFormatAttribute, kMaxFormatAttributes> attributes{};
};

// Fills the format of every shader id 0..89 whose attribute list is not empty.
void buildVertexFormats();
void releaseVertexFormats();
// The format of an id; null outside 0..255 or for an empty slot.
const VertexFormat* vertexFormat(int id);
