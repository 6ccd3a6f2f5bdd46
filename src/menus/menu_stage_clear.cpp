/*
 * Shows the result of a cleared section, records new achievements and decides what comes next. The
 * constructor writes the clear rank and route flag into the current record and, outside a replay,
 * awards medals; each new medal adds a line to the list shown on screen. UpdateShowing runs a
 * frame counter that times the labels, the rank stamp, the ship's glide and the cover. Once the
 * cover is done, Update clears the screen effect, stops the music and lets TakeNextStep choose the
 * ending, a pushed MakeMenuOnePoint task, the next section or a scene change. Draw reads the
 * counter and the stamp fields that UpdateShowing changes.
 */
#include "menus/menu_stage_clear.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "menus/menu_one_point.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kSeLabel = 21;
constexpr int kSeStamp = 22;
// Frames at which the score label, the score number and the rank label sound; each is drawn from
// the frame after.
constexpr int kLabelFrames[] = {90, 150, 210};
constexpr int kStampFrame = 300;
constexpr int kPlainRankFrame = 340;
constexpr int kPlayerStopFrame = 30;
constexpr int kPlayerGlideFrames = 200;
constexpr double kPlayerRestY = 500.0;
// The counter returns to 0 after 9999.
constexpr int kCounterWrap = 9999;

constexpr int kScoreFont = 17;
constexpr int kScoreWidthChars = 64;
constexpr int kAwardFont = 6;
constexpr int kAwardBottomY = 576;
constexpr int kAwardLineGap = 25;
constexpr int kAwardComeInFrames = 59;

// Achievement entries: sections 1..7 of Easy to Lunatic from 0, whole games from 21.
constexpr int kSectionsPerLevel = 7;
// Section entries are level * 7 plus the part, so Normal's Boss2 is 1 * 7 + 3 = 10; whole-game
// entries 21 to 23 follow by level.
constexpr int kEntryWholeGame = 21;
constexpr int kEntryExcellentRank = 24;
constexpr int kEntryBorderOfLife = 25;
constexpr int kEntryExtraClear = 26;
constexpr int kEntryExtraFever = 27;
constexpr int kEntryCount = 28;

constexpr const char* kLinePrefix = "   : ";
constexpr const char* kLevelWords[] = {"Easy ", "Normal ", "Lunatic "};
constexpr const char* kPartWords[] = {"Session1 ", "Boss1 ", "Session2 ",  "Boss2 ",
                                      "Session3 ", "Boss3 ", "Final Boss "};
// By entry group and medal 1..3.
constexpr const char* kSectionMedals[] = {"Clear.", "Full Clear.", "Perfect Play."};
constexpr const char* kGameMedals[] = {"All Clear.", "No Continue Clear.", "Perfect Clear."};
constexpr const char* kExcellentRankMedals[] = {"Easy Excellent Rank. ", "Normal Excellent Rank. ",
                                                "Lunatic Excellent Rank. "};
constexpr const char* kBorderOfLifeMedals[] = {"Border of Life. Bronze.", "Border of Life. Silver.",
                                               "Border of Life. Gold."};
constexpr const char* kExtraClearMedals[] = {"Extra Clear. ", "Extra Clear. Good Rank.",
                                             "Extra Clear. Excellent Rank."};
constexpr const char* kExtraFeverMedals[] = {"Extra Fever. 5sec over.", "Extra Fever. 10sec over.",
                                             "Extra Fever. 20sec over."};

// Medal of the Border of Life by life-cap code (caps 1, 3, 5, 7, 9); 0 for none.
constexpr int kBorderOfLifeByCap[] = {3, 2, 2, 1, 0};

// Fever time left at the Extra's clear, 600 units a second.
constexpr int kFeverGold = 12000;
// 12000, 6000 and 3000 units are the 20, 10 and 5 seconds named in the fever medals.
constexpr int kFeverSilver = 6000;
constexpr int kFeverBronze = 3000;

// Falls back to the first record when no current one is set, so callers always get a reference.
StageRecord& CurrentRecord() {
    cScoreSystem& score = cScoreSystem::GetInstance();
    return score.current != nullptr ? *score.current : score.records[0];
}

ImageHandle BonusCell(const char* key, int row = 0) {
    return cGameBonus::GetInstance().FindHandleAt(key, 0, row, 0);
}

void DrawCentred(int y, ImageHandle image, double scale = 1.0) {
    DrawImageRotated(400, y, scale, 0.0, image, 1, 0);
}

