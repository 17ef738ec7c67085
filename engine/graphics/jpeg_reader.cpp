/*
 * Turns a JPEG held in memory into pixels in two stages, sharing one libjpeg state on the main
 * heap. open parses the header, rejects what cannot be used and records the sizes; decode then
 * runs the decompressor over that state and fills a new block. libjpeg reports a fatal error by
 * calling back, so each helper that drives it arms its own jump target first and turns the jump
 * into a false result. close releases the state, and open calls it first, so a reader can be
 * reused.
 */
#include "engine/graphics/jpeg_reader.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <csetjmp>

#include <cstddef>
#include <new>

#include "engine/core/memory/heap.h"

// libjpeg's state with its error manager; the error exit jumps back into the functions below,
// which hold no object with a destructor.
struct RJpegState {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

namespace {

void jpegErrorExit(j_common_ptr info) {
    // libjpeg hands back just the address of info, so the enclosing state is found by stepping
    // back its offset.
    auto* state =
        reinterpret_cast<RJpegState*>(reinterpret_cast<char*>(info) - offsetof(RJpegState, info));
    info->err->format_message(info, state->message);
    // libjpeg requires that error_exit does not return; the jump lands in the helper that last
    // called setjmp.
    std::longjmp(state->exit, 1);
}

void jpegOutputMessage(j_common_ptr info) {
    // Warnings are formatted into a local buffer and dropped, so state->message keeps the last
    // fatal error.
    char dropped[JMSG_LENGTH_MAX];
    info->err->format_message(info, dropped);
}

bool readHeader(RJpegState* state, const std::uint8_t* data, std::size_t size) {
    if (setjmp(state->exit)) return false;
    jpeg_create_decompress(&state->info);
    // The memory source reads the bytes in place, so they must outlive decompression; open keeps a
    // reference in file_ for this.
    jpeg_mem_src(&state->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&state->info, TRUE);
    return true;
}

bool readScanlines(RJpegState* state, std::uint8_t* pixels, std::size_t rowBytes, unsigned height) {
    if (setjmp(state->exit)) return false;
    jpeg_start_decompress(&state->info);
    // The caller sized the block from rowBytes and height, so a differing output size must stop
    // here, before a row is written.
    if (state->info.output_height != height ||
        std::size_t(state->info.output_width) * state->info.output_components != rowBytes) {
        jpeg_abort_decompress(&state->info);
        return false;
    }
    while (state->info.output_scanline < height) {
        JSAMPROW row = pixels + std::size_t(state->info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&state->info, &row, 1) != 1) {
            jpeg_abort_decompress(&state->info);
            return false;
        }
    }
    jpeg_finish_decompress(&state->info);
    return true;
}

}  // namespace

RJpegReader::~RJpegReader() {
    close();
}

const char* RJpegReader::lastMessage() const {
    return state_ ? state_->message : "";
}

void RJpegReader::close() {
    if (state_) {
        jpeg_destroy_decompress(&state_->info);
        state_->~RJpegState();
        heapFree(HEAP_MAIN, state_);
        state_ = nullptr;
    }
    RImageFileReader::close();
    started_ = false;
    components_ = 0;
}

bool RJpegReader::open(const RRef<RMemBlock>& file) {
    close();
    if (!file || file->size() < 2) return false;
    void* memory = heapAlloc(HEAP_MAIN, sizeof(RJpegState), alignof(RJpegState));
    if (!memory) return false;
    // Value-initialisation zeroes the state, so close can destroy it even if creation failed
    // early.
    state_ = new (memory) RJpegState{};
    state_->info.err = jpeg_std_error(&state_->errors);
    state_->errors.error_exit = jpegErrorExit;
    state_->errors.output_message = jpegOutputMessage;
    if (!readHeader(state_, file->data(), file->size())) {
        close();
        return false;
    }
    jpeg_decompress_struct& info = state_->info;
    // CMYK images end here, as libjpeg does not turn them into RGB by default.
    if (info.out_color_space != JCS_RGB && info.out_color_space != JCS_GRAYSCALE) {
        close();
        return false;
    }
    if (!fitsTexture(info.image_width, info.image_height)) {
        close();
        return false;
    }
    file_ = file;
    components_ = info.out_color_space == JCS_RGB ? 3 : 1;
    imageWidth_ = storedWidth_ = std::uint16_t(info.image_width);
    imageHeight_ = storedHeight_ = std::uint16_t(info.image_height);
    bitsPerPixel_ = std::uint16_t(8 * components_);
    pitch_ = components_ * imageWidth_;
    return true;
}

bool RJpegReader::decode(int heapIndex) {
    if (!state_ || started_) return false;
    std::size_t lineBytes = this->rowBytes();
    RRef<RMemBlock> block = RMemBlock_heap::create(lineBytes * imageHeight_, 4, heapIndex);
    if (!block) return false;
    // Set after the allocation: running out of memory leaves decode repeatable, a failed
    // decompression does not.
    started_ = true;
    if (!readScanlines(state_, block->data(), lineBytes, imageHeight_)) return false;
    decoded_ = block;
    pixels_ = block->data();
    imageFormat_ = components_ == 3 ? 20 : 40;
    return true;
}
