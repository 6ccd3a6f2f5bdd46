/*
 * Turns each Session2 formation into cZako::AddZako calls. Positions are stored as an anchor and
 * an offset per axis and are worked out against the play area only when the enemy is placed, so
 * the constant tables never change while the play area may. Place and PlaceAll hand a table
 * entry's fields on together with the wave, type, speed and key shared by a whole formation;
 * PlaceLancers does the same for type-8 entries whose target x goes in as param. Random draws are
 * taken in call order, so changing the order of the calls changes which enemy gets which draw.
 */
#include "enemies/session2_placements.h"

#include <initializer_list>
#include <span>

#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "objects/effect.h"

namespace {

// What a table position is measured from, read from the play area when the enemy is placed.
enum class Anchor { Abs, CenterX, CenterY, Left, Right, Top, Bottom };

// Each axis has its own anchor: {kR, 50, kCY, -150} means 50 past the play area's right edge and
// 150 above its vertical centre.
struct Spot {
    Anchor ax;
    double dx;
    Anchor ay;
    double dy;
};

// Reads the geometry again on every call. Abs, and any value the switch does not list, returns the
// offset unchanged. For example, CenterX with offset 200 and a centre of 400 gives 600.
double Resolve(Anchor anchor, double offset) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    switch (anchor) {
        case Anchor::CenterX:
            return g.GetPlayCenterX() + offset;
        case Anchor::CenterY:
            return g.GetPlayCenterY() + offset;
        case Anchor::Left:
            return g.GetPlayLeft() + offset;
        case Anchor::Right:
            return g.GetPlayRight() + offset;
        case Anchor::Top:
            return g.GetPlayTop() + offset;
        case Anchor::Bottom:
            return g.GetPlayBottom() + offset;
        case Anchor::Abs:
            break;
    }
    return offset;
}

// x and y are resolved separately, each from its own anchor.
cVec2 Resolve(const Spot& at) {
    return {Resolve(at.ax, at.dx), Resolve(at.ay, at.dy)};
}

// One enemy of a table: where, which way, and what it is handed.
struct Placement {
    // The fields below are passed to AddZako unchanged, in this order, after the key.
    Spot at;
    double angle;
    int row;
    int minLife;
    double param;
    int variant;
};

// The position is the only field that is computed; everything else is copied from the entry or
// from the arguments.
void Place(int wave, int type, double speed, const char* key, const Placement& p) {
    cZako::AddZako(wave, type, Resolve(p.at), p.angle, speed, key, p.row, p.minLife, p.param,
                   p.variant);
}

// Places the entries in table order; an empty span places nothing.
void PlaceAll(int wave, int type, double speed, const char* key,
              std::span<const Placement> placements) {
    for (const Placement& p : placements) Place(wave, type, speed, key, p);
}

// Reads the play centre again on every call, so it follows any change to the play area.
double CenterX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

// Short aliases that keep the table rows readable.
constexpr Anchor kCX = Anchor::CenterX;
constexpr Anchor kCY = Anchor::CenterY;
constexpr Anchor kAbs = Anchor::Abs;
constexpr Anchor kL = Anchor::Left;
constexpr Anchor kR = Anchor::Right;
constexpr Anchor kT = Anchor::Top;
constexpr Anchor kB = Anchor::Bottom;

// ---- type 7 streams ----

constexpr Placement kRightStream = {{kCX, 200, kAbs, -50}, 90, 2, 18, 4.5, 0};
// Mirrors kRightStream, but with a smaller offset from the centre, a lower minLife and a larger
// param.
constexpr Placement kLeftStream = {{kCX, -120, kAbs, -50}, 90, 2, 15, 7, 0};
constexpr Placement kSideStreams[] = {
    {{kR, 50, kCY, -150}, 180, 2, 5, -5, 0},
    {{kL, -50, kCY, -150}, 0, 2, 5, -5, 0},
};
// The first entry starts at y 650 and has angle -90, opposite to the stream from the top. The
// other three match the left stream and the side streams, except that the top one has minLife 20.
constexpr Placement kCrossStreams[] = {
    {{kCX, 200, kAbs, 650}, -90, 2, 20, 4.5, 0},
    {{kCX, -120, kAbs, -50}, 90, 2, 20, 7, 0},
    {{kR, 50, kCY, -150}, 180, 2, 5, -5, 0},
    {{kL, -50, kCY, -150}, 0, 2, 5, -5, 0},
};

