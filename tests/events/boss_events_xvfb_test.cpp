// The boss events and the last fights' skies drawn by the real backend, one row a picture set:
// each event at the frames that show it best (the first boss's cut-in, a spell banner of each
// kind, the second boss's name, the sisters' name cards, the extra and final openings, the boss
// endings) and the cloud circle and escape skies, read back side by side and compared with a
// checked reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "background/background.h"
#include "core/draw_layers.h"
#include "event_xvfb_ground.h"
#include "events/event_boss1_start.h"
#include "events/event_boss2_start.h"
#include "events/event_boss3_name.h"
#include "events/event_boss_end.h"
#include "events/event_boss_ex_start.h"
#include "events/event_boss_f_start.h"
#include "events/event_boss_final_last_spell.h"
#include "events/event_boss_spell.h"
#include "game/game_event.h"
#include "objects/object_test_support.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

class BossEventsXvfbTest;

struct PictureRow {
    const char* name;  // of the reference: <name>_reference.png
    std::function<std::vector<Picture>(BossEventsXvfbTest&)> draw;
};

void PrintTo(const PictureRow& row, std::ostream* os) {
    *os << row.name;
}

class BossEventsXvfbTest : public ::testing::TestWithParam<PictureRow> {
public:
    // Runs an event's updates until its frame (the stage frame it reads, or its own counter as
    // the caller steps it) stands where asked; the generator reseeded before each, as the game
    // does.
    static void Run(cEventBase& event, int& frame, int last) {
        while (frame < last) {
            ++frame;
            SeedRandom(7000 + frame);
            event.Update();
        }
    }
    template <typename Event>
    static void RunOwn(Event& event, int updates) {
        for (int i = 0; i < updates; ++i) {
            SeedRandom(7000 + i);
            event.Update();
        }
    }

    // The event drawn over a dull play field, as the main loop draws it after the game.
    Picture DrawEvent(cEventBase& event) {
        testsupport::BeginCleanDraw(m_Ground.frame);
        SetBlendMode(BlendAlpha, 255);
        DrawRect(0, 0, 800, 600, MakeColor(40, 48, 64), 1);
        DrawRect(175, 0, 625, 600, MakeColor(70, 84, 100), 1);
        SeedRandom(99);  // the jitters drawn while drawing
        event.Draw();
        return Read();
    }

    // The background manager's objects drawn in their layer order, after the given updates.
    Picture DrawBackGround(int updates) {
        objtest::StepManager(cBackGround::GetInstance(), updates);
        testsupport::BeginCleanDraw(m_Ground.frame);
        for (const auto& obj : cBackGround::GetInstance().live) obj->Draw();
        return Read();
    }

protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        m_Ground.Begin();
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        cBackGround::GetInstance().Clear();
        ClearDrawLayers();
        m_Ground.End();
    }

private:
    Picture Read() {
        Picture picture = testsupport::ReadImage(m_Ground.frame);
        for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
        return picture;
    }

    cEventXvfbGround m_Ground;
};

TEST_P(BossEventsXvfbTest, LooksAsChecked) {
    const PictureRow& row = GetParam();
    const std::vector<Picture> pictures = row.draw(*this);
    // Scaled, turned and additively blended pictures: the sprites' share.
    testsupport::ExpectFramesLikeReference(pictures, row.name, testsupport::kSpriteChangedShare);
}

using T = BossEventsXvfbTest;

std::vector<Picture> DrawBoss1CutIn(T& t) {
    int frame = 790;
    cEventBoss1Start entrance(&frame);
    // The bars and the name plates, then the cut-in standing with its plates beside it.
    T::Run(entrance, frame, 875);
    Picture plates = t.DrawEvent(entrance);
    T::Run(entrance, frame, 1000);
    return {plates, t.DrawEvent(entrance)};
}

std::vector<Picture> DrawSpellBanners(T& t) {
    int frame = 6600;
    cEventBoss1Spell first(&frame, 1);
    --frame;
    T::Run(first, frame, 6630);
    cEventBoss2Spell second(1, 150);
    T::RunOwn(second, 40);
    cEventBoss3Spell solo(0, 80);
    T::RunOwn(solo, 14);
    cEventBoss3Spell ensemble(3, 120);
    T::RunOwn(ensemble, 30);
    cEventBossFinalSpell last(6, 90);
    T::RunOwn(last, 30);
    return {t.DrawEvent(first), t.DrawEvent(second), t.DrawEvent(solo), t.DrawEvent(ensemble),
            t.DrawEvent(last)};
}

