/*
 * Connects the second boss to the shared boss frame with an 11-phase table and a circle picture
 * found once at construction. Laser heads made to follow the boss's workAngle are tracked as weak
 * pointers, so the destructor can freeze each still-following head at its last angle. BeginSpell
 * also switches on the space backdrop.
 */
#include "bosses/boss_obj_02.h"

#include <memory>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss_frame.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "objects/laser_beam.h"
#include "platform/kit.h"

namespace {

constexpr BossLook kLook = {360, BossTint::RedToYellow, false, false};
constexpr double kCircleScale = 1.5;

}  // namespace

std::shared_ptr<cBossObj_02> cZako::AddBoss02() {
    auto boss = std::make_shared<cBossObj_02>();
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    GetInstance().AdmitBoss(boss, {centreX, 1000.0}, 0.0, 0.0, "Boss_PyrraCore", false);
    return boss;
}

// A missing picture leaves circleEntry null, and DrawBossFrame then skips the circle even when
// circleShown is set.
cBossObj_02::cBossObj_02() : circleEntry(cZako::GetInstance().FindImgData("Boss_FenCircle")) {}

cBossObj_02::~cBossObj_02() {
    for (const std::weak_ptr<cLaserObj_Mother>& follower : m_Followers) {
        if (const std::shared_ptr<cLaserObj_Mother> head = follower.lock()) {
            // A head that now follows some other angle is left alone.
            if (head->angleRef != &workAngle) continue;
            // Fixing the angle at workAngle + offset keeps the head pointing where it did, and
            // clearing angleRef stops it from reading the destroyed boss's field.
            head->angle = workAngle + head->angleOffset;
            head->angleRef = nullptr;
        }
    }
}

bool cBossObj_02::Update() {
    Pattern();
    return UpdateBossFrame(*this, kLook, hue);
}

void cBossObj_02::Draw() {
    BossCircle circle;
    circle.shown = circleShown;
    circle.entry = circleEntry;
    circle.scale = kCircleScale;
    DrawBossFrame(*this, kLook, circle, hue);
}

void cBossObj_02::Setup() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    x = 0.0;
    y = g.GetPlayCenterY() + 50.0;
    life = kLife;
    fireStart = GetRandomInt(30);
    collidable = 0;
}

void cBossObj_02::Pattern() {
    using Phase = void (cBossObj_02::*)();
    static constexpr Phase kPhases[kPhaseCount] = {
        &cBossObj_02::Phase1, &cBossObj_02::Phase2,  &cBossObj_02::Phase3,  &cBossObj_02::Phase4,
        &cBossObj_02::Phase5, &cBossObj_02::Phase6,  &cBossObj_02::Phase7,  &cBossObj_02::Phase8,
        &cBossObj_02::Phase9, &cBossObj_02::Phase10, &cBossObj_02::Phase11,
    };
    if (stageFrame == nullptr) return;
    RunBossPhase(*this, kPhases, phase);
}

BossState cBossObj_02::GetBossState() const {
    if (stageFrame == nullptr) return {};
    return {true, phase, *stageFrame};
}

void cBossObj_02::AttachStage(const int* frame, cBGObj_CloudHeaven* clouds) {
    stageFrame = frame;
    background = clouds;
}

void cBossObj_02::TakeImage(const char* key) {
    cImgData* entry = cZako::GetInstance().FindImgData(key);
    // An unknown key keeps the current image and its scaling.
    if (entry == nullptr) return;
    image = entry;
    ScaleWithEntry(scale);
}

void cBossObj_02::FollowWorkAngle(const std::shared_ptr<cLaserObj_Mother>& head, double offset) {
    if (!head) return;
    // The head reads workAngle through this pointer, and the follower list is what lets the
    // destructor clear it when the boss goes.
    head->angleRef = &workAngle;
    head->angleOffset = offset;
    // Heads long gone are forgotten, so the list stays as short as the beams alive.
    std::erase_if(m_Followers, [](const auto& f) { return f.expired(); });
    m_Followers.push_back(head);
}

void cBossObj_02::BeginSpell(int spell, int showFrames) {
    BeginBossSpell(MakeEventBoss2Spell(spell, showFrames), spell);
    g_SpaceBackdrop = true;
}

void cBossObj_02::FireBoundLaser(int duration, int delay) {
    const std::shared_ptr<cLaserObj_Mother> head = cLaser::AddMother(
        kNoModifierList, 0, duration, delay, true, true, true, x, y, GetAngleToPlayer());
    // A failed add gives an empty pointer, which is skipped.
    if (head) head->SetOwner(GetShared());
}
