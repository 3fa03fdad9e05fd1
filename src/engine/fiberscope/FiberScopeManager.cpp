/*
 * Steps through a table of frames, scales the current one on demand, and passes it to the screen,
 * to callers or to the end-face analysis. Capturing moves the frame index; showing, fetching and
 * analysing then read that index and ask for the size they need. Scaled copies are cached per size
 * and shared by these users under the picture lock, while settings and the analysis result have
 * locks of their own. An analysis works on a private copy of the parameters and publishes its
 * result only after its last step succeeds.
 */
#include "engine/fiberscope/FiberScopeManager.h"

#include "engine/fiberscope/EndFaceAnalysis.h"
#include "engine/fiberscope/FiberScopeFrames.h"
#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

#include <span>

std::atomic<uint8_t> FiberScopeAnalysisRequested{0};

namespace {

// PutImage's depth code of 8-bit planes.
constexpr int32_t kFiberScopeDepthCode = 2;
constexpr int32_t kFiberScopeDoubledWidth = 640;
constexpr int32_t kFiberScopeDoubledHeight = 480;
constexpr int32_t kFiberScopeScaledWidth = 800;
constexpr int32_t kFiberScopeScaledHeight = 600;
// Made pictures carry two zero bytes after their pixels.
constexpr size_t kFiberScopePictureSlack = 2;

// Held in a function-local static so that a query can be installed from any start-up code,
// whatever the initialisation order.
std::atomic<FiberScopeFullViewQuery>& FiberScopeFullViewQueryWord()
{
    static std::atomic<FiberScopeFullViewQuery> query{nullptr};
    return query;
}

} // namespace

void ClearFiberScopePicturePlane()
{
    AttachWindow(kFiberScopePicturePlane);
    if (cWMWindow* window = LookupWindow(kFiberScopePicturePlane)) {
        window->ClearRect(0, 0, kFiberScopePictureRight, kFiberScopePictureBottom);
    }
    DetachWindow(kFiberScopePicturePlane);
}

void SetFiberScopeFullViewQuery(FiberScopeFullViewQuery query)
{
    FiberScopeFullViewQueryWord().store(query);
}

bool IsFiberScopeFullView()
{
    // Loaded once, so the pointer tested for null is the same one that is called, even if another
    // task installs a new query in between.
    const FiberScopeFullViewQuery query = FiberScopeFullViewQueryWord().load();
    return query == nullptr || query();
}

CFiberScopeManager::CFiberScopeManager()
    : context_(std::make_unique<EndFaceAnalysisContext>()),
      delay_([](int32_t milliseconds) { OsDelay(milliseconds); })
{
    // make_unique zeroes both buffers and scaling writes only width x height bytes, so the two
    // slack bytes at the end stay zero.
    doubled_.pixels = std::make_unique<uint8_t[]>(
        static_cast<size_t>(kFiberScopeDoubledWidth) * kFiberScopeDoubledHeight + kFiberScopePictureSlack);
    scaled_.pixels = std::make_unique<uint8_t[]>(
        static_cast<size_t>(kFiberScopeScaledWidth) * kFiberScopeScaledHeight + kFiberScopePictureSlack);
}

CFiberScopeManager::~CFiberScopeManager() = default;

// Leaves the probe mode, analysis mode, parameters, display rectangle and last result as they are.
int32_t CFiberScopeManager::Initialise()
{
    frameIndex_.store(0);
    displayState_.store(kDisplayReset);
    analysisError_.store(0);
    freezeFlag_.store(0);
    criteriaStandard_.store(kCriteriaUser);
    return 0;
}

int32_t CFiberScopeManager::SetDisplayRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const std::lock_guard<std::mutex> guard(settingsLock_);
    rect_ = {x, y, width, height};
    return 0;
}

CFiberScopeManager::DisplayRect CFiberScopeManager::GetDisplayRect() const
{
    const std::lock_guard<std::mutex> guard(settingsLock_);
    return rect_;
}

int32_t CFiberScopeManager::Capture()
{
    return CaptureFrame();
}

int32_t CFiberScopeManager::Show()
{
    ShowLiveImage();
    return 0;
}

// Also repairs the stored index, so the callers can use the returned value for the frame table
// without a check of their own.
int32_t CFiberScopeManager::CurrentFrame()
{
    const int32_t frame = frameIndex_.load();
    if (frame < 0 || frame >= kFrameCount) {
        frameIndex_.store(0);
        return 0;
    }
    return frame;
}

