/*
 * Plays the game's effects and music through the kit's sound handles. Load opens every file once.
 * RequestSe only raises a slot's flag, and Step, once a frame, plays each raised effect and clears
 * the flags and the mute. PlaySeOverlap puts a cloned handle in oneShots; each Step updates those
 * copies, pausing and resuming them with g_SoundActive and erasing them when they end. A single
 * track is held in currentMusic; PlayBgm, StopBgm, ResumeBgm and HaltBgm move it between playing,
 * kept and forgotten, and SyncBgm re-seeks it to the stage frame.
 */
#include "core/sound_system.h"

#include "core/system_conf.h"

uint8_t g_SoundActive = 1;

namespace {

const char* const kEffectFiles[cSoundSystem::kEffectCount] = {
    "data\\SE\\system_se_A_09.wav",
    "data\\SE\\system_se_A_07.wav",
    "data\\SE\\power33.wav",
    "data\\SE\\se_tinderbox_se_ignition02.wav",
    "data\\SE\\gun11_r.wav",
    "data\\SE\\shoot17.wav",
    "data\\SE\\ban.wav",
    "data\\SE\\se_tinderbox_element_water06.wav",
    "data\\SE\\plodeM.wav",
    "data\\SE\\don04.wav",
    "data\\SE\\warp01.wav",
    "data\\SE\\eco00.wav",
    "data\\SE\\puu21.wav",
    "data\\SE\\myshipdead.wav",
    "data\\SE\\lightning1.wav",
    "data\\SE\\wind08.wav",
    "data\\SE\\kaihou.wav",
    "data\\SE\\impact_A02.wav",
    "data\\SE\\coin04.wav",
    "data\\SE\\impact_B04_big.wav",
    "data\\SE\\impact_B04.wav",
    "data\\SE\\impact_A02_big.wav",
    "data\\SE\\impact_A06_big.wav",
    "data\\SE\\pelton\\PLAYER_START.wav",
    "data\\SE\\pelton\\Ses2_WARNING(LOW).wav",
    "data\\SE\\pelton\\Ses2_THUNDER_CLOUD.wav",
    "data\\SE\\pelton\\Ses2_ORA_SYSTEM.wav",
    "data\\SE\\pelton\\Ses2_ARE_YOU_ALL_RIGHT_FEVER.wav",
    "data\\SE\\pelton\\CAUTION_SE_SIREN_3Loop.wav",
    "data\\SE\\pelton\\CAUTION_SE_SIREN_4Loop.wav",
    "data\\SE\\pelton\\CAUTION_SE_BGFX.wav",
    "data\\SE\\pelton\\pelton_Laser02.wav",
};

const char* const kMusicFiles[cSoundSystem::kMusicCount] = {
    "data\\BGM\\01_Opening.ogg",
    "data\\BGM\\02_Select.ogg",
    "data\\BGM\\03_Stage1.ogg",
    "data\\BGM\\03_Stage1_Short.ogg",
    "data\\BGM\\04_Boss1.ogg",
    "data\\BGM\\04_Boss1_Short.ogg",
    "data\\BGM\\05_Stage2.ogg",
    "data\\BGM\\05_Stage2_Short.ogg",
    "data\\BGM\\06_Boss2.ogg",
    "data\\BGM\\06_Boss2_Short.ogg",
    "data\\BGM\\07_Stage3.ogg",
    "data\\BGM\\07_Stage3_Short.ogg",
    "data\\BGM\\08_Boss3.ogg",
    "data\\BGM\\08_Boss3_Short.ogg",
    "data\\BGM\\09_LastBoss.ogg",
    "data\\BGM\\09_LastBoss_Short1.ogg",
    "data\\BGM\\09_LastBoss_Short2.ogg",
    "data\\BGM\\10_Ending.ogg",
    "data\\BGM\\11_Ex.ogg",
    "data\\BGM\\12_Siyoku.ogg",
};

// The tracks are opened in this order; only the index matters.
const int kMusicLoadOrder[cSoundSystem::kMusicCount] = {0, 1, 2,  3,  6,  7,  10, 11, 4,  5,
                                                        8, 9, 12, 13, 14, 15, 16, 17, 18, 19};

constexpr int kKitVolumeStep = 25;
constexpr int kFirstMusicVolumeEffect = 23;  // voices and sirens sound with the music
constexpr int kOpeningLoopStartMs = 36790;
constexpr int kSelectLoopStartMs = 28130;
constexpr int kSyncEvery = 60;  // game frames between two music checks
// The tolerances are 6 and 3 game frames of music: 6 x 735 = 4410 and 3 x 735 = 2205 sample
// frames.
constexpr int kLooseSyncTolerance = 4410;
constexpr int kTightSyncTolerance = 2205;

bool IsPlaying(SoundHandle sound) {
    // Only a result of exactly 1 counts as playing; any other return, an error included, reads as
    // stopped.
    return IsSoundPlaying(sound) == 1;
}

}  // namespace

