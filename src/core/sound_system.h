// The sound manager: the game's 32 sound effects and 20 music tracks. Effects are requested, and
// the once-per-frame step plays each requested one once, however often it was asked for; effects
// that must overlap themselves play as short-lived copies that pause with the game. One track
// plays at a time and, during a game, can follow the stage frame.
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "core/frame_counter.h"
#include "platform/kit.h"

// One-shot copies play only while this is set: the pause clears it, resuming and every game reset
// set it again.
extern uint8_t g_SoundActive;

struct SoundSlot {
    uint8_t requested = 0;  // effects only: play in this frame's sound step
    SoundHandle handle = 0;
};

// An overlapping copy of an effect, with its own voices.
struct SoundInstance {
    SoundHandle handle = 0;  // 0 once freed
    int framesPlayed = 0;    // displayed frames it has sounded, to resume after a pause
    uint8_t playing = 0;

    // One sound step: pauses or resumes with g_SoundActive. True once the copy has finished
    // (its handle is then freed).
    bool Update();
};

class cSoundSystem {
public:
    static constexpr int kEffectCount = 32;
    static constexpr int kMusicCount = 20;
    // 44100 / 60: sample frames of music per game frame.
    static constexpr int kSamplesPerFrame = 735;

    static cSoundSystem& GetInstance();

    cSoundSystem();
    ~cSoundSystem();
    cSoundSystem(const cSoundSystem&) = delete;
    cSoundSystem& operator=(const cSoundSystem&) = delete;

    // Loads every effect (decoded whole) and every track (streamed); a file that fails leaves
    // its handle -1.
    void Load();
    // music and effects 0..10, the kit volume being x 25; the voice and siren effects (23..31)
    // follow the music volume.
    void SetVolume(int music, int effects);
    void RequestSe(int index);
    // Drops the effects requested until the next sound step (a scripted scene plays silent).
    void MuteEffects() { muted = 1; }
    void PlaySeOverlap(int index);
    // Once per displayed frame, after the frame is shown.
    void Step();
    // Stops the current track and plays track index from startFrame x 735 sample frames.
    void PlayBgm(int index, int startFrame, bool loop, bool followStage);
    void StopBgm();
    // Goes on with the track that StopBgm stopped, from where it stopped; nothing when none is
    // current.
    void ResumeBgm();
    // Stops the current track outright and forgets it, without asking whether it still plays:
    // nothing is kept for a resume.
    void HaltBgm();
    // Once per game update: puts a following track back in step with the stage frame.
    void SyncBgm();
    // Stops and frees every one-shot copy.
    void ClearOneShots();
    // A section starts: the music follows its stage frame, the current track is forgotten, not
    // stopped (the screens that start a game stop the music first), no effect is requested.
    void ResetForSection(cFrameCounter* sectionFrame);

    std::array<SoundSlot, kEffectCount> effects{};
    std::array<SoundSlot, kMusicCount> music{};  // only the handles are used
    std::list<SoundInstance> oneShots;
    uint8_t musicPlaying = 0;
    SoundHandle currentMusic = 0;  // 0 = none
    int musicPlayType = 0;         // SoundPlayLoop or SoundPlayBackground (once)
    int musicVolume = 0;
    int effectVolume = 0;
    int musicVolumeCopy = 0;
    uint8_t followStage = 0;
    // The stage runner's frame, set when a section starts.
    cFrameCounter* stageFrame = nullptr;
    // While set, requests and overlapping plays are dropped; cleared at every sound step.
    uint8_t muted = 0;
};
