/*
 * Checks the game system through its public calls, one frame at a time, using the fixture's clean
 * state and its RunFrame, which updates the menu stack and then the game. Probe objects, probe
 * events and stub section scripts write into a shared log, so each test can compare the exact
 * order of updates, frees, draws and script calls. StartGame starts a Normal game in Session1 and
 * then swaps in a stub script. SetUp empties the log after the fixture's clean, and TearDown runs
 * the fixture's clean before emptying the log, so probes still held by the managers log their
 * frees into a live vector.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "background/background.h"
#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/object_managers.h"
#include "game/play_draw.h"
#include "game/score_system.h"
#include "game/state_hash.h"
#include "game_fixture.h"
#include "menus/menu_stage_clear.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "still_objects.h"

namespace {

// Shared by probes, events and scripts in order of occurrence; each test begins with it empty and
// compares it whole, so any extra entry fails the check.
std::vector<std::string> g_Log;

// An object that writes what happens to it into the log.
class cProbeObj : public cObjBase {
public:
    // The tag labels every log line, so a test can tell which manager updated, drew or freed this
    // probe.
    explicit cProbeObj(std::string tag) : tag(std::move(tag)) {}
    // Logs when the manager lets go of its last reference, which the tests expect during the flush
    // that follows the update returning false.
    ~cProbeObj() override { g_Log.push_back("free " + tag); }
    bool Update() override {
        g_Log.push_back("update " + tag);
        // Returns false once a test clears alive, which is how the tests mark a probe to be
        // dropped at the next flush.
        return alive != 0;
    }
    void Draw() override { g_Log.push_back("draw " + tag); }

    std::string tag;
};

// Returns true on every update, so it never leaves the event list and logs once per game update,
// marking where events run relative to scripts and managers.
class cProbeEvent : public cEventBase {
public:
    bool Update() override {
        g_Log.push_back("event");
        return true;
    }
    void Draw() override {}
};

// The stub section script: logs the frame it sees and the generator's first draw.
std::vector<int> g_ScriptDraws;
// Logs the stage frame before the script runs, so one update that runs the script at frame 0
// leaves the stage frame at 1. It also records one generator draw per call for the reseeding
// check.
void LoggingScript(cStageSystem& stage) {
    g_Log.push_back("script " + std::to_string(stage.frame.Get()));
    g_ScriptDraws.push_back(GetRandomInt(999999));
}

// The manager keeps the shared pointer; the raw pointer returned stays usable only until the
// manager frees the probe, which is why tests touch probes before the flush that drops them.
cProbeObj* AddProbe(cMasterBase& manager, const std::string& tag) {
    auto probe = std::make_shared<cProbeObj>(tag);
    probe->layer = 13;
    manager.AddObj(probe);
    return probe.get();
}

class GameSystemTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Log.clear();
        g_ScriptDraws.clear();
    }
    void TearDown() override {
        GameFixture::TearDown();  // releases the probes while the log still exists
        g_Log.clear();
    }

    // A new Normal game in Session1, running the given script instead of the section's own.
    static void StartGame(cStageSystem::Script script) {
        // Level 1 is what this helper calls a Normal game; the game's seed is taken from the
        // generator inside Start.
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr));
        // Set after Start so that the stub, not the section's own script, runs from stage frame 0.
        cStageSystem::GetInstance().script = script;
    }
};

TEST_F(GameSystemTest, AGameUpdateReseedsThenRunsScriptManagersAndEventsInOrder) {
    StartGame(&LoggingScript);
    // Read after Start, because Start fills params, including the seed.
    const int seed = cGameSystem::GetInstance().params.seed;
    const char* tags[] = {"player", "pshot", "bullet", "laser", "zako", "effect", "back", "item"};
    cMasterBase* managers[] = {&cPlayer::GetInstance(),     &cPShot::GetInstance(),
                               &cBullet::GetInstance(),     &cLaser::GetInstance(),
                               &cZako::GetInstance(),       &cEffect::GetInstance(),
                               &cBackGround::GetInstance(), &cItem::GetInstance()};
    std::vector<cProbeObj*> probes;
    // One probe per manager, in the order of the tags, so the expected update and free order can
    // be built from the tags array.
    for (int i = 0; i < 8; ++i) probes.push_back(AddProbe(*managers[i], tags[i]));
    cGameEvent::GetInstance().Add(std::make_unique<cProbeEvent>());

    // Made before the first update: pending until its flush, so not yet updated.
    RunFrame();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"script 0", "event"}));
    // One update has run, so the stage frame has moved from 0 to 1.
    EXPECT_EQ(StageFrame(), 1);

    g_Log.clear();
    RunFrame();
    // From the second frame on, the probes are live: the script, then the eight managers in tag
    // order, then the event.
    std::vector<std::string> expected = {"script 1"};
    for (const char* tag : tags) expected.push_back(std::string("update ") + tag);
    expected.push_back("event");
    EXPECT_EQ(g_Log, expected);

    // Every manager updates before any flushes; the flushes drop the dead in the same order.
    g_Log.clear();
    // Done before the frame, while the probes are still held by their managers.
    for (cProbeObj* probe : probes) probe->alive = 0;
    RunFrame();
    expected = {"script 2"};
    for (const char* tag : tags) expected.push_back(std::string("update ") + tag);
    for (const char* tag : tags) expected.push_back(std::string("free ") + tag);
    expected.push_back("event");
    EXPECT_EQ(g_Log, expected);
    // Three updates have run, one per frame, so the stage frame is 3.
    EXPECT_EQ(StageFrame(), 3);

    // The script's first draw is the first after SeedRandom(seed + stage frame).
    ASSERT_EQ(g_ScriptDraws.size(), 3u);
    // Repeats what the game does before each script call: for frame 1 the script's draw must equal
    // the first draw after SeedRandom(seed + 1), so the generator state at the script depends only
    // on the seed and the frame.
    for (int frame = 0; frame < 3; ++frame) {
        SeedRandom(seed + frame);
        EXPECT_EQ(g_ScriptDraws[frame], GetRandomInt(999999)) << "frame " << frame;
    }
}

void SpawnAtFrameZero(cStageSystem& stage) {
    // Only the first update adds the object; later updates add nothing, so the bullet manager
    // holds exactly one made object.
    if (stage.frame.Is(0)) AddProbe(cBullet::GetInstance(), "made");
}

TEST_F(GameSystemTest, AnObjectMadeInAnUpdateIsLiveAtItsFlushAndDrawnAfterTheNextUpdate) {
    StartGame(&SpawnAtFrameZero);
    cGameSystem& game = cGameSystem::GetInstance();
    cBullet& bullets = cBullet::GetInstance();

    RunFrame();
    // The object added during the update is already moved from pending to live by that update's
    // flush.
    ASSERT_EQ(bullets.live.size(), 1u);
    EXPECT_TRUE(bullets.pending.empty());
    g_Log.clear();
    // Draw reports true while a game is playing, yet logs nothing: the made object has not been
    // updated yet, so it is not drawn.
    EXPECT_TRUE(game.Draw(false, true));
    EXPECT_EQ(g_Log, std::vector<std::string>{});

    RunFrame();
    g_Log.clear();
    game.Draw(false, true);
    // After its first update the object is drawn.
    EXPECT_EQ(g_Log, std::vector<std::string>{"draw made"});
    // The test expects a draw to leave the laser flicker value within this range.
    EXPECT_GE(g_LaserFlicker, 0.9);
    EXPECT_LE(g_LaserFlicker, 1.1);

    // Not playing: neither update nor draw runs unless forced.
    game.End();
    g_Log.clear();
    // With no game playing, an update reports false and does nothing.
    EXPECT_FALSE(game.Update(false));
    EXPECT_FALSE(game.Draw(false, true));
    // The first argument forces a draw even when no game is playing.
    EXPECT_TRUE(game.Draw(true, true));
}

void ClearAtFrameThree(cStageSystem& stage) {
    // Asks for the result screen at stage frame 3 only; the request is marked pending and acted on
    // in a later frame.
    if (stage.frame.Is(3)) cMenuSystem::GetInstance().RequestStageClear(SectionSession1, 1);
}

TEST_F(GameSystemTest, ASectionEndsThroughTheResultScreenAndTheNextOneStarts) {
    StartGame(&ClearAtFrameThree);
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    cGameSystem& game = cGameSystem::GetInstance();

    // Frames 0 to 3 run, so the request from frame 3 is pending and the stage frame is 4.
    for (int i = 0; i < 4; ++i) RunFrame();
    EXPECT_EQ(StageFrame(), 4);
    EXPECT_EQ(menu.stageClearPending, 1);
    RunFrame();  // the stack pushes the result and the game still runs this frame
    // The result screen is now the only task on the stack.
    ASSERT_EQ(menu.GetTasks().size(), 1u);
    auto* result = dynamic_cast<cMenu_StageClear*>(menu.GetTop());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->section, SectionSession1);
    // The result screen is built from the request's section and flag.
    EXPECT_TRUE(result->flag);
    EXPECT_EQ(StageFrame(), 5);
    // The result screen lets the game keep running beneath it, so the stage frame goes from 5 to
    // 6.
    RunFrame();  // and goes on under it
    EXPECT_EQ(StageFrame(), 6);

    // What the result screen does when the player goes on.
    score.lives = 4;
    cSoundSystem& sound = cSoundSystem::GetInstance();
    sound.currentMusic = 12345;  // forgotten, not stopped: the screens stop the music themselves
    sound.musicPlayType = SoundPlayLoop;
    // A requested sound effect that the section change must cancel.
    sound.effects[3].requested = 1;
    const int seed = game.params.seed;
    // The screen closes itself before asking for the next section; the game then starts it.
    menu.ClearTasks();
    game.NextSection();
    EXPECT_EQ(sound.currentMusic, 0);
    EXPECT_EQ(sound.musicPlayType, 0);
    EXPECT_EQ(sound.effects[3].requested, 0);
    EXPECT_EQ(sound.stageFrame, &cStageSystem::GetInstance().frame);
    // The next section keeps the game's seed; only the section moves, here from Session1 to Boss1,
    // while firstSection stays at Session1.
    EXPECT_EQ(game.params.seed, seed);
    EXPECT_EQ(game.params.section, SectionBoss1);
    EXPECT_EQ(game.params.firstSection, SectionSession1);
    EXPECT_EQ(StageFrame(), 0);
    EXPECT_EQ(cStageSystem::GetInstance().script, &cStageSystem::ScriptBoss1);
    // The score system now records into the next section's record, whose lives at start come from
    // score.lives.
    EXPECT_EQ(score.current, &score.records[SectionBoss1]);
    EXPECT_EQ(score.current->livesAtStart, 4);
    EXPECT_EQ(menu.stageClearPending, 0);
    // A new section clears the pending result request and allows pausing again.
    EXPECT_EQ(menu.pauseAllowed, 1);
    ASSERT_NE(cPlayer::GetPlayerObj(), nullptr);
    // A new player object is made and waits in pending until the next flush.
    EXPECT_EQ(cPlayer::GetInstance().pending.size(), 1u);
    RunFrame();
    // The new section counts frames from 0 again.
    EXPECT_EQ(StageFrame(), 1);
}

TEST_F(GameSystemTest, ResetRestoresEverythingItLists) {
    StartGame(nullptr);
    // The first frame flushes the new player into the live list.
    RunFrame();
    RunFrame();  // the player is filed in its layer

    cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    // Each assignment below moves a value away from what Reset sets, so every check after Reset
    // shows Reset put it back.
    geometry.playLeft = 0;
    geometry.playRight = 800;
    geometry.playCenterX = 123;
    // Gives every manager a live entry, so the emptiness checks after Reset cover every manager.
    ForEachManager([](std::string_view, cMasterBase& manager) { AddProbe(manager, "p"); });
    cBackGround::GetInstance().gridOn = 1;
    g_ClipToPlayArea = 0;
    cBullet::GetInstance().StartErase();
    cLaser::GetInstance().StartErase();
    g_ColorOverrideOn = 1;
    g_SoundActive = 0;
    // Adds a one-shot sound so the list is not empty before Reset.
    cSoundSystem::GetInstance().oneShots.emplace_back();
    g_ObjExtraRegistry.lists[7];
    g_ObjExtraRegistry.currentId = 7;
    cGameEvent::GetInstance().Add(std::make_unique<cStillEvent>());
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.shakeOn = 1;
    screen.shakeFrozen = 1;
    screen.shakeX = 3;
    screen.shakeY = -2;
    cGameBonus& bonus = cGameBonus::GetInstance();
    bonus.awards.push_back({5, 100});
    bonus.levels[2] = 4;
    bonus.stageBonusSlots = 7;
    // Ensures the draw layers hold something, so the all-zero check after Reset has something to
    // clear.
    ASSERT_GT(GetDrawLayerCount(10), 0);

    cGameSystem::GetInstance().Reset();

    // Reset restores the play area to 175..625 by 0..600; its centre follows as (175 + 625) / 2 =
    // 400 and 600 / 2 = 300.
    EXPECT_EQ(geometry.playLeft, 175);
    EXPECT_EQ(geometry.playTop, 0);
    EXPECT_EQ(geometry.playRight, 625);
    EXPECT_EQ(geometry.playBottom, 600);
    EXPECT_EQ(geometry.playCenterX, 400);
    EXPECT_EQ(geometry.playCenterY, 300);
    ForEachManager([](std::string_view name, cMasterBase& manager) {
        EXPECT_TRUE(manager.live.empty()) << name;
        EXPECT_TRUE(manager.pending.empty()) << name;
    });
    EXPECT_EQ(cBackGround::GetInstance().gridOn, 0);
    EXPECT_EQ(g_ClipToPlayArea, 1);
    EXPECT_FALSE(cBullet::GetInstance().IsErasing());
    EXPECT_FALSE(cLaser::GetInstance().IsErasing());
    EXPECT_EQ(g_ColorOverrideOn, 0);
    for (int layer = 0; layer < kDrawLayerCount; ++layer) EXPECT_EQ(GetDrawLayerCount(layer), 0);
    EXPECT_EQ(g_SoundActive, 1);
    EXPECT_TRUE(cSoundSystem::GetInstance().oneShots.empty());
    EXPECT_TRUE(g_ObjExtraRegistry.lists.empty());
    // Reset empties the registry's lists but leaves its current id as it was.
    EXPECT_EQ(g_ObjExtraRegistry.currentId, 7);
    EXPECT_TRUE(cGameEvent::GetInstance().events.empty());
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_EQ(screen.shakeFrozen, 1);  // the pause's freeze is not the reset's business
    EXPECT_EQ(screen.shakeX, 0);
    EXPECT_EQ(screen.shakeY, 0);
    EXPECT_TRUE(bonus.awards.empty());
    EXPECT_EQ(bonus.levels[2], 0);
    // Reset puts the award list, the levels and the slot count back to their starting values:
    // empty, 0 and 2.
    EXPECT_EQ(bonus.stageBonusSlots, 2);
    // Put back by hand, because Reset leaves it set and the next test would otherwise start with a
    // frozen shake.
    screen.shakeFrozen = 0;
}

// Moving objects whose every step draws from the generator: a fair test of the reseeding.
class cDrifterObj : public cObjBase {
public:
    bool Update() override {
        // Each update draws from the generator twice, so any change in the generator state before
        // an update shows up in position and life.
        x += vx + GetRandomInt(4) - 2;
        y += vy;
        life -= GetRandomInt(1);
        age.Set(age.Get() + 1);
        // The object ends its own life once its age passes 90.
        if (age.Get() > 90) alive = 0;
        return alive != 0;
    }
    void Draw() override {}
};

void DrifterScript(cStageSystem& stage) {
    // Returns early on the frames IsEvery rejects; on the others it spawns one drifter.
    if (!stage.frame.IsEvery(0, 9999, 7)) return;
    auto drifter = std::make_shared<cDrifterObj>();
    // Position, speed and life all come from the generator, so spawns also depend on the
    // reseeding.
    drifter->Init(13, drifter, 175 + GetRandomInt(450), GetRandomInt(100), 90.0,
                  1.0 + GetRandomInt(30) / 10.0, 255, BlendAlpha, nullptr, 0, 1.0);
    drifter->life = 10 + GetRandomInt(20);
    cBullet::GetInstance().AddObj(drifter);
}

std::vector<uint64_t> PlayRecordedGame(int startSeed, bool drawBetweenUpdates) {
    // Start draws the game's seed from the generator, so seeding here makes that seed the same for
    // equal start seeds.
    SeedRandom(startSeed);  // Start draws the play's seed from here
    cGameSystem& game = cGameSystem::GetInstance();
    game.SetLevel(1);
    game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
    // The stub script replaces the section's own, as in StartGame.
    cStageSystem::GetInstance().script = &DrifterScript;
    std::vector<uint64_t> hashes;
    for (int i = 0; i < 300; ++i) {
        game.Update(false);
        // A hash after each update turns the whole run into a sequence that two runs can compare
        // frame by frame.
        hashes.push_back(HashGameState());
        // Drawing takes values from the same generator; the next update must not notice.
        if (drawBetweenUpdates) game.Draw(false, true);
    }
    // Ends the game so that the next call starts a new one from the same state.
    game.End();
    return hashes;
}

TEST_F(GameSystemTest, TheSameSeedAndInputGiveTheSameGame) {
    const std::vector<uint64_t> first = PlayRecordedGame(1234, false);
    // Same start seed, but with draws between the updates: the hashes must match because each
    // update reseeds the generator from the seed and the stage frame before it uses it.
    const std::vector<uint64_t> second = PlayRecordedGame(1234, true);
    EXPECT_EQ(first, second);
    const std::vector<uint64_t> other = PlayRecordedGame(4321, false);
    // A different start seed gives a different game seed, and the last state differs.
    EXPECT_NE(first.back(), other.back());
}

TEST_F(GameSystemTest, CreditsFollowTheLevelAndThePlayTime) {
    struct Case {
        int level;
        int playSeconds;
        int credits;
    };
    // Level 1 grants one credit per full 1800 seconds of play time, plus one: 1799 gives 1 and
    // 1800 gives 2. Level 2 grants one per full 3600 seconds with no extra: 3599 gives 0. Level 0
    // always gets 10, and level 3 gets none.
    const Case cases[] = {{1, 0, 1},    {1, 1799, 1}, {1, 1800, 2},   {2, 3599, 0},
                          {2, 3600, 1}, {0, 0, 10},   {0, 99999, 10}, {3, 99999, 0}};
    cGameSystem& game = cGameSystem::GetInstance();
    for (const Case& c : cases) {
        cPlayData::GetInstance().playTime = c.playSeconds;
        game.SetLevel(c.level);
        // Each case starts a new game, and credits are computed again from the play time and the
        // level.
        game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
        EXPECT_EQ(game.credits, c.credits) << "level " << c.level << ", " << c.playSeconds << " s";
    }
    // The play time is counted unsigned.
    cPlayData::GetInstance().playTime = -1;
    game.SetLevel(1);
    game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
    // -1 read as unsigned is 0xFFFFFFFF; 4294967295 / 1800 = 2386092, plus one gives 2386093
    // credits.
    EXPECT_EQ(game.credits, static_cast<int>(0xFFFFFFFFu / 1800 + 1));
}

TEST_F(GameSystemTest, UsingACreditCountsItAndRevivesThePlayer) {
    cGameSystem& game = cGameSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    cPlayData& playData = cPlayData::GetInstance();

    game.SetLevel(0);
    // Level 0 is free play, which begins with 10 credits.
    game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
    game.UseCredit();
    EXPECT_EQ(game.credits, 10);  // free play never runs out
    // Statistics are kept per level, here in slot 0.
    EXPECT_EQ(playData.stats[0].continueCount, 1);

    // 1800 seconds at level 1 gives 1800 / 1800 + 1 = 2 credits.
    playData.playTime = 1800;
    game.SetLevel(1);
    game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
    ASSERT_EQ(game.credits, 2);
    // Kept so the test can show that a credit makes a new player object rather than reusing the
    // old one.
    const std::shared_ptr<cPlayerObj> before = cPlayer::GetPlayerObj();
    score.current->extends = 3;
    score.current->kills = 12;
    game.UseCredit();
    EXPECT_EQ(game.credits, 1);
    EXPECT_EQ(playData.stats[1].continueCount, 1);
    EXPECT_EQ(playData.stats[1].playCount, 1);
    // Start counted the play and the full sequence; the credit counts the continue.
    EXPECT_EQ(playData.stats[1].fullSequenceCount, 1);
    EXPECT_EQ(score.current, &score.records[SectionSession1]);
    EXPECT_EQ(score.current->creditsUsed, 1);
    // A credit clears the section's extends but keeps its kill count.
    EXPECT_EQ(score.current->extends, 0);
    EXPECT_EQ(score.current->kills, 12);
    EXPECT_EQ(score.current->score, 1);  // the last digit shows the credits used
    const std::shared_ptr<cPlayerObj> after = cPlayer::GetPlayerObj();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // The revived player starts invincible, below the play area and moving up.
    EXPECT_EQ(after->invincibleFrames, 150);
    EXPECT_DOUBLE_EQ(after->y, 650.0);
    EXPECT_DOUBLE_EQ(after->vy, -100.0 / 30.0);
}

TEST_F(GameSystemTest, PlaybackSpeedFollowsTheHeldKeys) {
    struct Case {
        bool shot, spell, fever;
        int updates;
    };
    // Shot alone gives 0 updates, spell 3, fever 6; fever outranks spell, and shot only matters
    // when neither of the others is held.
    const Case cases[] = {{false, false, false, 1}, {true, false, false, 0},
                          {false, true, false, 3},  {false, false, true, 6},
                          {true, true, false, 3},   {true, true, true, 6},
                          {false, true, true, 6}};
    cGameSystem& game = cGameSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    // A game started with recorded parameters is a playback, which is what makes the held keys
    // change the speed.
    const PlayParams params = ReplayParams(SectionSession1, SectionSession1, 77);
    ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession1, &params, nullptr));
    // With no script, the stage frame counts updates and nothing else runs.
    cStageSystem::GetInstance().script = nullptr;
    for (const Case& c : cases) {
        input.deviceHold[4] = c.shot ? 1 : 0;
        // Any nonzero held count counts as held; the differing sizes show the length of the hold
        // does not matter.
        input.deviceHold[5] = c.spell ? 20 : 0;
        input.deviceHold[6] = c.fever ? 999 : 0;
        const int before = StageFrame();
        RunFrame();
        EXPECT_EQ(StageFrame() - before, c.updates)
            << "shot " << c.shot << " spell " << c.spell << " fever " << c.fever;
    }

    // Only playback listens to them, and only with no screen open.
    input.deviceHold[6] = 1;
    // The game keeps running under the screen, but at one update per frame despite fever being
    // held.
    cMenuSystem::GetInstance().gameRunsUnderMenu = 1;
    cMenuSystem::GetInstance().PushTask(std::make_unique<cMenuTask>());
    int before = StageFrame();
    RunFrame();
    EXPECT_EQ(StageFrame() - before, 1);
    cMenuSystem::GetInstance().ClearTasks();

    // A new game that is not a playback also ignores fever, still held, and runs one update.
    game.SetLevel(1);
    game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
    before = StageFrame();
    RunFrame();
    EXPECT_EQ(StageFrame() - before, 1);
}

void SkipScript(cStageSystem& stage) {
    g_Log.push_back("script " + std::to_string(stage.frame.Get()));
    // Raising the count at frame 0 makes the same Update call go on until 12 updates have run.
    if (stage.frame.Is(0)) cGameSystem::GetInstance().updatesPerFrame = 12;
}

TEST_F(GameSystemTest, AScriptThatRaisesTheUpdatesGetsTheRestInTheSameFrame) {
    StartGame(&SkipScript);
    cGameSystem::GetInstance().Update(false);
    EXPECT_EQ(StageFrame(), 12);
    // One log line per update: frames 0 through 11.
    EXPECT_EQ(g_Log.size(), 12u);
    // The next frame starts again at one update.
    cGameSystem::GetInstance().Update(false);
    // The count applies only to the frame in which it was raised.
    EXPECT_EQ(StageFrame(), 13);
}

TEST_F(GameSystemTest, APlaybackWithSectionsOutsideTheTableIsRefused) {
    struct Case {
        int firstSection, paramSection, section;
    };
    // The valid sections are 0 to 10; each case puts exactly one of the three sections outside
    // that range.
    const Case cases[] = {{-1, 1, 1}, {11, 1, 1}, {1, -1, 1},  {1, 11, 1},
                          {1, 1, -1}, {1, 1, 11}, {1, 1, 500}, {INT32_MIN, 1, 1}};
    cGameSystem& game = cGameSystem::GetInstance();
    StartGame(nullptr);
    // The running game sits at stage frame 1 with its own seed, so any change made by a refused
    // start would show below.
    RunFrame();
    const int seed = game.params.seed;
    // One record per section in the table.
    StageRecord records[11];
    for (const Case& c : cases) {
        PlayParams params;
        params.firstSection = c.firstSection;
        params.section = c.paramSection;
        EXPECT_FALSE(game.Start(PlayMode::FullGame, c.section, &params, records))
            << c.firstSection << " " << c.paramSection << " " << c.section;
        // The running game is left as it was.
        EXPECT_EQ(game.playing, 1);
        EXPECT_EQ(game.replay, 0);
        EXPECT_EQ(game.params.section, SectionSession1);
        EXPECT_EQ(game.params.seed, seed);
        EXPECT_EQ(StageFrame(), 1);
    }
    // The edges of the table are fine.
    PlayParams params = ReplayParams(0, 10, 5);
    // The lowest first section and the highest section are accepted.
    EXPECT_TRUE(game.Start(PlayMode::FullGame, 10, &params, records));
    EXPECT_EQ(game.playing, 1);
}

// The start screens' game start: a new game empties the input logs and takes the screen's
// choices with a copy of the settings; a playback keeps the logs its file filled and takes its
// own parameters; both leave the stack to be cleared and draw the white cover back. A refused
// playback leaves the stack and the cover as they were.
TEST_F(GameSystemTest, AGameStartedFromAMenuTakesTheChoicesOrTheReplay) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    {
        // Loads the screen table from the data folder; the scoped object puts the current folder
        // back when the block ends.
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        screen.LoadCsv(cScreenSystem::kTablePath);
    }
    cGameSystem& game = cGameSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    const PlayParams recorded = ReplayParams(SectionSession2, SectionSession2, 4242);
    struct Case {
        const char* what;
        const PlayParams* replay;
        int section;
        bool starts;
    };
    const Case cases[] = {
        {"new game", nullptr, SectionSession2, true},
        {"playback", &recorded, SectionSession2, true},
        {"refused playback", &recorded, cScoreSystem::kSectionCount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // Cleared for every case, so the check on the cover sees only what this start set.
        screen.patternImage = nullptr;
        // Filled for every case, so the emptiness check shows whether the start emptied it.
        input.logs[SectionSession2] = {{0, 0}, {kInputLogEndFrame, 0}};
        MenuGameStart start;
        start.mode = PlayMode::Practice;
        start.section = c.section;
        start.level = 2;
        start.speedCode = 3;
        start.shotType = 2;
        start.spellType = 1;
        start.lives = 0;
        start.lifeCapCode = 1;
        start.replayParams = c.replay;
        EXPECT_EQ(game.StartFromMenu(start), c.starts);
        // The level from the screen becomes the difficulty even when the start is refused; the
        // fixture's clean sets it to 1.
        EXPECT_EQ(g_Difficulty, 2);
        EXPECT_EQ(game.playing, c.starts ? 1 : 0);
        EXPECT_EQ(cMenuSystem::GetInstance().GetRequests().clear, c.starts ? 1 : 0);
        EXPECT_EQ(screen.patternImage != nullptr && screen.borderTarget == 255, c.starts);
        EXPECT_EQ(input.logs[SectionSession2].empty(), c.replay == nullptr);
        if (c.replay == nullptr) {
            const PlayParams& p = game.params;
            EXPECT_EQ(p.level, 2);
            EXPECT_EQ(std::make_tuple(p.speedCode, p.shotType, p.spellType, p.lives, p.lifeCapCode),
                      std::make_tuple(3, 2, 1, 0, 1));
            // The game keeps a byte copy of the current settings as they were when it started.
            EXPECT_EQ(std::memcmp(&p.settings,
                                  static_cast<const SystemConfImage*>(&cSystemConf::GetInstance()),
                                  sizeof(SystemConfImage)),
                      0);
        } else if (c.starts) {
            EXPECT_EQ(game.replay, 1);
            EXPECT_EQ(game.params.seed, 4242);
        }
    }
}

TEST_F(GameSystemTest, APlaybackTakesItsRecordsAndRetriesFromWhereItStarted) {
    cGameSystem& game = cGameSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    StageRecord records[11];
    records[SectionSession1].score = 111;
    records[SectionBoss1].score = 222;
    // The lives at start of the record for the start section win over the parameters' own lives, 5
    // against 2.
    records[SectionSession2].livesAtStart = 5;
    PlayParams params = ReplayParams(SectionSession1, SectionSession2, 4242);
    params.lives = 2;
    params.mode = PlayMode::Practice;

    // The mode passed here is FullGame, yet the playback keeps the Practice mode from its
    // parameters.
    ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession2, &params, records));
    EXPECT_EQ(game.replay, 1);
    EXPECT_EQ(game.credits, 0);
    // The retry point is the section passed to Start, not the parameters' first section.
    EXPECT_EQ(game.replayFirstSection, SectionSession2);
    EXPECT_EQ(game.params.mode, PlayMode::Practice);
    EXPECT_EQ(game.params.seed, 4242);
    EXPECT_EQ(game.params.lives, 5);
    EXPECT_EQ(score.lives, 5);
    // Records given with a playback are copied into the score system, including those of other
    // sections.
    EXPECT_EQ(score.records[SectionSession1].score, 111);
    EXPECT_EQ(score.records[SectionBoss1].score, 222);
    EXPECT_EQ(score.current, &score.records[SectionSession2]);
    EXPECT_EQ(cPlayData::GetInstance().stats[1].playCount, 0);  // playback is no play

    cStageSystem::GetInstance().script = nullptr;
    for (int i = 0; i < 5; ++i) RunFrame();
    game.NextSection();
    // After NextSection the current record is Boss2's; the mark shows the retry clears it.
    score.current->score = 999;
    game.Retry();
    EXPECT_EQ(game.params.section, SectionSession2);
    EXPECT_EQ(game.params.seed, 4242);
    EXPECT_EQ(StageFrame(), 0);
    // The retry clears the record of the section it leaves and keeps the records before the start
    // section.
    EXPECT_EQ(score.records[SectionBoss2].score, 0);
    EXPECT_EQ(score.records[SectionBoss1].score, 222);
    EXPECT_EQ(score.current, &score.records[SectionSession2]);
    EXPECT_EQ(game.playing, 1);
}

TEST_F(GameSystemTest, RetryingAGameDrawsANewSeedAndEmptiesTheInputLogs) {
    cGameSystem& game = cGameSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    game.SetLevel(2);
    game.Start(PlayMode::Practice, SectionSession2, nullptr, nullptr);
    const int seed = game.params.seed;
    for (int i = 0; i < 3; ++i) RunFrame();
    // Three frames of play have written to the section's log, so its emptying below means
    // something.
    ASSERT_FALSE(input.logs[SectionSession2].empty());
    game.NextSection();

    // Retry draws the new seed from the generator; drawing from the same state here predicts it.
    SeedRandom(99);
    const int expectedSeed = GetRandomInt(100000000);
    SeedRandom(99);
    game.Retry();
    EXPECT_EQ(game.params.section, SectionSession2);
    EXPECT_EQ(game.params.seed, expectedSeed);
    EXPECT_NE(game.params.seed, seed);
    // Every section's log is emptied, not only the current one.
    for (const auto& log : input.logs) EXPECT_TRUE(log.empty());
    const PlayStats& stats = cPlayData::GetInstance().stats[2];
    // The start and the retry each count a play and a practice; the retry also counts once as a
    // retry.
    EXPECT_EQ(stats.playCount, 2);
    EXPECT_EQ(stats.practiceCount, 2);
    EXPECT_EQ(stats.retryCount, 1);
}

// Whatever a game before left in the logs, and whatever is held as the next one starts, each way
// a game starts gives it a log that begins with its frame 0 and holds nothing of the game before:
// a playback of it starts from the mask its first update saw.
TEST_F(GameSystemTest, EveryWayAGameStartsBeginsItsLogAtFrameZero) {
    // Loads the section tables used by the fixture for tests that need them.
    LoadSectionTables();
    cGameSystem& game = cGameSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    struct Case {
        const char* what;
        int section;
        std::function<void()> first, next;
    };
    const auto startNew = [&game] {
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession1, nullptr, nullptr));
    };
    const auto startFromMenu = [&game] {
        MenuGameStart start;
        start.mode = PlayMode::Practice;
        start.section = SectionSession1;
        start.level = 1;
        ASSERT_TRUE(game.StartFromMenu(start));
        // A menu start leaves the stack to be cleared, which the loop here does at once.
        cMenuSystem::GetInstance().ResetStack();
    };
    const auto tutorial = [&game] { game.StartTutorial(); };
    const Case cases[] = {
        {"a game started directly, as the benches and tests start one", SectionSession1, startNew,
         startNew},
        {"a game started by a start screen", SectionSession1, startFromMenu, startFromMenu},
        {"a retry", SectionSession1, startNew, [&game] { game.Retry(); }},
        {"the tutorial", SectionTutorial, tutorial, tutorial},
    };
    // Bits of the recorded mask for the two actions the test holds.
    const uint32_t fever = 1u << kActionFever;
    const uint32_t shot = 1u << kActionShot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // The game before ends with fever held, after a few changes of what was held.
        headless::ResetInput();
        c.first();
        for (int frame = 0; frame < 40; ++frame) {
            // Shot is held on frames 0 to 4 of each ten and released on 5 to 9, while fever is
            // held from frame 30, so the log gets several changes.
            headless::SetKeyHeld(input.keyConf.keyCode[kActionShot], frame % 10 < 5);
            headless::SetKeyHeld(input.keyConf.keyCode[kActionFever], frame >= 30);
            input.Poll();
            RunFrame();
        }
        // At least four entries, so a log kept from this game would be visible in the next game's
        // log.
        ASSERT_GE(input.logs[c.section].size(), 4u);

        // The next starts with fever still held, and shot from its sixth update.
        c.next();
        for (int frame = 0; frame < 10; ++frame) {
            // Fever stays held from before; shot is pressed at the next game's frame 5.
            headless::SetKeyHeld(input.keyConf.keyCode[kActionShot], frame >= 5);
            input.Poll();
            RunFrame();
        }
        const std::vector<InputLogEntry>& log = input.logs[c.section];
        // Exactly two entries: frame 0 with what was held as the game began, and frame 5 when shot
        // was added.
        EXPECT_EQ(log.size(), 2u);
        // Stops this case here, since the indexing below needs both entries.
        if (log.size() < 2) continue;
        EXPECT_EQ(log[0].frame, 0u);
        EXPECT_EQ(log[0].mask & (fever | shot), fever);
        EXPECT_EQ(log[1].frame, 5u);
        EXPECT_EQ(log[1].mask & (fever | shot), fever | shot);
        // Releases all keys so the next case starts from none held.
        headless::ResetInput();
    }
}

TEST_F(GameSystemTest, TheTutorialStartsSectionZeroWithTheCurrentSettings) {
    cGameSystem& game = cGameSystem::GetInstance();
    // Values a tutorial must not change or must reset, set here so each check below has something
    // to show.
    game.credits = 3;
    g_Difficulty = 2;
    game.showEnding = 1;
    game.StartTutorial();
    EXPECT_EQ(game.playing, 1);
    EXPECT_EQ(game.showEnding, 0);
    EXPECT_EQ(game.params.mode, PlayMode::Practice);
    EXPECT_EQ(game.params.level, 1);
    EXPECT_EQ(game.params.section, 0);
    EXPECT_EQ(game.params.seed, 0);
    // The tutorial uses fixed parameters: Practice, level 1, section 0, seed 0, two lives and its
    // own life cap code.
    EXPECT_EQ(game.params.lives, 2);
    EXPECT_EQ(game.params.lifeCapCode, 4);
    EXPECT_EQ(std::memcmp(&game.params.settings,
                          static_cast<const SystemConfImage*>(&cSystemConf::GetInstance()),
                          sizeof(SystemConfImage)),
              0);
    EXPECT_EQ(game.credits, 3);
    EXPECT_EQ(g_Difficulty, 2);
    // The tutorial disallows pausing, hides the side panel's info and shows the field HUD.
    EXPECT_EQ(cMenuSystem::GetInstance().pauseAllowed, 0);
    EXPECT_EQ(cScoreSystem::GetInstance().sidePanelInfoShown, 0);
    EXPECT_EQ(cScoreSystem::GetInstance().fieldHudShown, 1);
    // The tutorial runs the default script, not a section's own.
    EXPECT_EQ(cStageSystem::GetInstance().script, &cStageSystem::ScriptDefault);
}

}  // namespace
