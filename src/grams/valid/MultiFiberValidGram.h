#pragma once
// The Valid gram of the MultiFiber area (16): the multi-fibre project as the
// open project record holds it. Most values are read from the multicore
// project record and its trace record instead of the block; the project
// measurement runs from function 11 or 12 (state 1, automatic data save
// switched off and kept here) to function 17 (state 0, the kept value given
// back); the measurability check refuses a fibre that is checked or already
// stored. Every kind of the area derives from it.

#include "params/areas/MultiFiberBaseGram.h"

#include <cstddef>
#include <cstdint>

class CMulticoreFiber;
class CMulticoreFiberProjectDataBase;
class CMulticoreWaveformViewer;

class CMultiFiberValidGram : public CMultiFiberBaseGram {
public:
    using CMultiFiberBaseGram::CMultiFiberBaseGram;

    static constexpr int32_t kUncheckFiberFirst = 47; // "Please start measurement\nafter executing unchecking this fiber."
    static constexpr int32_t kHardwareFailed = 506;   // "Hardware failed, and needs to be repaired. ..."
    // The buffer a fibre's file name needs (BuildFiberFileName).
    static constexpr size_t kFiberFileNameSize = 257;

    // ---- Measurement steps ----
    // 0 when the current fibre may be measured; 506 with an unusable OTDR
    // calibration; 47 without an entry, for a checked entry or a stored trace
    // (project state 0), or for a stored entry. With flag 0 a trace selector
    // above 2 counts as trace 0.
    int32_t CheckFiberEntryMeasurable(int32_t flag);
    // 11 and 12: start a project measurement of one trace, or of the fibre's
    // traces; a refusal ends the measurement (17) and is returned.
    int32_t RunFunction11();
    int32_t RunFunction12();
    int32_t RunFunction15(); // keeps the automatic data save and switches it off
    int32_t RunFunction17(); // ends the project measurement
    int32_t RunFunction23();
    int32_t RunFunction25(uint16_t value);
    int32_t RunFunction27(uint16_t value);
    int32_t RunFunction40(uint16_t value);
    int32_t RunFunction44();
    // 51 and 53: the File area's copy of the project names, in the
    // multi-fibre function only.
    int32_t RunFunction51();
    int32_t RunFunction53();
    // 19: the project's measurement defaults, then SyncFromProjectDataBase.
    int32_t ApplyProjectDefaults();
    // The project record into the area (first fibre, fibre count, sub value,
    // all traces) and, unless function 34 reads 1, each trace's wavelength
    // setting re-applied on the Acquisition side.
    int32_t SyncFromProjectDataBase();
    // 49: a new project from the defaults.
    uint16_t StartNewProject(uint16_t value);

    // ---- Project values ----
    uint32_t GetCurrentFiberNumber();    // 0
    int32_t SetGroupCount(uint16_t value); // 4
    uint16_t GetProjectGroupCount();     // 4
    uint16_t GetTapeGroupSize();         // 5
    uint16_t IsFiberEntryEmpty();        // 10
    uint16_t GetTraceSelector();         // 18
    uint16_t GetProjectMedium();         // 29
    int32_t GetFirstFiberNumber();       // 30
    int32_t GetProjectFiberCount();      // 31
    uint16_t GetSubValue();              // 32
    uint16_t GetNamingValue();           // 33
    int32_t GetProjectName(char* buffer, size_t size);     // 28
    int32_t GetFolderText(char* buffer, size_t size);      // 35
    int32_t GetProjectPathText(char* buffer, size_t size); // 36
    int32_t GetTraceText(char* buffer, size_t size);       // 39
    uint16_t HasUnsavedTraces();         // 41
    uint16_t IsCurrentItemMarked();      // 50