CFiberScopeManager::Picture CFiberScopeManager::ScaledFrame(PictureBuffer& buffer, int32_t frame, int32_t width,
                                                            int32_t height)
{
    uint8_t* const pixels = buffer.pixels.get();
    // The buffer remembers only the frame number, not where the pixels came from; whoever changes
    // the frame table must therefore reset it to -1. The caller holds pictureLock_.
    if (buffer.frame != frame) {
        // Nearest neighbour: twice the frame is 2 x 2 blocks, 800 x 600 takes
        // pixel (2x / 5, 2y / 5).
        const uint8_t* const source = FramePixels(frame);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Multiplying before dividing keeps the integer result exact to the pixel: at 800
                // wide, x = 7 gives 7 * 320 / 800 = 2, whereas 320 / 800 first would always give
                // 0.
                pixels[y * width + x] = source[(y * kFrameHeight / height) * kFrameWidth + x * kFrameWidth / width];
            }
        }
        buffer.frame = frame;
    }
    return {pixels, width, height, static_cast<size_t>(width) * static_cast<size_t>(height) + kFiberScopePictureSlack};
}

CFiberScopeManager::Picture CFiberScopeManager::DoubledPicture(int32_t frame)
{
    return ScaledFrame(doubled_, frame, kFiberScopeDoubledWidth, kFiberScopeDoubledHeight);
}

CFiberScopeManager::Picture CFiberScopeManager::ScaledPicture(int32_t frame)
{
    return ScaledFrame(scaled_, frame, kFiberScopeScaledWidth, kFiberScopeScaledHeight);
}

CFiberScopeManager::Picture CFiberScopeManager::FrameAtSize(int32_t frame, int32_t width, int32_t height)
{
    if (width == kFiberScopeDoubledWidth && height == kFiberScopeDoubledHeight) {
        return DoubledPicture(frame);
    }
    if (width == kFiberScopeScaledWidth && height == kFiberScopeScaledHeight) {
        return ScaledPicture(frame);
    }
    // Any other size falls back to the raw frame, so callers must use the returned width and
    // height, not the ones they asked for. The byte count has no slack here, because frames given
    // by SetFrames are only known to hold their pixels.
    return {FramePixels(frame), kFrameWidth, kFrameHeight,
            static_cast<size_t>(kFrameWidth) * kFrameHeight};
}

const uint8_t* CFiberScopeManager::GetImage(int32_t& width, int32_t& height)
{
    // The rectangle is copied out and settingsLock_ released before pictureLock_ is taken, so the
    // two locks are never nested here.
    const DisplayRect rect = GetDisplayRect();
    const int32_t frame = CurrentFrame();
    const int32_t mode = probeMode_.load();
    const bool held = mode != kProbeIdle && mode != kProbeLive;
    const std::lock_guard<std::mutex> guard(pictureLock_);
    Picture picture{};
    if (!held) {
        // Idle or live may return the raw 320 x 240 frame; the held branches below return a scaled
        // picture whatever the rectangle's height.
        picture = FrameAtSize(frame, rect.width, rect.height);
    } else if (rect.width == kFiberScopeScaledWidth) {
        picture = ScaledPicture(frame);
    } else {
        picture = DoubledPicture(frame);
    }
    width = picture.width;
    height = picture.height;
    return picture.pixels;
}

int32_t CFiberScopeManager::GetPaletteEntry(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    // The mask wraps out-of-range numbers: 256 becomes 0 and -1 becomes 255.
    return LcdGetPaletteEntry(index & 0xFF, &red, &green, &blue);
}

const uint8_t* CFiberScopeManager::GetImageCall(int32_t& width, int32_t& height)
{
    return GetImage(width, height);
}

int32_t CFiberScopeManager::GetPaletteEntryCall(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    return GetPaletteEntry(index, red, green, blue);
}

void CFiberScopeManager::ResetDisplayState()
{
    displayState_.store(kDisplayReset);
}

// Leaves the plane and frame index untouched; CaptureFrame stops advancing because the mode is
// then neither idle nor live.
void CFiberScopeManager::Hold()
{
    probeMode_.store(kProbeHeld);
    displayState_.store(kDisplayHeld);
}

