// The player on the real backend: games started through the game system, steered by key presses
// that the X server itself delivers (XTest), so they come through SDL's keyboard and the input
// system as a player's would. One game per shot type and spell: the ship moves, shoots, casts and
// enters fever; the play area of a chosen frame of each is compared with a checked reference
// picture. Needs an X display with the XTest extension; without one the test skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/system_conf.h"
#include "enemies/zako.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_kit_keyboard.h"
#include "support/xvfb_support.h"

namespace {

constexpr int kSection = 9;  // the empty section: nothing but the player and what it makes
constexpr int kSeed = 4242;
// The play area of the standard screen, the part of each frame kept.
constexpr int kPlayLeft = 175;
constexpr int kPlayWidth = 450;
constexpr int kHeight = 600;
constexpr int kGames = 3;

using testsupport::Picture;

uint32_t Mask(std::initializer_list<int> actions) {
    uint32_t mask = 0;
    for (int action : actions) mask |= 1u << action;
    return mask;
}

// What is held from each stage frame on: up and left, then the shot held from frame 12 on, fever
// pressed at 16, a step right, and the spell tapped at 30.
const std::vector<InputLogEntry> kSchedule = {
    {1, Mask({kActionUp, kActionLeft})},
    {12, Mask({kActionShot})},
    {16, Mask({kActionShot, kActionFever})},
    {19, Mask({kActionShot, kActionRight})},
    {24, Mask({kActionShot})},
    {30, Mask({kActionShot, kActionSpell})},
    {33, Mask({kActionShot})},
};
constexpr int kFeverFrame = 16;
constexpr int kSpellFrame = 30;
// Items and an explosion where a downed enemy would leave them (enemies come with their own
// sections), so that everything the player meets is in the picture.
constexpr int kSprayFrame = 32;
// The frame kept: fever under way, the spell's shots out, the items homing.
constexpr int kShownFrame = 38;
constexpr int kLastFrame = kShownFrame;

class PlayerXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        m_Keyboard = std::make_unique<testsupport::cKitKeyboard>();
        if (std::string skip; !m_Keyboard->Open(skip)) GTEST_SKIP() << skip;
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            if (!cPlayer::GetInstance().FindImgData("PlayerImg"))
                cPlayer::GetInstance().LoadCsv("data/img/Player/Obj_Player.csv");
            if (!cPShot::GetInstance().FindImgData("PShot1"))
                cPShot::GetInstance().LoadCsv("data/img/Player/Obj_PShot.csv");
            if (!cEffect::GetInstance().FindImgData("Effect_Ripple"))
                cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
            if (!cItem::GetInstance().FindImgData("Momo"))
                cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
            cZako::GetInstance();  // the enemy manager reads its table when first used
        }
        m_SavedGeometry = cScreenGeometry::GetInstance();
        cScreenGeometry::GetInstance().SetStandardScreen();
        Clean();
        cInputSystem::GetInstance().keyConf.SetDefaults();
        m_Frame = CreateRenderTargetImage(800, kHeight, 0);
        ASSERT_GT(m_Frame, 0);
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
        ASSERT_TRUE(m_Keyboard->FocusGameWindow());
    }

    void TearDown() override {
        m_Keyboard.reset();
        if (!testsupport::KitStarted()) return;
        Clean();
        if (m_Frame > 0) DeleteHandle(m_Frame);
        SetDrawTarget(kBackBuffer);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    static void Clean() {
        cMenuSystem::GetInstance().ResetStack();
        cGameSystem::GetInstance().ResetToIdle();
        cGameSystem::GetInstance().Reset();
        cInputSystem::GetInstance().ReleaseAll();
        cPlayData::GetInstance().Clear();
        cPlayer::GetInstance().currentPlayer.reset();
        // The fever pie's rainbow runs on from game to game; each game here starts it afresh.
        cScoreSystem::GetInstance().rainbowStep = 0;
    }

    // One pass of the main loop for the play: the keys of this stage frame, the poll, the
    // update and the drawing of the game into the frame target.
    void RunFrame(uint32_t mask) {
        ASSERT_TRUE(m_Keyboard->HoldActions(mask)) << "the keys did not arrive, mask " << mask;
        cInputSystem::GetInstance().Poll();
        if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
        testsupport::BeginCleanDraw(m_Frame);
        cGameSystem::GetInstance().Draw(false, true);
    }

    // What a row of downed enemies leaves: peaches, golden ones at the ends, and an explosion.
    static void DropSpray() {
        for (int k = 0; k < 8; ++k) {
            const double x = 230.0 + 50.0 * k;
            const double y = 110.0 + 30.0 * (k % 2);
            if (k == 0 || k == 7) {
                cItem::AddKinMomo(x, y, -90.0, 2.0);
            } else {
                cItem::AddMomo(x, y, -90.0, 2.0);
            }
        }
        cEffect::AddExplosion(5, false, 8, 300.0, 150.0);
    }

    // A game of this shot type and spell played through the schedule; the play area of the shown
    // frame.
    Picture PlayGame(int type) {
        Clean();
        cGameSystem& game = cGameSystem::GetInstance();
        game.params.level = 1;
        game.params.speedCode = 2;
        game.params.shotType = type;
        game.params.spellType = type;
        game.params.settings = DefaultSystemConf();
        SeedRandom(kSeed);
        EXPECT_TRUE(game.Start(PlayMode::FullGame, kSection, nullptr, nullptr));
        cScoreSystem& score = cScoreSystem::GetInstance();
        const double startX = 400.0, startY = 500.0;

        Picture shown;
        uint32_t mask = 0;
        size_t next = 0;
        for (int frame = 0; frame <= kLastFrame; ++frame) {
            SCOPED_TRACE("stage frame " + std::to_string(frame));
            if (next < kSchedule.size() && kSchedule[next].frame == static_cast<uint32_t>(frame))
                mask = kSchedule[next++].mask;
            if (frame == kSprayFrame) DropSpray();
            const int gaugeBefore = score.spellGauge;
            RunFrame(mask);
            if (HasFatalFailure()) return shown;
            const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
            if (!player) {
                ADD_FAILURE() << "no player";
                return shown;
            }
            if (frame == 11) {
                // Eleven frames up and left at 8 pixels.
                EXPECT_DOUBLE_EQ(player->x, startX - 88.0);
                EXPECT_DOUBLE_EQ(player->y, startY - 88.0);
                EXPECT_TRUE(cPShot::GetInstance().live.empty());
            }
            if (frame == 12) EXPECT_FALSE(cPShot::GetInstance().live.empty()) << "no volley";
            if (frame == kFeverFrame - 1) EXPECT_EQ(score.feverOn, 0);
            if (frame == kFeverFrame) EXPECT_EQ(score.feverOn, 1) << "no fever";
            if (frame == kSpellFrame) {
                EXPECT_EQ(score.spellGauge, gaugeBefore - GetSpellCost(type) + 10) << "no spell";
            }
            if (frame == kShownFrame) {
                Picture whole = testsupport::ReadImage(m_Frame);
                EXPECT_EQ(whole.width, 800);
                EXPECT_EQ(whole.height, kHeight);
                if (whole.width == 800 && whole.height == kHeight) shown = CropPlayArea(whole);
            }
        }
        // The game recorded exactly the presses, at their frames.
        std::vector<InputLogEntry> expected{{0, 0}};
        for (const InputLogEntry& entry : kSchedule)
            expected.push_back({entry.frame, WithSharedKeys(entry.mask)});
        const std::vector<InputLogEntry>& log = cInputSystem::GetInstance().logs[kSection];
        EXPECT_EQ(log.size(), expected.size());
        for (size_t i = 0; i < std::min(log.size(), expected.size()); ++i) {
            EXPECT_EQ(log[i].frame, expected[i].frame) << "entry " << i;
            EXPECT_EQ(log[i].mask, expected[i].mask) << "entry " << i;
        }
        EXPECT_GT(cItem::GetInstance().live.size(), 0u);
        EXPECT_GT(cEffect::GetInstance().live.size(), 0u);
        m_Keyboard->HoldActions(0);
        return shown;
    }

    // The mask with every action whose key is held by one of its actions: Z also means OK and X
    // cancel, as the default assignment has it.
    static uint32_t WithSharedKeys(uint32_t mask) {
        const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
        uint32_t all = mask;
        for (int a = 0; a < kActionCount; ++a) {
            for (int b = 0; b < kActionCount; ++b) {
                if (((mask >> b) & 1u) != 0 && keys.keyCode[a] == keys.keyCode[b]) all |= 1u << a;
            }
        }
        return all;
    }

    static Picture CropPlayArea(const Picture& whole) {
        Picture area;
        area.width = kPlayWidth;
        area.height = kHeight;
        area.rgba.resize(static_cast<size_t>(kPlayWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y) {
            const auto from =
                whole.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * whole.width + kPlayLeft) * 4;
            std::copy(from, from + kPlayWidth * 4,
                      area.rgba.begin() + static_cast<std::ptrdiff_t>(y) * kPlayWidth * 4);
        }
        return area;
    }

    std::unique_ptr<testsupport::cKitKeyboard> m_Keyboard;
    ImageHandle m_Frame = 0;
    cScreenGeometry m_SavedGeometry;
};

TEST_F(PlayerXvfbTest, KeysMoveShootCastAndEnterFeverAsChecked) {
    std::vector<Picture> games;
    for (int type = 0; type < kGames; ++type) {
        SCOPED_TRACE("shot type and spell " + std::to_string(type));
        games.push_back(PlayGame(type));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(games.back().width, kPlayWidth);
    }

    // Filtered, rotated and additively blended sprites: their share.
    testsupport::ExpectLikeReference(testsupport::PlaceSideBySide(games), "player",
                                     testsupport::kChannelTolerance,
                                     testsupport::kSpriteChangedShare);
}

}  // namespace
