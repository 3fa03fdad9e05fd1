#pragma once
// The MultiFiber area's gram in the analysis task's container: it moves the
// current fibre, core and trace of the multi-fibre project, shows an entry's
// stored traces in the first normal manager's slots, applies the project's
// set-up values to the project record, names the entries' trace files and
// stores power-meter readings and end-face pictures into the current
// entry. The Valid handlers keep the area values.

#include "grams/valid/MultiFiberValidGram.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class CMulticoreFiberAcquisitionParameter;
class CMulticoreFiberAnalysisParameter;
class IWaveformViewer;

// Set when a step would leave the project's fibre group and the neighbouring
// group's project exists (or by MultiFiber 0 with 20000 / 30000); the
// multi-fibre screens and the menu read them.
extern std::atomic<uint8_t> MultiFiberPreviousGroupFlag;
extern std::atomic<uint8_t> MultiFiberNextGroupFlag;
// 1 after MultiFiber 12 presented with the trace selection 4 (all traces).
extern std::atomic<uint8_t> MultiFiberAllTracesFlag;

class CMultiFiberAnalysisGram : public CMultiFiberValidGram {
public:
    // MultiFiber 0 values that set a group flag instead of a fibre.
    static constexpr uint32_t kPreviousGroupRequest = 20000;
    static constexpr uint32_t kNextGroupRequest = 30000;
    // The answer that makes the analysis task post Notify 110 or 111.
    static constexpr int32_t kPresented = 3;
    static constexpr int32_t kThumbnailWidth = 96;
    static constexpr int32_t kThumbnailHeight = 72;

    explicit CMultiFiberAnalysisGram(CGram* owner) : CMultiFiberValidGram(owner) {}

    // ---- Handlers (MultiFiber function in brackets) ----
    int32_t SetFunction0(uint32_t value) override;           // [0]
    int32_t SetFunction1(uint32_t step) override;            // [1] position step
    int32_t SetFunction2(uint32_t count) override;           // [2] whole groups
    int32_t SetFunction3(uint32_t step) override;            // [3] step within the group
    int32_t SetFunction8() override;                         // [8] entry mark
    int32_t SetProjectState(uint16_t value) override;        // [13]
    int32_t RunFunction(uint16_t function) override;         // [11, 12, 14, 15, 19, 51, 53, 54]
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override; // [25, 27, 52]
    int32_t SetFunction28(const char* text) override;        // [28] project name
    int32_t SetFunction29(uint16_t value) override;          // [29] project medium
    int32_t SetFunction30(int32_t value) override;           // [30] first fibre number
    int32_t SetFunction31(int32_t value) override;           // [31] fibre count
    int32_t SetFunction32(uint16_t value) override;          // [32] tape type
    int32_t SetFunction33(uint16_t value) override;          // [33] naming rule
    int32_t SetFunction48(uint16_t value) override;          // [48] grouping value
    int32_t SetFunction50(uint16_t value) override;          // [50] trace flag

    // Trace n of the current entry shown in trace slot n of the first
    // normal manager; a slot that holds data is only selected.
    virtual void PresentProjectTrace(int32_t n);
    static void ApplyStoredAcquisitionSettings(IWaveformViewer& viewer, const CMulticoreFiberAcquisitionParameter& stored);
    // Every stored analysis setting into the viewer's trace, marker, search
    // adapter and event table; the table's method change drops its computed
    // markers only with invalidateTable.
    static void ApplyStoredAnalysisSettings(IWaveformViewer& viewer, const CMulticoreFiberAnalysisParameter& stored,
                                            bool invalidateTable = false);
    // 1 when the multicore trace record refuses the core, else 0.
    int32_t SelectCore(int32_t core);
    // Every entry takes the first entry's trace settings, unless the
    // project holds settings per fibre (its settings-differ flag) or is
    // being prepared. 0.
    int32_t PropagateProjectParameters();
    // The 96 x 72 thumbnail of a W x H probe image (one byte per pixel, row
    // after row); false (nothing written) without an image.
    static bool SampleThumbnail(const uint8_t* image, int32_t width, int32_t height, uint8_t* thumbnail);
    // A project name that may become file names: no "/", "\", ":", ".."
    // component or control character, and a ".MPJ" name of at most 256 bytes.
    static bool IsSafeProjectName(const char* text);

private:
    // The current entry of MultiFiber 0's fibre (true) or of the record's
    // fibre (false) at the record's core; null outside the project.
    CMulticoreFiber* EntryOf(bool byFunction0);
    // Entry presentation of functions 11 and 12.
    int32_t PresentEntry(uint16_t function);
    int32_t PresentNextTrace();
    int32_t RefreshProjectView();
    int32_t ApplyDefaultsAroundValid();
    int32_t AssignTraceFileNames(uint16_t value);
    int32_t StorePowerMeterReading();
    int32_t ClearPowerMeterReading(uint16_t n);
    int32_t StoreEndFacePicture();
    int32_t ClearEndFacePicture();
    // The current fibre becomes the first fibre number and the core 0.
    void GoToFirstFiber();
};
