// Headless audio: the kit's mixer driven by the virtual clock instead of a device, so sound
// positions move exactly with the time a test lets pass. Nothing is heard; the output can be kept.
#include <vector>

#include "platform/backend.h"
#include "platform/common/sound.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {

struct AudioState {
    uint64_t elapsedMs = 0;  // virtual time since the last Reset
    int64_t framesMixed = 0;
    bool capture = false;
    std::vector<int16_t> captured;
    std::vector<int16_t> scratch;
};

AudioState& Audio() {
    static AudioState state;
    return state;
}

}  // namespace

void AdvanceAudio(int64_t frames) {
    AudioState& audio = Audio();
    constexpr int kBlock = 4096;
    while (frames > 0) {
        const int block = frames < kBlock ? static_cast<int>(frames) : kBlock;
        audio.scratch.resize(static_cast<size_t>(block) * 2);
        kit::MixSound(audio.scratch.data(), block);
        if (audio.capture)
            audio.captured.insert(audio.captured.end(), audio.scratch.begin(), audio.scratch.end());
        audio.framesMixed += block;
        frames -= block;
    }
}

int64_t AudioFramesMixed() {
    return Audio().framesMixed;
}

void SetAudioCapture(bool on) {
    Audio().capture = on;
}

const std::vector<int16_t>& CapturedAudio() {
    return Audio().captured;
}

void ClearCapturedAudio() {
    Audio().captured.clear();
}

void AudioClockAdvanced(uint32_t ms) {
    AudioState& audio = Audio();
    // Frames due by the new time, so rounding never adds up over many short sleeps.
    const uint64_t before = audio.elapsedMs * kit::kMixRate / 1000;
    audio.elapsedMs += ms;
    const uint64_t after = audio.elapsedMs * kit::kMixRate / 1000;
    AdvanceAudio(static_cast<int64_t>(after - before));
}

void ResetAudio() {
    AudioState& audio = Audio();
    audio.elapsedMs = 0;
    audio.framesMixed = 0;
    audio.capture = false;
    audio.captured.clear();
}

}  // namespace headless

namespace kit::backend {

// One thread: nothing to hold off.
void LockAudio() {}
void UnlockAudio() {}

}  // namespace kit::backend
