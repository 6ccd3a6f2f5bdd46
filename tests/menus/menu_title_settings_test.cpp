// The settings menus driven by presses: what each entry opens, the values left and right give
// (ranges and wrapping), the rows that follow "Player Default.", the volumes and the test sound,
// the settings file those values end up in, and the screen-mode change with everything it makes
// again.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/img_library.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "menu_fixture.h"
#include "menus/menu_title_audio_visual_conf.h"
#include "menus/menu_title_configration.h"
#include "menus/menu_title_key_conf.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_system_conf.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

namespace {

using Factory = std::unique_ptr<cMenuTask> (*)();

class MenuTitleSettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        m_Saved = cSystemConf::GetInstance();
        m_SavedWindowed = IsWindowMode();
        // Full screen, as the kit starts: leaving the screen settings with mode 0 or 2 (the
        // default) changes nothing.
        ChangeWindowMode(0);
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = DefaultSystemConf();
        g_PracticeChoices = PracticeChoices{};
        g_PracticeChoices.firstUse = 0;
    }
    void TearDown() override {
        ChangeWindowMode(m_SavedWindowed);
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_Saved;
        g_PracticeChoices = PracticeChoices{};
        MenuFixture::TearDown();
    }

    static int32_t& Setting(int slot) { return cSystemConf::GetInstance().values[slot]; }

    // The settings menu over the main menu's place, then the screen under test on top.
    static void Open(Factory make) {
        g_pMenuMgr->PushTask(MakeMenuTitleConfigration());
        if (make != nullptr) g_pMenuMgr->PushTask(make());
    }

    // One frame per letter: U up, D down, L left, R right, C cancel, O OK.
    static void Play(const std::string& keys) {
        static const std::map<char, int> kActions = {{'U', kActionUp},     {'D', kActionDown},
                                                     {'L', kActionLeft},   {'R', kActionRight},
                                                     {'C', kActionCancel}, {'O', kActionOk}};
        for (char key : keys) Frame({kActions.at(key)});
    }

    // The texts drawn by one draw of the top screen.
    static std::vector<std::string> DrawnTexts() {
        headless::ClearDrawCalls();
        Tasks().back()->Draw();
        std::vector<std::string> texts;
        for (const kit::DrawRecord& r : TextDraws()) texts.push_back(r.text);
        return texts;
    }

    static bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

private:
    SystemConfImage m_Saved;
    int m_SavedWindowed = 0;
};

