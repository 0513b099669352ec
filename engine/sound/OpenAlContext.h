#pragma once

// Internal to engine/sound: the OpenAL headers stay out of the game's code.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <span>
#include <string>

namespace engine {

// An OpenAL device with its one context: a sound card (or the system's sound server), or a
// loopback device whose mix the caller renders itself. OpenAL has a single current context per
// process, so every user makes this one current before it calls into OpenAL.
class OpenAlContext {
public:
    // Nothing, with `fault` set, when the device or its context cannot be opened. An empty name
    // opens the system's default output.
    static std::unique_ptr<OpenAlContext> openDevice(const std::string& name, std::string& fault);
    // A device that plays nothing by itself: render() mixes stereo float frames at `sampleRate`.
    static std::unique_ptr<OpenAlContext> openLoopback(int sampleRate, std::string& fault);

    void makeCurrent() const;
    bool hasExtension(const char* name) const;
    // False once the device has gone (a headset unplugged, the sound server stopped).
    bool isConnected() const;
    bool isLoopback() const { return render_ != nullptr; }
    // Mixes interleaved stereo frames into `frames` (two floats a frame); false for a device that
    // is not a loopback device.
    bool render(std::span<float> frames);

private:
    struct DeviceCloser {
        void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    };
    struct ContextDestroyer {
        void operator()(ALCcontext* context) const;
    };

    OpenAlContext() = default;
    bool createContext(const ALCint* attributes, std::string& fault);

    // The context goes before the device it belongs to.
    std::unique_ptr<ALCdevice, DeviceCloser> device_;
    std::unique_ptr<ALCcontext, ContextDestroyer> context_;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    bool tellsDisconnect_ = false;
};

// "AL_INVALID_VALUE" and the like, for the log.
std::string alErrorName(ALenum error);
std::string alcErrorName(ALCenum error);

} // namespace engine
