// The base of every enemy, boss and familiar: scripted moves (linear or eased), the damage step
// that turns lost life into score, hit flashing, invulnerability, death with its explosion, kill
// score and peach spray, the circles drawn behind a body, and the spawn wave it is counted in.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/obj_base.h"
#include "core/vec2.h"
#include "enemies/boss_state.h"
#include "platform/kit.h"

struct SpawnWave;

// The cell at index of an entry's handles (its pictures or its damage pictures), centred on
// (x, y), scaled and turned by angle degrees; nothing when the entry lacks that cell.
void DrawEnemyCell(const std::vector<ImageHandle>& cells, int index, double x, double y,
                   double scale, double angle);

class cZakoObjBase : public cObjBase {
public:
    // No wave: bosses and familiars.
    cZakoObjBase() = default;
    // Counted in the wave (its alive count rises by 1) until the object is destroyed.
    explicit cZakoObjBase(SpawnWave* wave);
    // Leaves its wave, then lets go of parent and owner.
    ~cZakoObjBase() override;

    // ---- virtual operations, after those of cObjBase ----
    bool Update() override;
    void Draw() override;
    void Stop() override;
    // -1 unless alive, life above 0, targetable and collidable; else the squared distance.
    double GetDistanceSq(const cObjBase& other) override;
    bool IsHit() override;
    // Once, when the enemy is added: life, explosion, drops, kill score and the like.
    virtual void Setup() {}
    // The type's behaviour, first in every update.
    virtual void Pattern() {}
    // Linear move: (x, y) is reached after frames updates and passed by one more step.
    virtual void MoveTo(int frames, double x, double y);
    // What a boss tells those who follow it (read through ReadBoss); nothing from an enemy.
    virtual BossState GetBossState() const { return {}; }

    // ---- operations ----
    // Eased move over frames updates; ends exactly on (x, y).
    void MoveToEased(int frames, double x, double y, int startPreset, int endPreset);
    void MoveToPointEased(int frames, int startPreset, cVec2 target);
    // A linear move to a random point 50..100 pixels aside (away from the player's side unless
    // that leaves minX..maxX) and up to 50 up or down within minY..maxY.
    void Wander(int frames, int minY, int maxY, int minX, int maxX);
    // The same choice of point within x 260..540 and y 75..maxY, as an eased move.
    void WanderEased(int frames, int maxY);
    // Keeps owner alive while this enemy lives; a non-null wave counts this enemy too.
    void SetOwner(const std::shared_ptr<cZakoObjBase>& newOwner, SpawnWave* newWave);
    // One step of the scripted move (eased or linear, stopped at its end), or of the velocity.
    void StepMove();
    // The damage picture on the first of every three frames of a run of hits; hits back to 0.
    void StepHitFlash();
    // Turns lost life into score, kills, flashes; called by Update.
    void UpdateDamage();
    // This enemy's own shared pointer (empty before Init).
    std::shared_ptr<cZakoObjBase> GetSharedZako() const;
    // No child holds this enemy as its owner: the manager's reference is the only one.
    bool IsHeldOnlyByManager() const;

    // ---- set-up and firing shared by the enemy types ----
    // Life, explosion kind, peach drops and kill score: what every Setup begins with.
    void SetKillTerms(int newLife, int kind, int drops, int score);
    // Scale and hit sizes of the enemy's own entry times k.
    void ScaleWithEntry(double k);
    // The turning circle behind the body at scale k; the hit sizes become the circle entry's
    // times k (a table without the entry leaves them as they are).
    void ShowBossCircle(double k);
    // The magic circle at scale k, out at the minimum life.
    void ShowMagicCircle(double k);
    // The magic circle at scale k, lifted at endAge.
    void ShowMagicCircle(double k, int endAge);
    // Velocity straight up at speed, along the game's own quarter turn of -1.57075 radians.
    void HeadUp(double speed);
    // Velocity straight down at speed, along 1.57075 radians; the angle and speed fields stay.
    void HeadDown(double speed);
    // A child by the enemy manager's adder, from this enemy's position.
    std::shared_ptr<cZakoObjBase> AddChild(int waveIndex, int typeId, double childAngle,
                                           double childSpeed, const char* imageKey, int imageRow,
                                           int childMinLife, double childParam,
                                           int childVariant) const;
    // The angle from this enemy to the play-area centre, in degrees.
    double GetAngleToCentre() const;
    // Frames of a turn of degrees at rate degrees a frame (whole frames, cut). A rate of 0 turns
    // nothing and takes no frames; a rate too small to finish within any section is capped.
    static int TurnFrames(double degrees, double rate);
    // 0..1 along the glide curve of eased entries (control points 0, 1, 1, 1), at elapsed /
    // duration clamped to 0..1.
    static double GlideCurve(int elapsed, int duration);
    // Bullets from the enemy's position in its own row, living at least 30 frames, without a
    // motion-modifier list.
    void FireBullet(std::string_view key, double angle, double speed);
    void FireFan(std::string_view key, double count, double centreAngle, double speed,
                 double spread);
    void FireRing(std::string_view key, double count, double startAngle, double speed);

    // ---- fields, in the game's order ----
    std::shared_ptr<cZakoObjBase> owner;
    std::weak_ptr<cZakoObjBase> parent;
    cVec2 moveStart;
    uint8_t eased = 0;
    int32_t easeStart = 5;
    int32_t easeEnd = 5;
    int32_t moveStep = 0;
    int32_t moveFrames = 0;  // 0: no scripted move
    double drawAngle = 0.0;
    double spin = 0.0;
    double workAngle = 0.0;
    int32_t explosionKind = 0;
    int32_t itemDrops = 0;
    int32_t killScore = 0;
    int32_t invulnerableFrames = 0;
    int32_t lastLife = 0;
    uint8_t passDamageToParent = 0;
    uint8_t targetable = 1;
    uint8_t keepOffscreen = 0;
    uint8_t flash = 0;
    uint8_t bossCircle = 0;
    double circleAngle = 0.0;
    double circleScale = 1.0;
    uint8_t magicCircle = 0;
    uint8_t magicBroken = 0;
    int32_t magicEndAge = 0;
    double magicAngle = 0.0;
    double magicScale = 1.0;
    int32_t flashTimer = 0;
    uint8_t modeFlag = 0;
    int32_t variant = 0;
    double param = 0.0;
    int32_t fireStart = 0;
    SpawnWave* wave = nullptr;

private:
    // Explosion, kill score, peach spray; the enemy is gone.
    void Die();
    void DrawCircles();
    void DrawBody();
    // The point Wander and WanderEased move to.
    cVec2 PickWanderPoint(int minY, int maxY, int minX, int maxX);
};
