// What a movie file holds, found without decoding: the container and video codec, the picture
// size, the frame rate and where every video frame lies in the file; for WebM also each audio
// track's codec data and packets. Both readers check every size and position against the file:
// a frame that runs past the end is shortened to the bytes present. Pure functions over bytes
// the caller keeps; any thread.
//
//   MovieIndex index;
//   if (readIvfIndex(file->bytes(), index) || readWebmIndex(file->bytes(), index)) ...
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class MovieContainer : std::int32_t { Ivf = 0, Webm = 1 };
enum class MovieCodec : std::int32_t { None, Vp8, Vp9 };

struct MovieFrameEntry {
    std::uint32_t position = 0;  // byte offset of the frame's data in the file
    std::uint32_t size = 0;      // bytes, never past the end of the file
    std::uint32_t keyframe = 0;  // entry of the last key frame at or before it (0 for IVF)
};

// One block of a track: its frames are [firstFrame, firstFrame + frameCount) of the track's
// frame list. A block may hold no frames.
struct MovieBlockEntry {
    std::uint32_t firstFrame = 0;
    std::uint32_t frameCount = 0;
};

struct MovieAudioTrack {
    std::string codecId;
    std::vector<std::uint8_t> codecPrivate;
    std::vector<MovieFrameEntry> frames;
    std::vector<MovieBlockEntry> blocks;
};

struct MovieIndex {
    MovieContainer container = MovieContainer::Ivf;
    MovieCodec codec = MovieCodec::None;
    int width = 0;   // px, from the header
    int height = 0;  // px
    // Frames per second as the file states it (0 when it states none); see movieFrameRate.
    std::uint32_t frameRate = 0;
    std::vector<MovieFrameEntry> frames;  // the video frames in decode order
    double durationSeconds = 0;           // WebM: the segment's duration, 0 when absent
    std::vector<MovieAudioTrack> audio;   // WebM: audio tracks in file order
};

constexpr std::uint8_t kIvfSignature[4] = {'D', 'K', 'I', 'F'};
constexpr std::size_t kIvfHeaderBytes = 32;
constexpr std::size_t kIvfFrameHeaderBytes = 12;
// The largest movie file the 32-bit frame positions can address.
constexpr std::uint64_t kMaxMovieFileBytes = 0xFFFFFFFFu;

bool isIvf(std::span<const std::uint8_t> file);
// IVF: false for a short header or a codec other than VP8 and VP9. The frame rate is the
// header's rate over its scale. The frame list ends at the
// first frame header that is not whole; the header's frame count is clamped to the frames found.
bool readIvfIndex(std::span<const std::uint8_t> file, MovieIndex& index);
// WebM through libwebm's parser: false without an EBML header, on a parse error, or when the
// first video track is missing or not VP8 or VP9. Later video tracks are ignored.
bool readWebmIndex(std::span<const std::uint8_t> file, MovieIndex& index);

// The rate playback runs at: the stated one, else frames over the WebM's duration rounded
// (halves away from zero), else 30; never above 1000.
std::uint32_t movieFrameRate(const MovieIndex& index);
