/*
 * Builds LWO2 files from the inside out: chunk bodies are put together with chained big-endian
 * writes, then wrapped with an id and size and appended to the writer's chunk buffer. A body has
 * to be complete before it is wrapped, because its size is written in front of it. The outer FORM
 * header is added only when the bytes are asked for.
 */
#include "tools/content/lwo_writer.h"

#include <cstring>

LwoBody& LwoBody::u16(std::uint32_t v) {
    data.push_back(std::uint8_t(v >> 8));
    data.push_back(std::uint8_t(v));
    return *this;
}

LwoBody& LwoBody::u32(std::uint32_t v) {
    return u16(v >> 16).u16(v & 0xFFFF);
}

LwoBody& LwoBody::f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

// Reads exactly four characters and writes no terminator, so a shorter id must not be passed.
LwoBody& LwoBody::id(const char* fourCharacters) {
    data.insert(data.end(), fourCharacters, fourCharacters + 4);
    return *this;
}

// The first byte tells a reader the width: 0xFEFF is written as FE FF, 0xFF00 as FF 00 FF 00.
// Indices must fit in 24 bits, as the top byte is the marker.
LwoBody& LwoBody::vx(std::uint32_t index) {
    return index < 0xFF00 ? u16(index) : u32(0xFF000000u | index);
}

// The terminator counts towards the even length: "abc" takes 4 bytes, "UV" also 4, and an empty
// text 2.
LwoBody& LwoBody::str(const std::string& text) {
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    if ((text.size() + 1) % 2 != 0) data.push_back(0);
    return *this;
}

LwoBody& LwoBody::raw(const std::vector<std::uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

// The size leaves out the pad byte: a 3-byte body is stored with size 3 but takes 4 bytes. Bodies
// must stay below 65536 bytes to fit the 16-bit size.
LwoBody& LwoBody::sub(const char* fourCharacters, const LwoBody& body) {
    id(fourCharacters).u16(std::uint32_t(body.data.size())).raw(body.data);
    if (body.data.size() % 2 != 0) data.push_back(0);
    return *this;
}

// Differs from a sub-chunk in its 32-bit size; here too the pad byte is not counted.
void LwoWriter::chunk(const char* fourCharacters, const LwoBody& body) {
    LwoBody header;
    header.id(fourCharacters).u32(std::uint32_t(body.data.size()));
    chunks_.insert(chunks_.end(), header.data.begin(), header.data.end());
    chunks_.insert(chunks_.end(), body.data.begin(), body.data.end());
    if (body.data.size() % 2 != 0) chunks_.push_back(0);
}

void LwoWriter::layer(std::uint32_t number, const std::string& name) {
    LwoBody b;
    // After the number come zero flags and a pivot at the origin.
    b.u16(number).u16(0).f32(0).f32(0).f32(0).str(name);
    chunk("LAYR", b);
}

void LwoWriter::points(const std::vector<std::array<float, 3>>& points) {
    LwoBody b;
    for (const auto& p : points) b.f32(p[0]).f32(p[1]).f32(p[2]);
    chunk("PNTS", b);
}

void LwoWriter::faces(const std::vector<std::vector<std::uint32_t>>& polygons, const char* type) {
    LwoBody b;
    b.id(type);
    for (const auto& polygon : polygons) {
        // The corner count has a fixed 16 bits, while each index is 2 or 4 bytes, so polygons vary
        // in length.
        b.u16(std::uint32_t(polygon.size()));
        for (std::uint32_t index : polygon) b.vx(index);
    }
    chunk("POLS", b);
}

void LwoWriter::polygonTags(const char* type,
                            const std::vector<std::array<std::uint32_t, 2>>& entries) {
    LwoBody b;
    b.id(type);
    for (const auto& [polygon, tag] : entries) b.vx(polygon).u16(tag);
    chunk("PTAG", b);
}

// A name's place in this list is the number that "SURF" entries of polygonTags refer to.
void LwoWriter::tags(const std::vector<std::string>& names) {
    LwoBody b;
    for (const auto& name : names) b.str(name);
    chunk("TAGS", b);
}

void LwoWriter::uvMap(const std::vector<std::pair<std::uint32_t, std::array<float, 2>>>& entries) {
    LwoBody b;
    // The 2 is the number of values per point; the map's name is fixed as "UV".
    b.id("TXUV").u16(2).str("UV");
    for (const auto& [point, uv] : entries) b.vx(point).f32(uv[0]).f32(uv[1]);
    chunk("VMAP", b);
}

void LwoWriter::surface(const std::string& name, const LwoBody& subChunks) {
    LwoBody b;
    b.str(name).str("").raw(subChunks.data);
    chunk("SURF", b);
}

void LwoWriter::clip(std::uint32_t index, const std::string& stillPath) {
    LwoBody still;
    still.str(stillPath);
    LwoBody b;
    b.u32(index).sub("STIL", still);
    chunk("CLIP", b);
}

std::vector<std::uint8_t> LwoWriter::bytes() const {
    LwoBody b;
    // The extra 4 bytes are the "LWO2" id, which the FORM size includes. With no chunks the size
    // is 4 and the file 12 bytes. The buffer is left as it is, so chunks can still be added
    // afterwards.
    b.id("FORM").u32(std::uint32_t(chunks_.size() + 4)).id("LWO2").raw(chunks_);
    return b.data;
}

LwoBody lwoImageBlock(const std::string& ordinal, std::uint16_t opacityType, std::uint32_t clip,
                      std::uint16_t widthWrap, std::uint16_t heightWrap) {
    LwoBody opacity;
    // Full opacity, with envelope index 0 for none.
    opacity.u16(opacityType).f32(1.0f).vx(0);
    LwoBody header;
    header.str(ordinal).sub("OPAC", opacity);
    LwoBody image;
    image.vx(clip);
    LwoBody wrap;
    wrap.u16(widthWrap).u16(heightWrap);
    LwoBody block;
    block.sub("IMAP", header).sub("IMAG", image).sub("WRAP", wrap);
    // Only the body is returned; the caller wraps it with sub("BLOK", ...) inside a surface.
    return block;
}
