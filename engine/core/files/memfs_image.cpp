/*
 * Answers path queries against an image by parsing its rson document and looking the path up under
 * "path". The document is parsed again on each call, so no state is kept between calls. For an
 * image with a separate body, memfsOpenBody has to open the request before memfsReadFile can use
 * it.
 */
#include "engine/core/files/memfs_image.h"

#include "engine/core/codec/compressed_block.h"
#include "engine/core/files/file_request.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/path_utils.h"
#include "engine/core/text/text_encoding.h"

namespace {

constexpr std::int32_t kMaxVersion = 102;

// The image document when it is a memory file system of a version this reader knows.
bool openImage(const RRef<RMemBlock>& image, RsonValue& doc) {
    doc = rsonLoad(image);
    return doc.member(u"@fileType").toString() == u"nqlib/memfs" &&
           doc.member(u"@version").toInt() <= kMaxVersion;
}

// Keys are matched with a leading slash, so "a/b" and "/a/b" both look up "/a/b", and an empty
// path becomes "/".
RsonValue entryOf(const RsonValue& doc, std::u16string_view path) {
    std::u16string key;
    if (path.empty() || path[0] != u'/') key = u'/';
    key += path;
    return doc.member(u"path").member(key);
}

}  // namespace

RsonValue rsonLoad(const RRef<RMemBlock>& block, std::u16string* error) {
    RsonValue value = rsonReadBinary(block);
    // Null or false from the binary reader leads to the text parser, the only one of the two that
    // is handed error.
    if (value.isNull() || (value.kind() == RSON_BOOL && !value.toBool()))
        value = rsonParseTextBlock(block.get(), TEXT_DETECT, error);
    return value;
}

std::u16string memfsBodyPath(std::u16string_view imagePath) {
    return joinPath(pathDirectory(imagePath), pathStem(imagePath) + u".membody");
}

bool memfsHasSeparateBody(const RRef<RMemBlock>& image) {
    return rsonLoad(image).member(u"hasSeparateBody").toBool();
}

bool memfsOpenBody(const RRef<RMemBlock>& image, std::uint32_t mode, RFileRequest& body,
                   std::u16string_view imagePath) {
    // The result tells only that the image names a separate body. Whether the open succeeded is
    // seen by memfsReadFile, which tests isOpen.
    if (!memfsHasSeparateBody(image)) return false;
    body.open(memfsBodyPath(imagePath), mode | FILE_ACCESS_READ);
    return true;
}

bool memfsContains(const RRef<RMemBlock>& image, std::u16string_view path) {
    RsonValue doc;
    // The empty path is refused first, because entryOf would look it up as "/".
    return !path.empty() && openImage(image, doc) && !entryOf(doc, path).isNull();
}

RRef<RMemBlock> memfsReadFile(const RRef<RMemBlock>& image, RFileRequest* body,
                              std::u16string_view path) {
    RsonValue doc;
    if (!openImage(image, doc)) return nullptr;
    const RsonValue entry = entryOf(doc, path);
    RRef<RMemBlock> block;
    // The flag decides the form of an entry: an integer index into "bin" for inline contents, or
    // an array of offset and size for a separate body.
    if (!doc.member(u"hasSeparateBody").toBool()) {
        if (entry.kind() != RSON_INT) return nullptr;
        const RsonValue contents = doc.member(u"bin").element(std::uint32_t(entry.toInt()));
        if (contents.kind() != RSON_BINARY) return nullptr;
        block = contents.binaryBlock();
    } else {
        if (!entry.isArray() || !body || !body->isOpen()) return nullptr;
        const std::int64_t offset = entry.element(0).toInt(), size = entry.element(1).toInt();
        // The range must lie inside the body file.
        if (offset < 0 || size < 0 || offset + size > std::int64_t(body->size())) return nullptr;
        block = RMemBlock_heap::create(std::size_t(size), 4, HEAP_MAIN);
        if (!block || !body->read(block->data(), std::uint32_t(size), offset, FILE_ORIGIN_BEGIN))
            return nullptr;
    }
    // Both branches meet here, so inline and body contents may each be stored compressed.
    if (block && isRzBlock(block.get())) block = rzUncompressBlock(*block, true, 0, HEAP_MAIN, 4);
    return block;
}
