// Vorbis decoding over libvorbis: a decoder made from the three header packets, the abstract
// source of audio packets it reads from, and the whole decode of a packet source into one block
// of interleaved 16-bit PCM. Decoding runs on the calling thread; a decoder or a streamer is
// used by one thread at a time.
//
//   nq::vorbis::Decoder decoder;
//   if (decoder.init(identification, comment, setup) &&
//       nq::vorbis::decodeVorbisPackets(info, streamer, decoder, HEAP_DEVICE)) {
//       // info.data holds info.sampleCount frames of info.channels 16-bit samples
//   }
#pragma once

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_info.h"

namespace nq::vorbis {

// Audio packets in stream order, with one remembered position to come back to.
class OggPacketStreamer {
public:
    virtual ~OggPacketStreamer() = default;
    // Back to the first audio packet (after the three header packets).
    virtual void rewind() = 0;
    // The next packet, borrowed until the next call; false at the end.
    virtual bool nextPacket(ogg_packet& packet) = 0;
    virtual bool isAtEnd() const = 0;
    virtual void mark() = 0;
    virtual void resetToMark() = 0;
};

// A packet record whose bytes are a private copy (the libogg buffers a packet points into are
// reused). The record borrows from bytes: keep them together.
struct OggPacketCopy {
    ogg_packet packet{};
    RRef<RMemBlock> bytes;
};
// False when no block could be allocated.
bool copyOggPacket(OggPacketCopy& destination, const ogg_packet& source);

class Decoder {
public:
    Decoder() = default;
    virtual ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Takes copies of the identification, comment and setup packets and starts the synthesis.
    // A previous state is cleared first. False when a header is refused.
    bool init(const ogg_packet& identification, const ogg_packet& comment, const ogg_packet& setup);
    void clear();
    bool isInitialised() const { return initialised_; }
    int channels() const { return initialised_ ? info_.channels : 0; }
    long sampleRate() const { return initialised_ ? info_.rate : 0; }

    // Feeds one audio packet; false when libvorbis refuses it.
    bool feed(ogg_packet& packet);
    // Writes the decoded frames that fit into block from byte offset on, rounded to 16 bits
    // (little-endian, interleaved) and consumes them. Their count; -1 when not initialised or
    // the block has no room after offset; 0 or less when nothing is decoded.
    int readPcm(RMemBlock& block, std::size_t offset);

private:
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    std::array<OggPacketCopy, 3> headers_;
    bool initialised_ = false;
};

// Decodes every audio packet of the streamer, from where it stands, into a new PCM block of
// exactly the decoded size from the heap of heapIndex. One pass: the frames gather in chunks of
// that heap while the length is unknown and are then copied together. False when the decoder is
// not initialised, the result would be too large or a block could not be allocated.
bool decodeVorbisPackets(SoundInfo& info, OggPacketStreamer& streamer, Decoder& decoder,
                         int heapIndex);

// The largest decoded result accepted: more channels or bytes than these are refused.
constexpr int kMaxDecodedChannels = 8;
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t(1) << 30;

}  // namespace nq::vorbis
