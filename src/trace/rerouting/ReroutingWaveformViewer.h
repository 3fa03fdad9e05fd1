#pragma once
// The viewer of the rerouting trace record: a normal viewer that also links
// the rerouting data manager and selects the fibre, core, phase (0 before,
// 1 after the rerouting) and wavelength whose settings the record shows.

#include "trace/rerouting/ReroutingDataManager.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/view/ProjectTraceSelection.h"

class CReroutingWaveformViewer : public CNormalWaveformViewer {
public:
    bool SetSelectedFiber(int32_t n) { return selection_.SetFiber(manager_, n); }
    int32_t GetSelectedFiber() const { return selection_.GetFiber(); }
    bool SetSelectedCore(int32_t n) { return selection_.SetCore(manager_, n); }
    int32_t GetSelectedCore() const { return selection_.GetCore(); }
    void SetSelectedPhase(int32_t phase) { phase_ = phase; }
    int32_t GetSelectedPhase() const { return phase_; }
    // 4 (every wavelength) is accepted without a data manager.
    bool SetSelectedWavelength(int32_t n) { return selection_.SetWavelength(manager_, n); }
    int32_t GetSelectedWavelength() const { return selection_.GetWavelength(); }
    void SetDataManager(CReroutingDataManager* manager) { manager_ = manager; }
    CReroutingDataManager* GetDataManager() const { return manager_; }

private:
    CReroutingDataManager* manager_ = nullptr;
    CProjectTraceSelection<CReroutingDataManager> selection_;
    int32_t phase_ = 0;
};