TEST_F(MenuTitleSettingsTest, EachEntryOpensItsScreenAndCancelGoesBack) {
    struct Case {
        const char* keys;  // from the first entry
        bool (*isTop)();
    };
    const Case cases[] = {
        {"O", [] { return Top<cMenu_TitleSystemConf>() != nullptr; }},
        {"DO", [] { return Top<cMenu_TitleAudioVisualConf>() != nullptr; }},
        {"DDO", [] { return Top<cMenu_TitleKeyConf>() != nullptr; }},
        {"UO", [] { return Top<cMenu_TitleKeyConf>() != nullptr; }},  // wraps to the last
        {"DDDO", [] { return Top<cMenu_TitleSystemConf>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        cMenuSystem::GetInstance().ResetStack();
        g_pMenuMgr->PushTask(MakeMenuTitleConfigration());  // the main menu's place
        g_pMenuMgr->PushTask(MakeMenuTitleConfigration());
        Play(c.keys);
        EXPECT_TRUE(c.isTop());
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(Tasks().size(), 3u);
    }
    // Cancel leaves the screen, and the settings menu after it.
    Play("C");
    EXPECT_NE(Top<cMenu_TitleConfigration>(), nullptr);
    Play("C");
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_TRUE(SeRequested(0));
}

TEST_F(MenuTitleSettingsTest, LeftAndRightStepEachValueWithinItsRangeAndWrap) {
    struct Case {
        Factory make;
        int row;
        int slot;
        int start;
        const char* keys;
        int expected;
    };
    const Factory game = MakeMenuTitleSystemConf;
    const Factory av = MakeMenuTitleAudioVisualConf;
    const Case cases[] = {
        {game, 0, kSettingShowFps, 1, "R", 0},
        {game, 0, kSettingShowFps, 0, "L", 1},
        {game, 1, kSettingTutorial, 1, "LL", 1},
        {game, 2, kSettingQuickRestart, 0, "R", 1},
        {game, 4, kSettingShowHitArea, 1, "R", 0},
        {game, 6, kSettingFeverStartWave, 1, "RR", 0},
        {game, 6, kSettingFeverStartWave, 0, "L", 2},
        {game, 10, kSettingPlayerDefault, 1, "R", 0},
        {game, 11, kSettingGameLevel, 2, "R", 0},
        {game, 12, kSettingLifeCapacity, 4, "R", 0},
        {game, 12, kSettingLifeCapacity, 0, "L", 4},
        {game, 13, kSettingSpeed, 0, "RRRRR", 0},
        {game, 14, kSettingShotType, 0, "LL", 1},
        {game, 15, kSettingSpell, 2, "RR", 1},
        {av, 0, kSettingScreenMode, 2, "R", 0},
        {av, 0, kSettingScreenMode, 0, "L", 2},
        {av, 1, kSettingScreenRotation, 0, "R", 90},
        {av, 1, kSettingScreenRotation, 0, "L", 270},
        {av, 1, kSettingScreenRotation, 270, "R", 0},
        {av, 1, kSettingScreenRotation, 0, "LL", 180},
        {av, 1, kSettingScreenRotation, 0, "RRRR", 0},
        {av, 2, kSettingBgmVolume, 10, "R", 0},
        {av, 2, kSettingBgmVolume, 0, "L", 10},
        {av, 3, kSettingSeVolume, 8, "RRR", 0},
        {av, 4, kSettingBgmSync, 2, "R", 0},
        {av, 4, kSettingBgmSync, 0, "L", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.keys);
        cMenuSystem::GetInstance().ResetStack();
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = DefaultSystemConf();
        Setting(kSettingPlayerDefault) = 1;  // every game row reachable
        Setting(c.slot) = c.start;
        Open(c.make);
        Play(std::string(static_cast<size_t>(c.row), 'D'));
        ASSERT_EQ(Tasks().back()->cursor, c.row);
        Play(c.keys);
        EXPECT_EQ(Setting(c.slot), c.expected);
        // The value stays where it is while the row is left and the screen goes.
        Play("DC");
        EXPECT_EQ(Setting(c.slot), c.expected);
    }
}

TEST_F(MenuTitleSettingsTest, AHeldKeyRepeatsAfterHalfASecondEveryTenthOfASecond) {
    Setting(kSettingPlayerDefault) = 1;
    Open(MakeMenuTitleSystemConf);
    Play(std::string(13, 'D'));  // "Speed."
    cInputSystem& input = cInputSystem::GetInstance();
    input.ReleaseAll();
    for (int hold = 1; hold <= 42; ++hold) {
        input.deviceHold[kActionRight] = hold;
        RunFrame();
    }
    EXPECT_EQ(Setting(kSettingSpeed), 3);  // at 1, 36 and 42
}

// Every value the screens can give is one the settings file takes back: a value the loader
// refused would reset the whole file to the defaults at the next start.
TEST_F(MenuTitleSettingsTest, EveryRowSpansExactlyTheRangeTheSettingsFileAccepts) {
    for (const SystemConfRow& row : cMenu_TitleSystemConf::kRows) {
        SCOPED_TRACE(row.label);
        const SettingRangeRow& range = SettingRange[static_cast<size_t>(row.setting)];
        EXPECT_EQ(range.min, 0);
        EXPECT_EQ(range.max, row.max);
        for (int value = 0; value <= row.max; ++value) {
            EXPECT_STRNE(row.valueText(value), "");
            EXPECT_EQ(row.descriptions.size(), static_cast<size_t>(row.max + 1));
        }
    }
}

TEST_F(MenuTitleSettingsTest, TheRowCountFollowsPlayerDefault) {
    Open(MakeMenuTitleSystemConf);
    // Off: 11 rows, down from the last wraps to the first and up from the first to row 10.
    ASSERT_EQ(Setting(kSettingPlayerDefault), 0);
    Play("U");
    EXPECT_EQ(Tasks().back()->cursor, 10);
    Play("D");
    EXPECT_EQ(Tasks().back()->cursor, 0);
    std::vector<std::string> texts = DrawnTexts();
    EXPECT_TRUE(Drawn(texts, "Player Default."));
    EXPECT_FALSE(Drawn(texts, "Game Level."));
    EXPECT_FALSE(Drawn(texts, "Spell."));

    // On: the five rows show in the same frame, and the cursor reaches them.
    Play("UR");
    EXPECT_EQ(Setting(kSettingPlayerDefault), 1);
    texts = DrawnTexts();
    for (const char* label : {"Game Level.", "Life Capacity.", "Speed.", "Shot Type.", "Spell."})
        EXPECT_TRUE(Drawn(texts, label)) << label;
    Play("D");
    EXPECT_EQ(Tasks().back()->cursor, 11);
    Play("DDDDD");
    EXPECT_EQ(Tasks().back()->cursor, 0);
    Play("U");
    EXPECT_EQ(Tasks().back()->cursor, 15);
    DrawnTexts();
    bool spellAtItsPlace = false;
    for (const kit::DrawRecord& r : TextDraws())
        if (r.text == "Spell." && r.x == 230 && r.y == 400) spellAtItsPlace = true;
    EXPECT_TRUE(spellAtItsPlace);
}

TEST_F(MenuTitleSettingsTest, PlayerDefaultRowsAskTheNextPracticeToTakeTheDefaultsAgain) {
    struct Case {
        int row;
        bool marks;
    };
    for (const Case& c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{11, true},
                          Case{12, true}, Case{15, true}}) {
        SCOPED_TRACE(c.row);
        cMenuSystem::GetInstance().ResetStack();
        Setting(kSettingPlayerDefault) = 1;
        g_PracticeChoices.firstUse = 0;
        Open(MakeMenuTitleSystemConf);
        Play(std::string(static_cast<size_t>(c.row), 'D'));
        Play("O");  // OK changes nothing
        EXPECT_EQ(g_PracticeChoices.firstUse, 0);
        Play("L");
        EXPECT_EQ(g_PracticeChoices.firstUse, c.marks ? 1 : 0);
    }
}

TEST_F(MenuTitleSettingsTest, HelpShowsTheDescriptionOfTheCurrentValue) {
    struct Case {
        const char* keys;  // from the first row, player defaults on
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {"フレームレートの表示。", "※左下に表示されます。", "　SHOW : 表示する"}},
        {"R", {"フレームレートの表示。", "※左下に表示されます。", "　HIDE : 表示しない"}},
        {"D", {"ゲームスタート時のチュートリアル有無。", "　ENABLE : 有り"}},
        {"DDDDDDLL",
         {"フィーバー発動時の衝撃波演出。", "※効果を高くすると見づらくなる可能性あり。",
          "　High : 画面全体（高輝度）"}},
        {"DDDDDDDDDDDDL", {"最大残機。（指定有効時のみ適用）", "　７機　：　▲▲▲▲▲▲▲"}},
        {"U", {"スペル。", "　BOMB : 雷撃「轟鳴弾」"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        cMenuSystem::GetInstance().ResetStack();
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = DefaultSystemConf();
        Setting(kSettingPlayerDefault) = 1;
        Open(MakeMenuTitleSystemConf);
        Play(c.keys);
        std::vector<std::string> help;
        headless::ClearDrawCalls();
        Tasks().back()->Draw();
        for (const kit::DrawRecord& r : TextDraws())
            if (r.y >= 505 && !r.text.empty()) help.push_back(r.text);
        EXPECT_EQ(help, c.lines);
    }
}

// Damaged or foreign values never index past a text table: the screens bring them into range
// (the rotation down to a quarter turn) when they are built.
TEST_F(MenuTitleSettingsTest, StoredValuesOutsideTheRowsAreBroughtInWhenTheScreensAreBuilt) {
    struct Case {
        Factory make;
        int slot;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {MakeMenuTitleSystemConf, kSettingShowFps, 7, 1},
        {MakeMenuTitleSystemConf, kSettingFeverStartWave, -4, 0},
        {MakeMenuTitleSystemConf, kSettingLifeCapacity, 9, 4},
        {MakeMenuTitleSystemConf, kSettingGameLevel, 3, 2},
        {MakeMenuTitleAudioVisualConf, kSettingScreenMode, 5, 2},
        {MakeMenuTitleAudioVisualConf, kSettingScreenRotation, 135, 90},
        {MakeMenuTitleAudioVisualConf, kSettingScreenRotation, 400, 270},
        {MakeMenuTitleAudioVisualConf, kSettingBgmSync, -1, 0},
        {MakeMenuTitleAudioVisualConf, kSettingSeVolume, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.stored));
        Setting(kSettingPlayerDefault) = 1;
        Setting(c.slot) = c.stored;
        const std::unique_ptr<cMenuTask> screen = c.make();
        EXPECT_EQ(Setting(c.slot), c.expected);
        headless::ClearDrawCalls();
        screen->Draw();
        Setting(c.slot) = SettingRange[static_cast<size_t>(c.slot)].defaultValue;
    }
    // A rotation the file takes but between quarter turns: stepped from as it stands, one left
    // would give 315, which the file refuses, and the next start would reset every setting.
    Setting(kSettingScreenRotation) = 45;
    Open(MakeMenuTitleAudioVisualConf);
    EXPECT_EQ(Setting(kSettingScreenRotation), 0);
    Play("DL");
    EXPECT_EQ(Setting(kSettingScreenRotation), 270);
}

TEST_F(MenuTitleSettingsTest, VolumesReachTheSoundSystemAndTheEffectRowPlaysItsSample) {
    cSoundSystem& sound = cSoundSystem::GetInstance();
    sound.SetVolume(10, 8);
    Open(MakeMenuTitleAudioVisualConf);
    Play("DDL");
    EXPECT_EQ(sound.musicVolume, 9);
    EXPECT_EQ(sound.effectVolume, 8);
    Play("DLL");
    EXPECT_EQ(sound.musicVolume, 9);
    EXPECT_EQ(sound.effectVolume, 6);

    // On the effect row for three frames so far: sound effect 13 at the counter's wrap, every 61.
    std::vector<int> plays;
    for (int onRow = 4; onRow <= 140; ++onRow) {
        Frame();
        if (SeRequested(13)) plays.push_back(onRow);
    }
    EXPECT_EQ(plays, (std::vector<int>{61, 122}));
    // Elsewhere it is silent.
    Play("D");
    for (int frame = 0; frame < 70; ++frame) {
        Frame();
        EXPECT_FALSE(SeRequested(13));
    }
    EXPECT_EQ(Setting(kSettingBgmVolume), 9);
    EXPECT_EQ(Setting(kSettingSeVolume), 6);
    sound.SetVolume(10, 8);
}

// The settings the screens leave are what the program writes at its end.
TEST_F(MenuTitleSettingsTest, TheSettingsFileAtExitHoldsTheValuesTheScreensGave) {
    ChangeWindowMode(1);  // the window the chosen mode asks for: nothing to make again
    g_pMenuMgr->PushTask(MakeMenuTitleConfigration());  // the main menu's place
    g_pMenuMgr->PushTask(MakeMenuTitleConfigration());
    Play("O");               // Main System.
    Play("LDDDRDDDRDDDDR");  // Show Fps off, Life Cap Setting on, Fever Wave High, Player Fix
    Play("DLDRDLDR");        // Lunatic, Life Capacity wrapped to 1, Speed 5, Shot Wide
    Play("C");
    Play("DO");            // Audio Visual.
    Play("LDLDLLDRRRDR");  // window, rotation 270, music 8, effects wrapped to 0, sync off
    Play("C");
    ASSERT_EQ(Tasks().size(), 2u);

    SystemConfImage expected = DefaultSystemConf();
    expected.values[kSettingShowFps] = 0;
    expected.values[kSettingLifeCapSetting] = 1;
    expected.values[kSettingFeverStartWave] = 2;
    expected.values[kSettingPlayerDefault] = 1;
    expected.values[kSettingGameLevel] = 2;
    expected.values[kSettingLifeCapacity] = 0;
    expected.values[kSettingSpeed] = 4;
    expected.values[kSettingShotType] = 1;
    expected.values[kSettingScreenMode] = 1;
    expected.values[kSettingScreenRotation] = 270;
    expected.values[kSettingBgmVolume] = 8;
    expected.values[kSettingSeVolume] = 0;
    expected.values[kSettingBgmSync] = 0;

    testsupport::cTempFolder folder;
    folder.MakeFolder("Save");
    {
        testsupport::cScopedCurrentFolder current(folder.Path());
        cSystemConf atExit;
        static_cast<SystemConfImage&>(atExit) = cSystemConf::GetInstance();
    }
    const std::vector<uint8_t> bytes =
        testsupport::ReadFileBytesOrEmpty(folder.File("Save/System.vorn"));
    std::vector<uint8_t> want(kSystemConfFileSize);
    EncodeSystemConf(expected, want.data());
    EXPECT_EQ(bytes, want);
    // The rotation, little-endian at 68 + 4 x 31.
    ASSERT_EQ(bytes.size(), kSystemConfFileSize);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 192, bytes.begin() + 196),
              (std::vector<uint8_t>{0x0E, 0x01, 0, 0}));
}

