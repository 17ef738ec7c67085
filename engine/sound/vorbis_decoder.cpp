/*
 * Turns Vorbis packets into one block of interleaved 16-bit PCM. The decoder keeps its own copies
 * of the three headers, then takes audio packets through feed and hands out frames through
 * readPcm. The whole-stream decode alternates the two, emptying the decoder after each packet into
 * equal chunks, and joins the chunks once the length is known. Size and channel limits are checked
 * on the way, and info is filled only after the last step that can fail.
 */
#include "engine/sound/vorbis_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace nq::vorbis {

bool copyOggPacket(OggPacketCopy& destination, const ogg_packet& source) {
    const std::size_t length = source.bytes > 0 ? std::size_t(source.bytes) : 0;
    RRef<RMemBlock> bytes = RMemBlock_heap::create(length, 4, 0);
    if (!bytes) return false;
    if (length) std::memcpy(bytes->data(), source.packet, length);
    // The whole record is copied for its flags and positions, then its pointer is turned to the
    // private bytes. An allocation failure returns before this, leaving destination as it was.
    destination.packet = source;
    destination.packet.packet = bytes->data();
    destination.bytes = std::move(bytes);
    return true;
}

namespace {
// floor(x * 32767 + 0.5) within -32768..32767. The float sum is floored exactly through a
// non-negative double, whose truncation is a floor, instead of a call to floor per sample.
inline int roundToSample(float x) {
    float scaled = x * 32767.0f + 0.5f;
    scaled = scaled > -32768.0f ? scaled : -32768.0f;  // also takes a NaN from a damaged stream
    scaled = scaled < 32767.0f ? scaled : 32767.0f;
    // Adding 32768 makes the value non-negative, so the cast rounds down. For x = -1.0, scaled is
    // -32766.5, the sum is 1.5, the cast gives 1 and the result is -32767. For x = 1.0, 32767.5
    // was already clamped to 32767.
    return int(double(scaled) + 32768.0) - 32768;
}
}  // namespace

Decoder::~Decoder() {
    clear();
}

// Each libvorbis record is cleared only when its init ran: the stage says how far init got.
bool Decoder::init(const ogg_packet& identification, const ogg_packet& comment,
                   const ogg_packet& setup) {
    clear();
    const ogg_packet* sources[3] = {&identification, &comment, &setup};
    for (int i = 0; i < 3; ++i) {
        if (!copyOggPacket(headers_[i], *sources[i])) return false;
    }
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
    bool ok = true;
    for (OggPacketCopy& header : headers_) {
        // libvorbis needs the headers in this order: identification, comment, setup. After one is
        // refused the rest are not passed on.
        ok = ok && vorbis_synthesis_headerin(&info_, &comment_, &header.packet) == 0;
    }
    if (!ok || vorbis_synthesis_init(&dsp_, &info_) != 0) {
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        return false;
    }
    if (vorbis_block_init(&dsp_, &block_) != 0) {
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        return false;
    }
    initialised_ = true;
    return true;
}

void Decoder::clear() {
    // A failed init has already cleared its own records and left the flag false, so nothing is
    // cleared twice. The order below is the reverse of init, because the block refers to the
    // synthesis state and that state to info_.
    if (!initialised_) return;
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
    initialised_ = false;
}

bool Decoder::feed(ogg_packet& packet) {
    if (!initialised_ || vorbis_synthesis(&block_, &packet) != 0) return false;
    return vorbis_synthesis_blockin(&dsp_, &block_) == 0;
}

int Decoder::readPcm(RMemBlock& block, std::size_t offset) {
    if (!initialised_ || offset >= block.size()) return -1;
    const std::size_t channels = std::size_t(info_.channels);
    // Room in whole frames: 10 bytes left in a stereo block give 2 frames, and the 2 spare bytes
    // stay unused.
    const std::size_t room = (block.size() - offset) / 2 / channels;
    float** pcm = nullptr;
    const int available = vorbis_synthesis_pcmout(&dsp_, &pcm);
    if (available < 1) return available;
    const int frames = int(std::min<std::size_t>(std::size_t(available), room));
    std::uint8_t* out = block.data() + offset;
    for (std::size_t c = 0; c < channels; ++c) {
        const float* source = pcm[c];
        for (int j = 0; j < frames; ++j) {
            const int v = roundToSample(source[j]);
            // libvorbis gives one array per channel; this interleaves them. In stereo, frame 3 of
            // channel 1 lands at byte (3 * 2 + 1) * 2 = 14.
            std::uint8_t* at = out + (std::size_t(j) * channels + c) * 2;
            at[0] = std::uint8_t(v);
            at[1] = std::uint8_t(unsigned(v) >> 8);
        }
    }
    // Only the frames written are consumed; those that did not fit stay in the decoder for the
    // next call.
    vorbis_synthesis_read(&dsp_, frames);
    return frames;
}

