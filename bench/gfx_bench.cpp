// Screen graphics: a composition of eight full planes (under 5 ms), 1,000
// lines of 50 glyphs (under 20 ms), and shnm_fj16 from its font-cache file
// against its BDF (at least 5 times faster).
#include "gfx/BitmapFontStore.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/FontManager.h"
#include "gfx/StartUpScreen.h"
#include "gfx/TextDrawing.h"
#include "gfx/WindowManager.h"
#include "platform/kernel/Kernel.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

const std::string kGfxBenchFontDir = LUMIDOC_FONT_DIR;

void SetUpGfxBenchScreen()
{
    static const bool ready = [] {
        OsInitKernel();
        StartUpScreen();
        return true;
    }();
    (void)ready;
}

void BM_ComposeEightPlanes(benchmark::State& state)
{
    SetUpGfxBenchScreen();
    cWMWindowManager* const manager = GetWindowManager();
    for (int32_t plane = 1; plane <= 8; ++plane) {
        cWMWindow* const window = manager->GetWindow(plane);
        window->FillRect(0, 0, 799, 599, plane * 20);
        window->ClearRect(plane * 50, 0, plane * 50 + 40, 599);
        manager->ReleaseWindow(window);
    }
    for (auto _ : state) {
        cWMWindow* const window = manager->GetWindow(2);
        window->DrawPoint(5, 5, 1); // something to present
        manager->ReleaseWindow(window);
        manager->Compose(0xFFFF);
    }
}
BENCHMARK(BM_ComposeEightPlanes)->Unit(benchmark::kMillisecond);

void BM_ThousandLinesOfFiftyGlyphs(benchmark::State& state)
{
    SetUpGfxBenchScreen();
    static const int32_t font = [] {
        const int32_t index = LoadBdfFont(kGfxBenchFontDir + "/shnm_fj16.bdf");
        GetWindowManager()->RegisterFont(0, GetFontGlyphs(index), GetFontGlyphCount(index), -1, -1);
        return 0;
    }();
    std::string line;
    for (int32_t i = 0; i < 25; ++i) {
        line += "A\xE3\x81\x82"; // "A", "あ"
    }
    const int32_t surface = OffScreenPlaneIdWord(0).load();
    for (auto _ : state) {
        for (int32_t row = 0; row < 1000; ++row) {
            SurfaceDrawString(surface, 0, row % 36 * 16, line.c_str(), 7, 255, font);
        }
    }
}
BENCHMARK(BM_ThousandLinesOfFiftyGlyphs)->Unit(benchmark::kMillisecond);

// Each load takes a font place; the large table has three, so both variants
// run a fixed, small number of times.
void BM_LoadFjFromBdf(benchmark::State& state)
{
    SetUpGfxBenchScreen();
    const std::string bdf = kGfxBenchFontDir + "/shnm_fj16.bdf";
    for (auto _ : state) {
        std::filesystem::remove(FontCachePath(bdf));
        benchmark::DoNotOptimize(LoadBdfFont(bdf));
    }
}
BENCHMARK(BM_LoadFjFromBdf)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadFjFromCache(benchmark::State& state)
{
    SetUpGfxBenchScreen();
    const std::string cache = FontCachePath(kGfxBenchFontDir + "/shnm_fj16.bdf");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadFontCache(cache));
    }
}
BENCHMARK(BM_LoadFjFromCache)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
