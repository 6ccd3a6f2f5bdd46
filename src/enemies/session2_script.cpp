// Session2: a flight among drifting clouds. The first half is the same for every route; at frame
// 12300 a section without a credit taken and with the three first-half bonuses paid goes on
// into the darkened sky with its white flashes, every other one ends there. The script keeps
// nothing of its own between frames except the flag that asks for the stage clear once; the rest
// lives in the stage work the runner clears at the section start.
#include "enemies/session2_script.h"

#include <cstdint>

#include "background/background.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/section_scripts.h"
#include "enemies/section_steps.h"
#include "enemies/session2_placements.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "objects/effect.h"
#include "objects/player.h"

uint8_t g_Session2ClearRequested = 0;

namespace {

constexpr const char* kCloudKeys[] = {"Cloud1", "Cloud2", "Cloud3"};
constexpr int kDaySky = 0x2965AD;
constexpr int kDarkSky = 0x494A4B;
constexpr int kWhite = 0xFFFFFF;

cBackGround& Back() {
    return cBackGround::GetInstance();
}

double CenterX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

// A cloud drifting down at (minSpeed + rnd(speedRange)) / 1000 from x (minX + rnd(xRange), -500):
// the speed is drawn before the place.
void AddFallingCloud(int layer, const char* key, int alpha, int colour, int minSpeed,
                     int speedRange, int minX, int xRange) {
    const double speed = (minSpeed + GetRandomInt(speedRange)) / 1000.0;
    const double x = minX + GetRandomInt(xRange);
    Back().AddImage(layer, key, alpha, colour, {x, -500}, 90, speed, 0);
}

// A white flash over the play: the HUD goes, every object turns into a black silhouette.
void StartWhiteFlash() {
    cScoreSystem::GetInstance().SetFieldHudVisible(false);
    Back().AddFillScreen(0, 45, 255, kWhite);
    SetDrawColorOverride(0);
}

// The silhouettes fade from black to white over 30 frames from fadeStart.
void FadeSilhouettes(int frame, int fadeStart) {
    const int grey = static_cast<int>(Lerp(frame - fadeStart, 30, 0, 255));
    SetDrawColorOverride(grey * 0x010101);
}

void EndWhiteFlash() {
    cScoreSystem::GetInstance().SetFieldHudVisible(true);
    ClearDrawColorOverride();
}

void PayStageBonus() {
    cGameBonus::GetInstance().AddStageBonus();
}

// ---- opening and first half ----

void RunOpening(StageWork& stage, int f) {
    if (f == 0) {
        g_Session2ClearRequested = 0;
        cGameBonus::GetInstance().SetStageBonusSlots(3);
        Back().SetBaseColor(kDaySky);
        cSoundSystem::GetInstance().PlayBgm(6, 0, false, true);
        // The sky starts full of clouds: twelve rows of the three kinds.
        for (int y = 0; y <= 660; y += 60) {
            for (const char* key : kCloudKeys) {
                const double speed = (2000 + GetRandomInt(3000)) / 1000.0;
                const double x = 175 + GetRandomInt(450);
                Back().AddImage(17, key, 100, kWhite, {x, static_cast<double>(y)}, 90, speed, 0);
            }
        }
        GlidePlayer(CenterX(), 500, 60);
    }
    // Low clouds under the play, one kind every 100 frames in turn.
    for (int i = 0; i < 3; ++i) {
        if (stage.frame.IsEvery(i * 100, 12000, 300))
            AddFallingCloud(0, kCloudKeys[i], 150, 0xE6E6E6, 1000, 4000, 175, 450);
    }
    if (f == 60) cGameEvent::GetInstance().AddStage2Start(&stage.frame.count);
}

void RunDrifters(StageWork& stage, int f) {
    SpawnWave* drifters = stage.SelectWave(1);
    if (f == 240) drifters->Start(23, 240, 30);
    if (drifters->IsSpawnFrame(false)) PlaceSession2Drifter(1, drifters->GetSpawned());
}

// Wave 2 comes back each time it is cleared until frame 3600; the start after the 25th cleared
// group pays the bonus.
void RunDiverRows(StageWork& stage, int f) {
    SpawnWave* divers = stage.SelectWave(2);
    if (f == 1100 || (f <= 3600 && divers->IsCleared(true))) {
        if (stage.bonusCounters[0] == 25) PayStageBonus();
        ++stage.bonusCounters[0];
        divers->Start(1, f, 30);
    }
    if (divers->IsSpawnFrame(false)) PlaceSession2DiverRow();
}

// Two series of bursts of five, each burst at an offset drawn at its first frame.
void RunBursts(StageWork& stage) {
    if (stage.frame.IsSeries(50, 1600, 40)) stage.workInts[0] = GetRandomInt(300) - 150;
    if (stage.frame.IsBurst(50, 1600, 40, 5, 5)) PlaceSession2BurstShot(stage.workInts[0]);
    if (stage.frame.IsSeries(30, 2420, 40)) stage.workInts[1] = GetRandomInt(300) - 150;
    if (stage.frame.IsBurst(30, 2420, 40, 5, 5)) PlaceSession2BurstShot(stage.workInts[1]);
    if (stage.frame.IsEvery(2200, 3500, 60)) PlaceSession2StrayDrifter();
}

// Wave 5: a band of pairs that sweeps down and back up; from 4204 a mirrored band joins it.
void RunBands(StageWork& stage, int f) {
    SpawnWave* band = stage.SelectWave(5);
    if (f == 3800) {
        band->Start(200, 3800, 4);
        stage.workReals[1] = -250;
    }
    if (band->IsSpawnFrame(false)) {
        PlaceSession2BandPair(stage.workReals[1]);
        if (f > 4200) PlaceSession2BandPair(-stage.workReals[1]);
    }
    if (stage.frame.IsEvery(3800, 4200, 4)) stage.workReals[1] += 5.5;
    if (stage.frame.IsEvery(4200, 4600, 4)) stage.workReals[1] -= 6;
}

// Waves 10..14: five columns, each refilled as soon as it is cleared, until frame 5600; the 25th
// filling of them all pays the bonus once.
void RunColumns(StageWork& stage, int f) {
    if (f == 4700) {
        for (int i = 0; i < 5; ++i) stage.workInts[i] = 0;
    }
    for (int i = 0; i < 5; ++i) {
        SpawnWave* column = stage.SelectWave(10 + i);
        if (f == 4700 || column->IsCleared(true)) {
            column->Start(1, f, 0);
            ++stage.bonusCounters[1];
        }
    }
    if (stage.bonusCounters[1] >= 25 && stage.bonusCounters[1] < 9999) {
        PayStageBonus();
        stage.bonusCounters[1] = 9999;
    }
    for (int i = 0; i < 5; ++i) {
        if (stage.SelectWave(10 + i)->IsSpawnFrame(false)) {
            PlaceSession2Column(i, stage.workInts[i], f);
            ++stage.workInts[i];
        }
    }
    if (f == 5600) {
        for (int i = 0; i < 5; ++i) stage.SelectWave(10 + i)->Close();
    }
}

void RunStreams(StageWork& stage, int f) {
    const cFrameCounter& frame = stage.frame;
    if (frame.IsEvery(5730, 6120, 4)) PlaceSession2RightStream();
    if (frame.IsEvery(5860, 6120, 4)) PlaceSession2LeftStream();
    if (frame.IsEvery(5980, 6150, 4)) PlaceSession2SideStreams();
    if (f == 6195) PlaceSession2LancerGroup(0);
    if (f == 6315) PlaceSession2LancerGroup(1);
    if (f == 6435) PlaceSession2LancerGroup(2);
    if (frame.IsEvery(6720, 7150, 6)) PlaceSession2CrossStreams();
    SpawnWave* drifters = stage.SelectWave(20);
    if (f == 7200) drifters->Start(23, 7200, 25);
    if (drifters->IsSpawnFrame(false)) PlaceSession2Drifter(-1, drifters->GetSpawned());
}

void RunMiddleClouds(StageWork& stage) {
    if (stage.frame.IsEvery(7900, 8000, 10)) {
        for (const char* key : kCloudKeys)
            AddFallingCloud(17, key, 100, 0xC8C8C8, 5000, 5000, 150, 500);
        for (const char* key : kCloudKeys)
            AddFallingCloud(0, key, 100, 0xC8C8C8, 3000, 2000, 150, 500);
    }
    for (const char* key : kCloudKeys) {
        if (stage.frame.IsEvery(7600, 11000, 50))
            AddFallingCloud(0, key, 100, 0xC8C8C8, 1000, 2000, 150, 500);
    }
}

// Waves 30, 31 and 32 follow each other; wave 32 fills what is left of the time to 11800.
void RunGuardChain(StageWork& stage, int f) {
    SpawnWave* guards = stage.SelectWave(30);
    if (f == 8100) guards->Start(6, 8100, 150);
    if (guards->IsSpawnFrame(false)) PlaceSession2Guards(guards->GetSpawned());
    if (stage.SelectWave(30)->IsCleared(true)) stage.SelectWave(31)->Start(10, f, 60);

    SpawnWave* line = stage.SelectWave(31);
    if (line->IsSpawnFrame(false)) PlaceSession2Line();
    if (stage.SelectWave(31)->IsCleared(true)) stage.SelectWave(32)->Start((11800 - f) / 60, f, 60);

    SpawnWave* patterns = stage.SelectWave(32);
    if (patterns->IsSpawnFrame(true)) PlaceSession2Pattern(patterns->GetSpawned());
}

void RunVee(StageWork& stage, int f) {
    SpawnWave* vee = stage.SelectWave(35);
    if (f == 12000) vee->Start(1, 12000, 60);
    if (vee->IsSpawnFrame(false)) PlaceSession2Vee();
    if (stage.bonusCounters[2] == 0 && f < 12200 && stage.SelectWave(35)->IsCleared(true)) {
        PayStageBonus();
        ++stage.bonusCounters[2];
    }
}

// Frame 12300: the full route needs no credit taken in this section and three bonuses paid.
void ChooseRoute(StageWork& stage, int f) {
    if (f != 12300) return;
    const StageRecord* record = cScoreSystem::GetInstance().current;
    const bool creditUsed = record != nullptr && record->creditsUsed != 0;
    if (!creditUsed && cGameBonus::GetInstance().GetStageBonusCount() >= 3) {
        stage.fullRoute = 1;
    } else {
        cSoundSystem::GetInstance().PlayBgm(7, 12300, false, true);
    }
}

// ---- full route ----

void RunWarning(StageWork& stage, int f) {
    // The scene up to the dark sky may be hurried with the function key held on the devices.
    if (stage.frame.IsEvery(12510, 13400, 1)) HurryWhileFunctionHeld(12);
    if (f == 12480) {
        GlidePlayer(CenterX(), 700, 60);
        cGameEvent::GetInstance().AddSt2Warning(&stage.frame.count);
        cScoreSystem::GetInstance().SetFieldHudVisible(false);
        cGameBonus::GetInstance().SetStageBonusSlots(7);
    }
    // Held below the play, out of the user's hands, until the first flash brings it back.
    if (f == 12540) GlidePlayer(CenterX(), 700, 99999);
    if (stage.frame.IsEvery(12300, 13000, 60)) {
        for (const char* key : kCloudKeys)
            AddFallingCloud(3, key, 150, 0xC8C8C8, 3000, 2000, 150, 500);
    }
    if (stage.frame.IsEvery(13100, 13250, 10)) {
        for (const char* key : kCloudKeys)
            AddFallingCloud(17, key, 150, 0x969696, 5000, 5000, 150, 500);
    }
}

// Four pairs of cloud walls scroll down both sides, the nearest fastest.
void RunCloudWalls(StageWork& stage, int f) {
    struct Wall {
        int start;
        int period;
        int layer;
        int colour;
        int inset;
        double speed;
    };
    static constexpr Wall kWalls[] = {{13200, 75, 17, 0xCCCCCC, 20, 8},
                                      {13200, 100, 2, 0x777777, 90, 6},
                                      {13200, 150, 1, 0x555555, 150, 4},
                                      {13150, 300, 0, 0x333333, 185, 2}};
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    for (const Wall& w : kWalls) {
        if (!stage.frame.IsEvery(w.start, 99999, w.period)) continue;
        Back().AddImage(w.layer, "Cloud_Scroll", 200, w.colour,
                        {static_cast<double>(g.GetPlayLeft() + w.inset), -300}, 90, w.speed, 180);
        Back().AddImage(w.layer, "Cloud_Scroll", 200, w.colour,
                        {static_cast<double>(g.GetPlayRight() - w.inset), -300}, 90, w.speed, 0);
    }
    if (f == 13300) Back().SetBaseColor(kDarkSky);
}

// The first flash: the ship shoots up from below into the play amid ripples.
void RunFirstFlash(StageWork& stage, int f) {
    if (f == 13440) {
        if (std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj()) {
            player->x = CenterX();
            player->y = 700;
            player->GlideTo(CenterX(), 150, 10);
        }
        // Ten rings: the tenth step sums to just under 2.0 in doubles.
        for (double step = 0.2; 2.0 > step; step += 0.2)
            cEffect::AddRipple(-5, static_cast<int>(0xFFFFFFFFu), CenterX(), 600, step);
        cSoundSystem::GetInstance().PlaySeOverlap(23);
    }
    if (f == 13450) GlidePlayer(CenterX(), 500, 30);
    if (f == 13440) StartWhiteFlash();
    if (stage.frame.IsEvery(13455, 13484, 1)) FadeSilhouettes(f, 13455);
    if (f == 13485) EndWhiteFlash();
}

void RunDarkSky(StageWork& stage, int f) {
    cFrameCounter& frame = stage.frame;
    if (frame.IsSeries(75, 13500, 4)) PlaceSession2RightCrosser();
    if (frame.IsSeries(80, 13900, 4)) PlaceSession2LeftCrosser();
    // Lightning: bursts of three white flickers of the sky.
    if (frame.IsBurst(18, 14080, 100, 3, 4)) Back().SetBaseColor(kWhite);
    if (frame.IsBurst(18, 14082, 100, 3, 4)) Back().SetBaseColor(kDarkSky);
    if (f == 14400) StartWhiteFlash();
    if (f == 14415) stage.workInts[9] = f;
    if (frame.IsEvery(14415, 14444, 1)) FadeSilhouettes(f, stage.workInts[9]);
    if (f == 14445) EndWhiteFlash();

    // Wave 60 pays only if its enemy is gone by frame 15305 exactly.
    SpawnWave* sentinel = stage.SelectWave(60);
    if (f == 14400) sentinel->Start(1, 14400, 0);
    if (sentinel->IsSpawnFrame(false)) PlaceSession2Sentinel();
    if (f == 15305 && stage.SelectWave(60)->IsCleared(true)) PayStageBonus();
}

// A trio of three spawns 60 frames apart; cleared by its check frame it counts one in counter.
bool RunTrio(StageWork& stage, int trio, int wave, int startFrame, int checkFrame, int f) {
    SpawnWave* w = stage.SelectWave(wave);
    if (f == startFrame) w->Start(3, startFrame, 60);
    if (w->IsSpawnFrame(false)) PlaceSession2Trio(trio, w->GetSpawned());
    return f == checkFrame && stage.SelectWave(wave)->IsCleared(true);
}

void RunFirstTrios(StageWork& stage, int f) {
    if (RunTrio(stage, 0, 65, 15350, 15605, f)) ++stage.bonusCounters[5];
    if (RunTrio(stage, 1, 66, 15590, 15845, f)) {
        if (++stage.bonusCounters[5] == 2) PayStageBonus();
    }
}

// Wave 55 refills with the next formation whenever it is cleared between 16000 and 17500; the
// tenth formation placed pays the bonus.
void RunFormations(StageWork& stage, int f) {
    if (stage.frame.IsEvery(15850, 17600, 3)) PlaceSession2Rain();
    if (f < 16000 || f > 17500) return;
    SpawnWave* formations = stage.SelectWave(55);
    if (f == 16000) {
        stage.workInts[0] = 0;
        formations->Start(1, f, 0);
    } else if (formations->IsCleared(true)) {
        formations->Start(1, f, 0);
    }
    if (formations->IsSpawnFrame(false)) {
        PlaceSession2Formation(stage.workInts[0] % 10);
        if (++stage.workInts[0] == 10) PayStageBonus();
    }
}

void RunRushers(StageWork& stage, int f) {
    static constexpr int kMarkFrames[] = {17660, 17780, 17900, 18020};
    for (int group = 0; group < 4; ++group) {
        if (f == kMarkFrames[group]) MarkSession2Lanes(group);
        if (f == kMarkFrames[group] + 60) PlaceSession2Rushers(group);
    }
    if (stage.frame.IsEvery(18200, 19000, 6)) PlaceSession2CrosserPair();
    if (stage.frame.IsBurst(25, 18500, 60, 3, 4)) Back().SetBaseColor(kWhite);
    if (stage.frame.IsBurst(25, 18502, 60, 3, 4)) Back().SetBaseColor(kDarkSky);
}

void RunLastFlash(StageWork& stage, int f) {
    cFrameCounter& frame = stage.frame;
    if (frame.IsSeries(1, 19195, 280)) StartWhiteFlash();
    if (frame.IsSeries(1, 19210, 280)) stage.workInts[9] = f;
    if (frame.IsBurst(1, 19210, 280, 30, 1)) FadeSilhouettes(f, stage.workInts[9]);
    if (frame.IsSeries(1, 19240, 280)) EndWhiteFlash();
}

void RunLastTrios(StageWork& stage, int f) {
    if (RunTrio(stage, 2, 80, 19195, 19450, f)) ++stage.bonusCounters[7];
    if (RunTrio(stage, 3, 81, 19435, 19690, f)) ++stage.bonusCounters[7];
    if (RunTrio(stage, 4, 82, 19675, 19930, f)) ++stage.bonusCounters[7];
    if (RunTrio(stage, 5, 83, 19915, 20170, f)) {
        if (++stage.bonusCounters[7] == 4) PayStageBonus();
    }
}

}  // namespace

void RunSession2Script(StageWork& stage) {
    const int f = stage.frame.Get();
    RunOpening(stage, f);
    RunDrifters(stage, f);
    RunDiverRows(stage, f);
    RunBursts(stage);
    RunBands(stage, f);
    RunColumns(stage, f);
    RunStreams(stage, f);
    RunMiddleClouds(stage);
    RunGuardChain(stage, f);
    RunVee(stage, f);
    ChooseRoute(stage, f);
    if (!stage.fullRoute) {
        if (f >= 12300) RequestStageClearAfterAwards(g_Session2ClearRequested, SectionSession2, 0);
        return;
    }
    RunWarning(stage, f);
    RunCloudWalls(stage, f);
    RunFirstFlash(stage, f);
    RunDarkSky(stage, f);
    RunFirstTrios(stage, f);
    RunFormations(stage, f);
    RunRushers(stage, f);
    RunLastFlash(stage, f);
    RunLastTrios(stage, f);
    if (f >= 20400) RequestStageClearAfterAwards(g_Session2ClearRequested, SectionSession2, 1);
}
