// Reading the chunks of an LWO2 file; lwo_build.cpp turns what they hold into the container.
#include "engine/scene/lwo_reader.h"

#include "engine/scene/lwo_cursor_local.h"
#include "engine/scene/model_data.h"

namespace {

// The next sub-chunk (4-character id, 16-bit size, data padded to even); false at the end of
// the data or when its size runs past it.
bool nextSubChunk(LwoCursor& in, std::uint32_t& id, LwoCursor& body) {
    // A clean end leaves in.ok() true while a sub-chunk running past the data clears it, so
    // callers test in.ok() after their loop to tell the two apart.
    if (in.atEnd()) return false;
    id = in.u32();
    const std::uint16_t size = in.u16();
    // body covers this sub-chunk alone and in moves on behind it, so a caller may leave any part
    // of body unread and still find the next sub-chunk.
    body = in.take(size);
    in.skipPad(size);
    return in.ok();
}

std::u16string chunkName(std::uint32_t id) {
    std::u16string name;
    // Takes the highest byte first, the order the characters have in the file: 0x4C415952 gives 4C
    // 41 59 52, "LAYR".
    for (int shift = 24; shift >= 0; shift -= 8) name.push_back(char16_t((id >> shift) & 0xFF));
    return name;
}

}  // namespace

bool RLwoReader::read(const void* bytes, std::size_t count, std::uint32_t flags) {
    log_ = u"LWO読み取り開始：\n";
    // With flags 0, V is flipped, Z negated and the winding reversed while X stays; with 0xF only
    // X is negated.
    flipV_ = (flags & 0x1) == 0;
    negateX_ = (flags & 0x2) != 0;
    negateZ_ = (flags & 0x4) == 0;
    reverseWinding_ = (flags & 0x8) == 0;
    // Drops what a former read collected. tagNames_ in particular is only appended to, so
    // leftovers would shift this file's tag numbers.
    currentLayer_ = -1;
    layers_.clear();
    tagNames_.clear();
    clips_.clear();
    surfaces_.clear();
    LwoCursor header(static_cast<const std::uint8_t*>(bytes), count);
    const std::uint32_t form = header.u32(), size = header.u32(), type = header.u32();
    // The stored size leaves out the 8 bytes of id and size, so a 1000-byte file must say 992. The
    // sum is made in 64 bits because 0xFFFFFFFF + 8 would wrap to 7 in 32.
    if (!header.ok() || form != lwoId("FORM") || std::uint64_t(size) + 8 != count ||
        type != lwoId("LWO2")) {
        note(u"有効なLWO2ファイルではありません\n");
        return false;
    }
    // build() waits until every chunk is read, as a surface or clip may stand in the file after
    // the polygons that use it.
    if (!readChunks(static_cast<const std::uint8_t*>(bytes), count) || !build()) return false;
    note(u"読み取り終了\n");
    return true;
}

bool RLwoReader::readChunks(const std::uint8_t* data, std::size_t count) {
    // Relies on the header check in read(): with fewer than 12 bytes count - 12 would wrap.
    LwoCursor in(data + 12, count - 12);
    while (!in.atEnd()) {
        const std::uint32_t id = in.u32();
        const std::uint32_t size = in.u32();
        LwoCursor body = in.take(size);
        in.skipPad(size);
        // A chunk that runs past the file fails like a chunk its handler refuses.
        if (!in.ok() || !readChunk(id, body)) {
            // Comes after any line the handler logged itself, so the log gives the cause first and
            // then the chunk it happened in.
            log_ += u"タグ'" + chunkName(id) + u"'の読み取り中にエラーが発生しました\n";
            return false;
        }
    }
    return true;
}

// Points, maps, polygons and tags carry no layer number of their own; they belong to the last
// "LAYR" read, which is looked up here by number. Null before the first one.
RLwoReader::Layer* RLwoReader::currentLayer() {
    if (currentLayer_ < 0) return nullptr;
    auto it = layers_.find(std::uint32_t(currentLayer_));
    return it == layers_.end() ? nullptr : &it->second;
}

