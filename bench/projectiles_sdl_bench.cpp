// A dense stage moment on the real backend: 10,000 bullets carrying motion modifiers and 500 laser
// pieces. One game update (the managers' pass, the sweeps against the player, flush, layer filing)
// and one draw pass of the layers, in CPU ms and GL draw calls per frame; beside it the same
// sprites handed to SDL's own renderer with SDL_RenderCopyEx (in a process of its own: two GL
// contexts taking turns in one process slow both), and to our kit directly; the whole game frame
// set beside SDL's drawing alone, in the whole process's CPU, is the figure that counts. Sprites
// are filtered linearly on both sides, as the game draws them. Every figure is of warmed-up
// frames. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "game/play_draw.h"
#include "objects/bullet.h"
#include "objects/bullet_obj.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_stats.h"
#include "sdl_renderer_baseline.h"

namespace {

using benchtiming::ProcessCpuSeconds;
using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kRings = 100;
constexpr int kRingBullets = 100;  // kRings x kRingBullets = 10,000 bullets
constexpr int kLaserPieces = 500;
constexpr int kWarmUpFrames = 30;
constexpr int kBulletLayer = 13;
constexpr int kLaserLayer = cLaser::kLayer;

bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(kWidth, kHeight, 32, 60);
        SetWindowCaption("projectiles bench");
        ChangeWindowMode(1);
        if (InitializeKit() != 0) return false;
        SetTextureFilterMode(1);  // as the game draws
        return true;
    }();
    return ok;
}

// The bullet and laser tables, the standard play area and the field itself. The bullets circle
// where they were fired (their lists turn them for good), so the field stays whole frame after
// frame; the laser pieces stand still, as a beam's pieces do while their head holds.
class cField {
public:
    cField() {
        const std::filesystem::path saved = std::filesystem::current_path();
        std::filesystem::current_path(TOVRA_DATA_DIR);
        if (!cBullet::GetInstance().FindImgData("Bullet_M"))
            cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
        if (!cLaser::GetInstance().FindImgData(cLaserObj::kPieceKey))
            cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
        std::filesystem::current_path(saved);
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        DefineLists();
        Spawn();
        m_Player = std::make_shared<cObjBase>();
        m_Player->x = 400;
        m_Player->y = 520;
        m_Player->collidable = 1;
        m_Player->hitSizeX = 2.0;
        m_Player->life = 1 << 30;
    }
    ~cField() {
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        ClearObjExtra();
        ClearDrawLayers();
    }

    void Update(int frame) {
        SeedRandom(frame);
        ResetDrawLayerCounts();
        cBullet& bullets = cBullet::GetInstance();
        cLaser& lasers = cLaser::GetInstance();
        bullets.UpdateAll();
        lasers.UpdateAll();
        // The player takes the contacts; the projectiles stay, so the field keeps its size.
        bullets.HitAll(*m_Player, 0, 1);
        lasers.HitAll(*m_Player, 0, 1);
        bullets.Flush();
        lasers.Flush();
    }

private:
    // Two turning lists: one speeds up its bullets and turns them one way, the other turns
    // them the other way and gives them a fresh heading later on.
    static void DefineLists() {
        ClearObjExtra();
        BeginObjExtra(1);
        AddObjExtraSpeed(0, 0.8);
        AddObjExtraAngleAdd(0, 2.0);
        AddObjExtraSpeedAdd(10, 0.01);
        AddObjExtraSpeedAdd(40, 0.0);
        BeginObjExtra(2);
        AddObjExtraSpeed(0, 1.0);
        AddObjExtraAngleAdd(0, -2.5);
        AddObjExtraAngle(30, kObjExtraRandomAngle);
    }

    static void Spawn() {
        cBullet& bullets = cBullet::GetInstance();
        SeedRandom(1);
        // Bullets of one kind come in a run, as one enemy's pattern files them.
        for (int ring = 0; ring < kRings; ++ring) {
            const double cx = 200 + (ring % 10) * 45;
            const double cy = 30 + (ring / 10) * 60;
            const char* key = ring < kRings / 2 ? "Bullet_M" : "Bullet_S";
            bullets.AddRing(1 + ring % 2, key, ring % 8, 1 << 30, cx, cy, kRingBullets, ring * 3.0,
                            1.0);
        }
        cLaser& lasers = cLaser::GetInstance();
        for (int i = 0; i < kLaserPieces; ++i) {
            auto piece = std::make_shared<cLaserObj_A>(i % 8, 200 + (i % 50) * 8,
                                                       100 + (i / 50) * 40, 1.0, i * 7.0);
            piece->vx = piece->vy = 0;
            lasers.AddObj(piece);
        }
        bullets.Flush();
        lasers.Flush();
        ResetDrawLayerCounts();
    }

