/*
 * Turns the fibre-scope settings and functions into calls on a probe manager. SetDefaults or
 * UseManager must bind the manager first; until then most handlers skip their manager work and
 * return 0, and a capture returns kCaptureNoProbe. Function 11 switches between live and held
 * picture, 14 clears the last analysis and releases the freeze, and 13 loads the criteria,
 * analyses and freezes the display when the analysis is done. The manager pointer and the frame
 * requester are atomics because different tasks set and use them.
 */
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>

namespace {

std::atomic<FiberScopeFrameRequester> fiberScopeFrameRequester{nullptr};

void RequestFiberScopeFrame()
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another task
    // replaces it in between.
    if (const FiberScopeFrameRequester requester = fiberScopeFrameRequester.load()) {
        requester();
    }
}

void RefreshFiberScopeDisplay()
{
    DisplayRefreshPending.store(1);
    AnalysisDone.store(1);
}

// An area value of -1 (criterion off) reaches the analysis as 1000.
double FiberScopeLimitOf(int32_t value) { return value == -1 ? 1000.0 : static_cast<double>(value); }

constexpr uint16_t kFiberScopeMenuSmall1 = 7;
constexpr uint16_t kFiberScopeMenuSmall2 = 8;

} // namespace

void SetFiberScopeFrameRequester(FiberScopeFrameRequester requester) { fiberScopeFrameRequester.store(requester); }

void CFiberScopeFiberScopeGram::SetDefaults() { UseManager(GetFiberScopeManager()); }

int32_t CFiberScopeFiberScopeGram::UseManager(CFiberScopeManager& manager)
{
    // The pointer is stored first because the two Manager() calls below read it back.
    manager_.store(&manager);
    Manager()->Initialise();
    return Manager()->SetDisplayRect(kSmallRect.x, kSmallRect.y, kSmallRect.width, kSmallRect.height);
}

// Maps size and menu to a screen rectangle. Size 2 and 1 ignore the menu; any other accepted size
// depends on it. For example, size 0 in menu 8 gives 320 x 240 at (180, 110), and in menu 0, or
// without an owner, 320 x 240 at (64, 280).
int32_t CFiberScopeFiberScopeGram::SetFunction0(uint16_t size)
{
    if (const int32_t valid = CFiberScopeValidGram::SetFunction0(size); valid != 0) {
        return valid;
    }
    const uint16_t menu = GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0;
    const DisplayRect& rect = size == 2   ? kFullRect
                              : size == 1 ? kMediumRect
                              : menu == kFiberScopeMenuSmall1 || menu == kFiberScopeMenuSmall2 ? kSmallRect
                                                                                               : kSmallLowRect;
    if (Manager() != nullptr) {
        Manager()->SetDisplayRect(rect.x, rect.y, rect.width, rect.height);
    }
    return 0;
}

// Any value but 1 resets the display. Value 1 goes live and restores the size 0 rectangle, but
// only while the instrument status already marks the fibre scope active; otherwise nothing follows
// the Valid step.
int32_t CFiberScopeFiberScopeGram::SetFunction1(uint16_t value)
{
    if (const int32_t valid = CFiberScopeValidGram::SetFunction1(value); valid != 0) {
        return valid;
    }
    if (value != 1) {
        ResetDisplay();
    } else if (GetInstrumentStatus().IsFiberScopeActive()) {
        RunFunction11(0);
        SetFunction0(0);
        RequestFiberScopeFrame();
    }
    return 0;
}

int32_t CFiberScopeFiberScopeGram::RunFunction(uint16_t function)
{
    // 13 is taken before the Valid handler and never reaches it. Function 3 shows the picture only
    // after that handler has accepted it, and the rest end with the handler's own result.
    if (function == 13) {
        return RunFunction13();
    }
    if (const int32_t valid = CFiberScopeValidGram::RunFunction(function); valid != 0) {
        return valid;
    }
    return function == 3 ? RunFunction3() : 0;
}

int32_t CFiberScopeFiberScopeGram::RunFunction3()
{
    if (Manager() != nullptr) {
        Manager()->Show();
    }
    return 0;
}

