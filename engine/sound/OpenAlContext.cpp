/*
 * Opens a sound card or a loopback device, makes one context on it and answers the few questions
 * the rest of the sound code asks of that pair. Both ways of opening end in createContext(), which
 * makes the context current; a failure on the way returns null, and the half-built object closes
 * whatever it had opened. Work that depends on the current context calls makeCurrent() first,
 * while device queries take the device pointer directly. The two functions at the end turn error
 * codes into names for messages.
 */
#include "engine/sound/OpenAlContext.h"

#include "engine/sound/QuietSoundLibraries.h"

#include <array>

namespace engine {

void OpenAlContext::ContextDestroyer::operator()(ALCcontext* context) const {
    // OpenAL refuses to destroy a context that is current, so it is let go first. If another
    // context is current, it stays so.
    if (alcGetCurrentContext() == context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context);
}

std::unique_ptr<OpenAlContext> OpenAlContext::openDevice(const std::string& name,
                                                         std::string& fault) {
    // Comes before the device is opened, since the log level and the ALSA handler have to be in
    // place before the libraries start looking for one.
    quietSoundLibraries();
    std::unique_ptr<OpenAlContext> al(new OpenAlContext);
    al->device_.reset(alcOpenDevice(name.empty() ? nullptr : name.c_str()));
    if (!al->device_) {
        // OpenAL's error code says nothing here (a missing card reads as "out of memory").
        alcGetError(nullptr);
        fault = "OpenAL cannot open " +
                (name.empty() ? std::string("the default output") : "the output \"" + name + "\"");
        return nullptr;
    }
    if (!al->createContext(nullptr, fault)) {
        return nullptr;
    }
    return al;
}

std::unique_ptr<OpenAlContext> OpenAlContext::openLoopback(int sampleRate, std::string& fault) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        fault = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension entry points are looked up, not linked, as OpenAL asks.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        fault = "OpenAL names the loopback extension but lacks its functions";
        return nullptr;
    }
    std::unique_ptr<OpenAlContext> al(new OpenAlContext);
    al->device_.reset(open(nullptr));
    if (!al->device_) {
        fault = "OpenAL cannot open a loopback device: " + alcErrorName(alcGetError(nullptr));
        return nullptr;
    }
    // Plain stereo panning: no head-related filtering, which would colour what is rendered.
    const std::array<ALCint, 9> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                              ALC_STEREO_SOFT,
                                              ALC_FORMAT_TYPE_SOFT,
                                              ALC_FLOAT_SOFT,
                                              ALC_FREQUENCY,
                                              sampleRate,
                                              ALC_HRTF_SOFT,
                                              ALC_FALSE,
                                              0};
    if (!al->createContext(attributes.data(), fault)) {
        return nullptr;
    }
    // Set last, once the context stands: isLoopback() and render() go by this pointer alone, and
    // openDevice() leaves it null.
    al->render_ = render;
    return al;
}

bool OpenAlContext::createContext(const ALCint* attributes, std::string& fault) {
    context_.reset(alcCreateContext(device_.get(), attributes));
    if (!context_) {
        fault = "OpenAL opened the output but cannot make a context on it: " +
                alcErrorName(alcGetError(device_.get()));
        return false;
    }
    makeCurrent();
    // Asked once here, so isConnected() need not look the extension up at each call.
    tellsDisconnect_ = alcIsExtensionPresent(device_.get(), "ALC_EXT_disconnect") == ALC_TRUE;
    return true;
}

void OpenAlContext::makeCurrent() const {
    // Costs only a comparison when the context is current already, so it can be called before each
    // piece of work.
    if (alcGetCurrentContext() != context_.get()) {
        alcMakeContextCurrent(context_.get());
    }
}

bool OpenAlContext::hasExtension(const char* name) const {
    makeCurrent();
    return alIsExtensionPresent(name) == AL_TRUE;
}

bool OpenAlContext::isConnected() const {
    // Without the extension a lost device cannot be noticed, so it counts as connected.
    if (!tellsDisconnect_) {
        return true;
    }
    // Starts as true, so a query that writes nothing does not read as a lost device.
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_.get(), ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

bool OpenAlContext::render(std::span<float> frames) {
    if (!render_) {
        return false;
    }
    makeCurrent();
    // OpenAL counts frames, the span floats: 960 floats are 480 stereo frames. This relies on the
    // float stereo format openLoopback() asked for.
    render_(device_.get(), frames.data(), static_cast<ALCsizei>(frames.size() / 2));
    return true;
}

std::string alErrorName(ALenum error) {
    switch (error) {
    case AL_NO_ERROR:
        return "AL_NO_ERROR";
    case AL_INVALID_NAME:
        return "AL_INVALID_NAME";
    case AL_INVALID_ENUM:
        return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE:
        return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION:
        return "AL_INVALID_OPERATION";
    case AL_OUT_OF_MEMORY:
        return "AL_OUT_OF_MEMORY";
    default:
        return "OpenAL error " + std::to_string(error);
    }
}

std::string alcErrorName(ALCenum error) {
    switch (error) {
    case ALC_NO_ERROR:
        return "ALC_NO_ERROR";
    case ALC_INVALID_DEVICE:
        return "ALC_INVALID_DEVICE";
    case ALC_INVALID_CONTEXT:
        return "ALC_INVALID_CONTEXT";
    case ALC_INVALID_ENUM:
        return "ALC_INVALID_ENUM";
    case ALC_INVALID_VALUE:
        return "ALC_INVALID_VALUE";
    case ALC_OUT_OF_MEMORY:
        return "ALC_OUT_OF_MEMORY";
    default:
        return "ALC error " + std::to_string(error);
    }
}

} // namespace engine
