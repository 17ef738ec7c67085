/*
 * Bytes flow from memory through the sync state, which cuts them into pages, and the stream state,
 * which cuts pages into packets. The streamer pulls on demand: it asks for a packet first and
 * takes another page only when the stream state has run dry. Positions are kept as packet counts,
 * so going back means restarting the reader and discarding packets up to the count.
 */
#include "engine/sound/ogg_packet_streamer.h"

#include <algorithm>
#include <cstring>

namespace nq::sound {
namespace {
constexpr int kHeaderPackets = 3;
}

OggFileReader::OggFileReader(const std::uint8_t* data, std::size_t bytes)
    : begin(data), current(data), remaining(bytes), size(bytes) {
    ogg_sync_init(&sync);
}

OggFileReader::~OggFileReader() {
    if (streamStarted) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
}

bool OggFileReader::feed() {
    if (remaining == 0) return false;
    const std::size_t n = std::min(remaining, kFeedBytes);
    char* buffer = ogg_sync_buffer(&sync, long(n));
    if (!buffer) return false;
    std::memcpy(buffer, current, n);
    ogg_sync_wrote(&sync, long(n));
    current += n;
    remaining -= n;
    return true;
}

// The stream state keeps its serial number, so streamStarted stays as it is. Clearing hasPage
// keeps the end flag of a page read earlier from being consulted.
void OggFileReader::restart() {
    ogg_sync_reset(&sync);
    if (streamStarted) ogg_stream_reset(&stream);
    current = begin;
    remaining = size;
    hasPage = false;
}

bool OggFileReader::nextPage() {
    for (;;) {
        const int result = ogg_sync_pageout(&sync, &page);
        if (result > 0) {
            hasPage = true;
            return true;
        }
        // A negative result means bytes were skipped to find a page boundary, so it tries again
        // without feeding; 0 asks for more data.
        if (result == 0 && !feed()) return false;
    }
}

bool OggFileReader::startStream() {
    if (streamStarted) ogg_stream_clear(&stream);
    streamStarted = ogg_stream_init(&stream, ogg_page_serialno(&page)) == 0;
    return streamStarted;
}

void OggPacketStreamerForOggFile::rewind() {
    seekToPacket(startIndex_);
    packetIndex_ = startIndex_;
    atEnd_ = startAtEnd_;
    // The seek may leave packets of the current page in the stream state, so those are tried
    // before another page is taken.
    needPage_ = false;
}

void OggPacketStreamerForOggFile::mark() {
    markIndex_ = packetIndex_;
    markAtEnd_ = atEnd_;
}

void OggPacketStreamerForOggFile::resetToMark() {
    seekToPacket(markIndex_);
    packetIndex_ = markIndex_;
    atEnd_ = markAtEnd_;
    needPage_ = false;
}

bool OggPacketStreamerForOggFile::takePage() {
    if (!reader_->nextPage()) return false;
    // A reader nobody has read the headers from yet follows the stream of its first page.
    if (!reader_->streamStarted && !reader_->startStream()) return false;
    // Pages of another logical stream are refused by the stream state and skipped.
    ogg_stream_pagein(&reader_->stream, &reader_->page);
    return true;
}

// The packet points into the stream state's memory and must be used or copied before the next
// call. A hole (negative result) is passed over and not counted.
bool OggPacketStreamerForOggFile::nextPacket(ogg_packet& packet) {
    if (atEnd_) return false;
    for (;;) {
        if (needPage_) {
            if (!takePage()) {
                atEnd_ = true;
                return false;
            }
            needPage_ = false;
        }
        const int result = ogg_stream_packetout(&reader_->stream, &packet);
        if (result > 0) break;
        if (result == 0) needPage_ = true;
        // The last page of the stream ends it once its packets are taken.
        if (reader_->hasPage && ogg_page_eos(&reader_->page) && result == 0) {
            atEnd_ = true;
            return false;
        }
    }
    ++packetIndex_;
    return true;
}

// Counts packets as nextPacket does, leaving holes out, so a marked index leads back to the same
// place. For n = 5 it discards 8 packets, 3 headers and 5 audio, and the next one out is audio
// packet 5, counting from 0.
void OggPacketStreamerForOggFile::seekToPacket(int n) {
    reader_->restart();
    atEnd_ = false;
    const int wanted = kHeaderPackets + std::max(n, 0);
    ogg_packet packet;
    for (int taken = 0; taken < wanted;) {
        const int result = ogg_stream_packetout(&reader_->stream, &packet);
        if (result > 0) {
            ++taken;
            continue;
        }
        if (result < 0) continue;
        if (reader_->hasPage && ogg_page_eos(&reader_->page)) {
            atEnd_ = true;
            return;
        }
        if (!takePage()) {
            atEnd_ = true;
            return;
        }
    }
}

}  // namespace nq::sound
