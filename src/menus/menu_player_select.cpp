/*
 * Runs the selection screen before a full game or the Extra as a sequence of five rows: level,
 * life cap, speed, shot and spell. Ok moves one row on and Cancel one row back, and every change
 * goes straight to a demo player flying in a clipped window of the live game. The constructor
 * loads the screen's image table, prepares the demo stage and seeds the choices from saved
 * settings; Extra forces level 3 and starts on the speed row. Confirming the spell row starts a
 * cover transition. Once the cover is done, StartGame packs the choices into a MenuGameStart for
 * the game control. Draw also advances the scroll, the pulse phase and the ticker, so these move
 * only while the screen is drawn.
 */
#include "menus/menu_player_select.h"

#include <cmath>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_params.h"
#include "game/stage_work.h"
#include "menus/menu_labels.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr const char* kTablePath = "data/img/System/System_PlayerSelect.csv";
constexpr int kSeStep = 0;
constexpr int kSeConfirm = 1;
constexpr double kDemoTopY = 170.0;
constexpr double kDemoShotY = 230.0;

const char* const kLevelTexts[3] = {
    "■ＥＡＳＹ　：　初めての方や初心者はまずここから。",
    "■ＮＯＲＭＡＬ　：　ＥＡＳＹじゃ刺激が足りないあなたに。",
    "■ＬＵＮＡＴＩＣ　：　忘れ物をお探しですか？　お預かりした忘れ物は絶望で間違いないですか？",
};
const char* const kLifeCapTexts[5] = {
    "■最大残機１　：　ようこそコチラ側へ・・・",
    "■最大残機３　：　もっと稼げるようになりたい方はコチラ",
    "■最大残機５　：　これからスコアラーを目指したい方はコチラ",
    "■最大残機７　：　スコアラーに興味がある方はコチラ",
    "■最大残機９　：　初めての方・とにかくクリアしたい方はコチラ",
};
const char* const kSpeedTexts[5] = {
    "■１速　：　遅い", "■２速　：　やや遅い", "■３速　：　中間",
    "■４速　：　早い", "■５速　：　超早い！",
};
const char* const kShotTexts[3] = {
    "■前方集中型ショット　：　範囲が狭い代わりに高火力",
    "■前方拡散型ショット　：　前方の広範囲に安定した火力をもたらす",
    "■全方位回転型ショット　：　全方位をカバーでき、総合火力は一番高いが・・・",
};
const char* const kSpellTexts[3] = {
    "■雷撃「轟鳴弾」　：　接触で爆発する高威力弾。",
    "■蒼雷「天の抜け道」　：　一番近い敵との直線状に貫通攻撃。",
    "■回遊「深魚の群れ」　：　追尾弾を大量の放出する。",
};

// Reads a saved setting slot. The slots read here seed the constructor's defaults and decide
// whether the life-cap row is offered.
int Setting(int slot) {
    return cSystemConf::GetInstance().values[slot];
}