namespace {
// In frames, not bytes, so that a chunk always holds whole frames: 262144 bytes for stereo.
constexpr std::size_t kChunkFrames = 65536;

// Decoded PCM gathered in equal chunks while its length is unknown.
class PcmChunks {
public:
    PcmChunks(std::size_t frameBytes, int heapIndex)
        : chunkBytes_(kChunkFrames * frameBytes), heapIndex_(heapIndex) {}

    // Reads every frame the decoder has ready; false when a chunk cannot be had or the total
    // would pass the limit.
    bool take(Decoder& decoder) {
        for (;;) {
            // A new chunk is added only when the last is exactly full. join relies on this: every
            // chunk but the last holds chunkBytes_ bytes.
            if (chunks_.empty() || used_ == chunkBytes_) {
                RRef<RMemBlock> chunk = RMemBlock_heap::create(chunkBytes_, 4, heapIndex_);
                if (!chunk) return false;
                chunks_.push_back(std::move(chunk));
                used_ = 0;
            }
            const int frames = decoder.readPcm(*chunks_.back(), used_);
            // Nothing more is ready until another packet is fed. The first audio packet gives no
            // frames, since Vorbis output comes from overlapping two blocks.
            if (frames <= 0) return true;
            // The division gives back the frame size: 262144 / 65536 = 4 bytes for stereo.
            const std::size_t bytes = std::size_t(frames) * (chunkBytes_ / kChunkFrames);
            used_ += bytes;
            total_ += bytes;
            if (total_ > kMaxDecodedBytes) return false;
        }
    }
    // One block of exactly the decoded bytes.
    RRef<RMemBlock> join() const {
        RRef<RMemBlock> out = RMemBlock_heap::create(total_, 4, heapIndex_);
        if (!out) return nullptr;
        std::size_t at = 0;
        for (const RRef<RMemBlock>& chunk : chunks_) {
            // A stereo total of 300000 bytes copies 262144 from the first chunk and the remaining
            // 37856 from the second.
            const std::size_t n = std::min(chunkBytes_, total_ - at);
            std::memcpy(out->data() + at, chunk->data(), n);
            at += n;
        }
        return out;
    }
    std::uint64_t totalBytes() const { return total_; }

private:
    std::size_t chunkBytes_;
    int heapIndex_;
    std::vector<RRef<RMemBlock>> chunks_;
    std::size_t used_ = 0;
    std::uint64_t total_ = 0;
};
}  // namespace

bool decodeVorbisPackets(SoundInfo& info, OggPacketStreamer& streamer, Decoder& decoder,
                         int heapIndex) {
    info.clear();
    if (!decoder.isInitialised()) return false;
    const int channels = decoder.channels();
    if (channels < 1 || channels > kMaxDecodedChannels) return false;
    const std::size_t frameBytes = std::size_t(channels) * 2;
    PcmChunks pcm(frameBytes, heapIndex);
    ogg_packet packet;
    while (!streamer.isAtEnd()) {
        if (!streamer.nextPacket(packet)) break;
        // A refused packet does not end the decode: it adds no frames and the loop goes on to the
        // next one.
        decoder.feed(packet);
        if (!pcm.take(decoder)) return false;
    }
    RRef<RMemBlock> data = pcm.join();
    if (!data) return false;
    info.data = std::move(data);
    info.codec = SOUND_CODEC_PCM16;
    info.format = SOUND_FORMAT_OGG;
    info.sampleRate = std::uint32_t(decoder.sampleRate());
    // Counts frames, not single samples: 300000 stereo bytes are 75000. The limit on decoded bytes
    // keeps even a mono count within 32 bits.
    info.sampleCount = std::uint32_t(pcm.totalBytes() / frameBytes);
    info.channels = std::uint8_t(channels);
    info.bitsPerSample = 16;
    return true;
}

}  // namespace nq::vorbis