// Only levels below kLevelCount are counted.
void CountClear(int level) {
    if (level >= 0 && level < cPlayData::kLevelCount)
        ++cPlayData::GetInstance().stats[level].clearCount;
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuStageClear(int section, bool flag) {
    return std::make_unique<cMenu_StageClear>(section, flag ? 1 : 0);
}

// The rank is stored before EvaluateAwards runs because the evaluation reads it back from the
// record; a replay sets the rank and flag but awards nothing.
cMenu_StageClear::cMenu_StageClear(int section, int flag) : section(section), flag(flag) {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    stampQuad.Create(geometry.screenWidth, geometry.screenHeight);

    cGameControl& game = GetGameControl();
    const PlayParams& params = game.GetPlayParams();
    StageRecord& record = CurrentRecord();
    record.clearRank = GetClearRank(params.level, params.section, record.score);
    record.routeFlag = flag;
    if (!game.IsReplay()) EvaluateAwards(params.mode, params.level);
}

// A medal is stored only when it beats the stored one, so each entry keeps its best and a line
// appears only on improvement. For example, entry 10 with medal 2 gives "   : Normal Boss2 Full
// Clear.", since 10 / 7 = 1 and 10 % 7 = 3.
void cMenu_StageClear::Award(int entry, int medal) {
    if (entry < 0 || entry >= kEntryCount || medal < 1 || medal > 3) return;
    int32_t& stored = cPlayData::GetInstance().achievements[static_cast<size_t>(entry)];
    if (stored >= medal) return;
    stored = medal;

    std::string text = kLinePrefix;
    const int m = medal - 1;
    // Only section and whole-game entries, those below 24, name a level.
    if (entry < kEntryExcellentRank) {
        const int level =
            entry < kEntryWholeGame ? entry / kSectionsPerLevel : entry - kEntryWholeGame;
        text += kLevelWords[level];
    }
    if (entry < kEntryWholeGame) {
        text += kPartWords[entry % kSectionsPerLevel];
        text += kSectionMedals[m];
    } else if (entry < kEntryExcellentRank) {
        text += kGameMedals[m];
    } else if (entry == kEntryExcellentRank) {
        text += kExcellentRankMedals[m];
    } else if (entry == kEntryBorderOfLife) {
        text += kBorderOfLifeMedals[m];
    } else if (entry == kEntryExtraClear) {
        text += kExtraClearMedals[m];
    } else {
        text += kExtraFeverMedals[m];
    }
    awardLines.push_back({std::move(text), 0});
}

void cMenu_StageClear::EvaluateAwards(PlayMode mode, int level) {
    const int rank = CurrentRecord().clearRank;
    if (mode != PlayMode::Extra) {
        if (level < 0 || level > 2) return;
        // Only the seven sections of a level have medals; any other section would name another
        // level's entry or none at all.
        if (section >= SectionSession1 && section <= SectionFinal) {
            const int entry = level * kSectionsPerLevel + section - 1;
            // Rank 0 or 1 earns medal 3; otherwise a flag of 1 earns 2 and any other flag earns 1.
            if (rank <= 1) {
                Award(entry, 3);
            } else {
                Award(entry, flag == 1 ? 2 : 1);
            }
        }
        // Excellent rank is one entry whose medal is the level plus one, so a Lunatic 3 outranks
        // an Easy 1.
        if (rank == 0) Award(kEntryExcellentRank, level + 1);
    }
    if (mode == PlayMode::FullGame && section == SectionFinal) {
        cScoreSystem& score = cScoreSystem::GetInstance();
        const int entry = kEntryWholeGame + level;
        // Medal 3 needs a set route flag in every record from Session1 to Final; otherwise it is 2
        // with no credit used, else 1.
        const bool fullRoute = std::all_of(score.records.begin() + SectionSession1,
                                           score.records.begin() + SectionFinal + 1,
                                           [](const StageRecord& r) { return r.routeFlag != 0; });
        if (fullRoute) {
            Award(entry, 3);
        } else {
            Award(entry, score.GetTotalCreditsUsed() == 0 ? 2 : 1);
        }
        const int cap = GetGameControl().GetPlayParams().lifeCapCode;
        if (cap >= 0 && cap < static_cast<int>(std::size(kBorderOfLifeByCap)))
            Award(kEntryBorderOfLife, kBorderOfLifeByCap[cap]);
    }
    if (mode == PlayMode::Extra) {
        // Rank 0 gives 3, rank 1 gives 2 and any other rank gives 1.
        Award(kEntryExtraClear, rank == 0 ? 3 : rank == 1 ? 2 : 1);
        const int fever = cScoreSystem::GetInstance().feverTime;
        if (fever >= kFeverGold) {
            Award(kEntryExtraFever, 3);
        } else if (fever >= kFeverSilver) {
            Award(kEntryExtraFever, 2);
        } else if (fever >= kFeverBronze) {
            Award(kEntryExtraFever, 1);
        }
    }
    // The header is pushed last; DrawAwardLines stacks lines upward from the bottom, so the header
    // lands above the medals.
    if (!awardLines.empty()) awardLines.push_back({kAwardHeader, 0});
}

bool cMenu_StageClear::Update() {
    if (!leaving) {
        UpdateShowing();
    } else if (cScreenSystem::GetInstance().IsTransitionDone()) {
        // The effect is cleared and the music stopped while the screen is still covered, before
        // the next step is set up.
        cScreenSystem& screen = cScreenSystem::GetInstance();
        screen.ClearEffect();
        cSoundSystem::GetInstance().StopBgm();
        TakeNextStep();
        screen.StartTransitionUp(false);
    }
    return true;
}

void cMenu_StageClear::UpdateShowing() {
    if (counter == kPlayerStopFrame) {
        // The ship glides to the bottom centre and waits there, out of play.
        if (std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj()) {
            player->disabled = 1;
            player->GlideTo(cScreenGeometry::GetInstance().GetPlayCenterX(), kPlayerRestY,
                            kPlayerGlideFrames);
        }
    }
    // fadeAlpha rises 5 a frame while it is at most 255, so it can stop as high as 260.
    if (fadeAlpha <= 255 && counter < kLeaveFrame) fadeAlpha += 5;
    cSoundSystem& sound = cSoundSystem::GetInstance();
    for (int frame : kLabelFrames)
        if (counter == frame) sound.RequestSe(kSeLabel);
    // The stamp starts large and opaque: level 200 means a drawing scale of 20.
    if (counter == kStampFrame) {
        sound.RequestSe(kSeStamp);
        stampLevel = 200.0f;
        stampAlpha = 1.0f;
    }
    UpdateStamp();
    if (counter == kLeaveFrame) {
        leaving = true;
        cScreenSystem::GetInstance().StartTransitionDown(false);
    }
    // The counter wraps to 0 after 9999 instead of growing without bound.
    counter = counter >= kCounterWrap ? 0 : counter + 1;
}

void cMenu_StageClear::UpdateStamp() {
    // From frame 301 to 339 the level falls 5 a frame, 200 - 39 * 5 = 5, so the stamp shrinks from
    // scale 20 to 0.5.
    if (counter > kStampFrame && counter < kPlainRankFrame) stampLevel -= 5.0f;
    if (counter <= kPlainRankFrame) return;
    // After frame 340 the stamp fades by 0.02 a frame, about 50 frames, while growing again.
    if (stampAlpha > 0.0f) {
        stampAlpha -= 0.02f;
        stampLevel += 5.0f;
    }
    wavePhase += 0.01f;
    if (wavePhase > 1.0f) wavePhase -= 1.0f;
    cScreenSystem& screen = cScreenSystem::GetInstance();
    // The ripple weakens by 0.0005 a frame, and the effect is switched off once the strength
    // reaches 0.
    if (waveStrength > 0.0f) {
        waveStrength -= 0.0005f;
        // A ripple round the rank: centred at two thirds of the screen's height.
        screen.SetEffect(cScreenSystem::kEffectWaver,
                         {255.0f, 0.5f, 0.6667f, 50.0f, wavePhase, waveStrength});
    } else {
        screen.SetEffect(cScreenSystem::kEffectNone);
    }
}

void cMenu_StageClear::TakeNextStep() {
    cGameControl& game = GetGameControl();
    const PlayParams& params = game.GetPlayParams();
    const int level = params.level;
    const bool replay = game.IsReplay();
    cPlayData& data = cPlayData::GetInstance();

    if (params.mode == PlayMode::Extra) {
        // Replays return to their mode's scene without counting clears or updating bests.
        if (replay) return g_pMenuMgr->RequestSceneChange(PlayMode::Extra, false);
        CountClear(level);
        data.UpdateBestStage(1, 3);
        game.End();
        return g_pMenuMgr->PushTask(MakeMenuOnePoint(4, true));
    }
    if (params.mode == PlayMode::Practice) {
        if (replay) return g_pMenuMgr->RequestSceneChange(PlayMode::Practice, false);
        return g_pMenuMgr->PushTask(MakeMenuOnePoint(0, true));
    }
    if (params.section == SectionFinal) {
        if (replay) return g_pMenuMgr->RequestSceneChange(PlayMode::FullGame, false);
        CountClear(level);
        // A live final clear with a flag other than 1 counts the clear but pushes a
        // MakeMenuOnePoint task instead of the ending.
        if (flag != 1) return g_pMenuMgr->PushTask(MakeMenuOnePoint(2, true));
        data.UpdateBestStage(SectionFinal, level);
        game.End();
        return g_pMenuMgr->PushTask(MakeMenuEnding());
    }
    if (!replay) data.UpdateBestStage(params.section, level);
    // The playback goes on to the next section here; the counts it goes on with are these.
    game.KeepCountsForNextSection();
    // A live run with a flag other than 1 waits on the pushed task; otherwise the game moves to
    // the next section and the menu stack is cleared.
    if (!replay && flag != 1) return g_pMenuMgr->PushTask(MakeMenuOnePoint(1, false, true));
    game.NextSection();
    g_pMenuMgr->RequestClear();
}

void cMenu_StageClear::Draw() {
    const StageRecord& record = CurrentRecord();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, fadeAlpha);
    DrawCentred(300, BonusCell("Clear_Frame_Bg"));
    DrawCentred(300, BonusCell("Clear_Frame"));
    // The section heading's variant follows the record's route flag.
    DrawCentred(180, BonusCell("Clear_Str_Session", record.routeFlag));
    if (counter > kLabelFrames[0]) DrawCentred(260, BonusCell("Clear_Str_Score"));
    if (counter > kLabelFrames[1]) {
        const std::string score = FormatNumber(record.score);
        const FontHandle font = cFontSystem::GetInstance().Get(kScoreFont);
        // The width is measured on at most 64 characters and halved to centre the score on x 400.
        const int width = MeasureTextWidthWithFont(
            score.c_str(), std::min(static_cast<int>(score.size()), kScoreWidthChars), font, 0);
        DrawTextWithFont(400 - width / 2, 280, score.c_str(), 0x000000, font, 0xFFFFFF, 0);
    }
    if (counter > kLabelFrames[2]) DrawCentred(360, BonusCell("Clear_Str_Rank"));
    if (counter > kStampFrame) {
        const ImageHandle rank = BonusCell("Clear_Rank", record.clearRank);
        if (counter > kPlainRankFrame) DrawCentred(400, rank);
        if (stampAlpha > 0.0f) DrawStamp(rank);
    }
    DrawAwardLines();
}

