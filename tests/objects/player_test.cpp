/*
 * Exercises the player ship through a headless replay fixture. Each test starts a scripted run of
 * input masks with play parameters, advances frames, then reads the ship, the score system and the
 * shot, effect and menu managers. Together the tests check movement, volleys, spells, fever,
 * collisions, the miss and respawn, drawing, the select-screen ship and the aim globals.
 * Table-driven tests loop over cases, and each loop iteration ends with Clean() before the next
 * case starts its own replay. Two helpers read back the shots made in the last update and record
 * one Draw's calls through the headless draw recorder.
 */
#include "objects/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/img_library.h"
#include "core/key_conf.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/system_conf.h"
#include "game/menu_system.h"
#include "objects/player_fixture.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"

namespace {

// Short aliases for the action indices, used both to build input masks and to index the input
// system's hold counts.
constexpr int kUp = kActionUp, kDown = kActionDown, kLeft = kActionLeft, kRight = kActionRight;
constexpr int kShot = kActionShot, kSpell = kActionSpell, kFever = kActionFever;

using PlayerTest = PlayerFixture;

// ---- movement ----

TEST_F(PlayerTest, DirectionsMoveInTheirOrderAtTheSpeedOfTheCodeOrOfFever) {
    // held is OR'd into one mask replayed on two frames, speedCode goes to Params, and dx, dy are
    // the expected move and velocity on the second frame. Code 2 moves 8 pixels per axis with no
    // diagonal scaling, so up plus left gives -8, -8.
    struct Case {
        const char* name;
        std::vector<int> held;
        int speedCode;
        double dx, dy;  // on the second held frame
    };
    const Case cases[] = {
        {"up", {kUp}, 2, 0.0, -8.0},
        {"down", {kDown}, 2, 0.0, 8.0},
        {"up and down: down wins", {kUp, kDown}, 2, 0.0, 8.0},
        {"left and right: right wins", {kLeft, kRight}, 2, 8.0, 0.0},
        {"diagonal: full speed on both axes", {kUp, kLeft}, 2, -8.0, -8.0},
        {"code 0", {kRight}, 0, 4.0, 0.0},
        {"code 4", {kRight}, 4, 15.0, 0.0},
        {"code 5 crawls", {kRight}, 5, 1.0, 0.0},
        // Fever starts after the first frame's move: the second one runs at 15.
        {"fever", {kLeft, kFever}, 0, -15.0, 0.0},
    };
    // SCOPED_TRACE tags any failure inside the loop with the case name, since every case shares
    // the same assertions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t mask = 0;
        for (int action : c.held) mask |= Mask({action});
        // The first frame only sets the baseline position, so the measured frame is the second
        // one, where fever has already taken effect.
        StartReplayFrames({mask, mask}, Params(c.speedCode));
        RunFrame();
        const double x = Player().x, y = Player().y;
        RunFrame();
        // Checking both the position delta and vx, vy shows that each frame moves the ship by
        // exactly its velocity.
        EXPECT_DOUBLE_EQ(Player().x - x, c.dx);
        EXPECT_DOUBLE_EQ(Player().y - y, c.dy);
        EXPECT_DOUBLE_EQ(Player().vx, c.dx);
        EXPECT_DOUBLE_EQ(Player().vy, c.dy);
        Clean();
    }
}