bool RLwoReader::readChunk(std::uint32_t id, LwoCursor& in) {
    switch (id) {
        case lwoId("LAYR"):
            return readLayer(in);
        case lwoId("PNTS"):
            return readPoints(in);
        case lwoId("VMAP"):
            return readVertexMap(in);
        case lwoId("VMAD"):
            return readDiscontinuousMap(in);
        case lwoId("POLS"):
            return readPolygons(in);
        case lwoId("PTAG"):
            return readPolygonTags(in);
        // Names are appended, so a second "TAGS" chunk continues the numbering of the first.
        case lwoId("TAGS"):
            while (!in.atEnd()) tagNames_.push_back(in.text());
            return in.ok();
        case lwoId("SURF"):
            return readSurface(in);
        case lwoId("CLIP"):
            return readClip(in);
        case lwoId("DESC"):
        case lwoId("TEXT"):
            // Kept on the layer for nothing else to read; without a layer they are dropped.
            if (Layer* layer = currentLayer()) {
                (id == lwoId("DESC") ? layer->description : layer->comment) = in.text();
            }
            return true;
        // An unknown chunk counts as read: readChunks has already moved past its body.
        default:
            return true;
    }
}

bool RLwoReader::readLayer(LwoCursor& in) {
    Layer layer;
    layer.number = in.u16();
    layer.flags = in.u16();
    for (float& p : layer.pivot) p = in.f32();
    layer.name = in.text();
    // The parent may be left out at the end of the chunk; parent then stays -1.
    if (in.remaining() >= 2) layer.parent = in.u16();
    if (!in.ok()) return false;
    currentLayer_ = layer.number;
    // Reached only when the whole chunk was read. A repeated layer number replaces the earlier
    // layer together with its points, maps and polygons.
    layers_.insert_or_assign(layer.number, std::move(layer));
    return true;
}

bool RLwoReader::readPoints(LwoCursor& in) {
    Layer* layer = currentLayer();
    if (!layer) return false;
    // A point is three 4-byte floats. A rest shorter than that is ignored, so 30 bytes give 2
    // points.
    const std::size_t count = in.remaining() / 12;
    layer->points.reserve(layer->points.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        // The three reads must run in file order, which a braced list guarantees and function
        // arguments would not.
        std::array<float, 3> p{in.f32(), in.f32(), in.f32()};
        // The switches apply to the points of this chunk only, so a layer of several "PNTS"
        // chunks never turns its earlier points twice.
        if (negateX_) p[0] = -p[0];
        if (negateZ_) p[2] = -p[2];
        layer->points.push_back(p);
    }
    return in.ok();
}

bool RLwoReader::readVertexMap(LwoCursor& in) {
    // readUvMap and readColorMap dereference currentLayer() without a test of their own and rely
    // on this one.
    if (!currentLayer()) return false;
    const std::uint32_t type = in.u32();
    const std::uint32_t dimension = in.u16();
    in.bytes();  // the map's name
    if (!in.ok()) return false;
    if (type == lwoId("TXUV")) return readUvMap(in, dimension);
    if (type == lwoId("RGB ")) return readColorMap(in, dimension, false);
    if (type == lwoId("RGBA")) return readColorMap(in, dimension, true);
    return true;
}

bool RLwoReader::readUvMap(LwoCursor& in, std::uint32_t dimension) {
    Layer& layer = *currentLayer();
    // note() returns nothing; the comma lets one statement log the line and return false.
    if (dimension != 2) return note(u"エラー：VMAP-TXUV:不正な次数\n"), false;
    if (!layer.uvs.empty()) {
        note(u"エラー：VMAP-TXUV:重複チャンク\n");
        note(u"マルチテクスチャには非対応です\n");
        return false;
    }
    // Sized by the points read so far, so "PNTS" has to come first: an entry for a point not yet
    // read is refused below as out of range.
    layer.uvs.assign(layer.points.size(), {0.0f, 0.0f});
    while (!in.atEnd()) {
        const std::uint32_t point = in.vx();
        const float u = in.f32(), v = in.f32();
        if (!in.ok()) return false;
        if (point >= layer.uvs.size())
            return note(u"エラー：VMAP-TXUV:不正なインデックス番号\n"), false;
        layer.uvs[point] = {u, v};
    }
    // Runs over the whole set, not just the entries read: v 0.2 becomes 0.8, and a point the map
    // left out goes from (0, 0) to (0, 1).
    if (flipV_) {
        for (auto& uv : layer.uvs) uv[1] = 1.0f - uv[1];
    }
    return in.ok();
}

