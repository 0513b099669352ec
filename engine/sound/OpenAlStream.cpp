/*
 * Feeds a long clip to an OpenAL source through a few small buffers that go round. fill() decodes
 * into samples_, uploads that to a free buffer and queues it; unqueuePlayed() moves it back to
 * free_ once it has played. queued_ mirrors the source's own queue in order, so position() can
 * tell which part of the file is heard. start() comes first, then refill() each frame until
 * drained(), with the same source each time.
 */
#include "engine/sound/OpenAlStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t KeptStream::readyHead() {
    if (!in || (in->position() != 0 && !in->seek(0))) {
        return 0;
    }
    // Rounded up: at 11025 Hz, 0.1 s is 1102.5 frames, so 1103 are read. OpenAlStream::open()
    // sizes its buffer the same way.
    const auto frames =
        static_cast<std::size_t>(std::ceil(OpenAlStream::kBufferSeconds * in->sampleRate()));
    head.resize(frames * static_cast<std::size_t>(in->channels()));
    headFrames = in->read(head);
    return headFrames;
}

std::unique_ptr<OpenAlStream> OpenAlStream::open(KeptStream kept, std::string& fault) {
    std::unique_ptr<SoundStream> in = std::move(kept.in);
    std::unique_ptr<OpenAlStream> stream(new OpenAlStream);
    alGetError();
    alGenBuffers(kBuffers, stream->buffers_.data());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // Zeroes tell the destructor there is nothing to delete.
        stream->buffers_.fill(0);
        fault = "the sound device gives no buffers to stream it: " + alErrorName(error);
        return nullptr;
    }
    const auto frames = static_cast<std::size_t>(std::ceil(kBufferSeconds * in->sampleRate()));
    stream->samples_.resize(frames * static_cast<std::size_t>(in->channels()));
    stream->format_ = in->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    stream->free_.assign(stream->buffers_.rbegin(), stream->buffers_.rend());
    // The head is of use only while the file stands just past it; otherwise the sound would skip
    // or repeat where the two meet. Without it, start() decodes from the file.
    if (kept.headFrames > 0 && in->position() == static_cast<std::int64_t>(kept.headFrames)) {
        stream->kept_ = std::move(kept);
    }
    stream->in_ = std::move(in);
    return stream;
}

OpenAlStream::~OpenAlStream() {
    if (buffers_[0] != 0) {
        alDeleteBuffers(kBuffers, buffers_.data());
    }
}

bool OpenAlStream::fill(ALuint source, ALuint buffer, bool loop) {
    if (ended_) {
        return false;
    }
    const std::int64_t at = in_->position();
    const std::size_t frames = in_->read(samples_, loop);
    framesDecoded_ += static_cast<std::int64_t>(frames);
    // A short read ends a stream that does not loop: with 4410 frames asked for and 1000 left,
    // those 1000 are still queued and the next call returns false. A looping stream ends only when
    // nothing at all can be read.
    if (frames < samples_.size() / static_cast<std::size_t>(in_->channels())) {
        ended_ = !loop || frames == 0;
    }
    if (frames == 0) {
        return false;
    }
    alBufferData(buffer, format_, samples_.data(),
                 static_cast<ALsizei>(frames * static_cast<std::size_t>(in_->channels()) *
                                      sizeof(std::int16_t)),
                 in_->sampleRate());
    alSourceQueueBuffers(source, 1, &buffer);
    queued_.push_back({buffer, at, frames});
    return true;
}

void OpenAlStream::start(ALuint source, std::int64_t frame, bool loop) {
    justStarted_ = true;
    if (frame == 0 && kept_.headFrames > 0 && !free_.empty()) {
        // The first buffer was decoded ahead: queued as it is, and the file reads on past it.
        const ALuint buffer = free_.back();
        free_.pop_back();
        alBufferData(buffer, format_, kept_.head.data(),
                     static_cast<ALsizei>(kept_.head.size() * sizeof(std::int16_t)),
                     in_->sampleRate());
        alSourceQueueBuffers(source, 1, &buffer);
        queued_.push_back({buffer, 0, kept_.headFrames});
        ended_ = false;
        kept_ = {};
        return;
    }
    // From here the file itself is read. If the seek below fails the stream counts as ended, so
    // fill() queues nothing rather than sound from the wrong place.
    kept_ = {};
    // A file just opened is at its start already, and seeking a compressed one is not free.
    ended_ = in_->position() != frame && !in_->seek(frame);
    fillSome(source, kBuffersAtStart, loop);
}

int OpenAlStream::fillSome(ALuint source, int count, bool loop) {
    int filled = 0;
    for (; filled < count && !free_.empty(); ++filled) {
        if (!fill(source, free_.back(), loop)) {
            break;
        }
        free_.pop_back();
    }
    return filled;
}

int OpenAlStream::unqueuePlayed(ALuint source) {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    int taken = 0;
    for (; played > 0 && !queued_.empty(); --played, ++taken) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // OpenAL hands buffers back in the order they were queued, so the front entry is the one
        // just taken.
        queued_.pop_front();
        free_.push_back(buffer);
    }
    return taken;
}

int OpenAlStream::refill(ALuint source, bool loop, bool mayRestart) {
    // A stream switched to looping after its last read goes on from the start.
    if (ended_ && loop && in_->seek(0)) {
        ended_ = false;
    }
    // The frame a stream starts in refills only what has played; the queue grows from the next.
    const int filled = fillSome(source, unqueuePlayed(source) + (justStarted_ ? 0 : 1), loop);
    justStarted_ = false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that ran dry has stopped by itself. Playing it begins at the head of its queue, so
    // the played buffers had to come off first or they would be heard again.
    if (mayRestart && state == AL_STOPPED && !queued_.empty()) {
        alSourcePlay(source);
    }
    return filled;
}

void OpenAlStream::seek(ALuint source, std::int64_t frame, bool loop) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Stopping a playing or paused source marks its whole queue as played, so the next call can
    // take every buffer back.
    alSourceStop(source);
    unqueuePlayed(source);
    start(source, frame, loop);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcePlay(source);
        // Pausing works only on a playing source, hence the play just before it.
        if (state == AL_PAUSED) {
            alSourcePause(source);
        }
    }
}

bool OpenAlStream::drained(ALuint source) const {
    if (!ended_) {
        return false;
    }
    ALint queued = 0;
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    // The queued count includes buffers already played, so the two meet when the last one
    // finishes.
    return played >= queued;
}

double OpenAlStream::position(ALuint source) const {
    if (queued_.empty()) {
        return static_cast<double>(in_->position()) / in_->sampleRate();
    }
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the first buffer still queued, played or not.
    std::int64_t frame = queued_.front().startFrame;
    auto left = static_cast<std::size_t>(std::max(offset, 0));
    for (const Queued& q : queued_) {
        if (left < q.frames) {
            frame = q.startFrame + static_cast<std::int64_t>(left);
            break;
        }
        left -= q.frames;
        frame = q.startFrame + static_cast<std::int64_t>(q.frames);
    }
    // A looped buffer may run over the seam: one that starts at frame 9000 of a 10000-frame clip,
    // heard 2000 frames in, gives 11000, which wraps to 1000.
    if (frames() > 0) {
        frame %= frames();
    }
    return static_cast<double>(frame) / in_->sampleRate();
}

} // namespace engine
