#pragma once
// The condition setters of the multi-fibre project screens and the project's
// pending-change state: each setter posts its request and marks the project
// settings changed; those that invalidate measured traces first release the
// multicore trace record. Menu task only.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct ProjectMenuState {
    // A project condition was changed and not yet applied.
    std::atomic<uint8_t> ProjectSettingsPending{0};
    // A project setup was confirmed or an adjacent project is being opened.
    std::atomic<uint8_t> ProjectSetupPending{0};
};
ProjectMenuState& GetProjectMenuState();

// MultiFiber 25 = 0 and ProjectSettingsPending set.
void MarkProjectSettingsChanged();

// A condition of the project by its area and function (index word for the
// wavelength entries): the request of its row (16-bit preset, 32-bit, or the
// return-loss threshold as thousandths of a dB), the trace record released
// first for the acquisition conditions; false for a function without a row.
bool SetProjectCondition(int32_t area, int32_t function, int32_t value, int32_t index = 0);

// The current value of a condition in its setter's units; false for a
// function without a row.
bool GetProjectCondition(int32_t area, int32_t function, int32_t* value, int32_t index = 0);

// The fibre numbering, count and start number follow the numbered mode
// (MultiFiber 56 = 1: count and start in 57 and 58, the project spans 100).
void SetProjectFibreNumbering(int32_t value);
void SetProjectFibreCount(int32_t value);
void SetProjectStartNumber(int32_t value);
// Analysis items: Analysis 158 = v and 161 (int) = v / 10.
void SetProjectAnalysisItems(int32_t value);
// Threshold of wavelength slot 0-3: Acquisition 36 + slot (int), biased by
// +30000 when Acquisition 107 is 1; the second threshold 41 + slot (int).
void SetProjectWavelengthThreshold(int32_t slot, int32_t value);
void SetProjectWavelengthSecondThreshold(int32_t slot, int32_t value);
// The analysis page back to its defaults.
void ResetProjectAnalysisDefaults();
// The acquisition page's "Default": the analysis menus close, Acquisition 0.
void ResetProjectAcquisitionDefaults();
// The numbered mode on (1) or off (0): MultiFiber 56, the numbering with 0,
// and the start and count moved between the two modes' functions.
void SwitchProjectMode(int32_t mode);

// The name of the adjacent project of a numbered series: the name cut at
// the second "_" from its end, then "%s_%d_%d" with the start moved by the
// count (step below 1 backwards) and its end. False when the name has no
// such tail or the result does not fit.
bool FormatAdjacentProjectName(const char* name, int32_t start, int32_t count, int32_t step, char* out,
                               size_t size);
