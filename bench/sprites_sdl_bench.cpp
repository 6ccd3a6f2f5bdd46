// 10,000 turned, alpha-blended sprites of one picture per frame through the real backend, every
// turn changing each frame: the GL draw calls they take, the CPU time to hand them over, the
// whole frame's main-thread CPU and the whole process's (the driver's threads too); beside them
// the same sprites drawn by SDL's own renderer with SDL_RenderCopyEx, in a process of its own (two
// GL contexts taking turns in one process slow both), run right before ours in each round so both
// see the same machine. And the same count of sprites of eight pictures on the kit's shared pages,
// all on one page beside each on a page of its own. Frames are warmed up first: no shader compiles
// in the figures. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "canvas.h"
#include "platform/common/images.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_stats.h"
#include "png_writer.h"
#include "sdl_renderer_baseline.h"

namespace {

using benchtiming::ProcessCpuSeconds;
using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

constexpr int kSprites = 10000;
constexpr int kWarmUpFrames = 30;
constexpr int kRoundFrames = 60;  // frames measured of each renderer in a round

bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(800, 600, 32, 60);
        SetWindowCaption("sprite bench");
        ChangeWindowMode(1);
        return InitializeKit() == 0;
    }();
    return ok;
}

// A soft-edged ball with alpha, drawn once into a render target.
ImageHandle MakeSprite() {
    const ImageHandle sprite = CreateRenderTargetImage(32, 32, 1);
    if (sprite < 0) return sprite;
    SetDrawTarget(sprite);
    SetBlendMode(BlendNone, 255);
    DrawCircleShape(16, 16, 15, MakeColor(255, 160, 64), 1, 1);
    SetBlendMode(BlendAlpha, 128);
    DrawCircleShape(16, 16, 8, MakeColor(255, 255, 255), 1, 1);
    SetDrawTarget(kBackBuffer);
    return sprite;
}

int SpriteX(int i, int frame) {
    return (i * 37 + frame) % 800;
}
int SpriteY(int i) {
    return (i * 53) % 600;
}
double SpriteAngle(int i, int frame) {
    return (i + frame) * 0.01;
}

void SubmitSprites(ImageHandle sprite, int frame) {
    SetBlendMode(BlendAlpha, 192);
    for (int i = 0; i < kSprites; ++i)
        DrawImageRotated(SpriteX(i, frame), SpriteY(i), 1.0, SpriteAngle(i, frame), sprite, 1, 0);
}

using benchsupport::SdlFigures;

// SDL's renderer drawing the same sprites in this process, which has no kit: the child's part.
SdlFigures RunSdlFrames(int frames) {
    benchsupport::cSdlRendererBaseline sdl;
    if (!sdl.Start(800, 600)) return {};
    const int texture = sdl.AddTexture(32, 32, 32, SDL_BLENDMODE_BLEND, 192);
    return benchsupport::RunSdlFrames(
        sdl, kWarmUpFrames, frames, [texture](int frame, std::vector<benchsupport::SdlSprite>& s) {
            s.resize(kSprites);
            for (int i = 0; i < kSprites; ++i) {
                s[static_cast<size_t>(i)] = {
                    {SpriteX(i, frame) - 16.0f, SpriteY(i) - 16.0f, 32, 32},
                    {16, 16},
                    SpriteAngle(i, frame) * 57.29577951308232,
                    {0, 0, 32, 32},
                    texture};
            }
        });
}