// The keys of a table, as its file lists them (the data set's copy).
std::vector<std::string> TableKeys(const std::string& path) {
    const std::vector<uint8_t> bytes =
        testsupport::ReadFileBytesOrEmpty(std::string(TOVRA_DATA_DIR) + "/" + path);
    std::vector<std::string> keys;
    std::string line;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') {
            line.push_back(static_cast<char>(bytes[i]));
            continue;
        }
        if (!line.empty() && line[0] != ',' && line[0] != '#')
            keys.push_back(ImageTableRow::Split(line).fields[0]);
        line.clear();
    }
    return keys;
}

// Every picture of every registered table, the fonts, the shaders and the screen targets: what
// a display mode change makes again.
struct Resources {
    std::vector<ImageHandle> images;
    std::vector<FontHandle> fonts;
    std::vector<ShaderHandle> shaders;
    ImageHandle gameScreen = 0;
    ImageHandle quadTarget = 0;

    static Resources Now() {
        Resources r;
        for (const auto& [path, library] : cImgLibrary::GetRegistry()) {
            for (const std::string& key : TableKeys(path)) {
                const cImgData* entry = library->FindImgData(key);
                if (entry == nullptr) continue;
                for (const std::vector<ImageHandle>* cells :
                     {&entry->handles, &entry->damageHandles})
                    for (ImageHandle cell : *cells)
                        if (std::find(r.images.begin(), r.images.end(), cell) == r.images.end())
                            r.images.push_back(cell);
            }
        }
        for (int i = 0; i < cFontSystem::kFontCount; ++i)
            r.fonts.push_back(cFontSystem::GetInstance().Get(i));
        r.shaders = {g_ShaderRaster, g_ShaderPsyBack, g_ShaderRadialBlur, g_ShaderMosaic,
                     g_ShaderWaver};
        const cScreenSystem& screen = cScreenSystem::GetInstance();
        r.gameScreen = screen.gameScreen;
        r.quadTarget = screen.quad.target;
        return r;
    }
};

