// rson speed against baselines in the same run: text parsing against RapidJSON's DOM parse of
// the same 1 MB document (into UTF-8 and into UTF-16 strings), and member lookup in a binary
// document against std::unordered_map.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/text_encoding.h"
#include "tools/content/rson_binary_writer.h"

#if __has_include(<rapidjson/document.h>)
#include <rapidjson/document.h>
// Defined only where the header is found, so the benchmarks still build without RapidJSON and just
// lack its two baselines.
#define AMBRELLE_HAVE_RAPIDJSON 1
#endif

namespace {

// About 1 MB of JSON that both parsers read: records of ints, floats, strings and arrays.
const std::string& jsonDocument() {
    static const std::string text = [] {
        std::string s = "{\"records\": [\n";
        // The size is tested before each record, so the last one carries the text slightly past
        // 1,048,576 bytes.
        for (int i = 0; s.size() < (1u << 20); ++i) {
            s += "  {\"id\": " + std::to_string(i) + ", \"name\": \"record number " +
                 std::to_string(i) + "\", \"scale\": " + std::to_string(i % 100) +
                 ".25, \"flags\": [true, false, null], "
                 "\"values\": [1, 2, 3, 4, 5, 6, 7, 8], \"pos\": {\"x\": -12.5, \"y\": 3.75}},\n";
        }
        // Every record above ends in a comma, which JSON does not allow before a closing bracket,
        // so an empty object ends the list.
        s += "  {}\n], \"count\": 1}\n";
        return s;
    }();
    return text;
}

void BM_RsonTextParse(benchmark::State& state) {
    // Fetched before the loop, so that building the text on the first call is not timed.
    const std::string& text = jsonDocument();
    for (auto _ : state) {
        RsonValue root = rsonParseText(text.data(), text.size(), TEXT_UTF8);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_RsonTextParse)->Unit(benchmark::kMillisecond);

#ifdef AMBRELLE_HAVE_RAPIDJSON
void BM_RapidJsonParse(benchmark::State& state) {
    const std::string& text = jsonDocument();
    for (auto _ : state) {
        // Made inside the loop, so allocating and freeing the document's memory is timed together
        // with the parse.
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

// The engine's values hold UTF-16 text: RapidJSON transcoding the same UTF-8 into UTF-16.
void BM_RapidJsonParseUtf16(benchmark::State& state) {
    using Utf16Document = rapidjson::GenericDocument<rapidjson::UTF16<char16_t>>;
    const std::string& text = jsonDocument();
    for (auto _ : state) {
        Utf16Document doc;
        // The source encoding has to be named, because Parse otherwise expects input in the
        // document's own encoding, here UTF-16. The 0 sets no parse flags.
        doc.Parse<0, rapidjson::UTF8<>>(text.data(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParseUtf16)->Unit(benchmark::kMillisecond);
#endif

constexpr int kKeys = 1000;

// Gives distinct keys with a common prefix: keyOf(1) is member_7919 and keyOf(999) is
// member_7911081. Both lookup benchmarks take their keys from here, so they search for the same
// strings.
std::u16string keyOf(int i) {
    return utf8ToWide("member_" + std::to_string(i * 7919));
}

// Writes a table of kKeys integers to binary, copies the bytes into a heap block and reads the
// root back from it, all before the loop. Only the lookups and the integer conversion are timed.
void BM_RsonBinaryLookup(benchmark::State& state) {
    PackValue table = PackValue::table();
    for (int i = 0; i < kKeys; ++i) table.set(keyOf(i), PackValue::ofInt(i));
    const std::vector<std::uint8_t> bytes = writeRsonBinary(table);
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size(), 4, HEAP_MAIN);
    std::copy(bytes.begin(), bytes.end(), block->data());
    const RsonValue root = rsonReadBinary(block);
    std::vector<std::u16string> keys;
    // The UTF-16 keys are made in advance, since converting them in the loop would be counted as
    // lookup time.
    for (int i = 0; i < kKeys; ++i) keys.push_back(keyOf(i));
    for (auto _ : state)
        for (const std::u16string& key : keys) benchmark::DoNotOptimize(root.member(key).toInt());
    // One iteration looks up every key once, so it counts as 1000 items and the rate is per
    // lookup.
    state.SetItemsProcessed(std::int64_t(state.iterations() * kKeys));
}
BENCHMARK(BM_RsonBinaryLookup);

void BM_UnorderedMapLookup(benchmark::State& state) {
    std::unordered_map<std::u16string, int> map;
    for (int i = 0; i < kKeys; ++i) map.emplace(keyOf(i), i);
    std::vector<std::u16string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(keyOf(i));
    // The result of find is used without a check against end(), which holds because the map was
    // filled from the same keyOf values.
    for (auto _ : state)
        for (const std::u16string& key : keys) benchmark::DoNotOptimize(map.find(key)->second);
    state.SetItemsProcessed(std::int64_t(state.iterations() * kKeys));
}
BENCHMARK(BM_UnorderedMapLookup);

}  // namespace
