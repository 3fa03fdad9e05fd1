#pragma once
// What the file task's multi-fibre project passes need of the open project
// and its traces. CFileTaskProjectAccess implements it over the file
// container's project record, multi-fibre and file grams; start-up installs
// it with CTaskOfFile::SetProjectAccess (without one the passes do nothing).

#include <cstdint>

class CMulticoreFiberAnalysisParameter;
class IWaveformViewer;

class IFileProjectAccess {
public:
    virtual ~IFileProjectAccess() = default;

    virtual int32_t GetFirstFiberNumber() = 0;
    virtual int32_t GetFiberCount() = 0;
    // Cores run from 0 to this count inclusive.
    virtual int32_t GetCoreCount() = 0;
    virtual int32_t GetWavelengthCount() = 0;
    virtual bool IsMeasured(int32_t fiber, int32_t core, int32_t slot) = 0;

    // The multicore trace record's current fibre and core.
    virtual void GetCurrentPosition(int32_t& fiber, int32_t& core) = 0;
    virtual void SetCurrentPosition(int32_t fiber, int32_t core) = 0;
    virtual uint16_t GetProjectState() = 0;
    virtual void SetProjectState(uint16_t state) = 0;

    // Loads the current pair's traces from the project's files (MultiFiber
    // function 15 in the file kind); false when that fails.
    virtual bool LoadCurrentPair() = 0;
    // The normal waveform manager's trace slot.
    virtual int32_t GetTraceSlot() = 0;
    virtual void SelectTraceSlot(int32_t slot) = 0;

    // The viewer of the selected trace slot; null without one.
    virtual IWaveformViewer* GetSelectedViewer() = 0;
    // The analysis settings the entry stores; null outside the project.
    virtual const CMulticoreFiberAnalysisParameter* GetStoredAnalysis(int32_t fiber, int32_t core, int32_t slot) = 0;
    // 0 none, 1 pass, 2 fail.
    virtual void SetJudgement(int32_t fiber, int32_t core, int32_t slot, int32_t judgement) = 0;
    // Binds the record to the selected trace and copies the Label area's
    // label into it.
    virtual void PrepareEntryForSave(int32_t fiber, int32_t core, int32_t slot) = 0;
    virtual int32_t SaveProjectTrace(int32_t option) = 0;
    virtual int32_t SaveProjectFile() = 0;
};
