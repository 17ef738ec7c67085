/*
 * Decodes in one pass over a reader on the stack: the three headers are copied out, the decoder is
 * set up from them, and a streamer then feeds it the audio packets. The order matters, because the
 * streamer carries on from wherever the header reading left the reader.
 */
#include "engine/sound/ogg_vorbis_block.h"

#include <array>

#include "engine/core/memory/heap.h"
#include "engine/sound/ogg_packet_streamer.h"
#include "engine/sound/vorbis_decoder.h"

namespace {
using nq::sound::OggFileReader;
using nq::vorbis::OggPacketCopy;

// The identification packet from the first page, which must lie in the first bytes fed.
bool readFirstHeader(OggFileReader& reader, OggPacketCopy& identification) {
    // Fed just once, so the first page must be complete within kFeedBytes (4096) bytes and start
    // at the first of them.
    reader.feed();
    if (ogg_sync_pageout(&reader.sync, &reader.page) != 1) return false;
    reader.hasPage = true;
    if (!reader.startStream()) return false;
    if (ogg_stream_pagein(&reader.stream, &reader.page) != 0) return false;
    ogg_packet packet;
    if (ogg_stream_packetout(&reader.stream, &packet) != 1) return false;
    // Copied because the packet's bytes belong to the stream state, which later pages overwrite.
    return nq::vorbis::copyOggPacket(identification, packet);
}

// The comment and setup packets from the pages that follow; a hole or the end of the data
// before them fails.
bool readOtherHeaders(OggFileReader& reader, OggPacketCopy& comment, OggPacketCopy& setup) {
    OggPacketCopy* wanted[2] = {&comment, &setup};
    int taken = 0;
    ogg_packet packet;
    while (taken < 2) {
        // Packets are tried before pages, since one page can hold both the comment and setup
        // packets, while a long setup packet can span several.
        const int result = ogg_stream_packetout(&reader.stream, &packet);
        if (result < 0) return false;
        if (result > 0) {
            if (!nq::vorbis::copyOggPacket(*wanted[taken++], packet)) return false;
            continue;
        }
        if (!reader.nextPage()) return false;
        ogg_stream_pagein(&reader.stream, &reader.page);
    }
    return true;
}
}  // namespace

bool decodeOggVorbisBlock(const RRef<RMemBlock>& block, SoundInfo& info) {
    info.clear();
    if (!block) return false;
    OggFileReader reader(block->data(), block->size());
    std::array<OggPacketCopy, 3> headers;
    if (!readFirstHeader(reader, headers[0]) || !readOtherHeaders(reader, headers[1], headers[2]))
        return false;
    nq::vorbis::Decoder decoder;
    if (!decoder.init(headers[0].packet, headers[1].packet, headers[2].packet)) return false;
    nq::sound::OggPacketStreamerForOggFile streamer(reader);
    if (!nq::vorbis::decodeVorbisPackets(info, streamer, decoder, HEAP_DEVICE)) {
        // Drops whatever the decode had already put in info, keeping the promise that failure
        // leaves it empty.
        info.clear();
        return false;
    }
    info.file = block;
    return true;
}