void CFiberScopeManager::StartLive()
{
    // Tested before the mode is stored, so a repeated call while live does not blank the picture.
    if (probeMode_.load() != kProbeLive) {
        ClearFiberScopePicturePlane();
    }
    probeMode_.store(kProbeLive);
    displayState_.store(kDisplayLive);
}

bool CFiberScopeManager::IsFrozen() const
{
    return false;
}

bool CFiberScopeManager::IsProbePresent() const
{
    return probePresent_ != 0;
}

int32_t CFiberScopeManager::GetDisplayState() const
{
    return displayState_.load();
}

void CFiberScopeManager::SetFreeze(bool on)
{
    if (!on) {
        freezeFlag_.store(0);
    }
}

void CFiberScopeManager::ClearAnalysisResult()
{
    const std::lock_guard<std::mutex> guard(resultLock_);
    analysisState_.store(kAnalysisNone);
    result_ = EndFaceResult{};
}

int32_t CFiberScopeManager::GetAnalysisState() const
{
    return analysisState_.load();
}

// Runs the steps as a chain: each needs what the earlier ones left in the context, and the first
// non-zero code skips the rest and is returned.
int32_t CFiberScopeManager::RunAnalysis(const EndFaceParameters& parameters)
{
    EndFaceAnalysisContext* const context = context_.get();
    int32_t result = 0;
    {
        const std::lock_guard<std::mutex> guard(pictureLock_);
        const Picture picture = DoubledPicture(CurrentFrame());
        // The span covers the slack bytes too: 640 * 480 + 2 = 307202 bytes.
        result = LoadEndFacePicture(std::span<const uint8_t>(picture.pixels, picture.bytes), picture.width,
                                    picture.height, 8, context);
    }
    if (result == 0) {
        result = SetEndFaceFiberMode(context, analysisMode_.load());
    }
    if (result == 0) {
        result = DetectEndFaceEdges(context);
    }
    if (result == 0) {
        result = FindCladdingCircle(context);
    }
    if (result == 0) {
        // The parameters must be in the context before the defect search and the judging that
        // follow.
        context->parameters = parameters;
        result = DetectDefectsAndScratches(context);
    }
    if (result == 0) {
        result = MeasureAndJudgeEndFace(context);
    }
    if (result == 0) {
        // Locked only for the final copy, so readers of the last result do not wait for the whole
        // analysis.
        const std::lock_guard<std::mutex> guard(resultLock_);
        result = CopyEndFaceResult(context, &result_);
    }
    return result;
}

int32_t CFiberScopeManager::Analyse()
{
    analysisState_.store(kAnalysisRunning);
    FullTraceRedraw.store(1);
    analysisError_.store(0);
    EndFaceParameters parameters;
    {
        const std::lock_guard<std::mutex> guard(settingsLock_);
        // Copied once, so parameters edited during the run take effect only in the next one.
        parameters = parameters_;
    }
    const int32_t result = RunAnalysis(parameters);
    // Done before the result is tested, so the context is released and the pending request cleared
    // after a failure as well.
    ReleaseEndFaceContext(context_.get());
    FiberScopeAnalysisRequested.store(0);
    if (result != 0) {
        // The code is stored before the state leaves running, so a task that polls the state finds
        // the error already set. The state returns to none although the previous result record is
        // still there.
        analysisError_.store(result);
        analysisState_.store(kAnalysisNone);
        return -1;
    }
    analysisState_.store(kAnalysisDone);
    return 0;
}

EndFaceResult CFiberScopeManager::GetAnalysisResult() const
{
    const std::lock_guard<std::mutex> guard(resultLock_);
    return result_;
}

void CFiberScopeManager::SetAnalysisParameters(const EndFaceParameters& values)
{
    const std::lock_guard<std::mutex> guard(settingsLock_);
    parameters_ = values;
}

double CFiberScopeManager::GetAnalysisParameter(int32_t index) const
{
    if (index < 0 || index >= kEndFaceParameterCount) {
        return 0.0;
    }
    const std::lock_guard<std::mutex> guard(settingsLock_);
    return parameters_[static_cast<size_t>(index)];
}

int32_t CFiberScopeManager::GetAnalysisError() const
{
    return analysisError_.load();
}

int32_t CFiberScopeManager::QueryReserved() const
{
    return 0;
}

