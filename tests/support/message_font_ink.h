// The message font as a shipped program reads it from its data root, measured as a player sees a
// line of its words: each character moves the pen on by its glyph's advance (a space too, and no
// letter spacing, as the message texts lay out), and a glyph's ink is the columns of its cell on
// the font's pages whose coverage is at least half. Lengths are in the pages' pixels, which the
// program shows at a third of their size (the message font's display scale): in a window that
// shows one display unit as three pixels, one page pixel to one window pixel.
//
//   MessageFontInk font(program.folder() / "fsroot");
//   const int width = font.inkWidth(u"Your opponent has left.");
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/mem_block.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_value.h"
#include "engine/graphics/font_data_rfnt2.h"
#include "engine/graphics/image_file_reader.h"

class MessageFontInk {
public:
    // Page pixels to one display unit, as the application shows the message font.
    static constexpr int kDisplayScale = 3;

    explicit MessageFontInk(const std::filesystem::path& dataRoot) {
        std::ifstream in(dataRoot / "spec_win/font/message.font.memfs", std::ios::binary);
        imageBytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (imageBytes_.empty()) return;
        image_ = RMemBlock_unsafe::create(imageBytes_.data(), imageBytes_.size());
        data_ = std::make_unique<nq::fmt_rfnt2::FontData>(image_, false);
        if (!data_->isValid()) return;
        // The page of each glyph: the first of the eight integers of its row.
        const RsonValue font = rsonReadBinary(memfsReadFile(image_, nullptr, u"/fontdata.rson"));
        const RsonValue rows = font.member(u"gryphInfo");
        for (std::uint32_t g = 0; g < rows.arraySize(); ++g)
            glyphPages_.push_back(rows.elementAt(g).element(0).toInt());
        const RsonValue image = rsonLoad(image_);
        for (int page = 0; page < nq::fmt_rfnt2::kMaxPages; ++page)
            if (!readPage(pageFile(image, page))) break;
    }

    bool valid() const { return data_ && data_->isValid() && !pages_.empty(); }

    // The text laid out on one line from pen 0: the pixels from the first inked column of its
    // first glyph with ink to the last of its last; 0 for a text without ink.
    int inkWidth(std::u16string_view text) const {
        if (!valid()) return 0;
        float pen = 0;
        bool inked = false;
        int first = 0, last = 0;
        for (const char16_t c : text) {
            const std::int32_t g = data_->glyphIndex(c);
            int left = 0, right = 0;
            if (c > u' ' && inkColumns(g, left, right)) {
                const int at = int(pen + data_->glyphOffset(g).x);
                if (!inked) first = at + left;
                last = at + right;
                inked = true;
            }
            pen += data_->glyphAdvance(g);
        }
        return inked ? last - first + 1 : 0;
    }

private:
    // Coverage in sixteenths, a page's rows top first.
    struct Page {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
    };

    // The page's file as the image holds it: an entry of its "bin" array, stored as an RZ block
    // ("RZ", the big-endian size, a zlib stream), expanded here with zlib itself (the engine
    // expands into its heaps, which a program's tests leave to the program). Empty when missing.
    static std::vector<std::uint8_t> pageFile(const RsonValue& image, int page) {
        char name[32];
        std::snprintf(name, sizeof name, "/fontdata.%02d.rtex", page);
        const std::u16string path(name, name + std::char_traits<char>::length(name));
        const RsonValue entry = image.member(u"path").member(path);
        if (entry.kind() != RSON_INT) return {};
        const RRef<RMemBlock> stored =
            image.member(u"bin").element(std::uint32_t(entry.toInt())).binaryBlock();
        if (!stored || stored->size() < 6) return {};
        const std::uint8_t* rz = stored->data();
        if (rz[0] != 'R' || rz[1] != 'Z') return std::vector<std::uint8_t>(rz, rz + stored->size());
        uLongf size = uLongf(rz[2]) << 24 | uLongf(rz[3]) << 16 | uLongf(rz[4]) << 8 | rz[5];
        std::vector<std::uint8_t> file(size);
        if (uncompress(file.data(), &size, rz + 6, uLong(stored->size() - 6)) != Z_OK) return {};
        file.resize(size);
        return file;
    }

    // A page of 16-bit RGBA 4:4:4:4 pixels (alpha in the top four bits), its rows stored whole.
    bool readPage(std::vector<std::uint8_t> file) {
        if (file.empty()) return false;
        const RRef<RMemBlock> block = RMemBlock_unsafe::create(file.data(), file.size());
        RRef<RImageFileReader> reader = makeImageReader(kImageRtex);
        if (!reader->open(block) || reader->needsDecode() || reader->bitsPerPixel() != 16)
            return false;
        const std::uint8_t* pixels = reader->pixelData();
        if (!pixels) return false;
        Page page;
        page.width = reader->imageWidth();
        page.height = reader->imageHeight();
        page.alpha.resize(std::size_t(page.width) * std::size_t(page.height));
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const std::uint8_t* p = pixels + std::size_t(y) * reader->rowBytes() + 2 * x;
                page.alpha[std::size_t(y) * std::size_t(page.width) + std::size_t(x)] =
                    std::uint8_t(p[1] >> 4);
            }
        pages_.push_back(std::move(page));
        return true;
    }

    // The first and last column of the glyph's cell whose coverage is at least half somewhere;
    // false without ink.
    bool inkColumns(std::int32_t g, int& left, int& right) const {
        if (g < 0 || std::size_t(g) >= glyphPages_.size()) return false;
        const int p = glyphPages_[std::size_t(g)];
        if (p < 0 || std::size_t(p) >= pages_.size()) return false;
        const Page& page = pages_[std::size_t(p)];
        const RFloat2 at = data_->glyphSourcePosition(g), size = data_->glyphSize(g);
        const int x0 = int(at.x), y0 = int(at.y);
        const int x1 = std::min(page.width, x0 + int(size.x));
        const int y1 = std::min(page.height, y0 + int(size.y));
        bool inked = false;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (page.alpha[std::size_t(y) * std::size_t(page.width) + std::size_t(x)] >= 8) {
                    if (!inked) left = x - x0;
                    right = x - x0;
                    inked = true;
                    break;
                }
        return inked;
    }

    std::vector<std::uint8_t> imageBytes_;
    RRef<RMemBlock> image_;
    std::unique_ptr<nq::fmt_rfnt2::FontData> data_;
    std::vector<std::int32_t> glyphPages_;
    std::vector<Page> pages_;
};
