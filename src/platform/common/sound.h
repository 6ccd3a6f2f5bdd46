// The kit's sound table and mixer, shared by both backends. A backend only supplies the time:
// the real one calls MixSound from its audio device, the headless one from its virtual clock.
//
// Volume curve: SetSoundVolume's 0..255 is turned into an amplitude gain of (v / 255)^2, so the
// game's ten volume steps (x 25) fall roughly evenly in loudness: 250 is -0.35 dB, 125 is
// -12.4 dB, 25 is -40 dB, and 0 is silent. 255 passes the samples through unchanged.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace kit {

// The mixer's rate and the rate every position is counted in when the sound has it too.
constexpr int kMixRate = 44100;

// Mixes frames sample frames of every playing voice into out (stereo, interleaved, frames x 2
// values), moving their positions on. The caller holds the audio lock (or is the only thread).
void MixSound(int16_t* out, int frames);

// Length of a sound in sample frames; -1 for a handle that names no sound.
int64_t GetSoundTotalFrames(SoundHandle sound);

// Sound handles alive (sounds and their clones), for leak checks.
int LiveSoundCount();
// Stops every voice of every sound (tests start from silence).
void StopAllSounds();

}  // namespace kit