// ---- type 8 lancers: enter from cx +- 500 at a height and stop at a target x ----

struct Lancer {
    double dx;        // start, from the centre
    double y;         // absolute
    double targetDx;  // handed as param, from the centre
};

// Every lancer is type 8 with angle 0, speed 0, key Zako_L and minLife 60. param is the absolute
// x, centre plus targetDx. For example, {500, 100, -100} with centre c starts at (c+500, 100) and
// gets param c-100.
void PlaceLancers(int wave, int row, std::span<const Lancer> lancers) {
    for (const Lancer& l : lancers) {
        // Read inside the loop, so each lancer uses the centre as it is at that moment.
        const double cx = CenterX();
        cZako::AddZako(wave, 8, {cx + l.dx, l.y}, 0, 0, "Zako_L", row, 60, cx + l.targetDx, 0);
    }
}

// Lancers from the right get negative targets and lancers from the left get positive ones, so each
// crosses over the centre.
constexpr Lancer kLancerGroup0[] = {
    {500, 100, -100}, {-500, 150, 100}, {500, 200, -100}, {-500, 250, 100}};
constexpr Lancer kLancerGroup1[] = {
    {500, 100, -120}, {-500, 100, 120}, {-500, 200, 0}, {500, 300, -120}, {-500, 300, 120}};
constexpr Lancer kLancerGroup2[] = {{-500, 0, 0},     {500, 100, -100},  {500, 100, 100},
                                    {-500, 200, 0},   {-500, 200, -200}, {-500, 200, 200},
                                    {500, 300, -100}, {500, 300, 100}};

constexpr Lancer kFormation0[] = {{-500, 200, 0}};
constexpr Lancer kFormation1[] = {{500, 250, -120}, {-500, 250, 120}};
constexpr Lancer kFormation2[] = {{500, 100, -120}, {-500, 100, 120}, {-500, 200, 0}};
constexpr Lancer kFormation3[] = {
    {500, 150, -120}, {-500, 150, 120}, {500, 250, -120}, {-500, 250, 120}};
constexpr Lancer kFormation4[] = {
    {500, 100, -120}, {-500, 100, 120}, {-500, 200, 0}, {500, 300, -120}, {-500, 300, 120}};
constexpr Lancer kFormation5[] = {{500, 100, -120}, {-500, 100, 120}, {500, 200, -120},
                                  {-500, 200, 120}, {500, 300, -120}, {-500, 300, 120}};
// Seven lancers; formations 7 to 9 build on this set.
constexpr Lancer kFormation6[] = {{500, 100, -100},  {500, 100, 100},  {-500, 200, 0},
                                  {-500, 200, -200}, {-500, 200, 200}, {500, 300, -100},
                                  {500, 300, 100}};
// The tops and the bottom that the last three formations add to formation 6.
constexpr Lancer kTopOne[] = {{-500, 0, 0}};
// These start at y 0, above the rows of formation 6.
constexpr Lancer kTopThree[] = {{-500, 0, 0}, {-500, 0, -200}, {-500, 0, 200}};
// These start at y 400, below formation 6. Formation 9 uses them, for 3 + 7 + 3 = 13 lancers.
constexpr Lancer kBottomThree[] = {{-500, 400, 0}, {-500, 400, -200}, {-500, 400, 200}};

// ---- wave 32: patterns by the last digit of the spawn number ----

constexpr Placement kPattern0[] = {{{kL, 100, kB, 50}, -90, 0, 80, 2, 0}};
// Pattern 4 has no table because its param depends on the player's position.
constexpr Placement kPattern1[] = {{{kCX, -200, kAbs, -50}, 90, 0, 20, -2, 0}};
constexpr Placement kPattern2[] = {{{kCX, 200, kAbs, -50}, 90, 0, 80, 2, 0}};
constexpr Placement kPattern3[] = {{{kCX, -120, kAbs, -50}, 90, 0, 40, -2, 0},
                                   {{kCX, 120, kAbs, -50}, 90, 0, 60, 2, 0}};