// Sixty frames at speed code 4 (15 pixels a frame) cover 900 pixels, more than the 418 and 568
// pixel spans between the limits checked, so every direction ends pinned at its edge.
TEST_F(PlayerTest, ThePlayerStays16PixelsInsideThePlayArea) {
    struct Case {
        int action;
        double x, y;
    };
    const Case cases[] = {
        {kLeft, 191.0, 500.0}, {kRight, 609.0, 500.0}, {kUp, 400.0, 16.0}, {kDown, 400.0, 584.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        StartReplayFrames(std::vector<uint32_t>(60, Mask({c.action})), Params(4));
        Run(60);
        EXPECT_DOUBLE_EQ(Player().x, c.x);
        EXPECT_DOUBLE_EQ(Player().y, c.y);
        Clean();
    }
}

// ---- volleys ----

struct ShotSeen {
    // One created shot as seen by the volley checks: position, angle in degrees, speed and draw
    // scale.
    double x, y, angle, speed, scale;
};

// The shots made in the last update, in the order they were made.
std::vector<ShotSeen> ShotsOfLastFrame() {
    std::vector<ShotSeen> seen;
    for (const auto& shot : cPShot::GetInstance().live) {
        // Age 0 marks a shot made during the last update, so shots left from earlier frames are
        // skipped.
        if (shot->age.Get() != 0) continue;
        seen.push_back({shot->x, shot->y, shot->angle, shot->speed, shot->scale});
        // The cast assumes every fresh shot is a volley shot, and every volley shot must carry
        // alpha 100 and damage 2. Callers therefore use this only on frames where the shot button
        // is the only action firing.
        const auto* volley = static_cast<const cPShotObj*>(shot.get());
        EXPECT_EQ(volley->alpha, 100);
        EXPECT_EQ(volley->shotDamage, 2);
    }
    return seen;
}

// Builds the volley the ship should fire for shot type, origin x, y, counter c and scale s (2 in
// fever), in creation order. Type 0 fires two straight shots and four orbiting ones. With c = 0
// and q = 0 the first orbiter sits at x + 40s, y - 50. Type 1 fans its outer four by 3 degrees per
// counter step. Any other type is an eight-way ring turned 10 degrees per step.
std::vector<ShotSeen> ExpectedVolley(int type, double x, double y, int c, double s) {
    std::vector<ShotSeen> v;
    switch (type) {
        case 0:
            v.push_back({x - 15, y - 30, -90, 40, s});
            v.push_back({x + 15, y - 30, -90, 40, s});
            for (int q = 0; q < 4; ++q) {
                const double t = (12.0 * c + 90.0 * q) * kDegToRad;
                v.push_back({x + 40 * s * KitCos(t), y - 50 + 10 * KitSin(t), -90, 35, s});
            }
            break;
        case 1:
            v.push_back({x - 15 * s, y - 30, -90, 40, s});
            v.push_back({x + 15 * s, y - 30, -90, 40, s});
            v.push_back({x - 30, y - 30, -90.0 - 3 * c, 35, s});
            v.push_back({x - 40, y - 30, -100.0 - 3 * c, 35, s});
            v.push_back({x + 30, y - 30, -90.0 + 3 * c, 35, s});
            v.push_back({x + 40, y - 30, -80.0 + 3 * c, 35, s});
            break;
        default:
            for (int k = 0; k < 8; ++k) v.push_back({x, y, 45.0 * k + 10.0 * c, 40, s});
            break;
    }
    return v;
}

// Each case gives a type and a starting counter, whether fever is on, and the counter after one
// volley. The counter wraps to 0 after 30 for type 0, after 2 for type 1 and after 44 for type 2.
// Fever doubles the scale and shortens the cooldown from 2 to 1.
TEST_F(PlayerTest, EachShotTypeFiresItsVolleyAndWrapsItsCounter) {
    struct Case {
        int type;
        int counter;
        bool fever;
        int next;
    };
    const Case cases[] = {
        {0, 0, false, 1}, {0, 7, true, 8},  {0, 30, false, 0}, {1, 0, false, 1},  {1, 2, true, 0},
        {1, 1, false, 2}, {2, 0, false, 1}, {2, 44, false, 0}, {2, 13, true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " counter " + std::to_string(c.counter) +
                     (c.fever ? " fever" : ""));
        StartReplayFrames({Mask({kShot})}, Params(2, c.type));
        // Both the counter and fever are set after the replay starts but before its first frame,
        // so the very first volley uses them.
        Player().volleyCounter = c.counter;
        if (c.fever) Score().StartFever();
        // Only the shot button is held, so the ship stays put and its position before the frame is
        // the volley origin.
        const double x = Player().x, y = Player().y;
        RunFrame();
        const std::vector<ShotSeen> seen = ShotsOfLastFrame();
        const std::vector<ShotSeen> want = ExpectedVolley(c.type, x, y, c.counter, c.fever ? 2 : 1);
        // ASSERT rather than EXPECT stops the case before the loop indexes past the shorter list.
        ASSERT_EQ(seen.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(seen[i].x, want[i].x);
            EXPECT_DOUBLE_EQ(seen[i].y, want[i].y);
            EXPECT_DOUBLE_EQ(seen[i].angle, want[i].angle);
            EXPECT_DOUBLE_EQ(seen[i].speed, want[i].speed);
            EXPECT_DOUBLE_EQ(seen[i].scale, want[i].scale);
        }
        EXPECT_EQ(Player().volleyCounter, c.next);
        EXPECT_EQ(Player().shotCooldown, c.fever ? 1 : 2);
        Clean();
    }
}

// A cooldown of 2 after each volley gives frames 1, 4 and 7; fever's cooldown of 1 gives 1, 3, 5
// and 7. In the released case, frames 2 to 5 do not count down, so held frames 6 and 7 spend the
// cooldown and frame 8 fires.
TEST_F(PlayerTest, VolleysComeEveryThirdHeldFrameOrSecondInFeverAndOnlyHeldFramesCount) {
    struct Case {
        const char* name;
        std::vector<uint32_t> masks;
        bool fever;
        std::vector<int> volleyFrames;  // 1-based frames of the script
    };
    const uint32_t shot = Mask({kShot});
    const Case cases[] = {
        {"held", std::vector<uint32_t>(8, shot), false, {1, 4, 7}},
        {"held in fever", std::vector<uint32_t>(8, shot), true, {1, 3, 5, 7}},
        // Letting go does not reset the cooldown: the press after the pause waits it out.
        {"released and pressed", {shot, 0, 0, 0, 0, shot, shot, shot, shot}, false, {1, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartReplayFrames(c.masks, Params(2, 2));
        std::vector<int> volleys;
        for (int frame = 1; frame <= static_cast<int>(c.masks.size()); ++frame) {
            // StartFever before every frame keeps fever in force for the whole script, and
            // clearing the shots leaves only that frame's volley to inspect.
            if (c.fever) Score().StartFever();
            cPShot::GetInstance().Clear();
            RunFrame();
            if (!ShotsOfLastFrame().empty()) volleys.push_back(frame);
        }
        EXPECT_EQ(volleys, c.volleyFrames);
        Clean();
    }
}

// ---- spells ----

TEST_F(PlayerTest, HoldingSpellCastsOnTheFirstFrameAndFromTheNinthWhileTheGaugePays) {
    // castHolds lists the hold counts at which the gauge dropped. For type 1 (cost 200, from a
    // full 1200), hold 1 leaves 1010, and holds 2 to 8 refill to 1080. Holds 9 to 13 then cast
    // down to 130. The gauge only reaches 200 again after hold 20, so hold 21 casts.
    struct Case {
        int type;
        int sound;
        std::vector<int> castHolds;
    };
    // The gauge refills 10 a frame after the cast of that frame.
    const Case cases[] = {
        {0, 15, {1, 9, 10}},
        {1, 14, {1, 9, 10, 11, 12, 13, 21}},
        {2, 16, {1, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        StartReplayFrames(std::vector<uint32_t>(24, Mask({kSpell})), Params(2, 0, c.type));
        std::vector<int> casts;
        for (int frame = 1; frame <= 24; ++frame) {
            const int before = Score().spellGauge;
            ClearSeRequests();
            RunFrame();
            // A hold count equal to the frame number shows that every frame of the script counted
            // as held.
            const int hold = cInputSystem::GetInstance().hold[kSpell];
            ASSERT_EQ(hold, frame);
            // Only a cast lowers the gauge, since the refill only adds, so a drop marks a cast
            // frame. The drop nets the spell cost minus that frame's refill of 10.
            if (Score().spellGauge < before) {
                casts.push_back(hold);
                EXPECT_EQ(Score().spellGauge, before - GetSpellCost(c.type) + 10);
                EXPECT_TRUE(SeRequested(c.sound));
            } else {
                EXPECT_FALSE(SeRequested(c.sound));
            }
        }
        EXPECT_EQ(casts, c.castHolds);
        Clean();
    }
}

TEST_F(PlayerTest, EachSpellMakesItsShot) {
    // With no enemy the spark ball rises, the beam points up and twelve fish leave.
    const size_t shots[] = {1, 1, 12};
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        StartReplayFrames({Mask({kSpell})}, Params(2, 0, type));
        RunFrame();
        EXPECT_EQ(cPShot::GetInstance().live.size(), shots[type]);
        // Only the single-shot spells have a direction to check; the fish of type 2 are counted
        // but not aimed.
        if (type < 2) EXPECT_DOUBLE_EQ(cPShot::GetInstance().live.front()->angle, -90.0);
        Clean();
    }
}

// ---- fever ----

TEST_F(PlayerTest, FeverStartsOnAFreshPressAndEndsByItsType) {
    // feverType 0 toggles, so holding through frame 2 does not end fever, while the fresh press on
    // frame 5 does. feverType 1 ends when the button is let go, and in that case the later presses
    // do not turn fever on again. Level 3 treats any time above 0 as ready; other levels need 600.
    struct Case {
        const char* name;
        int feverType;
        int level;
        int feverTime;
        std::vector<uint32_t> masks;
        std::vector<int> feverOn;  // after each frame
    };
    const uint32_t f = Mask({kFever});
    const Case cases[] = {
        {"toggle: a fresh press ends it", 0, 1, 600, {f, f, 0, 0, f, 0}, {1, 1, 1, 1, 0, 0}},
        {"hold: letting go ends it", 1, 1, 600, {f, f, 0, f, f}, {1, 1, 0, 0, 0}},
        {"not ready below 600", 0, 1, 599, {f, 0, f}, {0, 0, 1}},
        {"Extra: ready above 0", 1, 3, 11, {f, f}, {1, 0}},
        {"Extra: not ready at 0", 1, 3, 0, {f, f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayParams params = Params();
        params.level = c.level;
        params.settings.values[kSettingFeverType] = c.feverType;
        StartReplayFrames(c.masks, params);
        Score().feverTime = c.feverTime;
        std::vector<int> on;
        for (size_t i = 0; i < c.masks.size(); ++i) {
            // wasOn is taken before the frame because the wind sound 15 and the 25-degree turn of
            // windAngle belong to every frame that begins in fever.
            const bool wasOn = Score().feverOn != 0;
            const double windBefore = Player().windAngle;
            ClearSeRequests();
            RunFrame();
            on.push_back(Score().feverOn);
            // Sound 17 marks the frame on which fever turns on.
            if (!wasOn && Score().feverOn) EXPECT_TRUE(SeRequested(17));
            // The wind turns and blows while fever runs, the frame that ends it included.
            EXPECT_EQ(SeRequested(15), wasOn);
            EXPECT_DOUBLE_EQ(Player().windAngle - windBefore, wasOn ? 25.0 : 0.0);
        }
        EXPECT_EQ(on, c.feverOn);
        Clean();
    }
}

// The ripple's alpha step follows the start-wave setting: 0 gives -20, 1 gives -10 and 2 gives -5.
// In every case the ring grows by 0.5 a step and is centred on the ship.
TEST_F(PlayerTest, FeverStartRingFadesByTheStartWaveSetting) {
    // Values outside 0..2 (a damaged replay's settings) take the first one.
    const int wave[] = {0, 1, 2, 7, -1};
    const int step[] = {-20, -10, -5, -20, -20};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(wave[i]);
        PlayParams params = Params();
        params.settings.values[kSettingFeverStartWave] = wave[i];
        StartReplayFrames({Mask({kFever})}, params);
        // Effects are cleared after the replay starts, so the single live effect after the frame
        // is the fever ring.
        cEffect::GetInstance().Clear();
        RunFrame();
        ASSERT_EQ(cEffect::GetInstance().live.size(), 1u);
        const auto* ring =
            dynamic_cast<cEffectObj_Ripple*>(cEffect::GetInstance().live.front().get());
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->alphaStep, step[i]);
        EXPECT_DOUBLE_EQ(ring->scaleStep, 0.5);
        EXPECT_DOUBLE_EQ(ring->x, Player().x);
        Clean();
    }
}

// Sound 18 plays once on the frame that sees the fever time refilled to 600, and only when the
// fever-ready setting is 1.
TEST_F(PlayerTest, FeverReadySoundOnceWhenTheTimeRefillsWithTheSettingOn) {
    for (int setting = 0; setting < 2; ++setting) {
        SCOPED_TRACE(setting);
        PlayParams params = Params();
        params.settings.values[kSettingFeverOkSe] = setting;
        StartReplayFrames({}, params);
        Score().feverTime = 580;  // ready again after two refills
        std::vector<int> sounded;
        for (int frame = 1; frame <= 4; ++frame) {
            ClearSeRequests();
            RunFrame();
            if (SeRequested(18)) sounded.push_back(frame);
        }
        // Frame 1 and 2 see 580 and 590; frame 3 sees 600.
        EXPECT_EQ(sounded, setting ? std::vector<int>{3} : std::vector<int>{});
        Clean();
    }
}

// With tutorialControl set and nothing allowed, holding right, shot, spell and fever does nothing,
// and the gauge stays at 1200. Once everything is allowed, the tutorial's speed code and types
// override the play parameters. Speed code 3 moves 10 pixels where Params(0) would move 4.
TEST_F(PlayerTest, TheTutorialWithholdsEachAbilityAndPicksItsTypes) {
    StartReplayFrames(std::vector<uint32_t>(4, Mask({kRight, kShot, kSpell, kFever})), Params(0));
    cPlayerObj& p = Player();
    p.tutorialControl = 1;
    const double x = p.x;
    RunFrame();
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_TRUE(cPShot::GetInstance().live.empty());
    EXPECT_EQ(Score().spellGauge, 1200);
    EXPECT_FALSE(Score().feverOn);

    p.tutorialMoveAllowed = 1;
    p.tutorialSpeedCode = 3;
    p.tutorialShotAllowed = 1;
    p.tutorialShotType = 2;  // ROLLING, though the game plays STRAIGHT
    p.tutorialSpellAllowed = 1;
    p.tutorialSpellType = 1;  // THUNDER, though the game plays BOMB
    p.tutorialFeverAllowed = 1;
    // A fever time of 600 makes fever ready for the fresh press on the next frame.
    Score().feverTime = 600;
    // Spell casts on hold 1 and fever starts on a fresh press, but both buttons were held on the
    // first frame, so their hold counts are zeroed here.
    cInputSystem::GetInstance().hold[kActionSpell] = 0;  // a fresh press on the next frame
    cInputSystem::GetInstance().hold[kActionFever] = 0;
    RunFrame();
    EXPECT_DOUBLE_EQ(p.x - x, 10.0);
    EXPECT_EQ(cPShot::GetInstance().live.size(), 8u + 1u);  // the rolling volley and the beam
    EXPECT_EQ(Score().spellGauge, 1200 - 200 + 10);
    EXPECT_TRUE(Score().feverOn);
}

// ---- collisions ----

TEST_F(PlayerTest, EveryPairCollidesAsTheStateSays) {
    // Family indexes the managers array below. probeHits is the life the probe loses, and missed
    // means the ship's life reaches 0. Normally bullets and lasers hit and kill, an enemy kills
    // without losing life, and an item is taken without a miss. In fever the hit size is 60, so
    // the probe 40 pixels away is struck, except a laser, and nothing kills. Invincibility only
    // lets items through unless fever is on.
    enum Family { Bullet, Laser, Enemy, Item };
    struct Case {
        const char* name;
        Family family;
        bool fever;
        bool invincible;
        int probeHits;  // the probe loses as much life
        bool missed;
    };
    const Case cases[] = {
        {"bullet", Bullet, false, false, 1, true},
        {"laser", Laser, false, false, 1, true},
        {"enemy", Enemy, false, false, 0, true},
        {"item", Item, false, false, 1, false},
        {"bullet in fever", Bullet, true, false, 1, false},
        {"laser in fever", Laser, true, false, 0, false},
        {"enemy in fever", Enemy, true, false, 1, false},
        {"item in fever", Item, true, false, 1, false},
        {"bullet, invincible", Bullet, false, true, 0, false},
        {"laser, invincible", Laser, false, true, 0, false},
        {"enemy, invincible", Enemy, false, true, 0, false},
        {"item, invincible", Item, false, true, 1, false},
        {"bullet in fever, invincible", Bullet, true, true, 1, false},
        {"enemy in fever, invincible", Enemy, true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartReplayFrames({}, Params());
        cMasterBase* managers[] = {&cBullet::GetInstance(), &cLaser::GetInstance(),
                                   &cZako::GetInstance(), &cItem::GetInstance()};
        // Far outside the ship's own hit circle but inside the wind.
        const double offset = c.fever ? 40.0 : 0.0;
        // The probe has radius 4 and life 5, so probe->life checks exactly how many hits landed.
        const auto probe = PlaceProbe(*managers[c.family], Player().x + offset, Player().y, 4.0, 5);
        if (c.fever) Score().StartFever();
        if (c.invincible) Player().invincibleFrames = 50;
        RunFrame();
        EXPECT_EQ(probe->hits, c.probeHits);
        EXPECT_EQ(probe->life, 5 - c.probeHits);
        EXPECT_EQ(Player().life == 0, c.missed);
        // hitSizeX is checked every case: 2.5 normally and 60 in fever.
        EXPECT_DOUBLE_EQ(Player().hitSizeX, c.fever ? 60.0 : 2.5);
        Clean();
    }
}

// A ship gliding in after RespawnPlayer plus one frame, or a ship with disabled set, touches
// neither a bullet nor an item on its own position.
TEST_F(PlayerTest, NothingCollidesWhileGlidingInOrDisabled) {
    for (int disabled = 0; disabled < 2; ++disabled) {
        SCOPED_TRACE(disabled);
        StartReplayFrames({}, Params());
        if (disabled) {
            Player().disabled = 1;
        } else {
            cPlayer::RespawnPlayer();
            RunFrame();
        }
        const auto bullet = PlaceProbe(cBullet::GetInstance(), Player().x, Player().y);
        const auto item = PlaceProbe(cItem::GetInstance(), Player().x, Player().y);
        // Zeroing the invincible frames after the respawn rules out invincibility as the reason
        // nothing collides.
        Player().invincibleFrames = 0;
        RunFrame();
        EXPECT_EQ(bullet->hits + item->hits, 0);
        EXPECT_GT(Player().life, 0);
        Clean();
    }
}

// ---- the miss ----

TEST_F(PlayerTest, AMissWaits90FramesThenRespawnsOrAsksForAContinue) {
    // On the hit frame the ship's life and alpha drop to 0, invincibility starts at 89, sound 13
    // plays and explosions appear. A boss section takes 10 percent off the section's damage and
    // erased counts, so 100 becomes 90 and 50 becomes 45. Ninety frames after the hit the ship
    // dies. It then respawns while lives were left; otherwise it leaves one menu task.
    struct Case {
        const char* name;
        int lives;
        bool tutorial;
        bool boss;
        bool respawn;
        int livesAfter;
        int missesAfter;
    };
    const Case cases[] = {
        {"a life left", 2, false, false, true, 1, 1},
        {"the last life", 1, false, false, true, 0, 1},
        {"no life left", 0, false, false, false, 0, 0},
        {"tutorial", 2, true, false, true, 2, 0},
        {"boss section", 2, false, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayParams params = Params();
        params.lifeCapCode = 0;  // Revolution with any life left, so its count is kept
        StartReplayFrames({}, params);
        cScoreSystem& score = Score();
        score.lives = c.lives;
        score.revolutionCount = 3;
        score.current->damage = 100;
        score.current->erased = 50;
        if (c.boss) score.SetBossSection(true, 0);
        const std::shared_ptr<cPlayerObj> first = cPlayer::GetPlayerObj();
        first->tutorialControl = c.tutorial;
        first->tutorialSpeedCode = 4;
        first->tutorialShotType = 1;
        PlaceProbe(cBullet::GetInstance(), first->x, first->y);
        cEffect::GetInstance().Clear();
        ClearSeRequests();
        RunFrame();

        EXPECT_EQ(first->life, 0);
        EXPECT_EQ(first->alpha, 0);
        EXPECT_EQ(first->hits, 0);
        EXPECT_EQ(first->invincibleFrames, 89);
        EXPECT_TRUE(SeRequested(13));
        EXPECT_FALSE(cEffect::GetInstance().live.empty());
        EXPECT_EQ(score.current->damage, c.boss ? 90 : 100);
        EXPECT_EQ(score.current->erased, c.boss ? 45 : 50);

        // Eighty-nine more frames, 90 counting the hit frame, still leave the old ship alive and
        // no menu open.
        Run(89);
        EXPECT_TRUE(first->alive);
        EXPECT_EQ(cPlayer::GetPlayerObj(), first);
        EXPECT_TRUE(cMenuSystem::GetInstance().IsEmpty());
        RunFrame();  // 90 frames after the hit
        EXPECT_FALSE(first->alive);
        EXPECT_EQ(score.lives, c.livesAfter);
        EXPECT_EQ(score.current->misses, c.missesAfter);
        if (!c.respawn) {
            EXPECT_EQ(cPlayer::GetPlayerObj(), first);
            EXPECT_EQ(cMenuSystem::GetInstance().GetTasks().size(), 1u);
            Clean();
            continue;
        }
        // A normal respawn resets the revolution count, while the tutorial keeps it and carries
        // its tutorial fields over to the new ship. Outside the tutorial the new ship gets the
        // defaults 2 and 0.
        EXPECT_TRUE(cMenuSystem::GetInstance().IsEmpty());
        EXPECT_EQ(score.revolutionCount, c.tutorial ? 3 : 0);
        const std::shared_ptr<cPlayerObj> next = cPlayer::GetPlayerObj();
        ASSERT_NE(next, first);
        EXPECT_DOUBLE_EQ(next->x, 400.0);
        EXPECT_DOUBLE_EQ(next->y, 650.0);
        EXPECT_EQ(next->invincibleFrames, 150);
        EXPECT_EQ(next->tutorialControl, c.tutorial);
        EXPECT_EQ(next->tutorialSpeedCode, c.tutorial ? 4 : 2);
        EXPECT_EQ(next->tutorialShotType, c.tutorial ? 1 : 0);
        EXPECT_EQ(cPlayer::GetInstance().live.size(), 1u);
        // The new ship starts at 400, 650 with 150 invincible frames. It glides 100 pixels up in
        // 30 frames and stops with vy at 0, and its invincibility has counted down to 120.
        Run(30);
        EXPECT_NEAR(next->y, 550.0, 1e-9);
        EXPECT_DOUBLE_EQ(next->vy, 0.0);
        EXPECT_EQ(next->invincibleFrames, 120);
        Clean();
    }
}

// The draws of one Draw of the current ship, recorded.
std::vector<kit::DrawRecord> DrawPlayer() {
    // Recording is on only around this one Draw, so draws made by frame updates are never
    // captured.
    headless::SetDrawRecording(true);
    headless::ClearDrawCalls();
    cPlayer::GetPlayerObj()->Draw();
    std::vector<kit::DrawRecord> calls = headless::DrawCalls();
    headless::SetDrawRecording(false);
    return calls;
}

// With invincibleFrames from 6 down to 0, the body (a rotated image at the ship's x) is drawn only
// when the count is a multiple of 3. The two gauge sectors are drawn every time.
TEST_F(PlayerTest, InvincibilityBlinksTheBodyButNotTheGaugeRings) {
    StartReplayFrames({}, Params());
    cPlayerObj& p = Player();
    std::vector<int> bodies;
    for (int left = 6; left >= 0; --left) {
        p.invincibleFrames = left;
        int sectors = 0, body = 0;
        for (const kit::DrawRecord& call : DrawPlayer()) {
            if (std::string(call.op) == "DrawImageSector") ++sectors;
            if (std::string(call.op) == "DrawImageRotated" && call.x == static_cast<int>(p.x)) {
                ++body;
            }
        }
        EXPECT_EQ(sectors, 2);
        bodies.push_back(body > 0 ? 1 : 0);
    }
    EXPECT_EQ(bodies, (std::vector<int>{1, 0, 0, 1, 0, 0, 1}));
}

// In fever the draw order is three sectors (the fever pie at 400, 300 and two gauge rings), then
// the wind at scale 2 turned by windAngle. Six additive afterimages follow at scale 1.2 with alpha
// 127, 107 and so on down to 27. Last come the body at full alpha and the hit mark turned by
// hitAreaAngle. The Draw itself advances hitAreaAngle by 1 degree, from 10 to 11.
TEST_F(PlayerTest, InFeverTheShipDrawsThePieRingsWindAfterimagesBodyAndHitArea) {
    StartReplayFrames({}, Params());
    cPlayerObj& p = Player();
    Score().StartFever();
    Score().feverTime = 300;
    p.windAngle = 50.0;
    p.hitAreaAngle = 10.0;
    const std::vector<kit::DrawRecord> calls = DrawPlayer();
    std::vector<std::string> ops;
    for (const kit::DrawRecord& call : calls) ops.push_back(call.op);
    std::vector<std::string> want = {"DrawImageSector", "DrawImageSector", "DrawImageSector",
                                     "DrawImageRotated"};
    for (int k = 0; k < 8; ++k) want.push_back("DrawImageRotated");  // 6 afterimages, body, mark
    ASSERT_EQ(ops, want);
    EXPECT_DOUBLE_EQ(calls[0].x, 400.0);
    EXPECT_DOUBLE_EQ(calls[0].y, 300.0);
    EXPECT_DOUBLE_EQ(calls[0].param, 50.0);
    EXPECT_DOUBLE_EQ(calls[1].param, 100.0);
    EXPECT_EQ(calls[1].blendParam, 205);
    EXPECT_EQ(calls[1].colorR, 200);
    EXPECT_DOUBLE_EQ(calls[2].param, 100.0);  // a full gauge
    EXPECT_DOUBLE_EQ(calls[3].scale, 2.0);
    EXPECT_DOUBLE_EQ(calls[3].angle, 50.0 * kDegToRad);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(calls[4 + k].blendMode, BlendAdd);
        EXPECT_EQ(calls[4 + k].blendParam, 127 - 20 * k);
        EXPECT_DOUBLE_EQ(calls[4 + k].scale, 1.2);
    }
    EXPECT_EQ(calls[10].blendParam, 255);
    EXPECT_DOUBLE_EQ(calls[10].scale, 1.0);
    EXPECT_DOUBLE_EQ(calls[11].angle, 10.0 * kDegToRad);
    EXPECT_DOUBLE_EQ(p.hitAreaAngle, 11.0);
}

// The ring's percent is gauge / 1200 * 100, so 400 gives 33.3. The colour is blue (0, 100, 255) at
// 1200, green when the gauge covers the spell's cost (400 for type 0, 200 for type 1), and red
// below it, as with 599 for type 2.
TEST_F(PlayerTest, TheGaugeRingIsBlueWhenFullGreenWhenItPaysAndRedOtherwise) {
    struct Case {
        int spellType;
        int gauge;
        int r, g, b;
    };
    const Case cases[] = {{0, 1200, 0, 100, 255},
                          {0, 400, 0, 200, 50},
                          {0, 399, 255, 0, 0},
                          {1, 200, 0, 200, 50},
                          {2, 599, 255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spellType) + " " + std::to_string(c.gauge));
        StartReplayFrames({}, Params(2, 0, c.spellType));
        Score().spellGauge = c.gauge;
        const std::vector<kit::DrawRecord> calls = DrawPlayer();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_DOUBLE_EQ(calls[1].param, c.gauge / 1200.0 * 100.0);
        EXPECT_EQ(calls[1].colorR, c.r);
        EXPECT_EQ(calls[1].colorG, c.g);
        EXPECT_EQ(calls[1].colorB, c.b);
        Clean();
    }
}

// A fever ceiling of 0 gives the first pie 0 percent rather than a division by zero, and the
// second pie stays at 100.
TEST_F(PlayerTest, AFeverCeilingOfZeroDrawsAnEmptyPie) {
    StartReplayFrames({}, Params());
    Score().StartFever();
    Score().feverMax = 0;
    std::vector<double> percents;
    for (const kit::DrawRecord& call : DrawPlayer()) {
        if (std::string(call.op) == "DrawImageSector") percents.push_back(call.param);
    }
    ASSERT_EQ(percents.size(), 3u);
    EXPECT_EQ(percents[0], 0.0);
    EXPECT_EQ(percents[1], 100.0);
}

// Shot type 3 and spell type 5 fire nothing, leave the gauge and the volley counter alone, and do
// not move the ship. A ring index of 9 writes the position to slot 0 and leaves the index at 1.
TEST_F(PlayerTest, ValuesOutsideTheirRangeGetDefinedResults) {
    // Shot and spell types come from the play parameters a replay stores.
    StartReplayFrames({Mask({kShot, kSpell})}, Params(2, 3, 5));
    Player().ringIndex = 9;
    const double x = Player().x, y = Player().y;
    RunFrame();
    EXPECT_TRUE(cPShot::GetInstance().live.empty());
    EXPECT_EQ(Score().spellGauge, 1200);
    EXPECT_EQ(Player().volleyCounter, 0);
    EXPECT_EQ(Player().ringIndex, 1);
    EXPECT_DOUBLE_EQ(Player().positionRing[0].x, x);
    EXPECT_DOUBLE_EQ(Player().positionRing[0].y, y);
}

// Reseeding with the parameters' seed plus the stage frame reproduces the generator state at the
// start of the miss frame. Three AddExplosion calls then draw exactly the same numbers as the
// whole miss frame did.
TEST_F(PlayerTest, AMissDrawsFromTheGeneratorOnlyForItsThreeExplosions) {
    StartReplayFrames({}, Params());
    const double x = Player().x, y = Player().y;
    PlaceProbe(cBullet::GetInstance(), x, y);
    const int frame = StageFrame();
    std::vector<std::pair<int, int>> missDraws;
    {
        const testsupport::cRandomDrawRecorder recorder;
        RunFrame();
        missDraws = recorder.draws;
    }
    ASSERT_EQ(Player().life, 0);
    std::vector<std::pair<int, int>> explosions;
    {
        SeedRandom(Params().seed + frame);
        const testsupport::cRandomDrawRecorder recorder;
        for (int i = 0; i < 3; ++i) cEffect::AddExplosion(5, false, 8, x, y);
        explosions = recorder.draws;
    }
    EXPECT_FALSE(explosions.empty());
    EXPECT_EQ(missDraws, explosions);
}

// ---- the player-select ship and the aim globals ----

TEST_F(PlayerTest, TheDemoShipSweepsAroundTheCentreAndCastsEvery61Frames) {
    // CreateDemoPlayer leaves the game's ship in place. In mode 1, 100 updates at speed 8 sweep x
    // beyond 100 pixels either side of 400 but within 108.
    StartReplayFrames({}, Params());
    const std::shared_ptr<cDemoPlayerObj> demo = cPlayer::CreateDemoPlayer(400.0, 450.0);
    EXPECT_NE(cPlayer::GetPlayerObj(), demo);
    demo->speed = 8.0;
    demo->demoMode = 1;
    double minX = 400.0, maxX = 400.0;
    for (int i = 0; i < 100; ++i) {
        demo->Update();
        minX = std::min(minX, demo->x);
        maxX = std::max(maxX, demo->x);
    }
    EXPECT_GT(maxX, 500.0);
    EXPECT_LE(maxX, 508.0);
    EXPECT_LT(minX, 300.0);
    EXPECT_GE(minX, 292.0);
    // Headings turn with 3.1415, so 180 degrees leaves a trace of a drift.
    EXPECT_NEAR(demo->y, 450.0, 0.1);

    // Mode 3 with the age reset to 0 casts spell type 1 on frames 61 and 122 of 130.
    demo->demoMode = 3;
    demo->demoSpellType = 1;
    demo->age.Set(0);
    std::vector<int> casts;
    for (int frame = 1; frame <= 130; ++frame) {
        const int before = Score().spellGauge;
        demo->Update();
        if (Score().spellGauge < before) casts.push_back(frame);
    }
    EXPECT_EQ(casts, (std::vector<int>{61, 122}));

    // Another shot type on the select screen goes on with the volley where it stands.
    demo->demoMode = 2;
    for (int frame = 0; frame < 5; ++frame) demo->Update();
    const int cooldown = demo->shotCooldown;
    const int counter = demo->volleyCounter;
    // Five updates in mode 2 leave a cooldown or counter that is not zero, so keeping them through
    // SetShotType is actually tested.
    ASSERT_NE(cooldown + counter, 0);
    demo->SetShotType(2);
    EXPECT_EQ(demo->demoShotType, 2);
    EXPECT_EQ(demo->shotCooldown, cooldown);
    EXPECT_EQ(demo->volleyCounter, counter);
}

// g_pPlayerX and g_pPlayerY point at the newest ship's x and y. Once the demo ship is released
// they still read its last place, 321, 456, and do not point back at the older ship.
TEST_F(PlayerTest, AimGlobalsFollowTheNewestShipAndNeverAGoneOne) {
    StartReplayFrames({}, Params());
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    EXPECT_EQ(g_pPlayerX, &player->x);
    EXPECT_EQ(g_pPlayerY, &player->y);
    {
        std::shared_ptr<cDemoPlayerObj> demo = cPlayer::CreateDemoPlayer(321.0, 456.0);
        EXPECT_EQ(g_pPlayerX, &demo->x);
        // Clearing pending and resetting the local pointer releases the demo ship while the
        // globals still refer to its position.
        cPlayer::GetInstance().pending.clear();
        demo.reset();
    }
    EXPECT_DOUBLE_EQ(*g_pPlayerX, 321.0);
    EXPECT_DOUBLE_EQ(*g_pPlayerY, 456.0);
    EXPECT_NE(g_pPlayerX, &player->x);

    // A respawned ship takes over, and the end of the game leaves its last place behind.
    EXPECT_EQ(g_pPlayerX, &cPlayer::RespawnPlayer()->x);
    Clean();
    // After Clean the globals still read 400, 650, the place where the respawned ship started.
    EXPECT_DOUBLE_EQ(*g_pPlayerX, 400.0);
    EXPECT_DOUBLE_EQ(*g_pPlayerY, 650.0);
}

}  // namespace