bool SoundInstance::Update() {
    if (g_SoundActive) {
        if (!playing) {
            // Back from a pause: on from where it was, counted in displayed frames.
            playing = 1;
            // Samples per displayed frame are the handle's frequency over 60: at 44100 Hz, a copy
            // paused after 100 frames restarts at 100 x 735 = 73500. Returning false keeps the
            // copy for at least one more step.
            SetSoundPlayPosition(framesPlayed * (GetSoundFrequency(handle) / 60), handle);
            PlaySoundHandle(handle, SoundPlayBackground, 0);
            return false;
        }
        if (!IsPlaying(handle)) {
            DeleteHandle(handle);
            handle = 0;
            return true;
        }
        ++framesPlayed;
        return false;
    }
    if (playing) {
        playing = 0;
        StopSoundHandle(handle);
        ++framesPlayed;
    }
    return false;
}

cSoundSystem& cSoundSystem::GetInstance() {
    static cSoundSystem instance;
    return instance;
}

cSoundSystem::cSoundSystem() = default;

cSoundSystem::~cSoundSystem() {
    ClearOneShots();
}

void cSoundSystem::Load() {
    SetSoundStorageMode(0);
    for (int i = 0; i < kEffectCount; ++i)
        effects[i].handle = LoadSoundFile(kEffectFiles[i], 3, -1);
    // The tracks are long: streamed from their files, not decoded at start-up.
    SetSoundStorageMode(2);
    // Tracks are opened in kMusicLoadOrder's order, but each handle is stored at its own index, so
    // music[i] holds the handle for kMusicFiles[i].
    for (const int i : kMusicLoadOrder) music[i].handle = LoadSoundFile(kMusicFiles[i], 3, -1);
    SetSoundLoopStartMs(kOpeningLoopStartMs, music[0].handle);
    SetSoundLoopStartMs(kSelectLoopStartMs, music[1].handle);
}

void cSoundSystem::SetVolume(int musicLevel, int effectLevel) {
    musicVolume = musicLevel;
    musicVolumeCopy = musicLevel;
    effectVolume = effectLevel;
    // Levels run 0..10, so the kit gets 0..250; for example, effect level 8 gives 200.
    for (const SoundSlot& track : music) SetSoundVolume(musicLevel * kKitVolumeStep, track.handle);
    for (const SoundSlot& effect : effects)
        SetSoundVolume(effectLevel * kKitVolumeStep, effect.handle);
    // This loop must stay after the all-effects loop: effects 23..31 were just set to the effect
    // volume and are overwritten here with the music volume.
    for (int i = kFirstMusicVolumeEffect; i < kEffectCount; ++i)
        SetSoundVolume(musicLevel * kKitVolumeStep, effects[i].handle);
}

void cSoundSystem::RequestSe(int index) {
    if (muted) return;
    // The flag is a single bool, so several requests in one frame still play once; an index
    // outside 0..31 throws std::out_of_range from at().
    effects.at(static_cast<size_t>(index)).requested = 1;
}

void cSoundSystem::PlaySeOverlap(int index) {
    if (muted) return;
    SoundInstance& copy = oneShots.emplace_back();
    copy.handle = CloneSound(effects.at(static_cast<size_t>(index)).handle, 3);
    // While sound is inactive the copy is kept with playing 0; its first Update after sound
    // resumes starts it from framesPlayed 0, its beginning.
    if (g_SoundActive) {
        copy.playing = 1;
        PlaySoundHandle(copy.handle, SoundPlayBackground, 1);
    }
}