// The rank is drawn at scale stampLevel / 10 into the stamp quad's target, and the quad then adds
// it to the screen with a radial blur centred at 0.5 and 0.66 of the screen.
void cMenu_StageClear::DrawStamp(ImageHandle rankHandle) {
    const ImageHandle saved = GetDrawTarget();
    SetDrawTarget(stampQuad.target);
    ClearDrawTarget();
    DrawCentred(400, rankHandle, stampLevel / 10.0);
    SetDrawTarget(saved);
    ResetPixelShaderConstants(0, 10);
    stampQuad.SetRadialBlur(stampAlpha, stampLevel, 0.5f, 0.66f);
    stampQuad.SetPos(0.0f, 0.0f);
    SetBlendMode(BlendAdd, fadeAlpha);
    SetTextureWrapMode(1, -1);
    stampQuad.Draw();
    SetTextureWrapMode(3, -1);
    ResetPixelShaderConstants(0, 10);
}

void cMenu_StageClear::DrawAwardLines() {
    if (awardLines.empty()) return;
    // During frames 0 to 59 the list fades in as t to the fifth power; t = 0.5 gives 255 *
    // 0.03125, about 7. After that, the alpha and the bar widths keep their last values.
    const bool comingIn = counter >= 0 && counter <= kAwardComeInFrames;
    const double t = static_cast<double>(counter) / kAwardComeInFrames;
    if (comingIn) listAlpha = static_cast<int>(255.0 * KitPow(t, 5));
    const FontHandle font = cFontSystem::GetInstance().Get(kAwardFont);
    // The bar flickers for as long as the screen is shown.
    const ColorValue bar = counter % 2 == 0 ? 0xFFFFFF : 0x000000;
    int y = kAwardBottomY;
    for (AwardLine& line : awardLines) {
        if (comingIn) {
            const int width = MeasureTextWidthWithFont(line.text.c_str(),
                                                       static_cast<int>(line.text.size()), font, 0);
            // The bar grows from 10 at t = 0 to 10 + width at t = 1; at t = 0.5 it is 10 + 0.9375
            // * width.
            line.barWidth = 10 - static_cast<int>(width * (KitPow(t - 1.0, 4) - 1.0));
        }
        SetBlendMode(BlendAlpha, 255);
        DrawRect(175, y, 175 + line.barWidth, y + 14, bar, 1);
        SetBlendMode(BlendAlpha, listAlpha);
        DrawTextWithFont(180, y + 2, line.text.c_str(), 0xFFFFFF, font, 0, 0);
        // Lines stack upward 25 pixels apart, in the order they were pushed.
        y -= kAwardLineGap;
    }
}
