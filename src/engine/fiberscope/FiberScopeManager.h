#pragma once
// The fibre-scope manager: the one object behind the fibre end-face viewing tool.
// It keeps the stream of probe pictures (here the 30 stored pictures, as
// there is no probe), decides which picture is current, draws it on the
// fibre-scope picture plane, hands it to whoever saves or reports it, and
// runs the end-face analysis on it, keeping the analysis parameters, the last
// error and the last result.
//
// One static object for the process (GetFiberScopeManager). The fibre-scope
// task writes it (frame ticks, its area's requests); the display, file,
// analysis and menu sides read it. The frame index, modes and states are
// atomics; the analysis result is copied in and out under a lock; a picture
// always holds the size reported with it.

#include "engine/fiberscope/EndFaceAnalysisContext.h"
#include "engine/fiberscope/EndFaceCriteria.h"
#include "engine/fiberscope/EndFaceResult.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// The screen plane that shows the probe's picture, and its picture area.
inline constexpr int32_t kFiberScopePicturePlane = 5;
inline constexpr int32_t kFiberScopePictureRight = 799;
inline constexpr int32_t kFiberScopePictureBottom = 599;

// Clears the picture area of the fibre-scope plane (attach, clear, detach);
// nothing when the plane has no window.
void ClearFiberScopePicturePlane();

// The menu side's analysis-pending byte: set by the menu action that asks
// for an analysis, cleared by CFiberScopeManager::Analyse when it ends.
extern std::atomic<uint8_t> FiberScopeAnalysisRequested;

// Whether the fibre-scope screen shows the full view (else a thumbnail). The
// tool screens install the question; until then the answer is true, as the
// full-view flag is at start-up.
using FiberScopeFullViewQuery = bool (*)();
void SetFiberScopeFullViewQuery(FiberScopeFullViewQuery query);
bool IsFiberScopeFullView();

class CFiberScopeManager {
public:
    static constexpr int32_t kFrameCount = 30;
    static constexpr int32_t kFrameWidth = 320;
    static constexpr int32_t kFrameHeight = 240;
    // Probe modes.
    static constexpr int32_t kProbeIdle = 0;
    static constexpr int32_t kProbeLive = 1;
    static constexpr int32_t kProbeHeld = 5;
    // Display states.
    static constexpr int32_t kDisplayReset = 0;
    static constexpr int32_t kDisplayLive = 1;
    static constexpr int32_t kDisplayCaptured = 2;
    static constexpr int32_t kDisplayHeld = 5;
    // Analysis states.
    static constexpr int32_t kAnalysisNone = 0;
    static constexpr int32_t kAnalysisRunning = 1;
    static constexpr int32_t kAnalysisDone = 2;
    // Criteria standards: 0 UPC, 1 SPC, 2 APC, 3 MM default, 4 user.
    static constexpr int32_t kCriteriaUser = 4;
    // The pace of the live picture.
    static constexpr int32_t kFrameDelayMs = 100;
    // The thumbnail shown outside the full view.
    static constexpr int32_t kThumbnailX = 34;
    static constexpr int32_t kThumbnailY = 450;
    static constexpr int32_t kThumbnailWidth = 160;
    static constexpr int32_t kThumbnailHeight = 120;

    // 30 frames of 320 x 240 pixels each.
    using FrameTable = std::array<const uint8_t*, kFrameCount>;
    // Sleeps the calling task for the milliseconds.
    using Delay = std::function<void(int32_t)>;

    CFiberScopeManager();
    CFiberScopeManager(const CFiberScopeManager&) = delete;
    CFiberScopeManager& operator=(const CFiberScopeManager&) = delete;
    virtual ~CFiberScopeManager();