// Two enemies 50 either side of the centre, with opposite params.
constexpr Placement kPattern5[] = {{{kCX, 50, kAbs, -50}, 90, 0, 80, -2, 0},
                                   {{kCX, -50, kAbs, -50}, 90, 0, 80, 2, 0}};
constexpr Placement kPattern6[] = {{{kR, 50, kCY, -100}, 180, 0, 40, -2, 0}};
constexpr Placement kPattern7[] = {{{kL, -50, kCY, 100}, 0, 0, 40, -2, 0}};
constexpr Placement kPattern8[] = {{{kL, -50, kCY, -250}, 0, 0, 60, 2, 0},
                                   {{kR, 50, kCY, 250}, 180, 0, 60, 2, 0}};
constexpr Placement kPattern9[] = {{{kR, -100, kB, 50}, -90, 0, 40, -2, 0}};

// A symmetric V: the outer enemies start higher (y -110) and have less minLife, and the middle one
// has 100.
constexpr Placement kVee[] = {
    {{kCX, -180, kAbs, -110}, 90, 0, 40, 0, 0}, {{kCX, -120, kAbs, -90}, 90, 0, 50, 0, 0},
    {{kCX, -60, kAbs, -70}, 90, 0, 60, 0, 0},   {{kCX, 0, kAbs, -50}, 90, 0, 100, 0, 0},
    {{kCX, 60, kAbs, -70}, 90, 0, 60, 0, 0},    {{kCX, 120, kAbs, -90}, 90, 0, 50, 0, 0},
    {{kCX, 180, kAbs, -110}, 90, 0, 40, 0, 0}};

// ---- the trios of type 15, by trio and spawn number; at most two enemies a spawn ----

struct TrioSpawn {
    // How many entries of enemies are placed, 1 or 2; when it is 1, the second slot is kNone.
    int count;
    Placement enemies[2];
};

struct Trio {
    int wave;
    TrioSpawn spawns[3];
};

// Fills the unused slot. It is never placed, because PlaceSession2Trio cuts the span at count.
constexpr Placement kNone = {{kAbs, 0, kAbs, 0}, 0, 0, 0, 0, 0};

// Index order must match the trio numbers 0..5 used by callers. Trios 0 and 2 have the same
// entries, and so do trios 1 and 3.
constexpr Trio kTrios[] = {
    {65,
     {{1, {{{kCX, 0, kT, -200}, -90, 1, 190, 250, 0}, kNone}},
      {1, {{{kCX, 0, kT, -200}, -90, 1, 130, -250, 1}, kNone}},
      {1, {{{kL, 0, kT, -200}, -90, 1, 70, 250, 2}, kNone}}}},
    {66,
     {{1, {{{kCX, 0, kT, -200}, -90, 1, 190, -250, 1}, kNone}},
      {1, {{{kCX, 0, kT, -200}, -90, 1, 130, 250, 0}, kNone}},
      {1, {{{kR, 0, kT, -200}, -90, 1, 70, -250, 2}, kNone}}}},
    {80,
     {{1, {{{kCX, 0, kT, -200}, -90, 1, 190, 250, 0}, kNone}},
      {1, {{{kCX, 0, kT, -200}, -90, 1, 130, -250, 1}, kNone}},
      {1, {{{kL, 0, kT, -200}, -90, 1, 70, 250, 2}, kNone}}}},
    {81,
     {{1, {{{kCX, 0, kT, -200}, -90, 1, 190, -250, 1}, kNone}},
      {1, {{{kCX, 0, kT, -200}, -90, 1, 130, 250, 0}, kNone}},
      {1, {{{kR, 0, kT, -200}, -90, 1, 70, -250, 2}, kNone}}}},
    {82,
     {{1, {{{kCX, 0, kT, -50}, 90, 0, 190, -250, 3}, kNone}},
      {1, {{{kCX, 0, kT, -50}, 90, 0, 130, 250, 4}, kNone}},
      {2, {{{kR, 0, kT, -50}, 90, 0, 70, -250, 5}, {{kR, 0, kT, -50}, -90, 0, 70, -250, 6}}}}},
    {83,
     {{2, {{{kR, 0, kT, -50}, 90, 0, 190, -250, 7}, {{kR, 0, kT, -50}, -90, 1, 190, -250, 8}}},
      {2, {{{kR, 0, kT, -50}, 90, 2, 130, -250, 9}, {{kR, 0, kT, -50}, -90, 3, 130, -250, 10}}},
      {2, {{{kR, 0, kT, -50}, 90, 4, 70, -250, 11}, {{kR, 0, kT, -50}, -90, 5, 70, -250, 12}}}}},
};