bool RLwoReader::readColorMap(LwoCursor& in, std::uint32_t dimension, bool withAlpha) {
    Layer& layer = *currentLayer();
    if (dimension != (withAlpha ? 4u : 3u)) {
        return note(withAlpha ? u"エラー：VMAP-RGBA:不正な次数\n"
                              : u"エラー：VMAP-RGB :不正な次数\n"),
               false;
    }
    if (!layer.colors.empty()) {
        return note(withAlpha ? u"エラー：VMAP-RGBA:重複チャンク\n"
                              : u"エラー：VMAP-RGB :重複チャンク\n"),
               false;
    }
    // Points the map leaves out stay opaque white. As with the UVs, "PNTS" has to come first.
    layer.colors.assign(layer.points.size(), {1.0f, 1.0f, 1.0f, 1.0f});
    while (!in.atEnd()) {
        const std::uint32_t point = in.vx();
        // An "RGB " entry has no alpha; reading a fourth float there would eat into the next
        // entry.
        std::array<float, 4> colour{in.f32(), in.f32(), in.f32(), withAlpha ? in.f32() : 1.0f};
        if (!in.ok()) return false;
        if (point >= layer.colors.size()) {
            return note(withAlpha ? u"エラー：VMAP-RGBA:不正なインデックス番号\n"
                                  : u"エラー：VMAP-RGB :不正なインデックス番号\n"),
                   false;
        }
        layer.colors[point] = colour;
    }
    return in.ok();
}

// Gives one polygon its own UV at a shared point by splitting the point. With 8 points, an entry
// for point 2 in polygon 5 appends a copy as point 8, stores the UV there and changes index 2 to 8
// in polygon 5 alone; other polygons keep point 2 and its old UV.
bool RLwoReader::readDiscontinuousMap(LwoCursor& in) {
    Layer* layer = currentLayer();
    if (!layer) return false;
    const std::uint32_t type = in.u32();
    const std::uint32_t dimension = in.u16();
    in.bytes();
    if (!in.ok()) return false;
    // Colour maps of this kind are logged but do not fail the read; the model loads without them.
    if (type == lwoId("RGB ")) return note(u"VMAD-RGB :頂点カラーの頂点共有は非対応です\n"), true;
    if (type == lwoId("RGBA")) return note(u"VMAD-RGBA:頂点カラーの頂点共有は非対応です\n"), true;
    if (type != lwoId("TXUV")) return true;
    if (dimension != 2) return note(u"VMAD-TXUV:不正な次数\n"), false;
    if (layer->points.empty() || layer->uvs.empty()) {
        return note(u"VMAD-TXUV:POLSまたはVMAPチャンクが先行していない\n"), false;
    }
    while (!in.atEnd()) {
        const std::uint32_t point = in.vx(), polygon = in.vx();
        const float u = in.f32();
        float v = in.f32();
        if (!in.ok()) return false;
        if (flipV_) v = 1.0f - v;
        // Both numbers are checked against what the layer holds so far, so the "POLS" chunk with
        // the polygon must come before this one.
        if (point >= layer->points.size() || polygon >= layer->polygons.size()) {
            return note(u"VMAD-TXUV:不正なインデックスまたはポリゴン番号\n"), false;
        }
        const auto added = std::uint32_t(layer->points.size());
        // The vector may reallocate here while copying one of its own elements; push_back is
        // required to handle that.
        layer->points.push_back(layer->points[point]);
        if (!layer->colors.empty()) {
            layer->colors.push_back(point < layer->colors.size()
                                        ? layer->colors[point]
                                        : std::array<float, 4>{1, 1, 1, 1});
        }
        // UVs line up with the points they belong to: fill a gap left by later "PNTS".
        layer->uvs.resize(added, {0.0f, 0.0f});
        layer->uvs.push_back({u, v});
        for (std::uint32_t& index : layer->polygons[polygon].points) {
            if (index == point) index = added;
        }
    }
    return in.ok();
}

bool RLwoReader::readPolygons(LwoCursor& in) {
    Layer* layer = currentLayer();
    if (!layer) return false;
    const std::uint32_t type = in.u32();
    if (!in.ok()) return false;
    if (type == lwoId("MBAL")) return note(u"POLS-MBAL:メタボールのポリゴンは非対応です\n"), true;
    if (type == lwoId("CURV"))
        return note(u"POLS-CURV:スプライン曲線のポリゴンは非対応です\n"), true;
    if (type != lwoId("FACE") && type != lwoId("PTCH")) return true;
    while (!in.atEnd()) {
        Polygon polygon;
        // The count is in the low 10 bits and the upper 6 are dropped: 0x0404 means 4 points. A
        // polygon thus has at most 1023.
        const std::uint32_t count = in.u16() & 0x3FFu;
        polygon.points.reserve(count);
        // Stops at the first failed read, so a count larger than the remaining data does not fill
        // the polygon with made-up points.
        for (std::uint32_t i = 0; i < count && in.ok(); ++i) polygon.points.push_back(in.vx());
        if (!in.ok()) return false;
        layer->polygons.push_back(std::move(polygon));
    }
    return in.ok();
}