std::vector<Picture> DrawLastSpellTitle(T& t) {
    cEventBossFinal_LastSpell title;
    T::RunOwn(title, 12);
    Picture opening = t.DrawEvent(title);
    T::RunOwn(title, 50);
    return {opening, t.DrawEvent(title)};
}

std::vector<Picture> DrawBoss2Arrival(T& t) {
    cEventBoss2Start disc(nullptr);
    T::RunOwn(disc, 14);
    cEventBoss2Name name(nullptr);
    T::RunOwn(name, 60);
    return {t.DrawEvent(disc), t.DrawEvent(name)};
}

std::vector<Picture> DrawBoss3Names(T& t) {
    int frame = 1860;
    auto cards = std::make_unique<cEventBoss3Name>(&frame);
    std::vector<Picture> pictures;
    // Three names tilting, the first portrait drifting, the family card unfolded.
    for (int at : {2240, 2400, 2650}) {
        T::Run(*cards, frame, at);
        pictures.push_back(t.DrawEvent(*cards));
    }
    return pictures;
}

std::vector<Picture> DrawExtraOpening(T& t) {
    cEventBossExStart opening;
    T::RunOwn(opening, 300);
    Picture scattered = t.DrawEvent(opening);
    T::RunOwn(opening, 200);
    return {scattered, t.DrawEvent(opening)};
}

std::vector<Picture> DrawFinalOpening(T& t) {
    auto opening = std::make_unique<cEventBossFStart>();
    std::vector<Picture> pictures;
    // A caption on the white screen, the title's echo, the boss's cut-in and name, the words.
    for (int at : {450, 1640, 1850, 2345}) {
        T::RunOwn(*opening, at - opening->counter);
        pictures.push_back(t.DrawEvent(*opening));
    }
    return pictures;
}

std::vector<Picture> DrawBossEndings(T& t) {
    cEventBossEnd first(1);
    T::RunOwn(first, 20);
    cEventBossEnd sisters(3);
    T::RunOwn(sisters, 40);
    cEventBossFinal_Ora fade;
    T::RunOwn(fade, 90);
    return {t.DrawEvent(first), t.DrawEvent(sisters), t.DrawEvent(fade)};
}

std::vector<Picture> DrawCloudCircle(T& t) {
    cBGObj_CloudCircle* sky = cBackGround::GetInstance().AddCloudCircle(-0.1, 1.0);
    Picture calm = t.DrawBackGround(80);
    sky->pulseOn = true;
    sky->scrollSpeed = 20.0;
    sky->turnSpeed = -0.5;
    return {calm, t.DrawBackGround(40)};
}

std::vector<Picture> DrawCloudEscape(T& t) {
    cBGObj_CloudEscape* sky = cBackGround::GetInstance().AddCloudEscape();
    SeedRandom(31);
    Picture stream = t.DrawBackGround(150);
    sky->StartGlow(2);
    Picture glowing = t.DrawBackGround(60);
    sky->glowMode = 3;
    Picture layout = t.DrawBackGround(1);
    cBackGround::GetInstance().Clear();
    cBackGround::GetInstance().AddCloudEscapeEx();
    SeedRandom(31);
    return {stream, glowing, layout, t.DrawBackGround(200)};
}

INSTANTIATE_TEST_SUITE_P(BossEvents, BossEventsXvfbTest,
                         ::testing::Values(PictureRow{"boss1_cutin", DrawBoss1CutIn},
                                           PictureRow{"spell_banners", DrawSpellBanners},
                                           PictureRow{"last_spell_title", DrawLastSpellTitle},
                                           PictureRow{"boss2_arrival", DrawBoss2Arrival},
                                           PictureRow{"boss3_names", DrawBoss3Names},
                                           PictureRow{"extra_opening", DrawExtraOpening},
                                           PictureRow{"final_opening", DrawFinalOpening},
                                           PictureRow{"boss_endings", DrawBossEndings},
                                           PictureRow{"cloud_circle", DrawCloudCircle},
                                           PictureRow{"cloud_escape", DrawCloudEscape}),
                         [](const ::testing::TestParamInfo<PictureRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
