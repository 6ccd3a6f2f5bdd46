/*
 * Runs the tutorial as a paged script on one frame counter that restarts at 0 on every page. Each
 * update, UpdatePage plays the current page's timeline: it fades the title and description in and
 * out, writes the cycling choice into the player and spawns targets or bullet rows. After a page's
 * minimum time, a pause press records the frame and the title fades. NextPage then resets the
 * shared state, and the page's exit step unlocks more ship controls. Finish starts a held white
 * transition and later sets the caller's done flag; Draw renders panels from the alphas and texts
 * the script left.
 */
#include "events/event_tutorial.h"

#include <cstring>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/vec2.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "objects/bullet.h"
#include "objects/player.h"
#include "platform/kit.h"

namespace {

// Zako type given to every target the shot, spell and fever pages spawn.
constexpr int kTargetType = 1001;

// True on every frame the pause action is held at all, so a page turns on the first held frame,
// long before the skip check in Update can match.
bool PausePressed() {
    return cInputSystem::GetInstance().hold[kActionPause] != 0;
}

// Calls f only when GetPlayerObj gives a player; with none, the tutorial flag changes are skipped.
template <typename F>
void WithPlayer(F f) {
    if (auto player = cPlayer::GetPlayerObj()) f(*player);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventTutorial(const int* stageFrame, uint8_t* doneFlag) {
    return std::make_unique<cEventTutorial>(stageFrame, doneFlag);
}

cEventTutorial::cEventTutorial(const int* stageFrame, uint8_t* doneFlag)
    : cEventBase(stageFrame), doneFlag(doneFlag) {
    // Takes the ship under tutorial control with movement, spells and fever locked and shot type
    // 0; later pages unlock these step by step.
    WithPlayer([](cPlayerObj& p) {
        p.tutorialControl = 1;
        p.tutorialMoveAllowed = 0;
        p.tutorialShotType = 0;
        p.tutorialSpellAllowed = 0;
        p.tutorialFeverAllowed = 0;
    });
}

// Texts change only on the frame the counter equals f; the title alpha then ramps from 0 at f to
// 255 at f + 59, e.g. at f + 30 it is 255 * 30 / 59 = 129 in integer maths.
void cEventTutorial::SetLines(int f, const char* newTitle, const char* newDescription) {
    const int c = counter.Get();
    if (c == f) {
        title = newTitle;
        description = newDescription != nullptr ? newDescription : "";
    }
    if (c >= f && c <= f + 59) {
        titleAlpha = 255 * (c - f) / 59;
        // An empty description keeps its alpha, so a title-only page shows no description.
        if (!description.empty()) descriptionAlpha = titleAlpha;
    }
}

// Swaps the description on frame f and fades only it in, meant to follow a FadeOutDescription that
// took its alpha to 0.
void cEventTutorial::SetDescription(int f, const char* newDescription) {
    const int c = counter.Get();
    if (c == f) description = newDescription;
    if (c >= f && c <= f + 59) descriptionAlpha = 255 * (c - f) / 59;
}

// Ramps the title from 255 at f to 0 at f + 59; true only from f + 61, so callers act on an
// already faded screen.
bool cEventTutorial::FadeOut(int f) {
    const int c = counter.Get();
    if (c >= f && c <= f + 59) {
        titleAlpha = 255 - 255 * (c - f) / 59;
        if (!description.empty()) descriptionAlpha = titleAlpha;
    }
    return c > f + 60;
}

void cEventTutorial::FadeOutDescription(int f) {
    const int c = counter.Get();
    if (c >= f && c <= f + 59) descriptionAlpha = 255 - 255 * (c - f) / 59;
}

// Restarts the counter so each page's timeline counts from its own 0, and reopens the ask-and-fade
// cycle.
void cEventTutorial::NextPage() {
    counter.Set(0);
    ++page;
    choice = 0;
    endFrame = -1;
    nextHint = false;
}

// Nothing happens until the counter passes minimum; then the next-step hint shows and a pause
// press stores the count in endFrame. A press at 640 fades the title over 640..699 and switches
// pages at 701.
bool cEventTutorial::AskNext(int minimum) {
    if (endFrame < 0) {
        if (counter.Get() <= minimum) return false;
        nextHint = true;
        if (!PausePressed()) return false;
        endFrame = counter.Get();
    }
    if (!FadeOut(endFrame)) return false;
    NextPage();
    return true;
}

// The white closing transition holds at full cover, so the screen stays white until the script
// has reset the game and put up the player select.
void cEventTutorial::Finish() {
    finishing = true;
    // kFinished sends UpdatePage to its default branch, so no page script runs again.
    page = kFinished;
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.StartTransitionDown(true);
    screen.transitionHold = 1;
}

// Drops one target at y -50 and x = 200 plus GetRandomInt(400), with a row value from
// GetRandomInt(6).
void cEventTutorial::SpawnTarget(double speed, int variant) {
    const double x = 200 + GetRandomInt(400);
    const int row = GetRandomInt(6);
    cZako::AddZako(0, kTargetType, cVec2(x, -50.0), 90.0, speed, "Zako_Kedama", row, 60, 0.0,
                   variant);
}

void cEventTutorial::UpdatePage() {
    // Read before the page runs, so once the player has asked, texts, cycling choices and spawns
    // stop while the fade-out plays.
    const bool asked = endFrame >= 0;  // the page no longer changes once the player asked
    switch (page) {
        // Title only: fades in from 90, out from 300, and at 361 movement unlocks.
        case 0:
            SetLines(90, "操作説明", nullptr);
            if (FadeOut(300)) {
                WithPlayer([](cPlayerObj& p) { p.tutorialMoveAllowed = 1; });
                NextPage();
                // Set after NextPage zeroes choice, so the speed page first shows the third speed
                // line.
                choice = 2;
                // Returning skips the shared increment so the new page starts at count 0.
                return;
            }
            break;
        case 1:
            if (!asked) {
                SetLines(0, "移動方法", "十字キー又は、キーボードの矢印キーで\n移動します。");
                FadeOutDescription(240);
                SetDescription(300,
                               "移動スピードは開始時に、\n1～5段階の中から指定します。\n"
                               "※後から変更は出来ません。");
                // Writes each new choice as the ship's speed code so the shown line and the real
                // speed agree; past 4 it wraps to 0.
                if (counter.IsEvery(240, 99999, 120)) {
                    choice = choice + 1 > 4 ? 0 : choice + 1;
                    WithPlayer([this](cPlayerObj& p) { p.tutorialSpeedCode = choice; });
                }
            }
            if (AskNext(599)) {
                WithPlayer([](cPlayerObj& p) { p.tutorialShotAllowed = 1; });
                return;
            }
            break;
        case 2:
        // Pages 2 and 3 share one script; shot choices start cycling at 180, spell choices at 420,
        // both over 0..2.
        case 3: {
            const bool shot = page == 2;
            if (!asked) {
                if (shot) {
                    SetLines(0, "ショット発射",
                             "ショットキー押下でショットを発射します。\n"
                             "押しっぱなしでオート連射になります。");
                } else {
                    SetLines(0, "スペル発動",
                             "スペルキー押下でスペルを発動します。\n"
                             "押しっぱなしでオート発動になります。");
                }
                FadeOutDescription(240);
                SetDescription(300, "開始時に3種類の中から指定します。\n※後から変更は出来ません。");
                // The spell page swaps its description a second time, fading out at 540 and in at
                // 600.
                if (!shot) {
                    FadeOutDescription(540);
                    SetDescription(600,
                                   "発動にはスペルエネルギーを消費します。\n"
                                   "エネルギーは自機の回りにある\nサークルゲージで確認できます。");
                }
                if (counter.IsEvery(shot ? 180 : 420, 99999, 180)) {
                    choice = choice + 1 > 2 ? 0 : choice + 1;
                    WithPlayer([this, shot](cPlayerObj& p) {
                        (shot ? p.tutorialShotType : p.tutorialSpellType) = choice;
                    });
                }
                if (counter.IsEvery(600, 99999, 30)) SpawnTarget(4.0, 0);
            }
            if (AskNext(899)) {
                // Leaving the shot page locks shots and unlocks spells; leaving the spell page
                // unlocks shots and fever and locks spells again.
                WithPlayer([shot](cPlayerObj& p) {
                    p.tutorialShotAllowed = shot ? 0 : 1;
                    p.tutorialSpellAllowed = shot ? 1 : 0;
                    if (!shot) p.tutorialFeverAllowed = 1;
                });
                return;
            }
            break;
        }
        case 4:
            if (!asked) {
                SetLines(0, "フィーバー発動（１）",
                         "フィーバーキー押下でフィーバーが発動します。\n"
                         "一定時間無敵＆ショットが強化されます。");
                FadeOutDescription(240);
                SetDescription(300,
                               "フィーバーの持続時間は左上の\n　「FEVER TIME」で確認できます。");
            }
            if (AskNext(359)) {
                WithPlayer([](cPlayerObj& p) {
                    p.tutorialShotAllowed = 0;
                    p.tutorialSpellAllowed = 0;
                    p.tutorialFeverAllowed = 1;
                });
                return;
            }
            break;
        case 5:
            if (!asked) {
                SetLines(0, "フィーバー発動（２）",
                         "フィーバー中は敵弾を消滅することが出来ます。\n避けようが無い弾幕でも、\n"
                         "フィーバーを発動することで突破できます。");
                // Each row is ten bullets at x = 175, 225, ... 625, entering from y -50.
                if (counter.IsEvery(300, 99999, 90)) {
                    for (int x = 175; x <= 625; x += 50) {
                        cBullet::GetInstance().Add(kNoModifierList, "Bullet_L", 0, 30, x, -50.0,
                                                   90.0, 3.0);
                    }
                }
            }
            // Same condition as AskNext's ask and checked just before it, so the wipe starts on
            // the press that turns the page and StopErase ends it when the page switches.
            if (endFrame < 0 && counter.Get() > 359 && PausePressed())
                cBullet::GetInstance().StartErase();
            if (AskNext(359)) {
                WithPlayer([](cPlayerObj& p) {
                    p.tutorialShotAllowed = 1;
                    p.tutorialSpellAllowed = 1;
                    p.tutorialFeverAllowed = 1;
                });
                cBullet::GetInstance().StopErase();
                return;
            }
            break;
        case 6:
            if (!asked) {
                SetLines(
                    0, "フィーバー発動（３）",
                    "敵を倒すと出現する「桃」アイテムを\n取得することで最大時間は延びていきます。\n"
                    "「桃」アイテムは画面上部かフィーバー発動で\n自動回収が可能です。");
                if (counter.IsEvery(180, 99999, 60)) SpawnTarget(3.0, 1);
            }
            // Leaving page 6 changes no controls; all three stay unlocked.
            if (AskNext(599)) return;
            break;
        case 7:
            // No AskNext here, so the skip hint stays; this branch owns its increment and calls
            // Finish once the count reaches 300.
            SetLines(0, "操作説明終了",
                     "それではTOVRAAAAAAAK!をお楽しみ下さい。\n- Your best fever!! -");
            if (counter.Get() < 300) {
                counter.Set(counter.Get() + 1);
            } else {
                Finish();
            }
            return;
        // kFinished and any later page do nothing, so the counter stays frozen.
        default:
            return;
    }
    // Runs during a fade-out too, which FadeOut measures against endFrame.
    counter.Set(counter.Get() + 1);
}

bool cEventTutorial::Update() {
    UpdatePage();
    // Holding pause until its hold value equals kSkipHold finishes from any page.
    if (cInputSystem::GetInstance().hold[kActionPause] == kSkipHold) Finish();
    // Update always returns true, so doneFlag, set only once the held transition is done, is the
    // only end signal.
    if (finishing && cScreenSystem::GetInstance().IsTransitionDone() && doneFlag != nullptr) {
        *doneFlag = 1;
    }
    return true;
}

void cEventTutorial::Draw() {
    // A zero title alpha hides everything, hints included; returning before SetClipArea keeps it
    // paired with ResetClipArea.
    if (titleAlpha == 0) return;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = static_cast<int>(g.GetPlayCenterX());
    cFontSystem& fonts = cFontSystem::GetInstance();
    const ColorValue white = MakeColor(255, 255, 255);
    auto centred = [&](int y, const std::string& text, int font) {
        const FontHandle h = fonts.Get(font);
        const int w = MeasureTextWidthWithFont(text.c_str(), 64, h, 0);
        DrawTextWithFont(cx - w / 2, y, text.c_str(), white, h, 0, 0);
    };
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    SetDrawColorScale(255, 255, 255);
    // Backing boxes take a little over half the text alpha, e.g. 255 / 1.8 gives 141.
    SetBlendMode(BlendAlpha, static_cast<int>(titleAlpha / 1.8));
    DrawRect(175, 128, 625, 162, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendAlpha, titleAlpha);
    centred(130, title, 4);
    if (page != 0) {
        int bottom = 234;
        // Each page's box reaches below its own text and option lines; page 7 keeps the default
        // 234.
        switch (page) {
            case 1:
            case 3:
                bottom = 320;
                break;
            case 2:
                bottom = 300;
                break;
            case 4:
                bottom = 240;
                break;
            case 5:
                bottom = 260;
                break;
            case 6:
                bottom = 276;
                break;
            default:
                break;
        }
        SetBlendMode(BlendAlpha, static_cast<int>(titleAlpha / 1.8));
        DrawRect(175, 185, 625, bottom, MakeColor(0, 0, 0), 1);
    }
    SetBlendMode(BlendAlpha, descriptionAlpha);
    centred(190, description, 2);

    // Indexed by choice; the range checks below keep choices out of an array of the wrong page.
    static const char* const kSpeeds[5] = {"１速　：　＞", "２速　：　＞＞", "３速　：　＞＞＞",
                                           "４速　：　＞＞＞＞", "５速　：　＞＞＞＞＞"};
    static const char* const kShots[3] = {"STRAIGHT : 前方集中型", "WIDE : 前方拡散型",
                                          "ROLLING : 全方位回転型"};
    static const char* const kSpells[3] = {"BOMB : 雷撃「轟鳴弾」", "THUNDER : 蒼雷「天の抜け道」",
                                           "KAIHOU : 回遊「深魚の群れ」"};
    const char* const threeSeconds = "※確認用に3秒間隔で切り替わります";
    SetBlendMode(BlendAlpha, titleAlpha);
    if (page == 1 && choice >= 0 && choice < 5) {
        DrawTextWithFont(300, 260, kSpeeds[choice], white, fonts.Get(4), 0, 0);
        centred(294, "※確認用に2秒間隔で切り替わります", 1);
    } else if (page == 2 && choice >= 0 && choice < 3) {
        centred(240, kShots[choice], 4);
        centred(274, threeSeconds, 1);
    } else if (page == 3 && choice >= 0 && choice < 3) {
        centred(260, kSpells[choice], 4);
        centred(294, threeSeconds, 1);
    }
    // Once AskNext sets nextHint, the skip hint gives way to a blinking next-step hint, shown
    // while counter % 60 < 30, e.g. at 615 but not at 645.
    if (!nextHint) {
        SetBlendMode(BlendAlpha, titleAlpha);
        DrawTextWithFont(180, 580, "※ポーズキー長押しでスキップ", white, fonts.Get(1), 0, 0);
    } else if (counter.Get() % 60 < 30) {
        SetBlendMode(BlendAlpha, descriptionAlpha);
        DrawTextWithFont(255, 575, "※ポーズキーで次のステップへ進みます", white, fonts.Get(3), 0,
                         0);
    }
    ResetClipArea();
}
