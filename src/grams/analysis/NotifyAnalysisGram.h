#pragma once
// The Notify area's gram in the analysis task's container: after each
// finished step of another task it brings the analysis side's trace model up
// to date. It takes over the settings the file task loaded (into this and
// the other tasks' copies), names the trace in use after the loaded file,
// stores a loaded trace into the multi-fibre project, adapts the traces of a multi-wavelength
// measurement, places the events of launch and receive fibres and, when the
// smoothing is switched on, smooths the trace in use. The Valid handler runs
// first; its refusal is returned unless a handler says otherwise.

#include "grams/valid/NotifyValidGram.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGram;
class IWaveform;
class IWaveformViewer;

// Set by the multi-fibre gram when a project view holds fixed event tables;
// Notify function 112 consumes it.
extern std::atomic<uint8_t> ProjectEventTableRequest;

class CNotifyAnalysisGram : public CNotifyValidGram {
public:
    // One smoothed value per data point of a trace.
    static constexpr int32_t kSmoothingCapacity = 256000;

    explicit CNotifyAnalysisGram(CGram* owner);

    // Prepares an empty trace slot to take over from the current one: the
    // target copies the current viewer's whole state, keeps its own trace's
    // wavelength, group index and backscatter coefficient and its table's
    // attenuation and total-loss thresholds, and is cleared (no data, no
    // events). Always true.
    static bool PrepareEmptyTarget(IWaveformViewer& target, const IWaveformViewer& current);

    // False for names ending in ".SET", ".CSV", ".MAC", ".CFG", ".TXT" or
    // ".PDF" (case-sensitive); every other name is a trace file's.
    static bool IsTraceFileName(const char* name);

    // ---- Handlers (Notify function in brackets) ----
    int32_t OnNotification2(int32_t value) override;     // [2]
    int32_t OnAverageEnd(int32_t value) override;        // [5]
    int32_t OnAutoRangeEnd(int32_t value) override;      // [7]
    int32_t OnNotification11(int32_t value) override;    // [11]
    int32_t OnAutoEventSearchEnd(int32_t value) override; // [12]
    int32_t OnNotification20() override;                 // [20]
    int32_t OnNotification22() override;                 // [22]
    int32_t OnNotification25(int32_t value) override;    // [25]
    int32_t OnNotification26(uint16_t index) override;   // [26]
    int32_t OnNotification34(int32_t value) override;    // [34]
    int32_t OnNotification35(int32_t value) override;    // [35]
    int32_t OnNotification112(int32_t value) override;   // [112]
    int32_t OnNotification113(int32_t value) override;   // [113]
    int32_t OnNotification115(int32_t value) override;   // [115]
    int32_t OnNotification132() override;                // [132]

    // After an event search with a launch or receive fibre declared
    // (Analysis 157 to 161): the distance reference at the last launch-fibre
    // event and the receive-fibre events removed from the end, or with a
    // launch fibre given by length the reference at that length.
    void ApplyLaunchFiberEvents();
    // When a re-analysis left its follow-up pending: the launch-fibre events
    // placed (ApplyLaunchFiberEvents) and the request cleared.
    void SelectEventAfterAnalysis();

    // The loaded Acquisition (then Analysis) block of the file task's copy
    // taken over here and handed on to the synchronisation, display,
    // sequence and acquisition copies. For a file operation other than 0,
    // outside the multi-fibre menu and in analysis mode 0 or 4, every
    // measurement entry takes the current wavelength first.
    void PropagateAcquisitionBlock(uint16_t operation);
    void PropagateAnalysisBlock();
    void PropagateLabelBlock();

    // ---- Smoothing of the trace in use ----
    // What the allowed difference of a sample depends on.
    struct SmoothingNoise {
        int32_t pulseWidth = 0;
        uint16_t wavelengthCode = 0;
        double factor = 0;
    };
    // The window length: base = pulse width x 50 / sampling step (3 when 0
    // or less), times the multiplier unless that is -1 (none); 0 without a
    // pulse width or step.
    static int32_t SmoothingWindow(int32_t pulseWidth, int32_t step, int32_t multiplier, int32_t& base);
    // The window of the trace in use from the Acquisition settings and the
    // smoothing switch and multiplier.
    int32_t GetSmoothingWindow(int32_t& base) const;
    // The edge-keeping moving average of d[0, count) with a window of w
    // into out: heads grow from 1 sample, the body is centred, tails shrink
    // and the last sample stays. Nothing for a window below 1 (0 returned),
    // else count.
    static int32_t SmoothSamples(const uint16_t* d, int32_t count, int32_t w, int32_t base,
                                 const SmoothingNoise& noise, int32_t* out);
    // Fills the buffer from the trace in use; the count written (0: none).
    int32_t SmoothTrace();
    const int32_t* GetSmoothedValues() const { return smoothed_->data(); }
    // The average of d[a, a + n) around its centre: samples that differ from
    // the centre by more than `allowed` start a countdown of 5 in which the
    // centre value is taken instead; every `stride`-th sample is walked.
    static int32_t AverageWindow(const uint16_t* d, int32_t a, int32_t n, int32_t stride, int32_t allowed);
    // The allowed difference of a sample value: the noise table chosen by
    // pulse width and wavelength code, times the factor when it is 1 or more.
    static int32_t AllowedDifference(int32_t value, const SmoothingNoise& noise);

    // A loaded trace of a multi-fibre project (viewer 1 of the first
    // manager) stored into the current project entry.
    void StoreTraceInProject();
    // The difference trace stored into the rerouting project: the entry of
    // Rerouting function 0 and the record's core, phase Rerouting function
    // 17, takes the differential manager's current viewer, is marked stored
    // with the difference trace's time, and the record takes its points.
    void StoreDifferenceInRerouting();
    // The record takes the viewer's trace conditions, labels, markers and
    // event-table thresholds, each part that both hold.
    static void CopyViewerToRecord(const IWaveformViewer& viewer, IWaveformViewer& record);

protected:
    // The Valid handler of Notify 22 (the file-operation follow-ups).
    virtual int32_t RunValidFileEnd() { return CNotifyValidGram::OnNotification22(); }

private:
    uint16_t FileOperation() const;
    // Menu function 21 of the synchronisation copy stored here when it differs.
    void SyncMenuFunction();
    // The viewer in use shows the whole trace when its zoom step is not valid.
    static void EnsureWholeView(IWaveformViewer* viewer);
    // Copies one area's block from `source` into this container and on into
    // the other tasks' copies; the master copy under its guard.
    void PropagateArea(int32_t area, CGram* source);
    // Launch-fibre follow-up of an event search's Valid result.
    int32_t FollowEventSearch(int32_t valid);
    void SmoothTraceInUse();
    void MarkProjectTraceMeasured(IWaveformViewer& viewer);

    std::unique_ptr<std::array<int32_t, kSmoothingCapacity>> smoothed_;
};