void cSoundSystem::Step() {
    // Clearing the mute first means it drops only requests made between the previous step and this
    // one; MuteEffects must be called again each frame to keep effects silent.
    muted = 0;
    for (SoundSlot& effect : effects) {
        if (!effect.requested) continue;
        // Each play takes the next of the handle's three voices, so an effect can overlap itself
        // three times.
        PlaySoundHandle(effect.handle, SoundPlayBackground, 1);
        effect.requested = 0;
    }
    for (auto it = oneShots.begin(); it != oneShots.end();) {
        // Update returns true only after freeing a finished copy's handle; those entries are
        // erased here and the others kept.
        if (!it->Update()) {
            ++it;
            continue;
        }
        if (it->handle != 0) {
            if (IsPlaying(it->handle)) StopSoundHandle(it->handle);
            DeleteHandle(it->handle);
        }
        it = oneShots.erase(it);
    }
}

void cSoundSystem::PlayBgm(int index, int startFrame, bool loop, bool follow) {
    StopBgm();
    currentMusic = music.at(static_cast<size_t>(index)).handle;
    // Example: startFrame 120 seeks to 120 x 735 = 88200 sample frames, two seconds into a 44100
    // Hz track.
    SetSoundPlayPosition(startFrame * kSamplesPerFrame, currentMusic);
    musicPlayType = loop ? SoundPlayLoop : SoundPlayBackground;
    followStage = follow ? 1 : 0;
    musicPlaying = 1;
    PlaySoundHandle(currentMusic, musicPlayType, startFrame == 0 ? 1 : 0);
}

void cSoundSystem::StopBgm() {
    if (currentMusic == 0) return;
    musicPlaying = 0;
    // A track still playing keeps its place, so a resume goes on from there; one that had
    // already ended is forgotten.
    const bool wasPlaying = IsPlaying(currentMusic);
    StopSoundHandle(currentMusic);
    if (!wasPlaying) currentMusic = 0;
}

void cSoundSystem::ResumeBgm() {
    if (currentMusic == 0) return;
    musicPlaying = 1;
    PlaySoundHandle(currentMusic, musicPlayType, 0);
}

void cSoundSystem::HaltBgm() {
    if (currentMusic == 0) return;
    musicPlaying = 0;
    StopSoundHandle(currentMusic);
    currentMusic = 0;
}

void cSoundSystem::ResetForSection(cFrameCounter* sectionFrame) {
    stageFrame = sectionFrame;
    // Only currentMusic is cleared, not stopped; a track still sounding here can no longer be
    // reached by StopBgm, ResumeBgm or SyncBgm.
    currentMusic = 0;
    musicPlayType = 0;
    for (SoundSlot& effect : effects) effect.requested = 0;
}

void cSoundSystem::SyncBgm() {
    const int syncSetting = cSystemConf::GetInstance().values[kSettingBgmSync];
    // Nothing happens unless the track was started with follow set, the setting is not 0, a track
    // is marked playing and a section has set the stage frame.
    if (!followStage || syncSetting == 0 || !musicPlaying || currentMusic == 0 || !stageFrame)
        return;
    const int frame = stageFrame->count;
    if (frame % kSyncEvery != 0) return;
    const int target = frame * kSamplesPerFrame;
    const int drift = target - GetSoundPlayPosition(currentMusic);
    const int tolerance = syncSetting == 1 ? kLooseSyncTolerance : kTightSyncTolerance;
    // Example at frame 600, target 441000: a position of 438000 drifts 3000, which is kept under
    // setting 1 but re-seeked under any other setting, whose tolerance is 2205.
    if (drift >= -tolerance && drift <= tolerance) return;
    if (IsPlaying(currentMusic)) {
        // The track is stopped before the seek and then played from the new position; a track that
        // has already ended is forgotten instead of restarted.
        StopSoundHandle(currentMusic);
        SetSoundPlayPosition(target, currentMusic);
        PlaySoundHandle(currentMusic, musicPlayType, 0);
    } else {
        currentMusic = 0;
    }
}

void cSoundSystem::ClearOneShots() {
    for (SoundInstance& copy : oneShots) {
        // Copies already freed by their Update hold 0 and are skipped; the others are stopped
        // whether or not they still play, then freed.
        if (copy.handle == 0) continue;
        StopSoundHandle(copy.handle);
        DeleteHandle(copy.handle);
    }
    oneShots.clear();
}
