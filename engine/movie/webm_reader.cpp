#include <webm/callback.h>
#include <webm/reader.h>
#include <webm/status.h>
#include <webm/webm_parser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/movie/movie_index.h"

namespace {

constexpr std::uint8_t kEbmlMagic[4] = {0x1A, 0x45, 0xDF, 0xA3};

// libwebm's reader over the movie bytes.
class SpanReader final : public webm::Reader {
public:
    explicit SpanReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done) override {
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - position_);
        if (n) std::memcpy(buffer, bytes_.data() + position_, n);
        return advance(count, n, done);
    }
    webm::Status Skip(std::uint64_t count, std::uint64_t* done) override {
        const std::size_t n =
            std::size_t(std::min<std::uint64_t>(count, bytes_.size() - position_));
        return advance(count, n, done);
    }
    std::uint64_t Position() const override { return position_; }

private:
    webm::Status advance(std::uint64_t wanted, std::size_t n, std::uint64_t* done) {
        position_ += n;
        *done = n;
        if (n == 0) return webm::Status(webm::Status::kEndOfFile);
        return webm::Status(n == wanted ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

struct TrackFrames {
    std::vector<MovieFrameEntry> frames;
    std::vector<MovieBlockEntry> blocks;
    std::uint32_t lastKey = 0;
};

// Collects the tracks, the segment's duration and every block's frames by track number.
class IndexCallback final : public webm::Callback {
public:
    explicit IndexCallback(std::uint64_t fileSize) : fileSize_(fileSize) {}

    // Every element whose body the parser stores must fit in the file. The segment and
    // clusters may leave their size open (a live recording); they and the blocks may run past
    // the end of a file cut short, which keeps what lies before the cut (a cut frame is
    // shortened to the bytes present).
    webm::Status OnElementBegin(const webm::ElementMetadata& m, webm::Action* action) override {
        *action = webm::Action::kRead;
        const bool mayRunPastEnd = m.id == webm::Id::kSegment || m.id == webm::Id::kCluster;
        const bool block = m.id == webm::Id::kBlockGroup || m.id == webm::Id::kBlock ||
                           m.id == webm::Id::kSimpleBlock;
        if (m.size == webm::kUnknownElementSize)
            return mayRunPastEnd ? ok() : webm::Status(webm::Status::kIndefiniteUnknownElement);
        const std::uint64_t start = m.position + m.header_size;
        if (m.position == webm::kUnknownElementPosition || start > fileSize_) return invalidSize();
        if (m.size > fileSize_ - start && !mayRunPastEnd && !block) return invalidSize();
        return ok();
    }
    webm::Status OnEbml(const webm::ElementMetadata&, const webm::Ebml&) override {
        sawEbml = true;
        return ok();
    }
    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        const double ns = info.duration.value() * double(info.timecode_scale.value());
        durationSeconds = std::isfinite(ns) && ns > 0 ? ns / 1e9 : 0;
        return ok();
    }
    webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& t) override {
        tracks.push_back(t);
        return ok();
    }
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override {
        *action = webm::Action::kRead;
        beginBlock(block, block.is_key_frame);
        return ok();
    }
    webm::Status OnSimpleBlockEnd(const webm::ElementMetadata&, const webm::SimpleBlock&) override {
        current_ = nullptr;
        return ok();
    }
    webm::Status OnBlockGroupBegin(const webm::ElementMetadata&, webm::Action* action) override {
        *action = webm::Action::kRead;
        current_ = nullptr;
        return ok();
    }
    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                              webm::Action* action) override {
        *action = webm::Action::kRead;
        // A grouped block is a key frame unless it references another; those come after it.
        beginBlock(block, false);
        return ok();
    }
    webm::Status OnBlockGroupEnd(const webm::ElementMetadata&,
                                 const webm::BlockGroup& group) override {
        if (current_ && group.references.empty()) markKey(*current_);
        current_ = nullptr;
        return ok();
    }
    webm::Status OnFrame(const webm::FrameMetadata& m, webm::Reader* reader,
                         std::uint64_t* remaining) override {
        // Called once per frame: the parse is never resumed after a short read.
        const std::uint64_t start = frameStart(m);
        if (current_ && start <= fileSize_) {
            const std::uint64_t present = std::min(m.size, fileSize_ - start);
            MovieBlockEntry& block = current_->blocks.back();
            current_->frames.push_back(
                {std::uint32_t(start), std::uint32_t(present), current_->lastKey});
            ++block.frameCount;
        }
        return webm::Callback::OnFrame(m, reader, remaining);
    }

    bool sawEbml = false;
    double durationSeconds = 0;
    std::vector<webm::TrackEntry> tracks;
    std::map<std::uint64_t, TrackFrames> frames;

