// samplegen OUT_DIR: writes the sample data root into OUT_DIR.
// samplegen --version: prints the version the root's stamp file records.
#include <cstdio>
#include <cstring>

#include "tools/samplegen/sample_root.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%.*s\n", int(kSampleGeneratorVersion.size()), kSampleGeneratorVersion.data());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplegen OUT_DIR | --version\n");
        return 2;
    }
    const SampleRoot root = generateSampleRoot();
    if (!writeSampleRoot(root, argv[1])) return 1;
    std::printf("samplegen: %zu files, %llu bytes in %s\n", root.files().size(),
                static_cast<unsigned long long>(root.totalBytes()), argv[1]);
    return 0;
}
