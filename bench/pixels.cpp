// Pixel conversion and image decoding against their baselines: memcpy of the same bytes, and
// the bare libraries decoding the same files.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstring>
#include <vector>

#include "engine/graphics/convert_image.h"
#include "engine/graphics/jpeg_reader.h"
#include "engine/graphics/png_reader.h"
#include "tests/engine/graphics/image_fixtures.h"

namespace {

constexpr int kSide = 512;

// The buffer is what convertImage works from and the block is what keeps the pixel bytes
// allocated, so the two travel together: the reference must live as long as the buffer is in use.
struct Image {
    RRef<RMemBlock> block;
    RImageBuffer buffer;
};

Image makeImage(RPixelFormat format) {
    Image image;
    image.block = allocImageBuffer(image.buffer, format, kSide, kSide, 0);
    // Fills the whole allocation with a pattern that wraps modulo 256: byte 8 is 248 + 1 = 249,
    // and byte 9 is 279 + 1 = 280, stored as 24.
    for (std::size_t i = 0; i < image.block->size(); ++i)
        image.block->data()[i] = std::uint8_t(i * 31 + i / 7);
    return image;
}

void BM_Memcpy(benchmark::State& state) {
    std::size_t bytes = std::size_t(kSide) * kSide * 4;
    // Both vectors are written as they are built, so the loop does not pay for touching their
    // pages the first time. The size, 512 * 512 * 4, is 1 MiB.
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_Memcpy);

// Arguments: source and destination formats. Bytes counted are the larger of the two images.
void BM_ConvertImage(benchmark::State& state) {
    Image src = makeImage(RPixelFormat(state.range(0))),
          dst = makeImage(RPixelFormat(state.range(1)));
    for (auto _ : state) {
        convertImage(dst.buffer, src.buffer, kSide, kSide);
        benchmark::DoNotOptimize(dst.block->data());
    }
    std::size_t bytes = std::max(src.block->size(), dst.block->size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
// The numbers are cast straight to RPixelFormat, so they must stay in step with the values of that
// enum.
BENCHMARK(BM_ConvertImage)
    ->Args({1, 2})
    ->Args({21, 1})
    ->Args({20, 1})
    ->Args({1, 10})
    ->Args({13, 1})
    ->Args({1, 30})
    ->Args({2, 40})
    ->Args({40, 1});

fixtures::Bytes pngFile() {
    // Encoded once, on the first call. Callers get a copy, so they fetch it before their timed
    // loops.
    static fixtures::Bytes file = [] {
        fixtures::Bytes rows(std::size_t(kSide) * kSide * 4);
        // Pixel 0 is 0, 40, 80, 120 and pixel 96 is 96, 136, 176, 216, so no channel wraps. Since
        // 512 % 97 is 27, each row starts 27 steps further into the pattern than the row above.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = std::uint8_t((i / 4) % 97 + i % 4 * 40);
        fixtures::PngOptions options{PNG_COLOR_TYPE_RGBA, 8, {}, {}, false};
        return fixtures::png(kSide, kSide, rows, options);
    }();
    return file;
}

fixtures::Bytes jpegFile() {
    static fixtures::Bytes file = [] {
        fixtures::Bytes pixels(std::size_t(kSide) * kSide * 3);
        // Here the sum can pass 255 and wrap: pixel 200 gets 200, then 260 stored as 4, then 320
        // stored as 64.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t((i / 3) % 251 + i % 3 * 60);
        return fixtures::jpeg(kSide, kSide, 3, pixels);
    }();
    return file;
}

void BM_PngRead(benchmark::State& state) {
    RRef<RMemBlock> file = fixtures::toBlock(pngFile());
    for (auto _ : state) {
        // A new reader for each iteration puts its construction and release into the measured time
        // along with open and decode.
        RRef<RPngReader> reader = makeRef<RPngReader>();
        bool ok = reader->open(file) && reader->decode(0);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_PngRead);

void BM_LibpngSimplifiedRead(benchmark::State& state) {
    fixtures::Bytes file = pngFile();
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * 4);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // Set between the two calls because begin_read fills in the format from the file's header,
        // and finish_read converts to whatever stands here. The row stride of 0 below means
        // tightly packed rows, 2048 bytes each.
        image.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibpngSimplifiedRead);

void BM_JpegRead(benchmark::State& state) {
    RRef<RMemBlock> file = fixtures::toBlock(jpegFile());
    for (auto _ : state) {
        RRef<RJpegReader> reader = makeRef<RJpegReader>();
        bool ok = reader->open(file) && reader->decode(0);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_JpegRead);

// The bare TurboJPEG decoder into one buffer: the baseline of the JPEG reader.
void BM_TurboJpegDecompress(benchmark::State& state) {
    fixtures::Bytes file = jpegFile();
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * 3);
    // One handle and one pixel buffer serve all iterations, so their setup stays out of the time.
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), pixels.data(),
                      kSide, 0, kSide, TJPF_RGB, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(decoder);
}
BENCHMARK(BM_TurboJpegDecompress);

}  // namespace