    std::shared_ptr<cObjBase> m_Player;
};

// The filed sprites of the field as SDL is given them: the kit's picture for each, its place,
// size, pivot and turn as the objects draw them.
struct SpriteLists {
    std::vector<benchsupport::SdlSprite> sdl;
    // The same for the kit: picture handles and the turn in radians.
    struct KitSprite {
        int x, y, pivotX, pivotY;
        double scaleX, scaleY, angle;
        ImageHandle handle;
        bool laser;
    };
    std::vector<KitSprite> kit;
};

SpriteLists CollectSprites(int bulletTextureM, int bulletTextureS, int laserTexture) {
    SpriteLists out;
    for (int layer : {kLaserLayer, kBulletLayer}) {
        for (int i = 0; i < GetDrawLayerCount(layer); ++i) {
            cObjBase* obj = GetDrawLayerObject(layer, i);
            if (!obj || !obj->image) continue;
            const bool laser = layer == kLaserLayer;
            int w = 0, h = 0;
            const ImageHandle handle =
                obj->image->handles[static_cast<size_t>(obj->image->CellIndex(obj->row, 0, 0))];
            GetImageSize(handle, &w, &h);
            double angle = obj->angle;
            if (!laser) angle += static_cast<cBulletObj*>(obj)->spinAngle;
            const double sx = laser ? obj->scale * 1.5 : obj->scale;
            const double sy = obj->scale;
            const double px = laser ? 32 : w * 0.5, py = laser ? 32 : h * 0.5;
            const int x = static_cast<int>(obj->x), y = static_cast<int>(obj->y);
            benchsupport::SdlSprite s{};
            s.box = {static_cast<float>(x - px * sx), static_cast<float>(y - py * sy),
                     static_cast<float>(w * sx), static_cast<float>(h * sy)};
            s.pivot = {static_cast<float>(px * sx), static_cast<float>(py * sy)};
            s.angleDegrees = angle;
            // Bullet rows lie side by side in their picture, laser rows one above the other.
            const int row = obj->row % 8;
            s.cell = laser ? SDL_Rect{0, row * h, w, h} : SDL_Rect{row * w, 0, w, h};
            s.texture = laser ? laserTexture
                              : (obj->image->key == "Bullet_M" ? bulletTextureM : bulletTextureS);
            out.sdl.push_back(s);
            out.kit.push_back({x, y, static_cast<int>(px), static_cast<int>(py), sx, sy,
                               angle * kDegToRad, handle, laser});
        }
    }
    return out;
}

// The field's sprites straight to the kit, the lasers' added, the bullets' blended.
void SubmitKitSprites(const SpriteLists& sprites) {
    SetBlendMode(BlendAdd, 150);
    bool laser = true;
    for (const SpriteLists::KitSprite& s : sprites.kit) {
        if (laser && !s.laser) {
            SetBlendMode(BlendAlpha, 255);
            laser = false;
        }
        if (s.laser) {
            DrawImageRotatedPivotXY(s.x, s.y, s.pivotX, s.pivotY, s.scaleX, s.scaleY, s.angle,
                                    s.handle, 1, 0);
        } else {
            DrawImageRotated(s.x, s.y, s.scaleX, s.angle, s.handle, 1, 0);
        }
    }
}

// Wall and this thread's CPU seconds; driverCpu: the frame's upload and GL calls (made at the
// present, where the frame goes to GL).
struct Totals {
    double update = 0, updateCpu = 0, draw = 0, drawCpu = 0, driverCpu = 0, present = 0, cpu = 0,
           calls = 0;
};

// After a frame's drawing: the present with its window messages, the GL calls' CPU time within
// it, the thread's CPU time since cpuAtStart and the draw calls.
void PresentTimed(Totals& t, double cpuAtStart) {
    const auto start = std::chrono::steady_clock::now();
    PresentFrame();
    PumpWindowMessages();
    t.present += Seconds(start);
    t.driverCpu += kit::sdl::GlCpuSecondsSinceReset();
    t.cpu += ThreadCpuSeconds() - cpuAtStart;
    t.calls += kit::sdl::DrawCallsLastFrame();
}