// Gives an alpha that swings by amplitude around base as degrees goes round; with base 225 and
// amplitude 30, 90 degrees gives 255.
int PulseAlpha(int base, double amplitude, double degrees) {
    return base + static_cast<int>(amplitude * KitSin(degrees * kDegToRad));
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuPlayerSelect(bool extra) {
    return std::make_unique<cMenu_PlayerSelect>(extra);
}

// The demo player starts at the play centre at kDemoTopY. It gets its speed, shot and spell only
// after the defaults and the Extra override are applied, so it flies what the rows show.
cMenu_PlayerSelect::cMenu_PlayerSelect(bool extraFlag) : extra(extraFlag ? 1 : 0) {
    LoadCsv(kTablePath);
    GetGameControl().PrepareDemoStage();
    quad.Create(800, 600);
    demoPlayer =
        cPlayer::CreateDemoPlayer(cScreenGeometry::GetInstance().GetPlayCenterX(), kDemoTopY);

    // With no saved player default, the member initialisers stand: level 0, life-cap code 4 and 0
    // for the rest.
    if (Setting(kSettingPlayerDefault) != 0) {
        level = Setting(kSettingGameLevel);
        // When the life-cap row is switched off, the saved capacity is ignored and the last choice
        // is used, because the row that could change it is skipped.
        lifeCapCode = Setting(kSettingLifeCapSetting) != 0 ? Setting(kSettingLifeCapacity)
                                                           : kLastLifeCapChoice;
        speedCode = Setting(kSettingSpeed);
        shotType = Setting(kSettingShotType);
        spellType = Setting(kSettingSpell);
    }
    // Extra fixes level 3 and opens on the speed row; cancel is ignored there, so the level and
    // life-cap rows are never reached.
    if (extra) {
        level = 3;
        row = kRowSpeed;
    }
    demoPlayer->SetSpeedCode(speedCode);
    demoPlayer->SetShotType(shotType);
    demoPlayer->demoSpellType = spellType;
}

cMenu_PlayerSelect::~cMenu_PlayerSelect() {
    // The quad's resources are released and the demo player dropped explicitly, before the members
    // are destroyed.
    quad.Release();
    demoPlayer.reset();
}

// A picture of the screen's table; a table without it draws nothing rather than ending the
// program in the middle of the choice.
ImageHandle cMenu_PlayerSelect::Cell(const char* key, int variant) {
    const cImgData* entry = FindImgData(key);
    // variant indexes the entry's handles; an unknown key or an out-of-range variant gives handle
    // 0.
    if (entry == nullptr || variant < 0 || variant >= static_cast<int>(entry->handles.size())) {
        return 0;
    }
    return GetHandleAt(key, variant, 0, 0);
}

bool cMenu_PlayerSelect::Update() {
    // After the spell row starts the cover, each frame only waits; StartGame is called on every
    // frame after the transition is done, and its own guard lets it act once.
    if (!leaving) {
        UpdateChoosing();
    } else if (cScreenSystem::GetInstance().IsTransitionDone()) {
        StartGame();
    }
    return true;
}

// Demo modes follow the rows as UpdateChoosing sets them: 0 for level and life cap, 1 for speed, 2
// for shot and 3 for spell.
void cMenu_PlayerSelect::PlaceDemo(double y, bool stop, int mode) {
    demoPlayer->x = cScreenGeometry::GetInstance().GetPlayCenterX();
    demoPlayer->y = y;
    if (stop) demoPlayer->Stop();
    demoPlayer->demoMode = mode;
}

void cMenu_PlayerSelect::UpdateChoosing() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // Ok and Cancel count only on the frame the hold counter is 1, so holding a button confirms
    // once rather than every frame.
    const bool ok = hold[kActionOk] == 1;
    const bool cancel = hold[kActionCancel] == 1;
    const bool lifeCapOffered = Setting(kSettingLifeCapSetting) != 0;
    cSoundSystem& sound = cSoundSystem::GetInstance();
    switch (row) {
        case kRowLevel:
            // Here the level runs from 0 to 2; the Extra's level 3 never meets this row.
            MoveCursor(hold[kActionUp], hold[kActionDown], 2, level, 0, 1);
            if (ok) {
                sound.RequestSe(kSeConfirm);
                row = kRowLifeCap;
                // With the life-cap row switched off, the row is skipped both ways: forward here
                // and backward on the speed row.
                if (!lifeCapOffered) {
                    demoPlayer->demoMode = 1;
                    row = kRowSpeed;
                }
            }
            break;
        case kRowLifeCap:
            MoveCursor(hold[kActionUp], hold[kActionDown], kLastLifeCapChoice, lifeCapCode, 0, 1);
            if (ok) {
                sound.RequestSe(kSeConfirm);
                row = kRowSpeed;
                demoPlayer->demoMode = 1;
            } else if (cancel) {
                sound.RequestSe(kSeStep);
                row = kRowLevel;
            }
            break;
        case kRowSpeed:
            // The demo is told of the new speed only when MoveCursor reports a move.
            if (MoveCursor(hold[kActionUp], hold[kActionDown], 4, speedCode, 0, 1)) {
                demoPlayer->SetSpeedCode(speedCode);
            }
            if (ok) {
                sound.RequestSe(kSeConfirm);
                row = kRowShot;
                PlaceDemo(kDemoShotY, true, 2);
            } else if (cancel && !extra) {
                sound.RequestSe(kSeStep);
                row = lifeCapOffered ? kRowLifeCap : kRowLevel;
                PlaceDemo(kDemoTopY, true, 0);
            }
            break;
        case kRowShot:
            if (MoveCursor(hold[kActionUp], hold[kActionDown], 2, shotType, 0, 1)) {
                demoPlayer->SetShotType(shotType);
            }
            if (ok) {
                sound.RequestSe(kSeConfirm);
                row = kRowSpell;
                demoPlayer->demoMode = 3;
            } else if (cancel) {
                sound.RequestSe(kSeStep);
                row = kRowSpeed;
                PlaceDemo(kDemoTopY, false, 1);
            }
            break;
        case kRowSpell:
            if (MoveCursor(hold[kActionUp], hold[kActionDown], 2, spellType, 0, 1)) {
                demoPlayer->demoSpellType = spellType;
            }
            if (ok) {
                sound.RequestSe(kSeConfirm);
                // leaving is set in the same frame the cover starts, so no row takes input after
                // the final confirm.
                cScreenSystem::GetInstance().StartTransitionDown(true);
                leaving = 1;
            } else if (cancel) {
                sound.RequestSe(kSeStep);
                row = kRowShot;
                demoPlayer->demoMode = 2;
            }
            break;
        default:
            break;
    }
}

