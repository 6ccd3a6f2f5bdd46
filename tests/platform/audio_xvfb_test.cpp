// The real backend's audio on SDL's dummy driver: the mixer runs on SDL's audio thread in real
// time, so a streamed Ogg plays to its end, loops and keeps its place. Without a device the game
// plays silently on the dummy driver and says so in one line. Needs no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/sound.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_audio.h"
#include "sounds.h"
#include "support/test_support.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = kRate / 2;  // half a second

class RealAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real device in a test: silent, and the same on every machine. A device an
        // earlier test opened through the kit's start is closed first.
        kit::sdl::StopAudio();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(kit::sdl::StartAudio());
        EXPECT_STREQ(kit::sdl::AudioDriverName(), "dummy");
        std::vector<int16_t> samples;
        for (int i = 0; i < kFrames; ++i) {
            samples.push_back(static_cast<int16_t>(9000.0 * std::sin(i * 0.03)));
            samples.push_back(static_cast<int16_t>(9000.0 * std::sin(i * 0.05)));
        }
        m_Path = m_Folder.File("tune.ogg");
        ASSERT_TRUE(
            testsupport::WriteFileBytes(m_Path, dataset::EncodeOggVorbis(samples, 2, kRate, 21)));
    }

    void TearDown() override {
        for (const SoundHandle handle : m_Handles) DeleteHandle(handle);
        SetSoundStorageMode(0);
        kit::sdl::StopAudio();
    }

    SoundHandle Load(int mode) {
        SetSoundStorageMode(mode);
        const SoundHandle handle = LoadSoundFile(m_Path.c_str(), 3, -1);
        if (handle > 0) m_Handles.push_back(handle);
        return handle;
    }

    // Waits until the sound stops or the time is up; the milliseconds waited.
    static uint32_t WaitWhilePlaying(SoundHandle sound, uint32_t limitMs) {
        const uint32_t start = SDL_GetTicks();
        while (IsSoundPlaying(sound) == 1 && SDL_GetTicks() - start < limitMs) SDL_Delay(5);
        return SDL_GetTicks() - start;
    }

    // Waits until the sound's place passes the frame; false when it did not by the deadline.
    // The mixer runs on SDL's audio thread, which a busy machine may keep waiting, and a look of
    // this thread may come late: the place must stay past the frame once it is, so the sound
    // loops from beyond it rather than ending and going back to its start.
    static bool WaitUntilPast(SoundHandle sound, int frame) {
        const uint32_t start = SDL_GetTicks();
        while (GetSoundPlayPosition(sound) <= frame) {
            if (SDL_GetTicks() - start > kDeadlineMs) return false;
            SDL_Delay(1);
        }
        return true;
    }

    static constexpr uint32_t kDeadlineMs = 60000;

    testsupport::cTempFolder m_Folder;
    std::string m_Path;
    std::vector<SoundHandle> m_Handles;
};

