// The sound manager on the headless backend, with the generated data set's effects and tracks:
// requests, muting, overlapping copies through a pause, and the music kept in step.
#include "core/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/frame_counter.h"
#include "core/system_conf.h"
#include "platform/common/sound.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "sounds.h"
#include "support/test_support.h"

namespace {

std::vector<int16_t> Mix(int64_t frames) {
    headless::ClearCapturedAudio();
    headless::SetAudioCapture(true);
    headless::AdvanceAudio(frames);
    headless::SetAudioCapture(false);
    return headless::CapturedAudio();
}

bool IsSilent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

class SoundSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder inRunFolder(TOVRA_DATA_DIR);
        static bool loaded = false;
        if (!loaded) cSoundSystem::GetInstance().Load();
        loaded = true;
    }

    void SetUp() override {
        // Tracks stream from their files, which are named relative to the game's folder.
        m_InRunFolder = std::make_unique<testsupport::cScopedCurrentFolder>(TOVRA_DATA_DIR);
        headless::Reset();
        kit::StopAllSounds();  // whatever earlier tests left playing would sound in the mix
        // Earlier tests' game updates leave effects requested and copies waiting, with no sound
        // step to take them: the first step here would play them too. Each test starts as a
        // section does, with none.
        sound.ClearOneShots();
        sound.ResetForSection(&m_Frame);
        m_Baseline = kit::LiveSoundCount();
        g_SoundActive = 1;
        sound.muted = 0;
        sound.SetVolume(10, 10);
        cSystemConf::GetInstance().values[kSettingBgmSync] = 2;
    }

    void TearDown() override {
        sound.StopBgm();
        sound.ClearOneShots();
        for (SoundSlot& slot : sound.effects) {
            StopSoundHandle(slot.handle);
            slot.requested = 0;
        }
        for (const SoundSlot& slot : sound.music) StopSoundHandle(slot.handle);
        sound.currentMusic = 0;
        sound.musicPlaying = 0;
        sound.followStage = 0;
        sound.stageFrame = nullptr;
        EXPECT_EQ(kit::LiveSoundCount(), m_Baseline);
    }

    // One displayed frame: the time of a frame passes, then the sound step.
    void Frame() {
        headless::AdvanceClock(m_Frames++ % 3 == 0 ? 16 : 17);
        sound.Step();
    }

    cSoundSystem& sound = cSoundSystem::GetInstance();
    cFrameCounter m_Frame;
    int m_Frames = 0;
    int m_Baseline = 0;
    std::unique_ptr<testsupport::cScopedCurrentFolder> m_InRunFolder;
};

TEST_F(SoundSystemTest, LoadsEverySoundOfTheDataSetAndSetsVolumesByGroup) {
    for (const SoundSlot& slot : sound.effects) {
        ASSERT_GT(slot.handle, 0);
        EXPECT_EQ(GetSoundFrequency(slot.handle), 44100);
    }
    for (const SoundSlot& slot : sound.music) {
        ASSERT_GT(slot.handle, 0);
        EXPECT_EQ(kit::GetSoundTotalFrames(slot.handle), dataset::kMusicFrames);
    }
    // The voice and siren effects (23..31) follow the music volume, the others the effects'.
    const auto heard = [&](SoundHandle handle) {
        PlaySoundHandle(handle, SoundPlayBackground, 1);
        const bool loud = !IsSilent(Mix(2000));
        StopSoundHandle(handle);
        return loud;
    };
    sound.SetVolume(0, 10);
    EXPECT_TRUE(heard(sound.effects[0].handle));
    EXPECT_FALSE(heard(sound.effects[23].handle));
    EXPECT_FALSE(heard(sound.effects[31].handle));
    EXPECT_FALSE(heard(sound.music[2].handle));
    sound.SetVolume(10, 0);
    EXPECT_FALSE(heard(sound.effects[0].handle));
    EXPECT_TRUE(heard(sound.effects[23].handle));
    EXPECT_TRUE(heard(sound.music[2].handle));
    EXPECT_EQ(sound.musicVolume, 10);
    EXPECT_EQ(sound.effectVolume, 0);
}

TEST_F(SoundSystemTest, ManyRequestsInOneFramePlayOnce) {
    sound.RequestSe(5);
    Frame();
    const std::vector<int16_t> once = Mix(3000);
    ASSERT_FALSE(IsSilent(once));
    StopSoundHandle(sound.effects[5].handle);

    for (int i = 0; i < 10; ++i) sound.RequestSe(5);
    Frame();
    EXPECT_EQ(sound.effects[5].requested, 0);
    // Ten requests sound exactly like one: one voice, not three stacked.
    EXPECT_TRUE(Mix(3000) == once);
}

TEST_F(SoundSystemTest, RequestsWhileMutedAreLostAndTheStepUnmutes) {
    sound.muted = 1;
    sound.RequestSe(5);
    sound.PlaySeOverlap(24);
    EXPECT_EQ(sound.effects[5].requested, 0);
    EXPECT_TRUE(sound.oneShots.empty());
    Frame();
    EXPECT_EQ(sound.muted, 0);
    EXPECT_EQ(IsSoundPlaying(sound.effects[5].handle), 0);
    // A request after the step waits for the next one.
    sound.RequestSe(5);
    EXPECT_EQ(IsSoundPlaying(sound.effects[5].handle), 0);
    Frame();
    EXPECT_EQ(IsSoundPlaying(sound.effects[5].handle), 1);
}