int32_t CFiberScopeFiberScopeGram::RunFunction11(uint16_t value)
{
    if (Manager() == nullptr) {
        return 0;
    }
    // Non-zero holds the picture and shows it. Zero starts live, marks the scope active, asks for
    // a frame and then clears the old analysis through function 14.
    if (value != 0) {
        Manager()->Hold();
        Manager()->Show();
        return 0;
    }
    Manager()->StartLive();
    GetInstrumentStatus().SetFiberScopeActive(true);
    RequestFiberScopeFrame();
    return RunFunction14();
}

int32_t CFiberScopeFiberScopeGram::RunFunction14()
{
    if (Manager() != nullptr) {
        Manager()->ClearAnalysisResult();
        Manager()->SetFreeze(false);
    }
    RefreshFiberScopeDisplay();
    return 0;
}

int32_t CFiberScopeFiberScopeGram::RunFunction13()
{
    if (Manager() == nullptr) {
        return 0;
    }
    // Functions 30 to 42 are limits 1 to 13, 17 to 29 enables 1 to 13.
    const auto limit = [this](int function) { return GetCriterionLimit(function - 29); };
    // Enables 3 and 6 each merge a pair of core classes. With enable 3 at 1, limit 3 goes to slots
    // 5 and 16 and the second scratch class gets -1; otherwise limits 1 and 2 serve the two
    // classes. Enable 6 does the same for the defects with limit 6 against 4 and 5.
    const bool first19 = GetCriterionEnable(19 - 16) == 1;
    const bool first22 = GetCriterionEnable(22 - 16) == 1;
    struct Entry {
        int first;
        int second;
        double value;
    };
    // Each row writes one value to two slots, the single-mode and the multi-mode criterion of the
    // same class, so the limits hold for both fibre types. The slot pairs must match
    // kScopeFileClasses in the file gram. A value of -1 means the class is not judged, unlike
    // 1000, which is a switched-off limit.
    const Entry entries[] = {
        {5, 16, FiberScopeLimitOf(limit(first19 ? 32 : 30))},
        {8, 17, first19 ? -1.0 : FiberScopeLimitOf(limit(31))},
        {10, 22, FiberScopeLimitOf(limit(first22 ? 35 : 33))},
        {14, 23, first22 ? -1.0 : FiberScopeLimitOf(limit(34))},
        {6, 18, FiberScopeLimitOf(limit(36))},
        {7, 19, FiberScopeLimitOf(limit(37))},
        {11, 24, FiberScopeLimitOf(limit(38))},
        {12, 25, FiberScopeLimitOf(limit(39))},
        {13, 26, FiberScopeLimitOf(limit(40))},
        {9, 21, FiberScopeLimitOf(limit(41))},
        {15, 28, FiberScopeLimitOf(limit(42))},
    };
    EndFaceParameters parameters{};
    for (const Entry& entry : entries) {
        parameters[static_cast<size_t>(entry.first)] = entry.value;
        parameters[static_cast<size_t>(entry.second)] = entry.value;
    }
    // Parameters, standard and mode must be in the manager before Analyse, which takes no
    // arguments.
    Manager()->SetAnalysisParameters(parameters);
    Manager()->SetCriteriaStandard(GetCriteriaPreset());
    Manager()->SetAnalysisMode(GetFunction15() == 2 ? 1 : 0);
    const int32_t result = Manager()->Analyse();
    if (Manager()->GetAnalysisState() == CFiberScopeManager::kAnalysisDone) {
        Manager()->SetFreeze(true);
    }
    RefreshFiberScopeDisplay();
    // A non-zero result just signals failure; the caller gets the manager's error code in its
    // place.
    return result != 0 ? Manager()->GetAnalysisError() : 0;
}

int32_t CFiberScopeFiberScopeGram::CaptureImage()
{
    return Manager() != nullptr ? Manager()->Capture() : kCaptureNoProbe;
}

int32_t CFiberScopeFiberScopeGram::ResetDisplay()
{
    if (Manager() != nullptr) {
        Manager()->ResetDisplayState();
    }
    return 0;
}

bool CFiberScopeFiberScopeGram::IsImageHeld() const
{
    return Manager() != nullptr && Manager()->GetDisplayState() == CFiberScopeManager::kDisplayHeld;
}

bool CFiberScopeFiberScopeGram::IsProbeConnected() const
{
    return Manager() != nullptr && Manager()->IsProbePresent();
}