void CFiberScopeManager::SetAnalysisMode(int32_t mode)
{
    analysisMode_.store(mode);
}

int32_t CFiberScopeManager::GetAnalysisMode() const
{
    return analysisMode_.load();
}

int32_t CFiberScopeManager::GetFreezeFlag() const
{
    return freezeFlag_.load();
}

void CFiberScopeManager::SetCriteriaStandard(int32_t value)
{
    criteriaStandard_.store(value);
}

int32_t CFiberScopeManager::GetCriteriaStandard() const
{
    return criteriaStandard_.load();
}

int32_t CFiberScopeManager::CaptureFrame()
{
    const int32_t mode = probeMode_.load();
    if (mode == kProbeIdle || mode == kProbeLive) {
        // Wraps by remainder: after frame 29, (29 + 1) % 30 = 0.
        frameIndex_.store((CurrentFrame() + 1) % kFrameCount);
        displayState_.store(kDisplayCaptured);
    }
    // Sleeps in the held mode too, so a task that calls this in a loop keeps its pace.
    delay_(kFrameDelayMs);
    return 0;
}

void CFiberScopeManager::ShowLiveImage()
{
    // Returns before the sleep, so with the scope inactive this call does not pace its caller.
    if (!GetInstrumentStatus().IsFiberScopeActive()) {
        return;
    }
    // Waits before attaching, so the plane is not kept attached during the sleep. A capture
    // followed by a show asks for 200 ms in total.
    delay_(kFrameDelayMs);
    AttachWindow(kFiberScopePicturePlane);
    cWMWindow* const window = LookupWindow(kFiberScopePicturePlane);
    const int32_t frame = CurrentFrame();
    const DisplayRect rect = GetDisplayRect();
    const bool fullView = IsFiberScopeFullView();
    if (window != nullptr) {
        // Held until drawing ends, because the picture points into shared buffers that another
        // request could refill.
        const std::lock_guard<std::mutex> guard(pictureLock_);
        const Picture picture = FrameAtSize(frame, rect.width, rect.height);
        window->ClearRect(0, 0, kFiberScopePictureRight, kFiberScopePictureBottom);
        if (fullView) {
            window->PutImage(rect.x, rect.y, picture.width, picture.height, picture.pixels, kFiberScopeDepthCode);
        } else {
            std::array<uint8_t, static_cast<size_t>(kThumbnailWidth) * kThumbnailHeight> thumbnail;
            // Samples the picture at even steps: every 2nd, 4th or 5th pixel for sources 320, 640
            // or 800 wide. The last column of a 640-wide source is 159 * 640 / 160 = 636.
            for (int32_t j = 0; j < kThumbnailHeight; ++j) {
                for (int32_t i = 0; i < kThumbnailWidth; ++i) {
                    const int32_t x = i * picture.width / kThumbnailWidth;
                    const int32_t y = j * picture.height / kThumbnailHeight;
                    thumbnail[static_cast<size_t>(j * kThumbnailWidth + i)] = picture.pixels[y * picture.width + x];
                }
            }
            window->PutImage(kThumbnailX, kThumbnailY, kThumbnailWidth, kThumbnailHeight, thumbnail.data(),
                             kFiberScopeDepthCode);
        }
    }
    // Balances the attach above, also when the plane has no window.
    DetachWindow(kFiberScopePicturePlane);
}

// Does not check the index; it must come from CurrentFrame. The table is read under the caller's
// pictureLock_.
const uint8_t* CFiberScopeManager::FramePixels(int32_t frame) const
{
    const uint8_t* const given = frames_[static_cast<size_t>(frame)];
    return given != nullptr ? given : GetStoredFiberScopeFrame(frame);
}

// Copies the pointers, not the pixels, so the caller must keep the frames alive while they are in
// the table. Both caches are reset, since they would otherwise go on showing old pixels under the
// same frame number.
void CFiberScopeManager::SetFrames(const FrameTable& frames)
{
    const std::lock_guard<std::mutex> guard(pictureLock_);
    frames_ = frames;
    doubled_.frame = -1;
    scaled_.frame = -1;
}

CFiberScopeManager& GetFiberScopeManager()
{
    // Allocated once and never deleted, so tasks still running at process exit do not meet a
    // destroyed manager.
    static CFiberScopeManager* manager = new CFiberScopeManager;
    return *manager;
}