// ---- lanes: a ray line first, a rusher along it 60 frames later ----

struct Lane {
    // A start position and an angle, shared by the ray line and the rusher that follows it.
    Spot at;
    double angle;
};

constexpr Lane kLanes0[] = {{{kCX, -170, kAbs, -50}, 90}, {{kCX, 170, kAbs, -50}, 90}};
constexpr Lane kLanes1[] = {{{kCX, -200, kAbs, -50}, 60}, {{kCX, 200, kAbs, -50}, 120}};
constexpr Lane kLanes2[] = {{{kCX, -150, kAbs, -50}, 90},
                            {{kCX, 150, kAbs, -50}, 90},
                            {{kL, -50, kCY, -150}, 0},
                            {{kR, 50, kCY, 150}, 180}};
constexpr Lane kLanes3[] = {{{kL, -50, kAbs, 0}, 0},    {{kL, -50, kAbs, 200}, 0},
                            {{kL, -50, kAbs, 400}, 0},  {{kL, -50, kAbs, 600}, 0},
                            {{kR, 50, kAbs, 100}, 180}, {{kR, 50, kAbs, 300}, 180},
                            {{kR, 50, kAbs, 500}, 180}};

// Any group outside 0..3 gives an empty span, so marking or placing that group does nothing.
std::span<const Lane> LanesOf(int group) {
    switch (group) {
        case 0:
            return kLanes0;
        case 1:
            return kLanes1;
        case 2:
            return kLanes2;
        case 3:
            return kLanes3;
        default:
            return {};
    }
}

// Draw counts are part of a replay: a draw in thousandths, divided as a double.
double DrawOffset(int range) {
    // range / 2 is integer division. With range 360000, a draw of 0 gives -180.0 and a draw of
    // 180000 gives 0.0.
    return (GetRandomInt(range) - range / 2) / 1000.0;
}

}  // namespace

void PlaceSession2Drifter(int waveIndex, int spawnNumber) {
    // Odd spawn numbers start 10 right of the centre, even ones 180 left of it, each plus a single
    // draw. For example, spawn 3 is odd, so it goes to the right band.
    const double x = spawnNumber % 2 != 0 ? CenterX() + 10 + GetRandomInt(170)
                                          : CenterX() - 180 + GetRandomInt(170);
    // The wave comes from the caller, so the same drifter serves both a counted wave and wave -1.
    cZako::AddZako(waveIndex, 1, {x, -50}, 90, 3, "Zako_Kedama", 1, 60, 0, 1);
}

void PlaceSession2DiverRow() {
    // These x values are absolute and do not follow the play centre.
    for (const int x : {200, 300, 400, 500, 600})
        cZako::AddZako(2, 4, {static_cast<double>(x), -50}, 90, 6, "Zako_S", 2, 30, 0, 0);
}

void PlaceSession2BurstShot(int offsetX) {
    cZako::AddZako(1, 1, {CenterX() + offsetX, -50}, 90, 10, "Zako_Kedama", 0, 60, 0, 0);
}

void PlaceSession2StrayDrifter() {
    // Spreads the x around the centre by the draw, to about ±180.
    const double x = CenterX() + DrawOffset(360000);
    cZako::AddZako(1, 1, {x, -50}, 90, 3, "Zako_Kedama", 1, 60, 0, 1);
}

void PlaceSession2BandPair(double offsetY) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // The left y is drawn and its enemy placed before the right y is drawn, so each side's draw
    // has its own order in the sequence.
    const double leftY = g.GetPlayCenterY() + offsetY + DrawOffset(60000);
    cZako::AddZako(5, 3, {g.GetPlayLeft() - 50.0, leftY}, 0, 8, "Zako_Kedama", 4, 60, 0, 0);
    const double rightY = g.GetPlayCenterY() + offsetY + DrawOffset(60000);
    cZako::AddZako(5, 3, {g.GetPlayRight() + 50.0, rightY}, 180, 8, "Zako_Kedama", 4, 60, 0, 0);
}

