#include "engine/movie/movie_audio.h"

#include <cstring>

#include "engine/sound/sound_data.h"

namespace {

bool hasVorbisTag(std::span<const std::uint8_t> packet, std::uint8_t type) {
    return packet.size() >= 7 && packet[0] == type &&
           std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

ogg_packet headerPacket(std::span<const std::uint8_t> bytes, int number) {
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(bytes.data());
    packet.bytes = long(bytes.size());
    packet.b_o_s = number == 0 ? 1 : 0;
    packet.granulepos = -1;
    packet.packetno = number;
    return packet;
}

}  // namespace

bool splitVorbisHeaders(std::span<const std::uint8_t> data, VorbisHeaderPackets& out) {
    constexpr std::size_t kIdentificationBytes = 30;
    if (data.size() < 3 || data[0] != 2 || data[1] != kIdentificationBytes) return false;
    std::size_t at = 2;
    std::size_t commentBytes = 0;
    for (;;) {
        if (at >= data.size()) return false;
        const std::uint8_t lace = data[at++];
        commentBytes += lace;
        if (lace != 255) break;
    }
    if (data.size() - at < kIdentificationBytes) return false;
    const std::size_t afterIdentification = at + kIdentificationBytes;
    if (commentBytes <= 6 || data.size() - afterIdentification < commentBytes) return false;
    const std::size_t setupAt = afterIdentification + commentBytes;
    VorbisHeaderPackets headers{data.subspan(at, kIdentificationBytes),
                                data.subspan(afterIdentification, commentBytes),
                                data.subspan(setupAt)};
    if (!hasVorbisTag(headers.identification, 1) || !hasVorbisTag(headers.comment, 3) ||
        !hasVorbisTag(headers.setup, 5))
        return false;
    out = headers;
    return true;
}

OggPacketStreamerForWebm::OggPacketStreamerForWebm(std::span<const std::uint8_t> file,
                                                   const MovieAudioTrack& track)
    : file_(file), track_(&track) {
    rewind();
}

void OggPacketStreamerForWebm::rewind() {
    block_ = 0;
    inBlock_ = 0;
    packetNumber_ = 3;
    atEnd_ = false;
    skipEmptyBlocks();
}

void OggPacketStreamerForWebm::skipEmptyBlocks() {
    while (block_ < track_->blocks.size() && track_->blocks[block_].frameCount == 0) ++block_;
    if (block_ >= track_->blocks.size()) atEnd_ = true;
}

bool OggPacketStreamerForWebm::nextPacket(ogg_packet& packet) {
    if (atEnd_) return false;
    const MovieBlockEntry& block = track_->blocks[block_];
    const std::size_t index = std::size_t(block.firstFrame) + inBlock_;
    if (index >= track_->frames.size()) {
        atEnd_ = true;
        return false;
    }
    const MovieFrameEntry& frame = track_->frames[index];
    packet = ogg_packet{};
    // The index keeps every frame inside the file.
    packet.packet = const_cast<unsigned char*>(file_.data() + frame.position);
    packet.bytes = long(frame.size);
    packet.granulepos = -1;
    packet.packetno = packetNumber_++;
    if (++inBlock_ >= block.frameCount) {
        ++block_;
        inBlock_ = 0;
        skipEmptyBlocks();
        packet.e_o_s = atEnd_ ? 1 : 0;
    }
    return true;
}

void OggPacketStreamerForWebm::mark() {
    marked_ = true;
    markBlock_ = block_;
    markInBlock_ = inBlock_;
    markPacketNumber_ = packetNumber_;
    markAtEnd_ = atEnd_;
}

void OggPacketStreamerForWebm::resetToMark() {
    if (!marked_) return;
    block_ = markBlock_;
    inBlock_ = markInBlock_;
    packetNumber_ = markPacketNumber_;
    atEnd_ = markAtEnd_;
    marked_ = false;
}

RRef<RSoundData> decodeMovieAudio(const RRef<RMemBlock>& file, const MovieAudioTrack& track,
                                  int heapIndex) {
    VorbisHeaderPackets headers;
    if (!file || !splitVorbisHeaders(track.codecPrivate, headers)) return nullptr;
    nq::vorbis::Decoder decoder;
    if (!decoder.init(headerPacket(headers.identification, 0), headerPacket(headers.comment, 1),
                      headerPacket(headers.setup, 2)))
        return nullptr;
    OggPacketStreamerForWebm streamer(file->bytes(), track);
    SoundInfo info;
    if (!nq::vorbis::decodeVorbisPackets(info, streamer, decoder, heapIndex)) return nullptr;
    info.file = file;
    RRef<RSoundData> sound = makeRef<RSoundData>();
    if (!sound) return nullptr;
    sound->setInfo(info);
    return sound;
}
