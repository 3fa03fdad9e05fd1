/*
 * Drives the fiber scope manager through its live, held and analysis states and checks the
 * pictures it returns, what it draws and what the end-face analysis reports. The fixture gives
 * each of its tests a new manager with a delay function that records milliseconds, while the
 * screen is started once and shared. Drawing is judged by reading pixels back from the picture
 * plane and comparing them with a formula-made frame pattern. Two tests stand outside the fixture:
 * one reads the stored frames directly, the other checks palette lookup in a process of its own.
 */
#include "engine/fiberscope/FiberScopeManager.h"

#include "engine/fiberscope/FiberScopeFrames.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace fiberscopetest {
namespace {

constexpr int32_t kFrameWidth = CFiberScopeManager::kFrameWidth;
constexpr int32_t kFrameHeight = CFiberScopeManager::kFrameHeight;
constexpr size_t kFrameBytes = static_cast<size_t>(kFrameWidth) * kFrameHeight;

// The screen belongs to the whole process, while SetUp runs before each test, so the flag lets the
// first call do the work and later calls return at once. The display has to be open before the
// start-up screen is run.
void StartScreenOnce()
{
    static std::once_flag started;
    std::call_once(started, [] {
        OpenDisplay();
        StartUpScreen();
    });
}

// Reads the plane's own surface, so it sees what really arrived there. Rows are found by the
// surface's stride, not by the picture width, since the two may differ.
uint8_t PlanePixel(int32_t x, int32_t y)
{
    SurfaceView view;
    EXPECT_TRUE(GetSurfaceView(DisplayPlaneIdWord(kFiberScopePicturePlane).load(), &view));
    return view.pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x)];
}

// Leaves a known colour on the plane, so a test can tell a cleared plane from an untouched one.
// The window is attached before the lookup and detached again after drawing. A failed ASSERT here
// ends this helper, not the calling test.
void MarkPlane(int32_t x, int32_t y, uint8_t colour)
{
    AttachWindow(kFiberScopePicturePlane);
    ASSERT_NE(LookupWindow(kFiberScopePicturePlane), nullptr);
    LookupWindow(kFiberScopePicturePlane)->DrawPoint(x, y, colour);
    DetachWindow(kFiberScopePicturePlane);
}

// The frame coordinate that a picture of the size shows at the position:
// the frame's own, doubled (640 x 480) or taken at 2 / 5 (800 x 600).
int32_t FrameCoordinate(int32_t position, int32_t size, int32_t frameSize)
{
    // Integer division rounds down, so the last position still falls inside the frame: 639 / 2 =
    // 319 for the doubled width, and 2 * 799 / 5 = 1598 / 5 = 319 for the full screen.
    return size == frameSize ? position : (size == 2 * frameSize ? position / 2 : 2 * position / 5);
}

// A frame whose every pixel tells where it came from.
uint8_t PatternPixel(int32_t frame, int32_t x, int32_t y)
{
    // One step in x changes the value by 7, one in y by 13 and one frame by 31, all modulo 200, so
    // a picture shifted by a pixel or taken from the next frame fails the comparison. Frame 1 at
    // (10, 2) gives 70 + 26 + 31 = 127.
    return static_cast<uint8_t>((x * 7 + y * 13 + frame * 31) % 200);
}

class FiberScopeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kernel comes up before the screen is started. The active flag is raised because Show
        // draws nothing without it, and the plane is cleared because its pixels outlive the test
        // that drew them.
        ASSERT_EQ(OsInitKernel(), 0);
        StartScreenOnce();
        manager = std::make_unique<CFiberScopeManager>();
        // The lambda captures the fixture and notes each requested delay, so tests can check the
        // timing without waiting for it.
        manager->SetDelay([this](int32_t milliseconds) { delays.push_back(milliseconds); });
        GetInstrumentStatus().SetFiberScopeActive(true);
        ClearFiberScopePicturePlane();
    }
    void TearDown() override
    {
        // The status flag and the full view query live outside the manager and would carry over
        // into the next test. With no query set, pictures are drawn at the rectangle's size.
        GetInstrumentStatus().SetFiberScopeActive(false);
        SetFiberScopeFullViewQuery(nullptr);
    }

    // Frames of the pattern; frame 0 optionally an end face (a disc of
    // radius 50 at (160, 120) that doubles into one of radius 100) and
    // frame 1 then uniform grey.
    void UseTestFrames(bool endFace = false)
    {
        // Each frame gets two zero bytes after its pixels, the same layout the stored frames have.
        // All buffers are allocated here, before their addresses go into the table, because a
        // later reallocation would leave the table pointing at freed memory.
        frames.assign(CFiberScopeManager::kFrameCount, std::vector<uint8_t>(kFrameBytes + 2, 0));
        CFiberScopeManager::FrameTable table{};
        for (int32_t frame = 0; frame < CFiberScopeManager::kFrameCount; ++frame) {
            for (int32_t y = 0; y < kFrameHeight; ++y) {
                for (int32_t x = 0; x < kFrameWidth; ++x) {
                    uint8_t level = PatternPixel(frame, x, y);
                    if (endFace && frame == 0) {
                        // The squared distance is compared with 50 * 50 = 2500, edge included:
                        // (210, 120) gives 2500 and is bright, (211, 120) gives 2601 and is dark.
                        level = (x - 160) * (x - 160) + (y - 120) * (y - 120) <= 50 * 50 ? 200 : 60;
                    } else if (endFace && frame == 1) {
                        // A single level has no edge to find, which makes the analysis of this
                        // frame fail.
                        level = 128;
                    }
                    frames[static_cast<size_t>(frame)][static_cast<size_t>(y * kFrameWidth + x)] = level;
                }
            }
            // The table holds addresses into the fixture's buffers, so these must stay in place as
            // long as the manager uses the frames.
            table[static_cast<size_t>(frame)] = frames[static_cast<size_t>(frame)].data();
        }
        manager->SetFrames(table);
    }
    uint8_t FramePixel(int32_t frame, int32_t x, int32_t y) const
    {
        return frames[static_cast<size_t>(frame)][static_cast<size_t>(y * kFrameWidth + x)];
    }

    std::unique_ptr<CFiberScopeManager> manager;
    std::vector<int32_t> delays;
    std::vector<std::vector<uint8_t>> frames;
};

TEST_F(FiberScopeManagerTest, StartsIdleWithoutResult)
{
    EXPECT_EQ(manager->GetProbeMode(), CFiberScopeManager::kProbeIdle);
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayReset);
    EXPECT_EQ(manager->GetCriteriaStandard(), CFiberScopeManager::kCriteriaUser);
    EXPECT_EQ(manager->GetAnalysisState(), CFiberScopeManager::kAnalysisNone);
    EXPECT_EQ(manager->GetAnalysisError(), 0);
    EXPECT_EQ(manager->GetAnalysisMode(), 0);
    EXPECT_EQ(manager->GetFreezeFlag(), 0);
    EXPECT_EQ(manager->GetFrameIndex(), 0);
    EXPECT_FALSE(manager->IsProbePresent());
    EXPECT_FALSE(manager->IsFrozen());
    EXPECT_EQ(manager->QueryReserved(), 0);
    EXPECT_EQ(manager->GetAnalysisResult().radius, 0);
    // Two calls must yield the same address: the accessor hands out one shared manager, separate
    // from the fixture's own.
    EXPECT_EQ(&GetFiberScopeManager(), &GetFiberScopeManager());
}

// The index moves on by one per capture and returns to 0 after the last frame: the first capture
// gives 1, capture kFrameCount gives kFrameCount % kFrameCount = 0.
TEST_F(FiberScopeManagerTest, ThirtyLiveCapturesWrapTheFrameIndex)
{
    manager->StartLive();
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayLive);
    for (int32_t capture = 1; capture <= CFiberScopeManager::kFrameCount; ++capture) {
        EXPECT_EQ(manager->Capture(), 0);
        EXPECT_EQ(manager->GetFrameIndex(), capture % CFiberScopeManager::kFrameCount);
        EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayCaptured);
    }
    // One delay of kFrameDelayMs per capture, no more and no fewer.
    EXPECT_EQ(delays, std::vector<int32_t>(CFiberScopeManager::kFrameCount, CFiberScopeManager::kFrameDelayMs));
}