void PlaceSession2Column(int column, int refills, int frame) {
    static constexpr int kOffsets[] = {-180, -90, 0, 90, 180};
    // Out-of-range columns are ignored, which also keeps the index into kOffsets within its five
    // entries.
    if (column < 0 || column > 4) return;
    // Never negative, so the row stays one of the seven colours.
    const int row = ((refills % 7) + 7) % 7;
    // minLife shrinks as the section goes on: at frame 4700 it is 5670 - 4700 = 970.
    cZako::AddZako(10 + column, 6, {CenterX() + kOffsets[column], -50}, 90, 5, "Zako_S", row,
                   5670 - frame, 90, 0);
}

void PlaceSession2RightStream() {
    // Wave -1 is used for placements that the script does not track as a counted wave.
    Place(-1, 7, 15, "Zako_Kedama", kRightStream);
}

void PlaceSession2LeftStream() {
    Place(-1, 7, 15, "Zako_Kedama", kLeftStream);
}

void PlaceSession2SideStreams() {
    PlaceAll(-1, 7, 15, "Zako_Kedama", kSideStreams);
}

// Any group outside 0..2 places nothing.
void PlaceSession2LancerGroup(int group) {
    switch (group) {
        case 0:
            PlaceLancers(-1, 5, kLancerGroup0);
            break;
        case 1:
            PlaceLancers(-1, 5, kLancerGroup1);
            break;
        case 2:
            PlaceLancers(-1, 5, kLancerGroup2);
            break;
        default:
            break;
    }
}

void PlaceSession2CrossStreams() {
    PlaceAll(-1, 7, 15, "Zako_Kedama", kCrossStreams);
}

void PlaceSession2Guards(int spawnNumber) {
    // Both lists are named locals, so the conditional picks one that stays alive for the whole
    // loop. Spawn 1 is odd and gives three enemies at -200, 0 and 200.
    const std::initializer_list<int> odd = {-200, 0, 200};
    const std::initializer_list<int> even = {-100, 100};
    for (const int dx : spawnNumber % 2 != 0 ? odd : even)
        cZako::AddZako(30, 9, {CenterX() + dx, -50}, 90, 1.5, "Zako_M", 4, 330, 90, 0);
}

void PlaceSession2Line() {
    // y -150 starts these higher than the -50 used elsewhere.
    for (const int dx : {-200, -120, -40, 40, 120, 200})
        cZako::AddZako(31, 10, {CenterX() + dx, -150}, 90, 6, "Zako_S", 0, 50, 90, 0);
}

void PlaceSession2Pattern(int spawnNumber) {
    constexpr int kWave = 32;
    // Spawn numbers start at 1; a negative one still picks a pattern.
    switch (((spawnNumber % 10) + 10) % 10) {
        case 0:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern0);
            break;
        case 1:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern1);
            break;
        case 2:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern2);
            break;
        case 3:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern3);
            break;
        case 4: {
            // Turns towards the side the player is on when it comes.
            const double cx = CenterX();
            // If the centre equals the player's x, param is -2.
            const double param = cx > *g_pPlayerX ? 2 : -2;
            cZako::AddZako(kWave, 11, {cx, -50}, 90, 5, "Zako_S", 0, 100, param, 0);
            break;
        }
        case 5:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern5);
            break;
        case 6:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern6);
            break;
        case 7:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern7);
            break;
        case 8:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern8);
            break;
        // Covers the last digit 9.
        default:
            PlaceAll(kWave, 11, 5, "Zako_S", kPattern9);
            break;
    }
}

void PlaceSession2Vee() {
    PlaceAll(35, 11, 5, "Zako_S", kVee);
}

void PlaceSession2RightCrosser() {
    // Each crosser draws its own height, 100 plus the draw.
    const double y = 100 + GetRandomInt(300);
    cZako::AddZako(50, 12, {CenterX() + 250, y}, 200, 5, "Zako_S", 5, 60, 0, 0);
}