void cMenu_PlayerSelect::StartGame() {
    // leaving 2 marks a started game, so later frames that still find the transition done do
    // nothing.
    if (leaving == 2) return;  // the game starts once
    leaving = 2;
    MenuGameStart start;
    start.mode = extra ? PlayMode::Extra : PlayMode::FullGame;
    start.section = extra ? SectionExtra : SectionSession1;
    start.level = level;
    start.speedCode = speedCode;
    start.shotType = shotType;
    start.spellType = spellType;
    // The lives and the stored life-cap code come from GetStartStock for the mode and the chosen
    // code, not from the code directly.
    const StartStock stock = GetStartStock(start.mode, lifeCapCode);
    start.lives = stock.lives;
    start.lifeCapCode = stock.lifeCapCode;
    GetGameControl().StartFromMenu(start);
}

// The level's screen image is drawn off screen into the quad's target, and the quad then draws it
// with the scroll offset. The wrap mode and the shader constants are set only around the quad's
// draw and restored after it.
void cMenu_PlayerSelect::DrawBackground() {
    static const char* const kScreens[4] = {"SelectScreen1", "SelectScreen2", "SelectScreen3",
                                            "SelectScreen4"};
    const ImageHandle saved = GetDrawTarget();
    SetDrawTarget(quad.target);
    ClearDrawTarget();
    // Level 3 picks the fourth screen for the Extra, and any level outside 0..3 falls back to the
    // first.
    DrawImage(0, 0, Cell(kScreens[level >= 0 && level <= 3 ? level : 0]), 0);
    SetDrawTarget(saved);

    ResetPixelShaderConstants(0, 10);
    quad.SetPsyBack(1.0f, scroll);
    quad.SetPos(0.0f, 0.0f);
    SetTextureWrapMode(1, -1);
    quad.Draw();
    SetTextureWrapMode(3, -1);
    ResetPixelShaderConstants(0, 10);
}