TEST_F(FiberScopeManagerTest, HeldCaptureKeepsTheFrameAndStateButStillSleeps)
{
    manager->StartLive();
    manager->CaptureFrame();
    manager->Hold();
    EXPECT_EQ(manager->GetProbeMode(), CFiberScopeManager::kProbeHeld);
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayHeld);
    // Drops the delay of the live capture above, so the list compared below holds the held
    // capture's delay alone.
    delays.clear();
    // Returns 0 just as a live capture does; the unchanged index of 1 is what shows that no new
    // frame was taken.
    EXPECT_EQ(manager->CaptureFrame(), 0);
    EXPECT_EQ(manager->GetFrameIndex(), 1);
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayHeld);
    EXPECT_EQ(delays, std::vector<int32_t>{CFiberScopeManager::kFrameDelayMs});
}

// The plane is cleared on entering live mode, not on every call. The second mark survives because
// the manager is already live; after Hold the next StartLive is a fresh entry and wipes it.
TEST_F(FiberScopeManagerTest, StartLiveTwiceClearsThePlaneOnce)
{
    MarkPlane(5, 5, 17);
    manager->StartLive();
    EXPECT_EQ(PlanePixel(5, 5), kTransparentColour);
    MarkPlane(5, 5, 17);
    manager->StartLive();
    EXPECT_EQ(PlanePixel(5, 5), 17);
    manager->Hold();
    manager->StartLive();
    EXPECT_EQ(PlanePixel(5, 5), kTransparentColour);
}

// The two pixels catch different mistakes: the mark at (5, 5) would vanish if the plane were
// cleared, and (100, 100), inside the rectangle, would change if a picture were drawn. Show
// returns 0 here too, so its result does not tell that nothing was drawn.
TEST_F(FiberScopeManagerTest, ShowWithTheFiberScopeInactiveDrawsNothingAndDoesNotSleep)
{
    GetInstrumentStatus().SetFiberScopeActive(false);
    manager->SetDisplayRect(0, 0, 320, 240);
    MarkPlane(5, 5, 17);
    EXPECT_EQ(manager->Show(), 0);
    EXPECT_EQ(PlanePixel(5, 5), 17);
    EXPECT_EQ(PlanePixel(100, 100), kTransparentColour);
    EXPECT_TRUE(delays.empty());
}

TEST_F(FiberScopeManagerTest, PictureHoldsTheSizeReportedWithIt)
{
    UseTestFrames();
    struct Case {
        const char* what;
        bool held;
        int32_t rectWidth;
        int32_t rectHeight;
        int32_t width;
        int32_t height;
    };
    // While live, a rectangle of unlisted size falls back to the frame's own 320 x 240. Once held,
    // the small rectangle yields the doubled 640 x 480 picture instead.
    const Case cases[] = {
        {"live, small", false, 320, 240, 320, 240},
        {"live, large", false, 640, 480, 640, 480},
        {"live, full screen", false, 800, 600, 800, 600},
        {"live, other size", false, 100, 100, 320, 240},
        {"held, small", true, 320, 240, 640, 480},
        {"held, large", true, 640, 480, 640, 480},
        {"held, full screen", true, 800, 600, 800, 600},
    };
    for (const Case& c : cases) {
        // Also takes the manager out of the hold that an earlier case left behind, since a held
        // manager would not capture new frames.
        manager->StartLive();
        manager->CaptureFrame();
        manager->CaptureFrame();
        if (c.held) {
            manager->Hold();
        }
        manager->SetDisplayRect(10, 20, c.rectWidth, c.rectHeight);
        int32_t width = 0;
        int32_t height = 0;
        // Width and height are filled in by the call and describe the buffer it returns. They can
        // differ from the rectangle, so callers must index with these values.
        const uint8_t* picture = manager->GetImageCall(width, height);
        ASSERT_NE(picture, nullptr) << c.what;
        ASSERT_EQ(width, c.width) << c.what;
        ASSERT_EQ(height, c.height) << c.what;
        const int32_t frame = manager->GetFrameIndex();
        for (int32_t y = 0; y < height; y += 7) {
            for (int32_t x = 0; x < width; x += 3) {
                ASSERT_EQ(picture[y * width + x], FramePixel(frame, FrameCoordinate(x, width, kFrameWidth),
                                                             FrameCoordinate(y, height, kFrameHeight)))
                    << c.what << " " << x << "," << y;
            }
        }
        // At its own size the live frame is handed out without a copy: the pointer is the one
        // given to SetFrames.
        if (!c.held && width == 320) {
            EXPECT_EQ(picture, frames[static_cast<size_t>(frame)].data()) << c.what;
        }
        // The sampling above never reaches the bottom row, because 239, 479 and 599 are not
        // multiples of 7. The last pixel is therefore checked by itself, which also proves that
        // the scaling fills the whole buffer.
        EXPECT_EQ(picture[(height - 1) * width + width - 1], FramePixel(frame, kFrameWidth - 1, kFrameHeight - 1))
            << c.what;
    }
}

