// Text and byte codecs against baselines in the same run: CRC-16 and base64 decoding against
// copying the same bytes, the UTF-8 and code page 932 decoders against iconv over the same text,
// and the number parser against std::from_chars.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/codec/base64.h"
#include "engine/core/codec/crc16.h"
#include "engine/core/text/number_parse.h"
#include "engine/core/text/text_encoding.h"

namespace {

constexpr std::size_t kTextBytes = 64 * 1024;

// Japanese prose with some ASCII, as game texts are.
const std::string& utf8Text() {
    static const std::string text = [] {
        const std::string sentence =
            "\xE4\xBB\x8A\xE6\x97\xA5\xE3\x81\xAF\xE8\x89\xAF\xE3\x81\x84\xE5\xA4\xA9\xE6\xB0\x97"
            "\xE3\x81\xA7\xE3\x81\x99\xE3\x81\xAD\xE3\x80\x82 Quest 12: \xE3\x82\xAB\xE3\x82\xBF"
            "\xE3\x82\xAB\xE3\x83\x8A\xE3\x81\xA8\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\xAE\xE6\x96\x87"
            "\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82\n";
        // Whole sentences are added until the size is reached, so no character is cut at the end:
        // 781 sentences of 84 bytes make 65,604.
        std::string all;
        while (all.size() < kTextBytes) all += sentence;
        return all;
    }();
    return text;
}

// Re-encodes utf8Text, so both decoders see the same characters. The 24 Japanese ones in a
// sentence take two bytes instead of three, turning 84 bytes into 60, so equal byte rates don't
// mean equal characters per second.
const std::string& cp932Text() {
    static const std::string text = [] {
        RRef<RMemBlock> block =
            transcodeText(TEXT_SHIFT_JIS, TEXT_UTF8, utf8Text().data(), utf8Text().size());
        return std::string(reinterpret_cast<const char*>(block->data()), block->size());
    }();
    return text;
}

const std::string& randomBytes() {
    static const std::string bytes = [] {
        std::string b(kTextBytes, '\0');
        std::uint32_t x = 12345;
        // Takes the top byte because the low bits of such a generator repeat quickly; the lowest
        // just alternates. The fixed seed gives the same bytes in every run.
        for (char& c : b) c = char((x = x * 1664525 + 1013904223) >> 24);
        return b;
    }();
    return bytes;
}

const std::u16string& base64Text() {
    static const std::u16string text = base64Encode(randomBytes().data(), randomBytes().size());
    return text;
}

void BM_Memcpy(benchmark::State& state) {
    const std::size_t size = std::size_t(state.range(0));
    std::vector<char> from(size, 'x'), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}
// The first size is what BM_Crc16 reads. The second stands for the UTF-16 text of BM_Base64Decode:
// 65,536 / 3 rounds down to 21,845, times 8 is 174,760, one padded group short of 174,768.
BENCHMARK(BM_Memcpy)->Arg(kTextBytes)->Arg(kTextBytes / 3 * 4 * 2);

void BM_Crc16(benchmark::State& state) {
    const std::string& bytes = randomBytes();
    for (auto _ : state) benchmark::DoNotOptimize(crc16(bytes.data(), bytes.size()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_Crc16);

void BM_Base64Decode(benchmark::State& state) {
    const std::u16string& text = base64Text();
    for (auto _ : state) benchmark::DoNotOptimize(base64Decode(text.data(), text.size()));
    // Counts the UTF-16 characters read, two bytes each, not the bytes decoded from them.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size() * 2));
}
BENCHMARK(BM_Base64Decode);

void decodeBenchmark(benchmark::State& state, const std::string& text, std::uint32_t encoding) {
    std::u16string wide;
    for (auto _ : state) {
        decodeToWide(wide, text.data(), text.size(), encoding);
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_Utf8ToUtf16(benchmark::State& state) {
    decodeBenchmark(state, utf8Text(), TEXT_UTF8);
}
BENCHMARK(BM_Utf8ToUtf16);

void BM_Cp932ToUtf16(benchmark::State& state) {
    decodeBenchmark(state, cp932Text(), TEXT_SHIFT_JIS);
}
BENCHMARK(BM_Cp932ToUtf16);

// The same text into a UTF-16 string through the C library's iconv, the converter opened once.
void BM_IconvSameText(benchmark::State& state, const char* from) {
    // Any name but "UTF-8" selects the code page 932 text, so a capture for another encoding needs
    // its own case here.
    const std::string& text = std::strcmp(from, "UTF-8") == 0 ? utf8Text() : cp932Text();
    iconv_t cd = iconv_open("UTF-16LE", from);
    std::u16string wide;
    for (auto _ : state) {
        // One unit per input byte is enough room, as neither encoding yields more UTF-16 units
        // than it has bytes. The size must be restored each pass because the trim below shrinks
        // it.
        wide.resize(text.size());
        // Null buffers put the converter back in its initial state. The pointers and counts below
        // are also set anew, since iconv advances them as it converts.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* out = reinterpret_cast<char*>(wide.data());
        std::size_t outLeft = wide.size() * 2;
        iconv(cd, &in, &inLeft, &out, &outLeft);
        // outLeft is in bytes. For the UTF-8 text, 74,976 of 131,208 bytes stay unused, so 37,488
        // units are cut from 65,604, leaving 28,116.
        wide.resize(wide.size() - outLeft / 2);
        benchmark::DoNotOptimize(wide.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK_CAPTURE(BM_IconvSameText, utf8, "UTF-8");
BENCHMARK_CAPTURE(BM_IconvSameText, cp932, "CP932");

const std::vector<std::string> kNumberTexts = {
    "12", "-0.5", "3.14159", "1e10", "123456789", "-42", "0.001", "65535", "2.5e-3", "100",
};

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kNumberTexts)
            benchmark::DoNotOptimize(parseNumberText(text.size(), text.data()));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kNumberTexts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_FromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kNumberTexts) {
            // from_chars leaves this unset when it fails, so texts added to kNumberTexts must be
            // in its form: a leading minus is accepted, a plus or a blank is not.
            float value;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kNumberTexts.size()));
}
BENCHMARK(BM_FromChars);

}  // namespace
