#pragma once
// The file task's view of the open multi-fibre project: the project record,
// the multicore trace record and the first normal waveform manager of the
// file container, its MultiFiber gram for reloading an entry's traces and its
// File gram for writing them and the project file.

#include "app/tasks/FileProjectAccess.h"

class CGram;
class CMulticoreFiber;

class CFileTaskProjectAccess : public IFileProjectAccess {
public:
    explicit CFileTaskProjectAccess(CGram* container) : container_(container) {}

    int32_t GetFirstFiberNumber() override;
    int32_t GetFiberCount() override;
    int32_t GetCoreCount() override;
    int32_t GetWavelengthCount() override;
    bool IsMeasured(int32_t fiber, int32_t core, int32_t slot) override;
    void GetCurrentPosition(int32_t& fiber, int32_t& core) override;
    void SetCurrentPosition(int32_t fiber, int32_t core) override;
    uint16_t GetProjectState() override;
    void SetProjectState(uint16_t state) override;
    bool LoadCurrentPair() override;
    int32_t GetTraceSlot() override;
    void SelectTraceSlot(int32_t slot) override;
    IWaveformViewer* GetSelectedViewer() override;
    const CMulticoreFiberAnalysisParameter* GetStoredAnalysis(int32_t fiber, int32_t core, int32_t slot) override;
    void SetJudgement(int32_t fiber, int32_t core, int32_t slot, int32_t judgement) override;
    // The Label area's label (at most 37 bytes, whole characters) becomes
    // the selected trace's label.
    void PrepareEntryForSave(int32_t fiber, int32_t core, int32_t slot) override;
    int32_t SaveProjectTrace(int32_t option) override;
    int32_t SaveProjectFile() override;

private:
    CMulticoreFiber* Entry(int32_t fiber, int32_t core) const;

    CGram* container_;
};