    // The name of the current fibre's picture file (the project's naming
    // rule, fibre number, core letter and project name); size at least
    // kFiberFileNameSize. Returns its length.
    int32_t BuildFiberFileName(char* buffer, size_t size);
    // While all traces are measured in turn (function 18 reads 4): 1 when a
    // further trace of the fibre follows the ones the normal manager holds.
    uint16_t HasMoreTracesToMeasure();

    // ---- Slots of the base gram ----
    uint32_t GetFunction0() override { return GetCurrentFiberNumber(); }
    int32_t SetFunction4(uint16_t value) override { return SetGroupCount(value); }
    uint16_t GetFunction4() override { return GetProjectGroupCount(); }
    uint16_t GetFunction5() override { return GetTapeGroupSize(); }
    int32_t SetFunction6(uint16_t value) override;
    uint16_t GetFunction6() override;
    uint16_t GetFunction7() override { return GetTapeGroupSize(); }
    uint16_t GetFunction10() override { return IsFiberEntryEmpty(); }
    int32_t RunFunction(uint16_t function) override;
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override;
    uint16_t RunFunction49(uint16_t value) override { return StartNewProject(value); }
    int32_t SetProjectState(uint16_t value) override;
    // The state of the instrument status: bit 42 reads 0, bit 50 2, bit 51 3,
    // none of them 1.
    uint16_t GetProjectState() override;
    uint16_t GetFunction18() override { return GetTraceSelector(); }
    int32_t GetBufferFunction(uint16_t function, char* buffer, size_t size) override;
    int32_t GetFunction28(char* buffer, size_t size) override { return GetProjectName(buffer, size); }
    uint16_t GetFunction29() override { return GetProjectMedium(); }
    int32_t GetFunction30() override { return GetFirstFiberNumber(); }
    int32_t SetFunction31(int32_t value) override;
    int32_t GetFunction31() override { return GetProjectFiberCount(); }
    int32_t SetFunction32(uint16_t value) override;
    uint16_t GetFunction32() override { return GetSubValue(); }
    uint16_t GetFunction33() override { return GetNamingValue(); }
    int32_t GetFunction35(char* buffer, size_t size) override { return GetFolderText(buffer, size); }
    int32_t GetProjectFolder(char* buffer, size_t size) override;
    uint16_t GetFunction41() override { return HasUnsavedTraces(); }
    int32_t SetFunction48(uint16_t value) override;
    // The project's group size; 1 while the sub value is non-zero.
    uint16_t GetFunction48() override;
    uint16_t GetFunction50() override { return IsCurrentItemMarked(); }
    // 57: clamped to 100..2000, then function 58 is set again.
    int32_t SetFiberCount(int32_t value) override;
    // 58: at least 1, at most one past the last start the fibre count leaves.
    int32_t SetCurrentFiber(int32_t value) override;
    bool HasFurtherProjectTrace() override { return HasMoreTracesToMeasure() != 0; }

protected:
    CMulticoreFiberProjectDataBase* Project() const;
    CMulticoreWaveformViewer* TraceRecord() const;
    // The project entry of function 0's fibre at the trace record's core.
    CMulticoreFiber* CurrentEntry();
    int32_t TracesPerFiber() const;
    // The automatic data save kept when the project measurement started.
    bool IsAutoDataSaveKept() const { return autoDataSaveKept_; }
    uint16_t GetKeptAutoDataSave() const { return keptAutoDataSave_; }

private:
    // The Analysis area's current trace number; 0 without an Analysis gram.
    uint16_t AnalysisTraceNumber() const;
    // Acquisition function 34 into the kept word, then optionally off.
    void KeepAutoDataSave();
    // The kept value back to Acquisition function 34, once.
    void GiveBackAutoDataSave();

    uint16_t keptAutoDataSave_ = 0;
    bool autoDataSaveKept_ = false;
};

// Registers the MultiFiber Valid gram for the Valid kind and every kind
// without a MultiFiber gram of its own (the ROM kind keeps the factory gram).
void RegisterMultiFiberValidGram();
