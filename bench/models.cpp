// OBJ reading against tinyobjloader: both parse the same generated 200,000-triangle file (a
// grid with positions, texture coordinates and normals) from memory.
#include <benchmark/benchmark.h>

#include <string>

#include <tiny_obj_loader.h>

#include "engine/scene/model_data.h"
#include "engine/scene/obj_reader.h"

namespace {

// Builds one OBJ text in memory and times two readers over that same string, reporting bytes per
// second for each. Both benchmarks fetch the text before their timed loop, so generating it is
// never measured.
constexpr int kGrid = 317;  // 316 x 316 quads: 199,712 triangles, and 288 more below

// The static local is built on the first call and shared by later ones, so both parsers see
// identical bytes.
const std::string& objText() {
    static const std::string text = [] {
        std::string s = "# generated grid\ng grid\n";
        char line[128];
        for (int y = 0; y < kGrid; ++y) {
            for (int x = 0; x < kGrid; ++x) {
                // Heights cycle through eleven levels from 0 to 0.5: x = 2, y = 1 gives 17 % 11 =
                // 6, so 0.3.
                std::snprintf(line, sizeof line, "v %.4f %.4f %.4f\n", x * 0.125f, y * 0.125f,
                              float((x * 7 + y * 3) % 11) * 0.05f);
                s += line;
                std::snprintf(line, sizeof line, "vt %.5f %.5f\n", x / float(kGrid - 1),
                              y / float(kGrid - 1));
                s += line;
            }
        }
        s += "vn 0 0 1\nvn 0 0.7071 0.7071\n";
        int triangles = 0;
        auto corner = [&](int x, int y, int n) {
            // OBJ indices start at 1 and follow the row-by-row order written above, so point (0,
            // 1) is 318. Position and texture coordinate share the index because each point wrote
            // one of both.
            const int i = y * kGrid + x + 1;
            return std::to_string(i) + "/" + std::to_string(i) + "/" + std::to_string(n);
        };
        for (int y = 0; y + 1 < kGrid; ++y) {
            for (int x = 0; x + 1 < kGrid; ++x) {
                // Neighbouring quads alternate normals, so a shared grid point appears with both
                // and position alone does not identify a corner.
                const int n = 1 + (x + y) % 2;
                s += "f " + corner(x, y, n) + " " + corner(x + 1, y, n) + " " +
                     corner(x + 1, y + 1, n) + "\n";
                s += "f " + corner(x, y, n) + " " + corner(x + 1, y + 1, n) + " " +
                     corner(x, y + 1, n) + "\n";
                triangles += 2;
            }
        }
        // Tops up to exactly 200,000 with x from 0 to 287, which stays inside the first row's 317
        // points.
        for (int x = 0; triangles < 200000; ++x, ++triangles) {
            s += "f " + corner(x, 0, 1) + " " + corner(x + 1, 0, 1) + " " + corner(x, 1, 1) + "\n";
        }
        return s;
    }();
    return text;
}

void BM_ObjParse(benchmark::State& state) {
    const std::string& text = objText();
    for (auto _ : state) {
        // A fresh model each pass keeps results from accumulating; its construction and
        // destruction are timed too.
        RModelData model;
        RObjReader reader(model);
        reader.parseObj(text.data(), text.size(), u"/bench/grid.obj", 0);
        benchmark::DoNotOptimize(model.node(0));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ObjParse)->Unit(benchmark::kMillisecond);

void BM_TinyObjParse(benchmark::State& state) {
    const std::string& text = objText();
    for (auto _ : state) {
        tinyobj::ObjReader reader;
        tinyobj::ObjReaderConfig config;
        // Otherwise tinyobjloader would fill in default colours for vertices that have none, which
        // is extra work.
        config.vertex_color = false;
        if (!reader.ParseFromString(text, "", config)) state.SkipWithError("tinyobjloader failed");
        benchmark::DoNotOptimize(reader.GetShapes().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_TinyObjParse)->Unit(benchmark::kMillisecond);

}  // namespace
