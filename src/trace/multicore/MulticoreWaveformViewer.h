#pragma once
// The viewer of the multicore trace record: a normal viewer that also links
// the multicore project and selects the fibre, core and wavelength whose
// settings the record's objects read and write.

#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/view/ProjectTraceSelection.h"

class CMulticoreWaveformViewer : public CNormalWaveformViewer {
public:
    bool SetSelectedFiber(int32_t n) { return selection_.SetFiber(project_, n); }
    int32_t GetSelectedFiber() const { return selection_.GetFiber(); }
    bool SetSelectedCore(int32_t n) { return selection_.SetCore(project_, n); }
    int32_t GetSelectedCore() const { return selection_.GetCore(); }
    // 4 (every wavelength) is accepted without a project.
    bool SetSelectedWavelength(int32_t n) { return selection_.SetWavelength(project_, n); }
    int32_t GetSelectedWavelength() const { return selection_.GetWavelength(); }
    void SetProjectDataBase(CMulticoreFiberProjectDataBase* project) { project_ = project; }
    CMulticoreFiberProjectDataBase* GetProjectDataBase() const { return project_; }

private:
    CMulticoreFiberProjectDataBase* project_ = nullptr;
    CProjectTraceSelection<CMulticoreFiberProjectDataBase> selection_;
};