bool RLwoReader::readPolygonTags(LwoCursor& in) {
    Layer* layer = currentLayer();
    // Tags without a layer are dropped and the read goes on, whereas points, maps and polygons
    // without one fail it.
    if (!layer) return true;
    const std::uint32_t type = in.u32();
    // "SURF" and "COLR" share surfaceTag, so whichever is read last for a polygon wins; "SMGP"
    // goes to smoothingGroup.
    const bool surface = type == lwoId("SURF") || type == lwoId("COLR");
    if (!surface && type != lwoId("SMGP")) return in.ok();
    while (!in.atEnd()) {
        const std::uint32_t polygon = in.vx();
        const std::uint16_t tag = in.u16();
        if (!in.ok()) return false;
        if (polygon >= layer->polygons.size()) {
            return note(u"エラー：サーフェイスのポリゴン番号が範囲外\n"), false;
        }
        (surface ? layer->polygons[polygon].surfaceTag : layer->polygons[polygon].smoothingGroup) =
            tag;
    }
    return in.ok();
}

bool RLwoReader::readSurface(LwoCursor& in) {
    Surface surface;
    surface.name = in.text();
    in.bytes();  // the source surface
    std::uint32_t id = 0;
    LwoCursor body(nullptr, 0);
    while (nextSubChunk(in, id, body)) {
        switch (id) {
            case lwoId("COLR"):
                for (float& c : surface.color) c = body.f32();
                break;
            case lwoId("DIFF"):
                surface.diffuse = body.f32();
                break;
            case lwoId("LUMI"):
                surface.luminosity = body.f32();
                break;
            case lwoId("SPEC"):
                surface.specularity = body.f32();
                break;
            case lwoId("TRAN"):
                surface.transparency = body.f32();
                break;
            case lwoId("GLOS"):
                surface.glossiness = body.f32();
                break;
            case lwoId("BLOK"):
                if (!readBlock(body, surface)) return false;
                break;
            default:
                break;
        }
        // A value cut short is caught here, once for all cases, and fails the surface. Bytes after
        // the value are ignored.
        if (!body.ok()) return false;
    }
    if (!in.ok()) return false;
    // The key is copied out first because the surface that holds the name is moved from in the
    // same call.
    const std::u16string name = surface.name;
    surfaces_.insert_or_assign(name, std::move(surface));
    return true;
}

// The block opens with a header sub-chunk whose id is the block's type and whose body holds the
// ordinal and nested sub-chunks such as "OPAC". The image attributes follow behind the header, in
// the block itself, hence the two loops over different cursors.
bool RLwoReader::readBlock(LwoCursor& in, Surface& surface) {
    ImageBlock block;
    LwoCursor header(nullptr, 0);
    if (!nextSubChunk(in, block.type, header)) return false;
    block.ordinal = header.bytes();
    std::uint32_t id = 0;
    LwoCursor body(nullptr, 0);
    while (nextSubChunk(header, id, body)) {
        if (id != lwoId("OPAC")) continue;
        block.opacityType = body.u16();
        block.opacity = body.f32();
        if (!body.ok()) return false;
    }
    // Tested before the type, so a damaged header fails the read even for a block that would be
    // dropped.
    if (!header.ok()) return false;
    if (block.type != lwoId("IMAP")) return true;  // only image maps are kept
    while (nextSubChunk(in, id, body)) {
        if (id == lwoId("IMAG")) block.clip = body.vx();
        if (id == lwoId("WRAP")) {
            block.widthWrap = body.u16();
            block.heightWrap = body.u16();
        }
        if (!body.ok()) return false;
    }
    if (!in.ok()) return false;
    surface.blocks.push_back(std::move(block));
    return true;
}

// Only the "STIL" path is kept. A clip of another kind is still entered under its index, without a
// path, and a repeated index replaces the earlier clip.
bool RLwoReader::readClip(LwoCursor& in) {
    const std::uint32_t index = in.u32();
    std::u16string still;
    std::uint32_t id = 0;
    LwoCursor body(nullptr, 0);
    while (nextSubChunk(in, id, body)) {
        if (id == lwoId("STIL")) still = body.text();
        if (!body.ok()) return false;
    }
    if (!in.ok()) return false;
    clips_.insert_or_assign(index, std::move(still));
    return true;
}