// Compares the plane with the frame at the rectangle's size. A held small picture is still drawn
// at 320 x 240, although GetImageCall reports 640 x 480 for the same state.
TEST_F(FiberScopeManagerTest, LiveImageIsDrawnAtTheRectanglesSize)
{
    UseTestFrames();
    struct Case {
        const char* what;
        bool held;
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    // The order matters, since StartLive clears the plane only when the manager was not live
    // already. The large case follows a held one and starts on a clear plane; the first full
    // screen case follows a live one but covers everything that was left.
    const Case cases[] = {
        {"small", false, 180, 110, 320, 240},
        {"small, held", true, 180, 110, 320, 240},
        {"large", false, 20, 50, 640, 480},
        {"full screen", false, 0, 0, 800, 600},
        {"full screen, held", true, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        manager->StartLive();
        manager->CaptureFrame();
        if (c.held) {
            manager->Hold();
        }
        manager->SetDisplayRect(c.x, c.y, c.width, c.height);
        // CaptureFrame has already recorded a delay, and the check below is about the one from
        // Show.
        delays.clear();
        manager->Show();
        EXPECT_EQ(delays, std::vector<int32_t>{CFiberScopeManager::kFrameDelayMs});
        // Read after Show, so the pixels are compared with the frame that is current once drawing
        // has finished.
        const int32_t frame = manager->GetFrameIndex();
        for (int32_t y = 0; y < c.height; y += 5) {
            for (int32_t x = 0; x < c.width; x += 3) {
                ASSERT_EQ(PlanePixel(c.x + x, c.y + y), FramePixel(frame, FrameCoordinate(x, c.width, kFrameWidth),
                                                                   FrameCoordinate(y, c.height, kFrameHeight)))
                    << c.what << " " << x << "," << y;
            }
        }
        // The screen is 800 x 600, so a rectangle reaching its edge has no neighbouring pixel to
        // check. For the small one, 180 + 320 = 500 is the first column that must stay
        // transparent.
        if (c.x + c.width < 800) {
            EXPECT_EQ(PlanePixel(c.x + c.width, c.y), kTransparentColour) << c.what;
        }
        if (c.y + c.height < 600) {
            EXPECT_EQ(PlanePixel(c.x, c.y + c.height), kTransparentColour) << c.what;
        }
    }
}

TEST_F(FiberScopeManagerTest, OutsideTheFullViewAThumbnailIsDrawn)
{
    UseTestFrames();
    // Stays installed until TearDown removes it. Answering false switches Show from the rectangle
    // to the thumbnail's fixed place.
    SetFiberScopeFullViewQuery([] { return false; });
    manager->StartLive();
    manager->SetDisplayRect(20, 50, 640, 480);
    manager->Show();
    const int32_t frame = manager->GetFrameIndex();
    for (int32_t j = 0; j < CFiberScopeManager::kThumbnailHeight; ++j) {
        for (int32_t i = 0; i < CFiberScopeManager::kThumbnailWidth; ++i) {
            // Picture pixel (4i, 4j) of the doubled frame.
            ASSERT_EQ(PlanePixel(CFiberScopeManager::kThumbnailX + i, CFiberScopeManager::kThumbnailY + j),
                      FramePixel(frame, 2 * i, 2 * j))
                << i << "," << j;
        }
    }
    EXPECT_EQ(PlanePixel(CFiberScopeManager::kThumbnailX + CFiberScopeManager::kThumbnailWidth,
                         CFiberScopeManager::kThumbnailY),
              kTransparentColour);
    // The corner of the display rectangle stays empty, so the thumbnail replaces the large picture
    // and is not drawn in addition to it.
    EXPECT_EQ(PlanePixel(20, 50), kTransparentColour);
}

TEST_F(FiberScopeManagerTest, AnalysingAStoredFrameFindsNoCentre)
{
    manager->StartLive();
    manager->CaptureFrame();
    FiberScopeAnalysisRequested.store(1);
    // Starts from 0 so that the 1 found later can only have been set by the analysis. A failed run
    // still withdraws the request and asks for a redraw.
    FullTraceRedraw.store(0);
    EXPECT_EQ(manager->Analyse(), -1);
    EXPECT_EQ(manager->GetAnalysisError(), kEndFaceRadiusTooSmall);
    EXPECT_EQ(manager->GetAnalysisState(), CFiberScopeManager::kAnalysisNone);
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 0);
    EXPECT_EQ(FullTraceRedraw.load(), 1);
    // The word is global, so it is put back for the tests that follow.
    FullTraceRedraw.store(0);
}

TEST_F(FiberScopeManagerTest, FailedAnalysisKeepsThePreviousResult)
{
    UseTestFrames(true);
    EndFaceParameters limits;
    // With every limit lifted, the pass verdict below depends on the end face being found and not
    // on its measurements.
    limits.fill(kEndFaceNoLimit);
    manager->SetAnalysisParameters(limits);
    manager->SetAnalysisMode(kEndFaceSingleMode);
    // Live: the analysis takes the frame doubled all the same.
    manager->StartLive();
    FiberScopeAnalysisRequested.store(1);
    ASSERT_EQ(manager->Analyse(), 0);
    EXPECT_EQ(manager->GetAnalysisState(), CFiberScopeManager::kAnalysisDone);
    EXPECT_EQ(manager->GetAnalysisError(), 0);
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 0);
    // A copy, not a reference, so that it still holds the first outcome when later runs are
    // compared with it.
    const EndFaceResult first = manager->GetAnalysisResult();
    EXPECT_EQ(first.pass, 1);
    EXPECT_EQ(first.stageFlags, kEndFaceAllStages);
    // The values are in pixels of the doubled picture: radius 50 becomes 100, and the centre (160,
    // 120) becomes column 320, row 240.
    EXPECT_NEAR(first.radius, 100, 2);
    EXPECT_NEAR(first.centreRow, 240, 3);
    EXPECT_NEAR(first.centreColumn, 320, 3);
    EXPECT_EQ(first.pictureSize, 307254);

    // Moves the index from 0 to 1.
    manager->CaptureFrame(); // the uniform frame
    FiberScopeAnalysisRequested.store(1);
    EXPECT_EQ(manager->Analyse(), -1);
    EXPECT_EQ(manager->GetAnalysisError(), kEndFaceRadiusTooSmall);
    // The state falls back to none although the old result stays readable, so a caller has to look
    // at the state before using the result.
    EXPECT_EQ(manager->GetAnalysisState(), CFiberScopeManager::kAnalysisNone);
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 0);
    const EndFaceResult kept = manager->GetAnalysisResult();
    EXPECT_EQ(std::memcmp(&kept, &first, sizeof kept), 0);

    // An unknown fibre mode stops the run at its step.
    manager->SetAnalysisMode(3);
    // The uniform frame is still current and would fail on its radius, so this error shows that
    // the mode is checked earlier.
    EXPECT_EQ(manager->Analyse(), -1);
    EXPECT_EQ(manager->GetAnalysisError(), kEndFaceBadFiberMode);

    manager->ClearAnalysisResult();
    EXPECT_EQ(manager->GetAnalysisState(), CFiberScopeManager::kAnalysisNone);
    const EndFaceResult cleared = manager->GetAnalysisResult();
    const EndFaceResult zero;
    EXPECT_EQ(std::memcmp(&cleared, &zero, sizeof zero), 0);
    FullTraceRedraw.store(0);
}

