/*
 * Plays the ending roll. Each update advances a frame counter, by 16 while the function action is
 * held, and starts the music once. At the last frame it stops the music and requests the full-game
 * scene. Drawing lays down a black fill, then a white fill at the current white alpha, then the
 * story table in white and the credits table in black. Each line shows only while its window of
 * frames is open. The window checks, the white-out, the return to black and the final text fade
 * all write the shared white and text alphas as the counter passes their frame ranges.
 */
#include "menus/menu_ending.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/menu_factories.h"
#include "game/play_params.h"

namespace {

constexpr int kLineFont = 3;     // "しねきゃぷしょん" 18
constexpr int kHeadingFont = 1;  // "しねきゃぷしょん" 14
constexpr int kFastForwardStep = 15;
// A window's lines fade in over its first 60 frames and out over its last 60.
constexpr int kFadeSpan = 60;
// Fades divide by 59 rather than 60, so a window's first frame gives alpha 0 and its 60th gives
// the full 255.
constexpr int kFadeFrames = kFadeSpan - 1;
constexpr int kMeasuredBytes = 64;

// The white-out between story and credits, the way back to black, and the last lines' fade.
constexpr int kWhiteOutStart = 9100, kWhiteOutFrames = 499;
constexpr int kBlackInStart = 14000, kBlackInFrames = 699;
constexpr int kTextOutStart = 14700, kTextOutFrames = 649;

constexpr const char* kTeam = "The TOVRAK team";

// Two of the story's windows are the system talking to its pilot.
constexpr EndingLine kStory[] = {
    {100, 600, 0, kLineFont, "最後のセッションが、終わった。"},

    {600, 1100, -150, kLineFont, "[ TVR-SYSTEM ver1.00 ]"},
    {600, 1100, -90, kLineFont, "WARNING: CORE TEMPERATURE CRITICAL"},
    {600, 1100, -30, kLineFont, "FEVER CIRCUIT ... NO RESPONSE"},
    {600, 1100, 30, kLineFont, "EMERGENCY SHUTDOWN SEQUENCE STARTED"},
    {600, 1100, 90, kLineFont, "PILOT, PLEASE LEAVE THE AIRFRAME."},

    {1100, 1600, -30, kLineFont, "彼女のシステムは、"},
    {1100, 1600, 30, kLineFont, "もう限界だった。"},

    {1600, 2100, 0, kLineFont, "警告音が、遠くで鳴っている。"},

    {2100, 2600, 0, kLineFont, "それでも、彼女は笑っていた。"},

    {2600, 3100, -30, kLineFont, "ずっと、ずっと夢見ていた。"},
    {2600, 3100, 30, kLineFont, "一度でいいから、フィーバーに入りたいと。"},

    {3100, 3600, -30, kLineFont, "弾幕の向こうで、"},
    {3100, 3600, 30, kLineFont, "光る円を何度も見送った。"},

    {3600, 4100, -30, kLineFont, "あと少し。"},
    {3600, 4100, 30, kLineFont, "いつも、あと少しだった。"},

    {4100, 4600, -60, kLineFont, "Once. Just once."},
    {4100, 4600, 0, kLineFont, "I wanted to burn"},
    {4100, 4600, 60, kLineFont, "brighter than the bullets."},

    {4600, 5100, -60, kLineFont, "ゲージが、震える。"},
    {4600, 5100, 0, kLineFont, "止まりかけた回路が、"},
    {4600, 5100, 60, kLineFont, "もう一度だけ熱を帯びる。"},

    {5100, 5600, 0, kLineFont, "……今なら、届く。"},

    {5600, 6100, -60, kLineFont, "壊れてもいい。"},
    {5600, 6100, 0, kLineFont, "止まってもいい。"},
    {5600, 6100, 60, kLineFont, "この一瞬だけは、私のものだ。"},

    {6100, 6600, 0, kLineFont, "She pulled the trigger."},

    {6600, 7100, -30, kLineFont, "世界が、白く燃えた。"},
    {6600, 7100, 30, kLineFont, "-- FEVER --"},

    {7100, 7600, -60, kLineFont, "熱い。眩しい。"},
    {7100, 7600, 0, kLineFont, "そして、なんて静かなんだろう。"},
    {7100, 7600, 60, kLineFont, "これが、ずっと見たかった景色。"},

    {7600, 8100, -150, kLineFont, "[ TVR-SYSTEM ver1.00 ]"},
    {7600, 8100, -90, kLineFont, "FEVER STATE ... CONFIRMED"},
    {7600, 8100, -30, kLineFont, "CORE TEMPERATURE ... STABLE"},
    {7600, 8100, 30, kLineFont, "ALL CIRCUITS ... GREEN"},
    {7600, 8100, 90, kLineFont, "WELCOME BACK, PILOT."},

    {8100, 8600, 0, kLineFont, "私は、まだ飛べる。"},

    {8600, 9100, 0, kLineFont, "TOVRAAAAAAAK!"},
};

// The last window stays open past the end of the roll; the final fade takes its lines away.
constexpr EndingLine kCredits[] = {
    {9600, 10100, -30, kLineFont, kTeam},
    {9600, 10100, 30, kLineFont, "TOVRAAAAAAAK!"},

    {10100, 10600, -50, kHeadingFont, "Director. Game Program."},
    {10100, 10600, -30, kHeadingFont, "Game Design. BG Graphic."},
    {10100, 10600, 30, kLineFont, kTeam},

    {10600, 11100, -30, kHeadingFont, "Character Illust."},
    {10600, 11100, 30, kLineFont, kTeam},

    {11100, 11600, -30, kHeadingFont, "Dot Graphic."},
    {11100, 11600, 30, kLineFont, kTeam},

    {11600, 12100, -30, kHeadingFont, "Back Ground Music."},
    {11600, 12100, 30, kLineFont, kTeam},
    {11600, 12100, 60, kLineFont, "The Fever Circuit Band"},

    {12100, 12600, -30, kHeadingFont, "Sound Effect."},
    {12100, 12600, 30, kLineFont, kTeam},
    {12100, 12600, 60, kLineFont, "Sound Crew A"},
    {12100, 12600, 90, kLineFont, "Sound Crew B"},
    {12100, 12600, 120, kLineFont, "Sound Crew C"},
    {12100, 12600, 150, kLineFont, "Sound Crew D"},

    {12600, 13100, -30, kHeadingFont, "Special Thanks."},
    {12600, 13100, 30, kLineFont, "Everyone who tested it"},
    {12600, 13100, 60, kLineFont, "Everyone who dodged one more bullet"},
    {12600, 13100, 90, kLineFont, "Everyone still waiting for Fever"},

    {13100, 13600, 0, kLineFont, "and you..."},

    {13600, 99999, 0, kLineFont, "Produced by The TOVRAK team"},
    {13600, 99999, 50, kHeadingFont, "Thank you for Playing!"},
};

// truncate(255 x done / frames), and its fade-out mirror.
int FadeIn(int done, int frames) {
    // FadeIn(30, 59) gives 30 × 255 / 59 ≈ 129.7, which truncates to 129.
    return static_cast<int>(done * 255.0 / frames);
}
int FadeOut(int done, int frames) {
    // FadeOut(30, 59) gives 255 − 129.7 ≈ 125.3, which truncates to 125. A done value equal to
    // frames gives 0.
    return static_cast<int>(255.0 - done * 255.0 / frames);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuEnding() {
    return std::make_unique<cMenu_Ending>();
}

std::span<const EndingLine> cMenu_Ending::Story() {
    return kStory;
}

std::span<const EndingLine> cMenu_Ending::Credits() {
    return kCredits;
}

bool cMenu_Ending::Update() {
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // From frame 100 on rather than at exactly 100: a fast-forward that steps over it must not
    // leave the rest of the roll silent.
    if (counter >= kMusicFrame && !musicStarted) {
        sound.PlayBgm(kMusicTrack, 0, false, false);
        musicStarted = 1;
    }
    // Holding the function action adds 15 on top of the usual step, so the roll moves 16 frames
    // per update. It can therefore jump over single frames such as a window's edges.
    if (cInputSystem::GetInstance().deviceHold[kActionFunction] != 0) counter += kFastForwardStep;
    // A fast-forward step can carry the counter past kLastFrame. Any value at or above it resets
    // the counter and requests the scene change.
    if (counter < kLastFrame) {
        ++counter;
    } else {
        counter = 0;
        sound.StopBgm();
        g_pMenuMgr->RequestSceneChange(PlayMode::FullGame, true);
    }
    return true;
}

bool cMenu_Ending::IsInWindow(int start, int end) {
    // Fade-in: from start to start + 59, done runs 0..59 and alpha rises from 0 to 255. For
    // example, start 600 with counter 630 gives 129.
    if (counter >= start && counter <= start + kFadeFrames) {
        textAlpha = FadeIn(counter - start, kFadeFrames);
    }
    // Fade-out covers the last 60 frames before end: at end − 60 done is 0 (alpha 255), and at end
    // − 1 it is 59 (alpha 0).
    if (counter >= end - kFadeSpan && counter <= end - 1) {
        textAlpha = FadeOut(counter - end + kFadeSpan, kFadeFrames);
    }
    // Both ends count as open, so at a frame such as 1100, where one window ends and the next
    // starts, both report open. Outside either fade range, textAlpha keeps its last value.
    return counter >= start && counter <= end;
}

void cMenu_Ending::DrawLines(std::span<const EndingLine> lines, ColorValue color,
                             ColorValue edgeColor) {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const cFontSystem& fonts = cFontSystem::GetInstance();
    const EndingLine* window = nullptr;
    bool open = false;
    for (const EndingLine& line : lines) {
        // Consecutive lines with the same start and end form one window that is checked once. A
        // window's lines must therefore sit together in the table, and they share one alpha.
        if (!window || window->start != line.start || window->end != line.end) {
            window = &line;
            open = IsInWindow(line.start, line.end);
        }
        if (!open) continue;
        const FontHandle font = fonts.Get(line.font);
        const int width = MeasureTextWidthWithFont(line.text, kMeasuredBytes, font, 0);
        // Each line is centred horizontally on the play area's centre and placed yOffset pixels
        // from its vertical centre, with negative offsets going up.
        DrawTextWithFont(geometry.GetPlayCenterX() - width / 2,
                         geometry.GetPlayCenterY() + line.yOffset, line.text, color, font,
                         edgeColor, 0);
    }
}

void cMenu_Ending::Draw() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int w = geometry.screenWidth, h = geometry.screenHeight;
    SetBlendMode(BlendAlpha, 255);
    DrawRect(0, 0, w, h, 0x000000, 1);
    // These blends use the alphas left by the previous Draw; the checks further down update them
    // for the next frame.
    SetBlendMode(BlendAlpha, whiteAlpha);
    DrawRect(0, 0, w, h, 0xFFFFFF, 1);
    SetBlendMode(BlendAlpha, textAlpha);

    DrawLines(kStory, 0xFFFFFF, 0x000000);
    // From frame 9100 through 9599 the white fill rises from 0 to 255; frame 9349, for example,
    // gives 127. This runs after the story lines are drawn and before the credits.
    if (counter >= kWhiteOutStart && counter < kWhiteOutStart + kWhiteOutFrames + 1) {
        whiteAlpha = FadeIn(counter - kWhiteOutStart, kWhiteOutFrames);
    }
    // Credits are drawn black with a white edge so they read on the white fill.
    DrawLines(kCredits, 0x000000, 0xFFFFFF);
    // From frame 14000 through 14699 the white fill falls back to 0, reaching it at 14699.
    if (counter >= kBlackInStart && counter < kBlackInStart + kBlackInFrames + 1) {
        whiteAlpha = FadeOut(counter - kBlackInStart, kBlackInFrames);
    }
    // The last fade takes text alpha from 255 at frame 14700 to 0 at 15349. It starts after the
    // last window's own fade-in has ended at 13659.
    if (counter >= kTextOutStart && counter < kTextOutStart + kTextOutFrames + 1) {
        textAlpha = FadeOut(counter - kTextOutStart, kTextOutFrames);
    }
}
