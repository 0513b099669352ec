#pragma once

// Internal to engine/sound.
#include "engine/sound/OpenAlContext.h"
#include "engine/sound/SoundStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A long clip's file kept open between its plays, its decoder set up, with its first buffer
// decoded ahead once it is ready: a start from the top then decodes nothing.
struct KeptStream {
    std::unique_ptr<SoundStream> in;
    std::vector<std::int16_t> head; // the first buffer's samples
    std::size_t headFrames = 0;

    // The first buffer is decoded and the file is just past it.
    bool ready() const {
        return headFrames > 0 && in && in->position() == static_cast<std::int64_t>(headFrames);
    }
    // Decodes the first buffer (going back to the start first); the frames it read.
    std::size_t readyHead();
};

// A long clip played from its file: a few short OpenAL buffers queued on the voice's source,
// each refilled with the next stretch of the file once it has played. Starting costs the first
// buffer's decoding (nothing when it was decoded ahead, KeptStream), a frame while it plays the
// buffers played since the last and one more while the queue fills, however long the clip. A
// looping stream reads on from the file's start into the same buffer, so the loop has no gap; the
// source itself never loops. Used with the owning context current.
class OpenAlStream {
public:
    // Each buffer holds this much sound; kBuffers of them are queued at most.
    static constexpr double kBufferSeconds = 0.1;
    static constexpr int kBuffers = 8;
    // Buffers filled when the stream starts; each frame after refills those played and one
    // more, so the queue fills up over the first frames rather than all in one.
    static constexpr int kBuffersAtStart = 1;

    // Plays from a kept file; nothing, with `fault` set, when the device gives no buffers.
    static std::unique_ptr<OpenAlStream> open(KeptStream kept, std::string& fault);
    // The buffers go with it: the source must have let them go first (OpenAlAudioBackend's
    // giveBack rewinds it and clears its queue).
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    int sampleRate() const { return in_->sampleRate(); }
    std::int64_t frames() const { return in_->frames(); }

    // Queues the first buffers on `source` from `frame` on; the caller plays it.
    void start(ALuint source, std::int64_t frame, bool loop);
    // Takes back the buffers played, refills and queues them, and, with `mayRestart`, plays the
    // source again if it ran dry while there is sound left (a frame longer than the queue).
    // How many buffers it filled.
    int refill(ALuint source, bool loop, bool mayRestart);
    // Goes to `frame`: the queue is emptied and filled anew, and a source that was playing or
    // paused is left so.
    void seek(ALuint source, std::int64_t frame, bool loop);
    // The file is read to its end and every buffer has played.
    bool drained(ALuint source) const;
    // Seconds into the clip of what the source plays now.
    double position(ALuint source) const;
    // Frames read from the file so far.
    std::int64_t framesDecoded() const { return framesDecoded_; }
    // Gives the open file back, for the next stream of the same clip; the source must have let
    // the buffers go.
    KeptStream release() { return KeptStream{std::move(in_), {}, 0}; }

private:
    struct Queued {
        ALuint buffer;
        std::int64_t startFrame; // in the clip
        std::size_t frames;
    };

    OpenAlStream() = default;
    // Fills `buffer` with the next stretch and queues it; false at the end of a stream that does
    // not loop.
    bool fill(ALuint source, ALuint buffer, bool loop);
    // Fills and queues up to `count` free buffers; how many.
    int fillSome(ALuint source, int count, bool loop);
    // Takes back the buffers played; how many.
    int unqueuePlayed(ALuint source);

    std::unique_ptr<SoundStream> in_;
    KeptStream kept_; // the first buffer decoded ahead, until the start uses it
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<ALuint> free_;
    std::deque<Queued> queued_;
    std::vector<std::int16_t> samples_;
    ALenum format_ = AL_FORMAT_MONO16;
    bool ended_ = false; // the file is read to its end
    bool justStarted_ = false;
    std::int64_t framesDecoded_ = 0;
};

} // namespace engine