// Ours, in rounds: each round SDL's child first, then the same number of our frames.
void BM_RotatedSpritesBesideSdl(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    const ImageHandle sprite = MakeSprite();
    if (sprite < 0) {
        state.SkipWithError("no sprite");
        return;
    }
    int frame = 0;
    // Warm-up: the sprite program compiles and the buffers settle before anything is timed.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        SubmitSprites(sprite, frame++);
        PresentFrame();
        PumpWindowMessages();
    }
    SdlFigures ours, sdl;
    double drawCalls = 0;
    int rounds = 0;
    for (auto _ : state) {
        SdlFigures child;
        if (!benchsupport::SdlFiguresFromChild(
                {"--sdl-child", std::to_string(kRoundFrames)}, &child)) {
            state.SkipWithError("SDL's renderer did not run in its child");
            return;
        }
        sdl.submitMs += child.submitMs;
        sdl.frameCpuMs += child.frameCpuMs;
        sdl.processCpuMs += child.processCpuMs;
        const double process = ProcessCpuSeconds();
        for (int i = 0; i < kRoundFrames; ++i) {
            const double cpu = ThreadCpuSeconds();
            SetDrawTarget(kBackBuffer);
            ClearDrawTarget();
            const auto start = std::chrono::steady_clock::now();
            SubmitSprites(sprite, frame++);
            ours.submitMs += Seconds(start) * 1000.0 / kRoundFrames;
            PresentFrame();
            PumpWindowMessages();
            ours.frameCpuMs += (ThreadCpuSeconds() - cpu) * 1000.0 / kRoundFrames;
            drawCalls += kit::sdl::DrawCallsLastFrame();
        }
        ours.processCpuMs += (ProcessCpuSeconds() - process) * 1000.0 / kRoundFrames;
        ++rounds;
    }
    state.counters["gl_draw_calls_per_frame"] = drawCalls / (rounds * kRoundFrames);
    state.counters["submit_ms"] = ours.submitMs / rounds;
    state.counters["sdl_submit_ms"] = sdl.submitMs / rounds;
    state.counters["submit_vs_sdl"] = ours.submitMs / sdl.submitMs;
    state.counters["frame_cpu_ms"] = ours.frameCpuMs / rounds;
    state.counters["sdl_frame_cpu_ms"] = sdl.frameCpuMs / rounds;
    state.counters["frame_cpu_vs_sdl"] = ours.frameCpuMs / sdl.frameCpuMs;
    state.counters["process_cpu_ms"] = ours.processCpuMs / rounds;
    state.counters["sdl_process_cpu_ms"] = sdl.processCpuMs / rounds;
    state.counters["process_cpu_vs_sdl"] = ours.processCpuMs / sdl.processCpuMs;
    state.counters["sprites_per_frame"] = kSprites;
    DeleteHandle(sprite);
}
BENCHMARK(BM_RotatedSpritesBesideSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Pictures loaded from PNG files of a folder of their own, onto the kit's shared pages.
class cPagePictures {
public:
    cPagePictures()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("sprites_sdl_bench_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_Folder);
    }
    ~cPagePictures() {
        for (ImageHandle h : m_Handles) DeleteHandle(h);
        std::filesystem::remove_all(m_Folder);
    }
    cPagePictures(const cPagePictures&) = delete;
    cPagePictures& operator=(const cPagePictures&) = delete;

    // A soft-edged ball of the colour, or a clear filler of any size; -1 when it did not load.
    ImageHandle Ball(uint32_t rgb) {
        dataset::cCanvas canvas(32, 32);
        canvas.FillCircle(16, 16, 15, dataset::MakeRgb(rgb));
        canvas.FillGlow(16, 16, 8, dataset::MakeRgb(0xFFFFFF, 128));
        return Load(canvas);
    }
    ImageHandle Filler(int width, int height) { return Load(dataset::cCanvas(width, height)); }

    // The shared page a picture lies on; -1 for none.
    static int PageOf(ImageHandle h) {
        const kit::ImageInfo* info = kit::FindImage(h);
        return info ? info->slot.page : -1;
    }

private:
    ImageHandle Load(const dataset::cCanvas& canvas) {
        std::vector<uint8_t> png;
        std::string error;
        if (!dataset::EncodePng(canvas, png, error)) return -1;
        const std::string path = (m_Folder / (std::to_string(m_Handles.size()) + ".png")).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        const ImageHandle h = LoadImageFile(path.c_str(), 0);
        if (h > 0) m_Handles.push_back(h);
        return h;
    }

    std::filesystem::path m_Folder;
    std::vector<ImageHandle> m_Handles;
};

constexpr int kPictures = 8;
constexpr uint32_t kBallColours[kPictures] = {0xFFA040, 0x40A0FF, 0xA0FF40, 0xFF40A0,
                                              0x40FFA0, 0xA040FF, 0xFFFF40, 0x40FFFF};

// Eight balls each alone on a page of its own, the rest of every page taken by clear fillers
// that leave no room for anything else: three quarters of 1022 x 1022 (1024 with the padding),
// the ball in the corner of the fourth and two fillers beside and below it. false when the
// pictures did not land so.
bool BallsOnEightPages(cPagePictures& pictures, ImageHandle (&balls)[kPictures]) {
    for (int k = 0; k < kPictures; ++k) {
        for (int i = 0; i < 3; ++i)
            if (pictures.Filler(1022, 1022) < 0) return false;
        balls[k] = pictures.Ball(kBallColours[k]);
        if (pictures.Filler(988, 1022) < 0 || pictures.Filler(32, 988) < 0) return false;
        for (int j = 0; j < k; ++j)
            if (cPagePictures::PageOf(balls[j]) == cPagePictures::PageOf(balls[k])) return false;
    }
    return true;
}

bool BallsOnOnePage(cPagePictures& pictures, ImageHandle (&balls)[kPictures]) {
    for (int k = 0; k < kPictures; ++k) {
        balls[k] = pictures.Ball(kBallColours[k]);
        if (cPagePictures::PageOf(balls[k]) != cPagePictures::PageOf(balls[0])) return false;
    }
    return cPagePictures::PageOf(balls[0]) >= 0;
}

void SubmitBalls(const ImageHandle (&balls)[kPictures], int frame) {
    SetBlendMode(BlendAlpha, 192);
    for (int i = 0; i < kSprites; ++i) {
        DrawImageRotated(SpriteX(i, frame), SpriteY(i), 1.0, SpriteAngle(i, frame),
                         balls[i % kPictures], 1, 0);
    }
}

// The same 10,000 sprites of eight pictures, the pictures taking turns sprite by sprite: once all
// on one shared page, once each on a page of its own, in turns of a round each. The whole
// process's CPU a frame, the driver's threads with it.
void BM_SpritesOverEightPagesBesideOne(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    cPagePictures pictures;
    ImageHandle spread[kPictures] = {}, together[kPictures] = {};
    if (!BallsOnEightPages(pictures, spread) || !BallsOnOnePage(pictures, together)) {
        state.SkipWithError("the pictures did not land on the pages meant");
        return;
    }
    int frame = 0;
    auto run = [&frame](const ImageHandle(&balls)[kPictures], int frames, double* draws) {
        const double process = ProcessCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            SetDrawTarget(kBackBuffer);
            ClearDrawTarget();
            SubmitBalls(balls, frame++);
            PresentFrame();
            PumpWindowMessages();
            if (draws) *draws += kit::sdl::DrawCallsLastFrame();
        }
        return (ProcessCpuSeconds() - process) * 1000.0 / frames;
    };
    run(together, kWarmUpFrames, nullptr);
    run(spread, kWarmUpFrames, nullptr);
    double onePage = 0, eightPages = 0, onePageDraws = 0, eightPagesDraws = 0;
    int rounds = 0;
    for (auto _ : state) {
        onePage += run(together, kRoundFrames, &onePageDraws);
        eightPages += run(spread, kRoundFrames, &eightPagesDraws);
        ++rounds;
    }
    state.counters["one_page_process_cpu_ms"] = onePage / rounds;
    state.counters["eight_pages_process_cpu_ms"] = eightPages / rounds;
    state.counters["eight_vs_one"] = eightPages / onePage;
    state.counters["one_page_gl_draws"] = onePageDraws / (rounds * kRoundFrames);
    state.counters["eight_pages_gl_draws"] = eightPagesDraws / (rounds * kRoundFrames);
}
BENCHMARK(BM_SpritesOverEightPagesBesideOne)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sdl-child") {
        // SDL's side alone: its figures on stdout for the parent.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        const SdlFigures f = RunSdlFrames(std::atoi(argv[2]));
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
