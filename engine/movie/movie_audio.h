// A WebM movie's Vorbis track decoded whole into sound data: the three header packets are
// taken from the track's codec data (Xiph lacing, every size checked) and the audio packets
// are the frames of the track's blocks, in order. Main thread (decoding runs on the caller).
//
//   RRef<RSoundData> sound = decodeMovieAudio(file, index.audio[0], HEAP_SECRET);
#pragma once

#include <ogg/ogg.h>

#include <cstdint>
#include <span>

#include "engine/core/memory/mem_block.h"
#include "engine/movie/movie_index.h"
#include "engine/sound/vorbis_decoder.h"

class RSoundData;

struct VorbisHeaderPackets {
    std::span<const std::uint8_t> identification, comment, setup;
};

// Splits the codec data into the three Vorbis headers: byte 0 = 2, byte 1 = 30 (the
// identification header's size), the comment header's size laced in bytes that add up while
// they are 255, then the identification (type 1), comment (type 3, more than 6 bytes) and setup
// (type 5, the rest, at least 7 bytes) headers, each beginning with its type and "vorbis".
bool splitVorbisHeaders(std::span<const std::uint8_t> codecPrivate, VorbisHeaderPackets& out);

// The audio packets of one track. Blocks without frames are stepped over; the last packet
// carries the end-of-stream mark. Borrows the file bytes and the track.
class OggPacketStreamerForWebm final : public nq::vorbis::OggPacketStreamer {
public:
    OggPacketStreamerForWebm(std::span<const std::uint8_t> file, const MovieAudioTrack& track);
    void rewind() override;
    bool nextPacket(ogg_packet& packet) override;
    bool isAtEnd() const override { return atEnd_; }
    void mark() override;
    void resetToMark() override;

private:
    // Moves block_ to the first block at or after it that has frames.
    void skipEmptyBlocks();

    std::span<const std::uint8_t> file_;
    const MovieAudioTrack* track_;
    std::size_t block_ = 0;
    std::uint32_t inBlock_ = 0;  // frames of the current block already delivered
    std::int64_t packetNumber_ = 3;
    bool atEnd_ = false;
    bool marked_ = false;
    std::size_t markBlock_ = 0;
    std::uint32_t markInBlock_ = 0;
    std::int64_t markPacketNumber_ = 3;
    bool markAtEnd_ = false;
};

// The decoded track as sound data from the heap of heapIndex (its file = the movie file); null
// when the track is not Vorbis with valid headers or nothing could be decoded.
RRef<RSoundData> decodeMovieAudio(const RRef<RMemBlock>& file, const MovieAudioTrack& track,
                                  int heapIndex);