private:
    static webm::Status ok() { return webm::Status(webm::Status::kOkCompleted); }
    static webm::Status invalidSize() { return webm::Status(webm::Status::kInvalidElementSize); }

    void beginBlock(const webm::Block& block, bool key) {
        fixedLacing_ = block.lacing == webm::Lacing::kFixed;
        laceCount_ = std::uint64_t(std::max(block.num_frames, 1));
        framesSeen_ = 0;
        current_ = &frames[block.track_number];
        current_->blocks.push_back({std::uint32_t(current_->frames.size()), 0});
        if (key) markKey(*current_);
    }
    // The block just begun is a key frame: its frames and those after it refer to its entry.
    static void markKey(TrackFrames& track) {
        const MovieBlockEntry& block = track.blocks.back();
        track.lastKey = block.firstFrame;
        for (std::uint32_t i = 0; i < block.frameCount; ++i)
            track.frames[block.firstFrame + i].keyframe = block.firstFrame;
    }

    // Where a frame's bytes start. A block's frames lie back to back up to the block's end.
    // libwebm places fixed-size laced frames without the block element's header (too early by
    // its size), so the first of those is placed back from the block's end instead.
    std::uint64_t frameStart(const webm::FrameMetadata& m) {
        std::uint64_t start = m.position;
        if (framesSeen_ > 0) {
            start = nextFrame_;
        } else if (fixedLacing_) {
            const webm::ElementMetadata& block = m.parent_element;
            const std::uint64_t end = block.position + block.header_size + block.size;
            if (m.size <= end / laceCount_) start = end - laceCount_ * m.size;
        }
        ++framesSeen_;
        nextFrame_ = start + m.size;
        return start;
    }

    std::uint64_t fileSize_;
    TrackFrames* current_ = nullptr;
    bool fixedLacing_ = false;
    std::uint64_t laceCount_ = 1;
    std::uint64_t framesSeen_ = 0;
    std::uint64_t nextFrame_ = 0;
};

MovieCodec videoCodec(const std::string& id) {
    if (id == "V_VP8") return MovieCodec::Vp8;
    if (id == "V_VP9") return MovieCodec::Vp9;
    return MovieCodec::None;
}

bool parse(std::span<const std::uint8_t> file, IndexCallback& callback) {
    SpanReader reader(file);
    webm::WebmParser parser;
    const webm::Status status = parser.Feed(&callback, &reader);
    // A file cut short keeps what was read before the cut.
    const bool ok = status.completed_ok() || status.code == webm::Status::kEndOfFile;
    if (!ok || !callback.sawEbml) std::fputs("\nWebM Segment::Load() failed.", stdout);
    return ok && callback.sawEbml;
}

}  // namespace

bool readWebmIndex(std::span<const std::uint8_t> file, MovieIndex& index) {
    if (file.size() < 4 || file.size() > kMaxMovieFileBytes ||
        std::memcmp(file.data(), kEbmlMagic, 4) != 0)
        return false;
    IndexCallback callback(file.size());
    if (!parse(file, callback)) return false;

    MovieIndex result;
    result.container = MovieContainer::Webm;
    result.durationSeconds = callback.durationSeconds;
    bool haveVideo = false;
    for (const webm::TrackEntry& track : callback.tracks) {
        TrackFrames& frames = callback.frames[track.track_number.value()];
        if (track.track_type.value() == webm::TrackType::kVideo && !haveVideo) {
            result.codec = videoCodec(track.codec_id.value());
            if (result.codec == MovieCodec::None) return false;
            haveVideo = true;
            const webm::Video& video = track.video.value();
            result.width = int(std::min<std::uint64_t>(video.pixel_width.value(), 0xFFFF));
            result.height = int(std::min<std::uint64_t>(video.pixel_height.value(), 0xFFFF));
            const double rate = video.frame_rate.value();
            result.frameRate =
                std::isfinite(rate) && rate >= 1 ? std::uint32_t(std::min(rate, 1e6)) : 0;
            result.frames = std::move(frames.frames);
        } else if (track.track_type.value() == webm::TrackType::kAudio) {
            result.audio.push_back({track.codec_id.value(), track.codec_private.value(),
                                    std::move(frames.frames), std::move(frames.blocks)});
        }
    }
    if (!haveVideo) return false;
    index = std::move(result);
    return true;
}

std::uint32_t movieFrameRate(const MovieIndex& index) {
    constexpr std::uint32_t kFallback = 30, kMaximum = 1000;
    double rate = index.frameRate;
    if (rate == 0 && index.durationSeconds > 0)
        rate = std::round(double(index.frames.size()) / index.durationSeconds);
    if (!(rate >= 1)) return kFallback;
    return std::uint32_t(std::min(rate, double(kMaximum)));
}