TEST_F(FiberScopeManagerTest, AnalysisParametersComeBackExactly)
{
    EndFaceParameters values;
    for (size_t i = 0; i < values.size(); ++i) {
        // Mixes signs and magnitudes: entry 0 is about -1000, entry 1 is 0.1 plus 1e-12. The tiny
        // part would be lost in single precision, so the exact comparison demands that full
        // doubles are kept.
        values[i] = static_cast<double>(i) * 0.1 + 1e-12 - (i % 3 == 0 ? 1000.0 : 0.0);
    }
    manager->SetAnalysisParameters(values);
    for (int32_t i = 0; i < kEndFaceParameterCount; ++i) {
        EXPECT_EQ(manager->GetAnalysisParameter(i), values[static_cast<size_t>(i)]) << i;
    }
    // Indices just outside 0 to kEndFaceParameterCount - 1 read as 0.0, a value no stored entry
    // has.
    EXPECT_EQ(manager->GetAnalysisParameter(-1), 0.0);
    EXPECT_EQ(manager->GetAnalysisParameter(kEndFaceParameterCount), 0.0);
}

// The reset covers the frame index, the display state and the criteria standard. The analysis mode
// and the live probe mode survive it, so code that needs those at their defaults must set them
// itself.
TEST_F(FiberScopeManagerTest, InitialiseResetsFrameStatesAndCriteria)
{
    manager->StartLive();
    manager->CaptureFrame();
    manager->SetCriteriaStandard(1);
    manager->SetAnalysisMode(1);
    EXPECT_EQ(manager->Initialise(), 0);
    EXPECT_EQ(manager->GetFrameIndex(), 0);
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayReset);
    EXPECT_EQ(manager->GetCriteriaStandard(), CFiberScopeManager::kCriteriaUser);
    EXPECT_EQ(manager->GetAnalysisMode(), 1);
    EXPECT_EQ(manager->GetProbeMode(), CFiberScopeManager::kProbeLive);
    manager->SetFreeze(true);
    EXPECT_EQ(manager->GetFreezeFlag(), 0);
    manager->SetFreeze(false);
    EXPECT_EQ(manager->GetFreezeFlag(), 0);
    manager->ResetDisplayState();
    EXPECT_EQ(manager->GetDisplayState(), CFiberScopeManager::kDisplayReset);
}