    // Frame index 0, display state 0, analysis error 0, freeze flag 0,
    // criteria standard 4; returns 0.
    virtual int32_t Initialise();
    // Where and how large the picture is shown on the 800 x 600 screen.
    struct DisplayRect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    virtual int32_t SetDisplayRect(int32_t x, int32_t y, int32_t width, int32_t height);
    DisplayRect GetDisplayRect() const;
    virtual int32_t Capture();
    virtual int32_t Show();
    // The current picture and its size. Held: the frame doubled to 640 x 480,
    // or 800 x 600 for an 800-wide rectangle. Idle or live: the frame at the
    // rectangle's size (320 x 240 the frame itself, 640 x 480 doubled,
    // 800 x 600 by nearest neighbour), any other rectangle the frame at
    // 320 x 240. The picture stays valid until the next picture request of
    // another size or frame.
    virtual const uint8_t* GetImage(int32_t& width, int32_t& height);
    // Palette entry index (modulo 256) of the screen; -1 with the screen
    // driver closed, the outputs then unchanged.
    virtual int32_t GetPaletteEntry(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
    virtual const uint8_t* GetImageCall(int32_t& width, int32_t& height);
    virtual int32_t GetPaletteEntryCall(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
    virtual void ResetDisplayState();
    // Probe mode 5, display state 5.
    virtual void Hold();
    // Clears the picture plane unless already live; probe mode 1, display state 1.
    virtual void StartLive();
    // The frozen modes are never entered here (there is no probe).
    virtual bool IsFrozen() const;
    virtual bool IsProbePresent() const;
    virtual int32_t GetDisplayState() const;
    // Off clears the freeze flag; on changes nothing in the modes reached here.
    virtual void SetFreeze(bool on);
    // Analysis state 0 and a zeroed result record.
    virtual void ClearAnalysisResult();
    virtual int32_t GetAnalysisState() const;
    // Analyses the current frame doubled to 640 x 480; 0, or -1 with the
    // step's code in GetAnalysisError and the previous result kept.
    virtual int32_t Analyse();
    // A copy of the last successful result, taken under the result lock.
    virtual EndFaceResult GetAnalysisResult() const;
    virtual void SetAnalysisParameters(const EndFaceParameters& values);
    // Parameter 0 to 28; 0 for any other index.
    virtual double GetAnalysisParameter(int32_t index) const;
    virtual int32_t GetAnalysisError() const;
    virtual int32_t QueryReserved() const;
    // Fibre kind of the analysis: 0 single-mode, 1 multimode.
    virtual void SetAnalysisMode(int32_t mode);
    virtual int32_t GetAnalysisMode() const;
    virtual int32_t GetFreezeFlag() const;
    virtual void SetCriteriaStandard(int32_t value);
    virtual int32_t GetCriteriaStandard() const;
    // Idle or live: the next frame (after 29 the first) and display state 2.
    // Always then sleeps 100 ms. Returns 0.
    virtual int32_t CaptureFrame();
    // With the fibre scope active (status bit 46): sleeps 100 ms, clears the
    // plane and draws the frame at the rectangle's size there (full view) or
    // a 160 x 120 thumbnail at (34, 450).
    virtual void ShowLiveImage();

    int32_t GetProbeMode() const { return probeMode_.load(); }
    int32_t GetFrameIndex() const { return frameIndex_.load(); }
    // The sleep of the live pace (OsDelay unless replaced).
    void SetDelay(Delay delay) { delay_ = std::move(delay); }
    // The frames that capture steps through (the stored pictures unless
    // replaced, as a probe would feed them).
    void SetFrames(const FrameTable& frames);

private:
    const uint8_t* FramePixels(int32_t frame) const;
    struct Picture {
        const uint8_t* pixels;
        int32_t width;
        int32_t height;
        size_t bytes;
    };
    // A made picture of the frame it was made from (-1 none yet).
    struct PictureBuffer {
        std::unique_ptr<uint8_t[]> pixels;
        int32_t frame = -1;
    };

    // The frame index, put back to 0 when out of range.
    int32_t CurrentFrame();
    // Under pictureLock_.
    Picture FrameAtSize(int32_t frame, int32_t width, int32_t height);
    // The frame scaled into the buffer (made again only for another frame).
    Picture ScaledFrame(PictureBuffer& buffer, int32_t frame, int32_t width, int32_t height);
    Picture DoubledPicture(int32_t frame);
    Picture ScaledPicture(int32_t frame);
    int32_t RunAnalysis(const EndFaceParameters& parameters);

    mutable std::mutex settingsLock_;  // display rectangle and analysis parameters
    DisplayRect rect_;
    EndFaceParameters parameters_{};

    std::atomic<int32_t> probeMode_{kProbeIdle};
    std::atomic<int32_t> analysisMode_{kEndFaceSingleMode};
    std::atomic<int32_t> analysisState_{kAnalysisNone};
    std::atomic<int32_t> analysisError_{0};
    std::atomic<int32_t> freezeFlag_{0};
    std::atomic<int32_t> criteriaStandard_{kCriteriaUser};
    std::atomic<int32_t> frameIndex_{0};
    std::atomic<int32_t> displayState_{kDisplayReset};
    const uint8_t probePresent_ = 0;  // no probe sets it here

    mutable std::mutex resultLock_;
    EndFaceResult result_;
    std::unique_ptr<EndFaceAnalysisContext> context_;

    std::mutex pictureLock_;  // frame table and made pictures
    // Frames given by SetFrames; a null entry is the stored frame, drawn at
    // its first use (a report run never asks for one).
    FrameTable frames_{};
    PictureBuffer doubled_;   // 640 x 480
    PictureBuffer scaled_;    // 800 x 600

    Delay delay_;
};

// The instrument's one fibre-scope manager, kept for the whole process.
CFiberScopeManager& GetFiberScopeManager();