// The goal for a frame's update and draw, the kit's and the driver's main-thread work together.
constexpr double kFrameWorkGoalMs = 2.5;

// drawName: the draw pass (or the sprites' submission) in wall time. frame_work_cpu_ms: the CPU
// time of the update, the draw pass and the GL calls the frame makes, beside its goal.
void Report(benchmark::State& state, const Totals& t, const char* drawName) {
    const double frames = static_cast<double>(state.iterations());
    if (t.update > 0) state.counters["update_ms"] = t.update * 1000.0 / frames;
    state.counters[drawName] = t.draw * 1000.0 / frames;
    state.counters["driver_cpu_ms"] = t.driverCpu * 1000.0 / frames;
    state.counters["frame_work_cpu_ms"] = (t.updateCpu + t.drawCpu + t.driverCpu) * 1000.0 / frames;
    state.counters["frame_work_goal_ms"] = kFrameWorkGoalMs;
    state.counters["present_ms"] = t.present * 1000.0 / frames;
    state.counters["thread_cpu_ms"] = t.cpu * 1000.0 / frames;
    if (t.calls > 0) state.counters["gl_draw_calls"] = t.calls / frames;
    state.counters["sprites"] = GetDrawLayerCount(kBulletLayer) + GetDrawLayerCount(kLaserLayer);
}

// A whole game frame of the field, untimed: the update with its sweeps, the draw, the present.
void RunGameFrame(cField& field, int frame) {
    field.Update(frame);
    SetDrawTarget(kBackBuffer);
    ClearDrawTarget();
    DrawLayers(true);
    PresentFrame();
    PumpWindowMessages();
}

// A whole game frame of the field, update and draw, through the game's code, timed in parts.
void BM_ProjectilesFrame(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    cField field;
    int frame = 0;
    // Warmed up: shader compiles and first uploads stay out of the figures.
    for (int i = 0; i < kWarmUpFrames; ++i) RunGameFrame(field, frame++);
    Totals t;
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        field.Update(frame++);
        t.update += Seconds(start);
        const double drawCpu = ThreadCpuSeconds();
        t.updateCpu += drawCpu - cpu;
        start = std::chrono::steady_clock::now();
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        kit::sdl::ResetDrawCalls();
        DrawLayers(true);
        t.draw += Seconds(start);
        t.drawCpu += ThreadCpuSeconds() - drawCpu;
        PresentTimed(t, cpu);
    }
    Report(state, t, "draw_ms");
}
BENCHMARK(BM_ProjectilesFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The field's sprites handed straight to the kit, without the objects' own draw code: the sprite
// path alone, to set beside SDL's.
void BM_ProjectileSpritesKit(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    cField field;
    field.Update(0);
    const SpriteLists sprites = CollectSprites(0, 0, 0);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        DrawLayers(true);
        PresentFrame();
        PumpWindowMessages();
    }
    Totals t;
    const double process = ProcessCpuSeconds();
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        SetClipArea(175, 0, 625, 600);
        kit::sdl::ResetDrawCalls();
        const double submitCpu = ThreadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        SubmitKitSprites(sprites);
        t.draw += Seconds(start);
        t.drawCpu += ThreadCpuSeconds() - submitCpu;
        PresentTimed(t, cpu);
    }
    Report(state, t, "submit_ms");
    state.counters["process_cpu_ms"] =
        (ProcessCpuSeconds() - process) * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProjectileSpritesKit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

constexpr int kRoundFrames = 60;  // SDL's frames measured by each child

// The child's part: the sprites from the file, drawn by SDL's renderer in this process, which has
// no kit. Textures in the order CollectSprites was given them.
benchsupport::SdlFigures RunSdlChild(const char* spritesPath, int frames) {
    std::vector<benchsupport::SdlSprite> sprites;
    if (FILE* in = std::fopen(spritesPath, "rb")) {
        benchsupport::SdlSprite s{};
        while (std::fread(&s, sizeof s, 1, in) == 1) sprites.push_back(s);
        std::fclose(in);
    }
    benchsupport::cSdlRendererBaseline sdl;
    if (sprites.empty() || !sdl.Start(kWidth, kHeight)) return {};
    sdl.SetScaleMode(SDL_ScaleModeLinear);  // filtered as the game's sprites are
    sdl.AddTexture(128, 16, 16, SDL_BLENDMODE_BLEND, 255);
    sdl.AddTexture(96, 12, 12, SDL_BLENDMODE_BLEND, 255);
    sdl.AddTexture(64, 512, 64, SDL_BLENDMODE_ADD, 150);
    return benchsupport::RunSdlFrames(sdl, kWarmUpFrames, frames,
                                      [&sprites](int, std::vector<benchsupport::SdlSprite>& out) {
                                          if (out.empty()) out = sprites;
                                      });
}

