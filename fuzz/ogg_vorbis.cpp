// The Ogg packet streamer and the Vorbis decoder over untrusted bytes. Besides raw input, the
// harness corrupts files made by libvorbis's encoder at start-up: input bytes give offsets and
// values to change in the page bodies, whose checksums are then set right so that libogg passes
// the damaged packets on to the decoder; a further byte may cut the file short.
#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/sound/ogg_vorbis_block.h"
#include "tools/content/ogg_vorbis_writer.h"

namespace {
struct PageSpan {
    std::size_t begin, headerBytes, bodyBytes;
};

struct Sample {
    std::vector<std::uint8_t> bytes;
    std::vector<PageSpan> pages;
};

Sample makeSample(int channels, long rate, long frames) {
    Sample s;
    s.bytes = encodeOggVorbis(testSignal(channels, rate, frames), {channels, rate, 0.1f});
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(s.bytes.size()));
    std::memcpy(buffer, s.bytes.data(), s.bytes.size());
    ogg_sync_wrote(&sync, long(s.bytes.size()));
    ogg_page page;
    std::size_t at = 0;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        s.pages.push_back({at, std::size_t(page.header_len), std::size_t(page.body_len)});
        at += std::size_t(page.header_len + page.body_len);
    }
    ogg_sync_clear(&sync);
    return s;
}

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = {makeSample(1, 22050, 3000), makeSample(2, 44100, 5000)};
    return all;
}

void fixChecksums(std::vector<std::uint8_t>& bytes, const std::vector<PageSpan>& pages) {
    for (const PageSpan& span : pages) {
        ogg_page page;
        page.header = bytes.data() + span.begin;
        page.header_len = long(span.headerBytes);
        page.body = bytes.data() + span.begin + span.headerBytes;
        page.body_len = long(span.bodyBytes);
        ogg_page_checksum_set(&page);
    }
}

std::vector<std::uint8_t> corrupted(const std::uint8_t* data, std::size_t size) {
    const Sample& sample = samples()[data[0] & 1];
    std::vector<std::uint8_t> bytes = sample.bytes;
    std::size_t at = 1;
    for (; at + 3 <= size; at += 3) {
        const std::size_t offset = (std::size_t(data[at]) << 8 | data[at + 1]) % bytes.size();
        bytes[offset] ^= data[at + 2];
    }
    if (data[0] & 2) fixChecksums(bytes, sample.pages);
    if ((data[0] & 4) && at < size) bytes.resize(bytes.size() * data[at] / 256);
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::vector<std::uint8_t> file = data[0] >= 128 && size >= 2
                                               ? corrupted(data + 1, size - 1)
                                               : std::vector<std::uint8_t>(data + 1, data + size);
    if (file.empty()) return 0;
    RRef<RMemBlock> block = RMemBlock_heap::create(file.size(), 1, HEAP_MAIN);
    std::memcpy(block->data(), file.data(), file.size());
    SoundInfo info;
    if (decodeOggVorbisBlock(block, info) && info.data && info.data->size())
        (void)info.data->data()[info.data->size() - 1];
    return 0;
}
