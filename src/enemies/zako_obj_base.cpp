/*
 * Holds the shared behaviour of every enemy. Each Update runs the type's Pattern, then the move
 * step, the magic-circle sway, animation, the off-screen check, the damage step, spin and circle
 * turns, the invulnerability countdown and the age, in that order, and returns whether the enemy
 * still lives. Damage is found by comparing life with lastLife, so anything that lowers life
 * between updates counts as a hit. UpdateDamage turns that loss into score, sound, flashing and,
 * at 0, Die. MoveTo or MoveToEased set up a move that StepMove carries out, and drawing puts the
 * boss and magic circles behind the body and the damage picture over it.
 */
#include "enemies/zako_obj_base.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/score_system.h"
#include "game/spawn_wave.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "platform/kit_math.h"

namespace {

constexpr int kHitSound = 3;
constexpr int kBulletMinLife = 30;
// Straight up and down: half of 3.1415, as the game writes it (not the exact quarter turn).
constexpr double kUpRadians = -1.57075;
constexpr double kDownRadians = 1.57075;
// Longer than any section runs.
constexpr int kLongestTurn = 1 << 24;
constexpr int kExplosionLayer = 8;
// Life of an enemy whose circle held it back from death; large enough that nothing wears it
// down before the circle ends.
constexpr int kMagicHeldLife = 999999;

// Cell index of a list, or nothing when the entry lacks that cell (a fault of the table, which
// then draws nothing rather than reading past its pictures).
const ImageHandle* CellAt(const std::vector<ImageHandle>& cells, int index) {
    // A negative index, or one at or past the end, gives null: a list of 4 cells answers only
    // 0..3. The size_t cast comes after the negative check, so -1 cannot wrap into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return nullptr;
    return &cells[static_cast<size_t>(index)];
}

}  // namespace

void DrawEnemyCell(const std::vector<ImageHandle>& cells, int index, double px, double py,
                   double scale, double angle) {
    if (const ImageHandle* cell = CellAt(cells, index)) {
        // The int casts cut the position to whole pixels (12.7 draws at 12), and the angle goes
        // from degrees to radians.
        DrawImageRotated(static_cast<int>(px), static_cast<int>(py), scale, angle * kDegToRad,
                         *cell, 1, 0);
    }
}

cZakoObjBase::cZakoObjBase(SpawnWave* wave) : wave(wave) {
    // Paired with Leave in the destructor, so the wave counts this object for exactly its
    // lifetime.
    if (wave != nullptr) wave->Join();
}

cZakoObjBase::~cZakoObjBase() {
    if (wave != nullptr) wave->Leave();
}

bool cZakoObjBase::Update() {
    // Pattern runs before the move, so a velocity or move target it sets takes effect in the same
    // frame.
    Pattern();
    StepMove();
    if (magicCircle) {
        // The circle sways rather than spins: each frame adds 10 times the sine of the age, so it
        // turns back and forth over 360 frames (+10 at age 90, -10 at age 270).
        magicAngle += 10.0 * SinDeg(static_cast<double>(age.count));
        // Exact equality: an end age already passed never matches and leaves the circle up.
        if (age.count == magicEndAge) magicCircle = 0;
    }
    AdvanceAnimation();
    // The off-screen kill waits for the minimum life, so an enemy made outside the play area can
    // fly in; keepOffscreen exempts it altogether.
    if (!keepOffscreen && IsOutOfPlayArea(1) && age.count >= minLife) alive = 0;
    // Damage is read after Pattern and the move, so life lost anywhere earlier in the frame is
    // counted now.
    UpdateDamage();
    if (spin != 0.0) drawAngle += spin;
    if (bossCircle) circleAngle += 3.0;
    if (invulnerableFrames != 0) --invulnerableFrames;
    // The age rises last, so Pattern sees age 0 on the first update.
    ++age.count;
    return alive != 0;
}

void cZakoObjBase::StepMove() {
    if (moveFrames != 0) {
        if (eased) {
            // The eased position is rebuilt each step from moveStart plus the whole distance times
            // the curve, so no error builds up and the final step lands on the target.
            const double e = Ease(easeStart, easeEnd, moveStep, moveFrames);
            x = moveStart.x + vx * e;
            y = moveStart.y + vy * e;
        } else {
            x += vx;
            y += vy;
        }
        // moveStep runs 0..moveFrames, so a linear move takes moveFrames + 1 steps: MoveTo(4, 8,
        // y) from x 0 sets vx 2 and steps 2, 4, 6, 8, 10 before Stop.
        if (moveStep < moveFrames) {
            ++moveStep;
        } else {
            moveStep = 0;
            moveFrames = 0;
            Stop();
        }
    } else {
        // With no scripted move, whatever velocity Pattern or HeadUp set keeps running.
        x += vx;
        y += vy;
    }
}

