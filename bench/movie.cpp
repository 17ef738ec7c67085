// Movie speed against baselines in the same run: our YUV to B, G, R, A converter against the
// plain per-pixel reference on a 1280 x 720 picture, and a 720p VP8 stream decoded and
// converted against the same stream only decoded. The stream is soft shapes of several sizes
// panning (about 18 KB a frame, reported as bytes_per_frame), as a filmed movie is, not a flat
// picture that costs the decoder next to nothing.
#include <benchmark/benchmark.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <vector>

#include "engine/movie/yuv_convert.h"
#include "tools/content/movie_writer.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 12;

struct Picture {
    std::vector<std::uint8_t> y, u, v;
    RYuvPicture view() const {
        return {y.data(), u.data(), v.data(), kWidth, kWidth / 2, kWidth / 2, kWidth, kHeight};
    }
};

const Picture& picture() {
    static const Picture p = [] {
        Picture out;
        std::uint32_t noise = 7;
        auto fill = [&noise](std::vector<std::uint8_t>& plane, std::size_t size) {
            plane.resize(size);
            for (std::uint8_t& b : plane)
                b = std::uint8_t((noise = noise * 1664525u + 1013904223u) >> 24);
        };
        fill(out.y, std::size_t(kWidth) * kHeight);
        fill(out.u, std::size_t(kWidth / 2) * (kHeight / 2));
        fill(out.v, std::size_t(kWidth / 2) * (kHeight / 2));
        return out;
    }();
    return p;
}

void convertBenchmark(benchmark::State& state, RMovieFrameConverter convert) {
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    const RYuvPicture view = picture().view();
    for (auto _ : state) {
        convert(view, {pixels.data(), kWidth * 4, kWidth, kHeight});
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_YuvToRgbScalar720p(benchmark::State& state) {
    convertBenchmark(state, &convertYuvToBgraScalar);
}
void BM_YuvToRgb720p(benchmark::State& state) {
    convertBenchmark(state, &convertYuvToBgra);
}

const std::vector<EncodedVideoFrame>& stream() {
    static const std::vector<EncodedVideoFrame> frames =
        encodeTestVideo(MovieVideoCodec::Vp8, kWidth, kHeight, kFrames, 30, {2000, true});
    return frames;
}

// Each iteration decodes the whole stream from its key frame, converting every picture or not.
void decodeBenchmark(benchmark::State& state, bool convert) {
    const std::vector<EncodedVideoFrame>& frames = stream();
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    vpx_codec_ctx_t decoder;
    if (vpx_codec_dec_init(&decoder, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK) {
        state.SkipWithError("decoder");
        return;
    }
    for (auto _ : state) {
        for (const EncodedVideoFrame& frame : frames) {
            vpx_codec_decode(&decoder, frame.data.data(), unsigned(frame.data.size()), nullptr, 0);
            vpx_codec_iter_t iter = nullptr;
            const vpx_image_t* image = vpx_codec_get_frame(&decoder, &iter);
            if (!image) continue;
            benchmark::DoNotOptimize(image->planes[0]);
            if (!convert) continue;
            const RYuvPicture view{image->planes[0], image->planes[1], image->planes[2],
                                   image->stride[0], image->stride[1], image->stride[2],
                                   int(image->d_w),  int(image->d_h)};
            convertYuvToBgra(view, {pixels.data(), kWidth * 4, kWidth, kHeight});
            benchmark::ClobberMemory();
        }
    }
    vpx_codec_destroy(&decoder);
    state.SetItemsProcessed(state.iterations() * std::int64_t(frames.size()));
    std::size_t bytes = 0;
    for (const EncodedVideoFrame& frame : frames) bytes += frame.data.size();
    state.counters["bytes_per_frame"] = double(bytes) / double(frames.size());
}

void BM_DecodeOnly720p(benchmark::State& state) {
    decodeBenchmark(state, false);
}
void BM_DecodeAndConvert720p(benchmark::State& state) {
    decodeBenchmark(state, true);
}

}  // namespace

BENCHMARK(BM_YuvToRgbScalar720p);
BENCHMARK(BM_YuvToRgb720p);
BENCHMARK(BM_DecodeOnly720p);
BENCHMARK(BM_DecodeAndConvert720p);
