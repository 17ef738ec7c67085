// Vorbis packets of an Ogg file held in memory, read with libogg: the reader record holds the
// bytes and the libogg states, the streamer hands out the audio packets after the three header
// packets and can go back to the first one or to a marked one by reading again from the start.
// The caller owns both and keeps the bytes alive; one thread at a time.
#pragma once

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>

#include "engine/sound/vorbis_decoder.h"

namespace nq::sound {

// Ogg bytes with the libogg sync and stream states that read them.
struct OggFileReader {
    static constexpr std::size_t kFeedBytes = 4096;

    OggFileReader(const std::uint8_t* data, std::size_t size);
    ~OggFileReader();
    OggFileReader(const OggFileReader&) = delete;
    OggFileReader& operator=(const OggFileReader&) = delete;

    // Hands the sync state the next at most kFeedBytes bytes; false when none are left.
    bool feed();
    // Back to the first byte with empty sync and stream states.
    void restart();
    // The next complete page into page, feeding as needed and skipping holes; false when the
    // data runs out first.
    bool nextPage();
    // Starts the stream state on page's serial number.
    bool startStream();

    const std::uint8_t* begin;
    const std::uint8_t* current;
    std::size_t remaining;
    std::size_t size;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    ogg_page page{};
    bool hasPage = false;
    bool streamStarted = false;
};

class OggPacketStreamerForOggFile final : public nq::vorbis::OggPacketStreamer {
public:
    // Starts with the packets that follow the reader's current position, which lies right after
    // the header packets.
    explicit OggPacketStreamerForOggFile(OggFileReader& reader) : reader_(&reader) {}
    void rewind() override;
    bool nextPacket(ogg_packet& packet) override;
    bool isAtEnd() const override { return atEnd_; }
    void mark() override;
    void resetToMark() override;

private:
    // Reads again from the start until the header packets and n audio packets are taken.
    void seekToPacket(int n);
    bool takePage();

    OggFileReader* reader_;
    bool atEnd_ = false;
    bool needPage_ = true;
    int startIndex_ = 0;
    bool startAtEnd_ = false;
    int markIndex_ = 0;
    bool markAtEnd_ = false;
    int packetIndex_ = 0;  // audio packets delivered
};

}  // namespace nq::sound