// The same sprites through SDL_RenderCopyEx on SDL's renderer: the baseline, in rounds of a child
// each, every round followed by as many frames of the kit's (as BM_ProjectileSpritesKit draws
// them) and as many whole game frames of the field (as BM_ProjectilesFrame runs them: update,
// collision, draw, present), for the whole process's CPU a frame of each, the driver's threads
// included. game_process_cpu_vs_sdl is the figure that counts: the game's frame beside SDL's
// drawing alone.
void BM_ProjectileSpritesSdl(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    std::string path;
    cField field;
    field.Update(0);
    const SpriteLists kitSprites = CollectSprites(0, 0, 0);
    auto ourFrames = [&kitSprites](int frames) {
        const double process = ProcessCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            SetDrawTarget(kBackBuffer);
            ClearDrawTarget();
            SetClipArea(175, 0, 625, 600);
            SubmitKitSprites(kitSprites);
            PresentFrame();
            PumpWindowMessages();
        }
        ResetClipArea();
        return (ProcessCpuSeconds() - process) * 1000.0 / frames;
    };
    int frame = 1;
    auto gameFrames = [&field, &frame](int frames) {
        const double process = ProcessCpuSeconds();
        for (int i = 0; i < frames; ++i) RunGameFrame(field, frame++);
        return (ProcessCpuSeconds() - process) * 1000.0 / frames;
    };
    ourFrames(kWarmUpFrames);
    gameFrames(kWarmUpFrames);
    {
        const SpriteLists sprites = CollectSprites(0, 1, 2);
        path = (std::filesystem::temp_directory_path() /
                ("projectiles_sdl_bench_" + std::to_string(getpid()) + ".sprites"))
                   .string();
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            state.SkipWithError("no file for the sprites");
            return;
        }
        std::fwrite(sprites.sdl.data(), sizeof(benchsupport::SdlSprite), sprites.sdl.size(), out);
        std::fclose(out);
        state.counters["sprites"] = static_cast<double>(sprites.sdl.size());
    }
    benchsupport::SdlFigures sum;
    double ours = 0, game = 0;
    int rounds = 0;
    for (auto _ : state) {
        benchsupport::SdlFigures child;
        if (!benchsupport::SdlFiguresFromChild(
                {"--sdl-child", path, std::to_string(kRoundFrames)}, &child)) {
            state.SkipWithError("SDL's renderer did not run in its child");
            break;
        }
        sum.submitMs += child.submitMs;
        sum.presentMs += child.presentMs;
        sum.frameCpuMs += child.frameCpuMs;
        sum.processCpuMs += child.processCpuMs;
        ours += ourFrames(kRoundFrames);
        game += gameFrames(kRoundFrames);
        ++rounds;
    }
    std::remove(path.c_str());
    if (rounds == 0) return;
    state.counters["submit_ms"] = sum.submitMs / rounds;
    state.counters["present_ms"] = sum.presentMs / rounds;
    state.counters["thread_cpu_ms"] = sum.frameCpuMs / rounds;
    state.counters["process_cpu_ms"] = sum.processCpuMs / rounds;
    state.counters["kit_process_cpu_ms"] = ours / rounds;
    state.counters["kit_process_cpu_vs_sdl"] = ours / sum.processCpuMs;
    state.counters["game_process_cpu_ms"] = game / rounds;
    state.counters["game_process_cpu_vs_sdl"] = game / sum.processCpuMs;
}
BENCHMARK(BM_ProjectileSpritesSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--sdl-child") {
        // SDL's side alone: its figures on stdout for the parent.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        const benchsupport::SdlFigures f = RunSdlChild(argv[2], std::atoi(argv[3]));
        SDL_Quit();
        benchsupport::PrintSdlFigures(f);
        return f.submitMs > 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
