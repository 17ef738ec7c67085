// Memory file system images: rson documents ("@fileType" "nqlib/memfs", "@version" up to 102)
// that map paths to file contents, held inline in the image's "bin" array or as ranges of a
// separate body file (the image's stem + ".membody" beside it); contents stored as RZ blocks
// are expanded on read. Any thread may call; the image block is never changed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/memory/mem_block.h"
#include "engine/core/rson/rson_value.h"

class RFileRequest;

// A document block as binary rson when it carries the binary header, else as text (the error
// text of the text parser goes to error).
RsonValue rsonLoad(const RRef<RMemBlock>& block, std::u16string* error = nullptr);

std::u16string memfsBodyPath(std::u16string_view imagePath);
bool memfsHasSeparateBody(const RRef<RMemBlock>& image);
// Opens the body request on the image's body file (mode plus the read bit) when the image has
// a separate body; returns whether it has one.
bool memfsOpenBody(const RRef<RMemBlock>& image, std::uint32_t mode, RFileRequest& body,
                   std::u16string_view imagePath);
// A path without its leading "/" finds the same entry.
bool memfsContains(const RRef<RMemBlock>& image, std::u16string_view path);
// The file's contents: a view of the image for inline contents, a new heap-0 block read from
// the open body request otherwise, expanded when stored compressed. Null when the file is
// missing or its entry is malformed or lies outside the body.
RRef<RMemBlock> memfsReadFile(const RRef<RMemBlock>& image, RFileRequest* body,
                              std::u16string_view path);