TEST_F(SoundSystemTest, OverlappingCopiesPauseAndResumeWithTheGame) {
    sound.PlaySeOverlap(24);
    sound.PlaySeOverlap(24);
    ASSERT_EQ(sound.oneShots.size(), 2u);
    const SoundHandle copy = sound.oneShots.front().handle;
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, sound.effects[24].handle);
    EXPECT_EQ(IsSoundPlaying(copy), 1);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(sound.oneShots.front().framesPlayed, 4);

    g_SoundActive = 0;  // the pause
    Frame();
    EXPECT_EQ(IsSoundPlaying(copy), 0);
    EXPECT_EQ(sound.oneShots.front().framesPlayed, 5);
    const int paused = GetSoundPlayPosition(copy);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(sound.oneShots.size(), 2u);
    EXPECT_EQ(GetSoundPlayPosition(copy), paused);
    EXPECT_EQ(sound.oneShots.front().framesPlayed, 5);

    g_SoundActive = 1;
    Frame();
    // On from the frames it had played, not from its start.
    EXPECT_EQ(IsSoundPlaying(copy), 1);
    EXPECT_EQ(GetSoundPlayPosition(copy), 5 * 735);

    // Finished copies are freed.
    for (int i = 0; i < 120 && !sound.oneShots.empty(); ++i) Frame();
    EXPECT_TRUE(sound.oneShots.empty());
}

TEST_F(SoundSystemTest, FollowingMusicIsPutBackInStepBeyondTheTolerance) {
    struct Case {
        int setting;
        bool follow;
        int frame;
        int behind;  // sample frames the music is behind the stage frame
        bool moved;
    };
    const Case cases[] = {
        {2, true, 60, 2300, true},   {2, true, 60, -2300, true}, {2, true, 60, 2205, false},
        {2, true, 60, -2000, false}, {1, true, 60, 2300, false}, {1, true, 120, 4500, true},
        {0, true, 60, 4500, false},  {2, true, 61, 4500, false}, {2, false, 60, 4500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", frame " << c.frame
                                        << ", behind " << c.behind);
        cSystemConf::GetInstance().values[kSettingBgmSync] = c.setting;
        m_Frame.count = 0;
        sound.PlayBgm(2, 0, false, c.follow);
        const int due = c.frame * cSoundSystem::kSamplesPerFrame;
        Mix(due - c.behind);
        m_Frame.count = c.frame;
        sound.SyncBgm();
        EXPECT_EQ(GetSoundPlayPosition(sound.currentMusic), c.moved ? due : due - c.behind);
        EXPECT_EQ(IsSoundPlaying(sound.currentMusic), 1);
        sound.StopBgm();
    }

    // A track that already ended is forgotten instead.
    sound.PlayBgm(2, 0, false, true);
    Mix(dataset::kMusicFrames + 10);
    m_Frame.count = 240;
    sound.SyncBgm();
    EXPECT_EQ(sound.currentMusic, 0);
}

TEST_F(SoundSystemTest, PlayBgmStartsAtItsFrameAndStopBgmKeepsForAResumeOrForgets) {
    sound.PlayBgm(2, 0, false, true);
    Mix(1000);
    sound.PlayBgm(2, 0, false, true);  // from its start again
    EXPECT_EQ(GetSoundPlayPosition(sound.music[2].handle), 0);
    EXPECT_EQ(IsSoundPlaying(sound.music[2].handle), 1);

    sound.PlayBgm(3, 100, true, false);
    EXPECT_EQ(IsSoundPlaying(sound.music[2].handle), 0);
    EXPECT_EQ(sound.currentMusic, sound.music[3].handle);
    EXPECT_EQ(GetSoundPlayPosition(sound.currentMusic), 100 * 735);
    EXPECT_EQ(sound.musicPlayType, SoundPlayLoop);
    EXPECT_EQ(sound.followStage, 0);
    EXPECT_EQ(sound.musicPlaying, 1);
    Mix(500);

    // Stopped while playing: kept, and a resume goes on from the same place.
    sound.StopBgm();
    EXPECT_EQ(sound.musicPlaying, 0);
    EXPECT_EQ(sound.currentMusic, sound.music[3].handle);
    Mix(500);
    sound.ResumeBgm();
    EXPECT_EQ(sound.musicPlaying, 1);
    EXPECT_EQ(IsSoundPlaying(sound.currentMusic), 1);
    EXPECT_EQ(GetSoundPlayPosition(sound.currentMusic), 100 * 735 + 500);
    // Stopped once it was silent: forgotten, and a resume has nothing to play.
    StopSoundHandle(sound.currentMusic);
    sound.StopBgm();
    EXPECT_EQ(sound.currentMusic, 0);
    sound.ResumeBgm();
    EXPECT_EQ(sound.musicPlaying, 0);
}

TEST_F(SoundSystemTest, HaltBgmStopsEvenAPlayingTrackAndForgetsIt) {
    sound.PlayBgm(3, 0, true, false);
    const SoundHandle track = sound.currentMusic;
    Mix(500);
    sound.HaltBgm();
    EXPECT_EQ(IsSoundPlaying(track), 0);
    EXPECT_EQ(sound.musicPlaying, 0);
    EXPECT_EQ(sound.currentMusic, 0);  // unlike StopBgm, nothing is kept for a resume
    sound.HaltBgm();                   // nothing playing: nothing happens
    EXPECT_EQ(sound.currentMusic, 0);
}

}  // namespace