void cMenu_PlayerSelect::Draw() {
    const int centreX = static_cast<int>(cScreenGeometry::GetInstance().GetPlayCenterX());
    DrawBackground();
    SetBlendMode(BlendAdd, PulseAlpha(225, 30.0, phase));
    DrawImage(0, 0, Cell("SelectScreenLogo"), 1);

    SetClipArea(centreX - 200, 10, centreX + 200, 310);
    // The live game is updated and drawn inside the clip window on each Draw call, so the demo
    // stage advances only while this screen draws.
    GetGameControl().Update(true);
    GetGameControl().Draw(true, false);
    ResetClipArea();
    SetBlendMode(BlendAlpha, 255);
    DrawImageRotated(centreX, 160, 1.0, 0.0, Cell("SelectMoverFrame"), 1, 0);

    // phase steps 3 degrees a frame and wraps at 360, so the logo pulse repeats every 120 frames;
    // scroll wraps past 1.0 after 500 frames.
    phase += 3;
    if (phase >= 360) phase -= 360;
    scroll += 0.002f;
    if (scroll > 1.0f) scroll -= 1.0f;

    SetBlendMode(BlendAlpha, 255);
    // The heading image is the current row's variant of SelectMenuTitle.
    DrawImage(200, 320, Cell("SelectMenuTitle", row), 1);

    SetBlendMode(BlendAlpha, PulseAlpha(200, 55.0, phase));
    DrawRect(0, 560, 800, 590, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendAlpha, 255);
    DrawLineThick(0, 560, 800, 560, MakeColor(255, 255, 255), 2);
    DrawLineThick(0, 590, 800, 590, MakeColor(255, 255, 255), 2);

    // The ticker moves 3 pixels left each frame, and DrawRowList wraps it.
    tickerX -= 3;
    DrawRowList();
}

void cMenu_PlayerSelect::DrawRowList() {
    const int centreX = static_cast<int>(cScreenGeometry::GetInstance().GetPlayCenterX());
    const char* list = "SelectGameLevel";
    // These defaults describe the level row; each other row overrides the ones it needs.
    int count = 3, top = 390, step = 60, value = level;
    const char* text = LabelOf(kLevelTexts, level);
    int wrap = 800;
    int copies = 2, spacing = 800;
    switch (row) {
        case kRowLevel:
            // For level 2, both the wrap distance and the spacing of the copies widen from 800 to
            // 950.
            if (level == 2) wrap = spacing = 950;
            break;
        case kRowLifeCap:
            DrawImageRotated(centreX, 160, 1.0, 0.0, Cell("SelectLifeCapManual"), 0, 0);
            list = "SelectLifeCap", count = 5, top = 380, step = 40, value = lifeCapCode;
            text = LabelOf(kLifeCapTexts, lifeCapCode), copies = 4;
            break;
        case kRowSpeed:
            list = "Str_SpeedList", count = 5, top = 380, step = 40, value = speedCode;
            text = LabelOf(kSpeedTexts, speedCode), copies = 4, spacing = 400;
            break;
        // The shot and spell rows keep the level row's three entries and 60-pixel step.
        case kRowShot:
            list = "Str_ShotList", top = 380, value = shotType,
            text = LabelOf(kShotTexts, shotType);
            break;
        default:
            list = "Str_SpellList", top = 380, value = spellType;
            text = LabelOf(kSpellTexts, spellType);
            break;
    }
    for (int i = 0; i < count; ++i) {
        DrawImageRotated(centreX, top + step * i, 1.0, 0.0, Cell(list, i), 1, 0);
    }
    // Wrapping tickerX by wrap and drawing copies spacing apart keeps the line continuous: with
    // 800 for both and two copies, tickerX between 0 and -797 covers x 0..800.
    if (tickerX <= -wrap) tickerX += wrap;
    const FontHandle font = cFontSystem::GetInstance().Get(3);
    for (int i = 0; i < copies; ++i) {
        DrawTextWithFont(tickerX + spacing * i, 564, text, MakeColor(255, 255, 255), font, 0, 0);
    }
    // The frame pulses ten times faster than the logo, at 10 * phase degrees.
    SetBlendMode(BlendAlpha, PulseAlpha(200, 55.0, 10.0 * phase));
    // The frame sits on the chosen entry at top + step * value.
    DrawImageRotated(centreX, top + step * value, 1.0, 0.0, Cell("SelectFrame"), 1, 0);
    SetBlendMode(BlendAlpha, 255);
}