TEST(FiberScopeFramesTest, StoredFramesAreEndFacesOfTenGreyLevels)
{
    const uint8_t* first = GetStoredFiberScopeFrame(0);
    ASSERT_NE(first, nullptr);
    // The valid range is 0 to kFiberScopeFrameCount - 1, and a neighbour on either side gives
    // null.
    EXPECT_EQ(GetStoredFiberScopeFrame(-1), nullptr);
    EXPECT_EQ(GetStoredFiberScopeFrame(kFiberScopeFrameCount), nullptr);
    for (int32_t index = 0; index < kFiberScopeFrameCount; ++index) {
        const uint8_t* frame = GetStoredFiberScopeFrame(index);
        for (size_t i = 0; i < kFiberScopeFrameBytes; ++i) {
            ASSERT_GE(frame[i], kFiberScopeFirstGreyIndex) << index;
            ASSERT_LE(frame[i], kFiberScopeLastGreyIndex) << index;
        }
        // Two zero bytes follow the pixels, so the storage of a frame is kFiberScopeFrameBytes + 2
        // long.
        EXPECT_EQ(frame[kFiberScopeFrameBytes], 0);
        EXPECT_EQ(frame[kFiberScopeFrameBytes + 1], 0);
        // Bright fibre in the middle, dark ground in the corner.
        EXPECT_GT(frame[120 * kFiberScopeFrameWidth + 160], frame[0]);
    }
    EXPECT_NE(std::memcmp(GetStoredFiberScopeFrame(0), GetStoredFiberScopeFrame(7), kFiberScopeFrameBytes), 0);
}

TEST(FiberScopePaletteTest, PaletteEntryNeedsTheScreenDriver)
{
    // A process of its own is needed because the other tests leave the display open, and the
    // failing lookup must come first. That lookup returns -1 and leaves the three colours alone.
    // Afterwards the index is reduced to eight bits: 256 + 7 reads entry 7, and -1 reads entry
    // 255.
    EXPECT_IN_FRESH_PROCESS({
        CFiberScopeManager manager;
        uint8_t red = 1;
        uint8_t green = 2;
        uint8_t blue = 3;
        EXPECT_EQ(manager.GetPaletteEntry(7, red, green, blue), -1);
        EXPECT_EQ(red, 1);
        EXPECT_EQ(green, 2);
        EXPECT_EQ(blue, 3);

        OpenDisplay();
        uint8_t expected[3] = {};
        ASSERT_EQ(LcdGetPaletteEntry(7, &expected[0], &expected[1], &expected[2]), 0);
        EXPECT_EQ(manager.GetPaletteEntryCall(256 + 7, red, green, blue), 0);
        EXPECT_EQ(red, expected[0]);
        EXPECT_EQ(green, expected[1]);
        EXPECT_EQ(blue, expected[2]);
        ASSERT_EQ(LcdGetPaletteEntry(255, &expected[0], &expected[1], &expected[2]), 0);
        EXPECT_EQ(manager.GetPaletteEntry(-1, red, green, blue), 0);
        EXPECT_EQ(red, expected[0]);
        EXPECT_EQ(blue, expected[2]);
    });
}

} // namespace
} // namespace fiberscopetest