void cZakoObjBase::StepHitFlash() {
    // Under steady hits the flash is on for one frame and off for the two frames it takes
    // flashTimer to count down from 2, so hits on frames 0..6 flash on 0, 3 and 6.
    if (hits != 0) {
        if (flashTimer == 0) {
            flash = 1;
            flashTimer = 2;
        } else {
            flash = 0;
            --flashTimer;
        }
    } else {
        flash = 0;
        // Without hits the timer still runs down, so a fresh hit within two frames of the last
        // flash does not flash at once.
        if (flashTimer != 0) --flashTimer;
    }
    hits = 0;
}

void cZakoObjBase::UpdateDamage() {
    if (invulnerableFrames != 0) {
        // Lost life is given back; the hits wait for the end of the countdown.
        life = lastLife;
        // With flash forced off, IsHit reports false while invulnerable, so parts do not mirror a
        // flash either.
        flash = 0;
    } else {
        if (lastLife != life) {
            // Wrapping arithmetic: a life pushed far below 0 must not be undefined.
            int damage =
                static_cast<int>(static_cast<unsigned>(lastLife) - static_cast<unsigned>(life));
            // At or below 0, a magic circle holds the enemy: it is marked broken and refilled, and
            // the death check below waits for the circle to be lifted.
            if (life <= 0) {
                if (magicCircle) {
                    magicBroken = 1;
                    life = kMagicHeldLife;
                } else {
                    // With lastLife 5 and life -20, the subtraction gives 25; life is set to 0 and
                    // only the 5 that was left is scored.
                    life = 0;
                    damage = lastLife;  // only what was left counts
                }
            }
            // A part passes the same damage to its body with the same wrapping subtraction. The
            // body then sees the drop in its own damage step.
            if (passDamageToParent) {
                if (std::shared_ptr<cZakoObjBase> body = parent.lock()) {
                    body->life = static_cast<int>(static_cast<unsigned>(body->life) -
                                                  static_cast<unsigned>(damage));
                }
            }
            cScoreSystem::GetInstance().ScoreDamage(damage);
            cSoundSystem::GetInstance().RequestSe(kHitSound);
            // lastLife catches up so that the same loss is not counted again next frame.
            lastLife = life;
        }
        // A broken circle kills as soon as the circle is lifted, even though life was refilled.
        if (!magicCircle && (magicBroken || life <= 0)) Die();
        StepHitFlash();
    }
    // This runs even while invulnerable, so a part mirrors its body's flash whatever its own
    // state.
    if (passDamageToParent) {
        if (std::shared_ptr<cZakoObjBase> body = parent.lock()) {
            if (body->IsHit()) flash = 1;  // a part flashes with its body
        }
    }
}

void cZakoObjBase::Die() {
    cEffect::AddExplosion(explosionKind, true, kExplosionLayer, x, y);
    cScoreSystem::GetInstance().ScoreKill(killScore);
    for (int i = 0; i < itemDrops; ++i) {
        // Speed first, then the angle: -119.999..-60 degrees, a spray upwards.
        const double dropSpeed = (GetRandomInt(2500) + 500) / 1000.0;
        const double dropAngle = (GetRandomInt(-60000) - 60000) / 1000.0;
        cItem::AddMomo(x, y, dropAngle, dropSpeed);
    }
    // Both are zeroed, so GetDistanceSq rules the enemy out and Update returns false this very
    // frame.
    life = 0;
    alive = 0;
}

void cZakoObjBase::Draw() {
    DrawCircles();
    DrawBody();
    DrawHitArea(0xFF0000);
}