TEST_F(RealAudioTest, AStreamedOggPlaysToItsLengthLoopsAndKeepsItsPlace) {
    const SoundHandle whole = Load(0);
    const SoundHandle streamed = Load(2);
    ASSERT_GT(whole, 0);
    ASSERT_GT(streamed, 0);
    EXPECT_EQ(kit::GetSoundTotalFrames(whole), kFrames);  // every frame decoded, no more
    EXPECT_EQ(kit::GetSoundTotalFrames(streamed), kFrames);
    EXPECT_EQ(GetSoundFrequency(streamed), kRate);

    // Played once it ends by itself, after about its length, and is rewound.
    ASSERT_EQ(PlaySoundHandle(streamed, SoundPlayBackground, 1), 0);
    const uint32_t onceMs = WaitWhilePlaying(streamed, kDeadlineMs);
    EXPECT_EQ(IsSoundPlaying(streamed), 0);
    EXPECT_GE(onceMs, 400u);
    EXPECT_EQ(GetSoundPlayPosition(streamed), 0);

    // A place set while silent reads back to the frame and is where the play starts. Looped
    // from 300 ms (13230 frames) on, the place stays past it however late it is looked at.
    ASSERT_EQ(SetSoundPlayPosition(12345, streamed), 0);
    EXPECT_EQ(GetSoundPlayPosition(streamed), 12345);
    ASSERT_EQ(SetSoundLoopStartMs(300, streamed), 0);
    ASSERT_EQ(PlaySoundHandle(streamed, SoundPlayLoop, 0), 0);
    ASSERT_TRUE(WaitUntilPast(streamed, 12345)) << "the mixer did not play on";
    ASSERT_EQ(StopSoundHandle(streamed), 0);
    const int stoppedAt = GetSoundPlayPosition(streamed);
    EXPECT_GT(stoppedAt, 12345);
    EXPECT_LT(stoppedAt, kFrames);
    // Stopping keeps the place, while the mixer goes on with another sound to its end.
    ASSERT_EQ(PlaySoundHandle(whole, SoundPlayBackground, 1), 0);
    WaitWhilePlaying(whole, kDeadlineMs);
    ASSERT_EQ(IsSoundPlaying(whole), 0) << "the mixer did not play on";
    EXPECT_EQ(GetSoundPlayPosition(streamed), stoppedAt);

    // Looped, it goes round twice and stays past the loop start. A return to an earlier place is
    // a round; one seen late is still seen, so a slow look only waits longer.
    ASSERT_EQ(SetSoundLoopStartMs(250, streamed), 0);  // 11025 frames in
    ASSERT_EQ(PlaySoundHandle(streamed, SoundPlayLoop, 1), 0);
    int rounds = 0, last = 0;
    const uint32_t start = SDL_GetTicks();
    while (rounds < 2 && SDL_GetTicks() - start < kDeadlineMs) {
        const int place = GetSoundPlayPosition(streamed);
        if (place < last) {
            ++rounds;
            EXPECT_GE(place, 11025) << "round " << rounds;
        }
        last = place;
        SDL_Delay(2);
    }
    EXPECT_EQ(rounds, 2) << "the loop did not go round";
    EXPECT_EQ(IsSoundPlaying(streamed), 1);
    const int looped = GetSoundPlayPosition(streamed);
    EXPECT_GE(looped, 11025);
    EXPECT_LT(looped, kFrames);
    StopSoundHandle(streamed);
}

// The start opens the device aside while the game loads: a sound played meanwhile plays through
// once it is open, and the device is the one a start in place gives.
TEST_F(RealAudioTest, ASoundPlayedWhileTheDeviceOpensAsideIsHeardOnceItIsOpen) {
    kit::sdl::StopAudio();
    kit::sdl::StartAudioAside();
    const SoundHandle sound = Load(0);
    ASSERT_GT(sound, 0);
    ASSERT_EQ(PlaySoundHandle(sound, SoundPlayBackground, 1), 0);
    EXPECT_STREQ(kit::sdl::AudioDriverName(), "dummy");
    WaitWhilePlaying(sound, kDeadlineMs);
    EXPECT_EQ(IsSoundPlaying(sound), 0) << "the mixer never played it";
    EXPECT_EQ(GetSoundPlayPosition(sound), 0);
}

TEST(RealAudioStartTest, WithoutADeviceOneLineSaysSoAndTheGamePlaysSilently) {
    kit::sdl::StopAudio();
    // ALSA with an empty configuration knows no device, and says so in lines of its own.
    testsupport::cTempFolder folder;
    const std::string config = folder.File("asound.conf");
    ASSERT_TRUE(testsupport::WriteFileText(config, ""));
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    const bool started = kit::sdl::StartAudio();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string driver = kit::sdl::AudioDriverName();
    kit::sdl::StopAudio();
    unsetenv("ALSA_CONFIG_PATH");
    unsetenv("SDL_AUDIODRIVER");

    ASSERT_TRUE(started);
    EXPECT_EQ(driver, "dummy");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("No audio device (", 0), 0u) << said;
    EXPECT_NE(said.find("the game plays without sound."), std::string::npos) << said;
}

}  // namespace