void PlaceSession2LeftCrosser() {
    const double y = 100 + GetRandomInt(300);
    // Differs from the right crosser in angle, row and variant as well as side.
    cZako::AddZako(51, 12, {CenterX() - 250, y}, -20, 5, "Zako_S", 3, 60, 0, 1);
}

void PlaceSession2Sentinel() {
    cZako::AddZako(60, 13, {CenterX(), -50}, 90, 3, "Zako_M", 3, 900, 0, 0);
}

void PlaceSession2Trio(int trio, int spawnNumber) {
    // A trio index outside the table or a spawn number outside 1..3 places nothing; spawn numbers
    // 1..3 select spawns[0..2].
    if (trio < 0 || trio >= static_cast<int>(std::size(kTrios))) return;
    if (spawnNumber < 1 || spawnNumber > 3) return;
    const Trio& t = kTrios[trio];
    const TrioSpawn& spawn = t.spawns[spawnNumber - 1];
    // The span covers only count entries, so one-enemy spawns skip the kNone slot.
    PlaceAll(t.wave, 15, 0, "Zako_M", std::span(spawn.enemies, spawn.count));
}

void PlaceSession2Rain() {
    // Spreads x by about ±250 around the centre.
    const double x = CenterX() + DrawOffset(500000);
    cZako::AddZako(0, 5, {x, -50}, 0, 5, "Zako_Kedama", 0, 60, 0, 0);
}

void PlaceSession2Formation(int formation) {
    constexpr int kWave = 55;
    // The first six in the light colour, the last four in the dark one.
    const int row = formation < 6 ? 4 : 5;
    switch (formation) {
        case 0:
            PlaceLancers(kWave, row, kFormation0);
            break;
        case 1:
            PlaceLancers(kWave, row, kFormation1);
            break;
        case 2:
            PlaceLancers(kWave, row, kFormation2);
            break;
        case 3:
            PlaceLancers(kWave, row, kFormation3);
            break;
        case 4:
            PlaceLancers(kWave, row, kFormation4);
            break;
        case 5:
            PlaceLancers(kWave, row, kFormation5);
            break;
        case 6:
            PlaceLancers(kWave, row, kFormation6);
            break;
        // The top lancer is placed before formation 6; the placement order follows the listed
        // order.
        case 7:
            PlaceLancers(kWave, row, kTopOne);
            PlaceLancers(kWave, row, kFormation6);
            break;
        case 8:
            PlaceLancers(kWave, row, kTopThree);
            PlaceLancers(kWave, row, kFormation6);
            break;
        case 9:
            PlaceLancers(kWave, row, kTopThree);
            PlaceLancers(kWave, row, kFormation6);
            PlaceLancers(kWave, row, kBottomThree);
            break;
        // Formations outside 0..9 place nothing, though row is still worked out.
        default:
            break;
    }
}

void MarkSession2Lanes(int group) {
    for (const Lane& lane : LanesOf(group)) {
        // Resolved at marking time; PlaceSession2Rushers resolves the same table again 60 frames
        // later, so a change to the play area in between moves the rushers away from their lines.
        const cVec2 at = Resolve(lane.at);
        cEffect::AddRayLine(60, 0xC80000, at.x, at.y, lane.angle);
    }
}

void PlaceSession2Rushers(int group) {
    // Every rusher is type 16 with speed 15, key Zako_Dummy and param 2, along its lane's angle.
    for (const Lane& lane : LanesOf(group))
        cZako::AddZako(0, 16, Resolve(lane.at), lane.angle, 15, "Zako_Dummy", 1, 60, 2, 0);
}

void PlaceSession2CrosserPair() {
    const double cx = CenterX();
    // The right height is drawn and its enemy placed before the left height is drawn.
    const double rightY = RandRange(100, 400);
    cZako::AddZako(-1, 12, {cx + 250, rightY}, 200, 5.5, "Zako_S", 5, 60, 0, 0);
    const double leftY = RandRange(100, 400);
    // Unlike PlaceSession2LeftCrosser, this one passes 1 as param and 0 as variant.
    cZako::AddZako(-1, 12, {cx - 250, leftY}, -20, 5.5, "Zako_S", 3, 60, 1, 0);
}