void cZakoObjBase::DrawCircles() {
    cZako& zako = cZako::GetInstance();
    if (bossCircle) {
        if (const cImgData* circle = zako.GetCircleEntry()) {
            ApplyDrawColor(&colour);
            SetBlendMode(blendMode, alpha);
            // The circle uses the first cell of the row's block: row 2 with 3 variants of 4 frames
            // gives cell 24.
            DrawEnemyCell(circle->handles, row * circle->variants * circle->frames, x, y,
                          circleScale, circleAngle);
            if (flash) {
                SetBlendMode(BlendAdd, alpha / 2);
                DrawEnemyCell(circle->damageHandles, 0, x, y, circleScale, circleAngle);
            }
        }
    }
    if (magicCircle) {
        if (const cImgData* magic = zako.GetMagicCircleEntry()) {
            // One tint while the circle holds, another once the enemy's life has run out under it.
            const int tint = magicBroken ? 0xFF00FF : 0x00FFFF;
            ApplyDrawColor(&tint);
            SetBlendMode(blendMode, alpha / 2);
            DrawEnemyCell(magic->handles, 0, x, y, magicScale, magicAngle);
            // A second copy, 0.15 smaller, turns the opposite way.
            DrawEnemyCell(magic->handles, 0, x, y, magicScale - 0.15, -magicAngle);
        }
    }
}

void cZakoObjBase::DrawBody() {
    // Without an image the body is skipped, but the circles are still drawn.
    if (image == nullptr) return;
    ApplyDrawColor(&colour);
    int facing = 0;
    if (image->directional) {
        // Facing changes only above 0.5 pixels a frame sideways, so a slight drift keeps the front
        // picture.
        if (vx > 0.5) facing = 1;
        if (vx < -0.5) facing = 2;
    }
    SetBlendMode(blendMode, alpha);
    DrawEnemyCell(image->handles, image->CellIndex(row, facing, frame), x, y, scale, drawAngle);
    if (flash) {
        SetBlendMode(BlendAdd, alpha / 2);
        // The damage pictures have no rows: the index is facing times frames plus frame.
        DrawEnemyCell(image->damageHandles, facing * image->frames + frame, x, y, scale, drawAngle);
    }
}

void cZakoObjBase::Stop() {
    eased = 0;
    vx = 0.0;
    vy = 0.0;
    moveStep = 0;
    moveFrames = 0;
}

double cZakoObjBase::GetDistanceSq(const cObjBase& other) {
    if (!alive || life <= 0 || !targetable || !collidable) return -1.0;
    return (other.y - y) * (other.y - y) + (other.x - x) * (other.x - x);
}

bool cZakoObjBase::IsHit() {
    return flash != 0;
}

void cZakoObjBase::MoveTo(int frames, double x, double y) {
    // Clearing eased makes StepMove add the velocity instead of following a curve.
    eased = 0;
    moveStart = {this->x, this->y};
    // A move of no frames is taken as a move of one, not a division by zero.
    const double steps = frames == 0 ? 1.0 : static_cast<double>(frames);
    vx = (x - this->x) / steps;
    vy = (y - this->y) / steps;
    moveStep = 0;
    // A move of 0 frames becomes one step that covers the whole distance, followed like any linear
    // move by one step more.
    moveFrames = frames == 0 ? 1 : frames;
}

void cZakoObjBase::MoveToEased(int frames, double x, double y, int startPreset, int endPreset) {
    // Stop first, so no leftover velocity or step count from an earlier move carries over.
    Stop();
    moveStart = {this->x, this->y};
    easeStart = startPreset;
    easeEnd = endPreset;
    eased = 1;
    vx = x - this->x;  // the whole distance; Update scales it by the curve
    vy = y - this->y;
    moveStep = 0;
    moveFrames = frames;
}

void cZakoObjBase::MoveToPointEased(int frames, int startPreset, cVec2 target) {
    MoveToEased(frames, target.x, target.y, startPreset, 2);
}

cVec2 cZakoObjBase::PickWanderPoint(int minY, int maxY, int minX, int maxX) {
    const int dx = GetRandomInt(50) + 50;
    const int dy = GetRandomInt(100) - 50;
    double nx;
    // By the code, the point lies toward the player's x and flips to the far side only if it
    // leaves the range: at x 300 with the player at 400, dx 70 gives 370, or 230 when maxX is 350.
    if (*g_pPlayerX >= x) {
        nx = x + dx;
        if (nx > maxX) nx = x - dx;
    } else {
        nx = x - dx;
        if (nx < minX) nx = x + dx;
    }
    double ny = y + dy;
    // The flipped point is not checked again, so it may still fall outside minY..maxY.
    if (ny < minY || ny > maxY) ny = y - dy;
    return {nx, ny};
}

void cZakoObjBase::Wander(int frames, int minY, int maxY, int minX, int maxX) {
    const cVec2 to = PickWanderPoint(minY, maxY, minX, maxX);
    MoveTo(frames, to.x, to.y);
}

void cZakoObjBase::WanderEased(int frames, int maxY) {
    const cVec2 to = PickWanderPoint(75, maxY, 260, 540);
    MoveToEased(frames, to.x, to.y, 8, 2);
}