bool ImageLive(ImageHandle image) {
    int w = 0, h = 0;
    return GetImageSize(image, &w, &h) == 0 && w > 0 && h > 0;
}

TEST_F(MenuTitleSettingsTest, AModeChangeOnLeavingMakesEveryPictureFontShaderAndTargetAgain) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    // Every registered table loaded as at start-up (a family built elsewhere found no data).
    cImgLibrary::ReloadAll();
    LoadShaders();
    cScreenSystem::GetInstance().CreateTargets();

    struct Case {
        int windowed;  // the display now
        int setting;   // screen mode chosen
        bool changes;
    };
    const Case cases[] = {
        {1, 1, false}, {1, 2, false}, {1, 0, true}, {0, 0, false}, {0, 2, false}, {0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowed) + " -> " + std::to_string(c.setting));
        ChangeWindowMode(c.windowed);
        cMenuSystem::GetInstance().ResetStack();
        Open(MakeMenuTitleAudioVisualConf);
        Setting(kSettingScreenMode) = c.setting;
        MakeMenuTitleAudioVisualConf()->Draw();
        const Resources before = Resources::Now();
        const int texturesBefore = headless::LiveTextureCount();
        ASSERT_FALSE(before.images.empty());

        Play("C");
        EXPECT_NE(Top<cMenu_TitleConfigration>(), nullptr);
        EXPECT_EQ(IsWindowMode(), c.changes ? c.setting : c.windowed);
        MakeMenuTitleAudioVisualConf()->Draw();
        const Resources after = Resources::Now();
        EXPECT_EQ(after.images.size(), before.images.size());
        for (ImageHandle image : after.images) EXPECT_TRUE(ImageLive(image));
        for (FontHandle font : after.fonts) EXPECT_GT(font, 0);
        for (ShaderHandle shader : after.shaders) EXPECT_GT(shader, 0);
        EXPECT_TRUE(ImageLive(after.gameScreen));
        EXPECT_TRUE(ImageLive(after.quadTarget));
        // Made again means the old ones were let go: nothing is held twice. (The new fonts
        // hold glyph pages only for what has been drawn with them since, so fewer is fine.)
        if (c.changes)
            EXPECT_LE(headless::LiveTextureCount(), texturesBefore);
        else
            EXPECT_EQ(headless::LiveTextureCount(), texturesBefore);
        if (!c.changes) {
            EXPECT_EQ(after.images, before.images);
            EXPECT_EQ(after.fonts, before.fonts);
            EXPECT_EQ(after.gameScreen, before.gameScreen);
        } else {
            for (ImageHandle image : before.images)
                if (std::find(after.images.begin(), after.images.end(), image) ==
                    after.images.end())
                    EXPECT_FALSE(ImageLive(image));
        }
    }
}

}  // namespace
