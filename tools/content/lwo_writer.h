// Writer of LightWave objects (LWO2): an IFF "FORM" of chunks, big-endian, with helpers for the
// chunk bodies the engine's reader knows. Chunks are written in the order they are added.
//
//   LwoWriter lwo;
//   lwo.layer(0, "base");
//   lwo.points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
//   lwo.faces({{0, 1, 2}});
//   std::vector<std::uint8_t> file = lwo.bytes();
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A chunk or sub-chunk body under construction.
struct LwoBody {
    std::vector<std::uint8_t> data;
    LwoBody& u16(std::uint32_t v);
    LwoBody& u32(std::uint32_t v);
    LwoBody& f32(float v);
    LwoBody& id(const char* fourCharacters);
    // 2 bytes below 0xFF00, else 4 with 0xFF first.
    LwoBody& vx(std::uint32_t index);
    // 0-terminated, padded to an even length.
    LwoBody& str(const std::string& text);
    LwoBody& raw(const std::vector<std::uint8_t>& bytes);
    // A sub-chunk: id, 16-bit size, the body padded to even.
    LwoBody& sub(const char* fourCharacters, const LwoBody& body);
};

class LwoWriter {
public:
    void chunk(const char* fourCharacters, const LwoBody& body);
    void layer(std::uint32_t number, const std::string& name);
    void points(const std::vector<std::array<float, 3>>& points);
    void faces(const std::vector<std::vector<std::uint32_t>>& polygons, const char* type = "FACE");
    // "PTAG" entries (polygon, tag) of the type ("SURF", "COLR", "SMGP").
    void polygonTags(const char* type, const std::vector<std::array<std::uint32_t, 2>>& entries);
    void tags(const std::vector<std::string>& names);
    // A "TXUV" vertex map of (point, u, v) entries.
    void uvMap(const std::vector<std::pair<std::uint32_t, std::array<float, 2>>>& entries);
    // "SURF": name, empty source, then the sub-chunks in body.
    void surface(const std::string& name, const LwoBody& subChunks);
    void clip(std::uint32_t index, const std::string& stillPath);

    // The FORM whose size field is the file size less 8.
    std::vector<std::uint8_t> bytes() const;

private:
    std::vector<std::uint8_t> chunks_;
};

// An "IMAP" "BLOK" sub-chunk body: ordinal, opacity type, clip index, wraps.
LwoBody lwoImageBlock(const std::string& ordinal, std::uint16_t opacityType, std::uint32_t clip,
                      std::uint16_t widthWrap, std::uint16_t heightWrap);