void cZakoObjBase::SetOwner(const std::shared_ptr<cZakoObjBase>& newOwner, SpawnWave* newWave) {
    owner = newOwner;
    // The wave it joined when made keeps counting it too, as the game always did.
    if (newWave != nullptr) {
        wave = newWave;
        wave->Join();
    }
}

std::shared_ptr<cZakoObjBase> cZakoObjBase::GetSharedZako() const {
    return std::static_pointer_cast<cZakoObjBase>(GetShared());
}

bool cZakoObjBase::IsHeldOnlyByManager() const {
    return self.use_count() == 1;
}

void cZakoObjBase::ShowBossCircle(double k) {
    bossCircle = 1;
    circleScale = k;
    if (const cImgData* circle = cZako::GetInstance().GetCircleEntry()) {
        hitSizeX = circle->hitSizeX * k;
        hitSizeY = circle->hitSizeY * k;
    }
}

void cZakoObjBase::ShowMagicCircle(double k) {
    // The circle is lifted when the age reaches the minimum life as it stands at this call.
    ShowMagicCircle(k, minLife);
}

void cZakoObjBase::ShowMagicCircle(double k, int endAge) {
    magicCircle = 1;
    magicScale = k;
    magicEndAge = endAge;
}

void cZakoObjBase::HeadUp(double speed) {
    // Because -1.57075 is not exactly a quarter turn, the cosine is about 4.6e-5, which leaves a
    // sideways drift of speed times that, far below the 0.5 that changes facing.
    vx = speed * KitCos(kUpRadians);
    vy = speed * KitSin(kUpRadians);
}

void cZakoObjBase::HeadDown(double speed) {
    vx = speed * KitCos(kDownRadians);
    vy = speed * KitSin(kDownRadians);
}

std::shared_ptr<cZakoObjBase> cZakoObjBase::AddChild(int waveIndex, int typeId, double childAngle,
                                                     double childSpeed, const char* imageKey,
                                                     int imageRow, int childMinLife,
                                                     double childParam, int childVariant) const {
    // The child starts at this enemy's position at the moment of the call.
    return cZako::AddZako(waveIndex, typeId, {x, y}, childAngle, childSpeed, imageKey, imageRow,
                          childMinLife, childParam, childVariant);
}

double cZakoObjBase::GetAngleToCentre() const {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // Since y grows downward, positive angles point down the screen and 0 points right.
    return KitAtan2(g.GetPlayCenterY() - y, g.GetPlayCenterX() - x) * kRadToDeg;
}

int cZakoObjBase::TurnFrames(double degrees, double rate) {
    // A rate of 0 returns 0 before the division. A negative rate counts like a positive one, so 90
    // degrees at -3 takes 30 frames.
    if (rate == 0.0) return 0;
    const double frames = degrees / std::fabs(rate);
    // This check also catches a negative number of degrees, which gives 0 frames.
    if (!(frames >= 0.0)) return 0;  // not a number
    if (frames >= kLongestTurn) return kLongestTurn;
    return static_cast<int>(frames);
}

double cZakoObjBase::GlideCurve(int elapsed, int duration) {
    // Start preset 6 and above puts the inner points at 1, end preset 4 and below makes the curve
    // cubic with its last inner point at 1.
    return Ease(8, 4, elapsed, duration);
}

void cZakoObjBase::FireBullet(std::string_view key, double angle, double speed) {
    cBullet::GetInstance().Add(kNoModifierList, key, row, kBulletMinLife, x, y, angle, speed);
}

void cZakoObjBase::FireFan(std::string_view key, double count, double centreAngle, double speed,
                           double spread) {
    cBullet::GetInstance().AddFan(kNoModifierList, key, row, kBulletMinLife, x, y, count,
                                  centreAngle, speed, spread);
}

void cZakoObjBase::FireRing(std::string_view key, double count, double startAngle, double speed) {
    cBullet::GetInstance().AddRing(kNoModifierList, key, row, kBulletMinLife, x, y, count,
                                   startAngle, speed);
}

void cZakoObjBase::SetKillTerms(int newLife, int kind, int drops, int score) {
    life = newLife;
    explosionKind = kind;
    itemDrops = drops;
    killScore = score;
}

void cZakoObjBase::ScaleWithEntry(double k) {
    scale = k;
    if (image != nullptr) {
        hitSizeX = image->hitSizeX * k;
        hitSizeY = image->hitSizeY * k;
    }
}
