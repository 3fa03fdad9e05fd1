/*
 * Keeps frozen copies of the normal manager's traces in four viewers and draws them on the axis of
 * its master. SetFixedMode links the viewers to that master and then fills them through
 * LoadFixedTrace, which takes the reference point from followedMaster_. GetFixedViewer compares
 * followedMaster_ with the present master on each valid request and links the viewers again when
 * it has changed.
 */
#include "trace/managers/FixedWaveformManager.h"

#include "trace/managers/DisplayManagerSupport.h"
#include "trace/managers/INormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/NormalWaveformViewer.h"

void CFixedWaveformManager::Initialise()
{
    fixedMode_ = 0;
    followedMaster_ = nullptr;
    for (CNormalWaveformViewer* viewer : fixedViewers_) {
        if (viewer != nullptr) {
            viewer->Initialise();
        }
    }
}

// Switching off when already off does nothing. Switching on again while on skips Initialise but
// takes fresh copies of the traces.
bool CFixedWaveformManager::SetFixedMode(bool on)
{
    if (normalManager_ == nullptr) {
        return false;
    }
    if (!on) {
        if (fixedMode_ != 0) {
            Initialise();
        }
        return true;
    }
    if (fixedMode_ == 0) {
        Initialise();
    }
    // Set after Initialise, which clears it, and before the loop, because LoadFixedTrace reads the
    // reference point from it. The argument 1 accepts the extra viewer when no viewer is master.
    followedMaster_ = normalManager_->GetMasterViewer(1);
    for (int32_t n = 0; n < kFixedViewers; ++n) {
        if (CNormalWaveformViewer* viewer = fixedViewers_[static_cast<size_t>(n)]) {
            AttachToMaster(viewer, followedMaster_);
            LoadFixedTrace(n);
        }
    }
    fixedMode_ = 1;
    return true;
}

// The fallback, fixed viewer 0, can itself be null when it has not been linked.
CNormalWaveformViewer* CFixedWaveformManager::GetFixedViewer(int32_t n)
{
    CNormalWaveformViewer* master = normalManager_ != nullptr ? normalManager_->GetMasterViewer(1) : nullptr;
    if (n < 0 || n >= kFixedViewers || fixedViewers_[static_cast<size_t>(n)] == nullptr || master == nullptr) {
        return fixedViewers_[0];
    }
    if (master != followedMaster_) {
        followedMaster_ = master;
        // All four are linked again at once, since followedMaster_ is shared and a later call
        // would see no change. The copied traces stay as they are.
        for (CNormalWaveformViewer* viewer : fixedViewers_) {
            AttachToMaster(viewer, master);
        }
    }
    return fixedViewers_[static_cast<size_t>(n)];
}

int32_t CFixedWaveformManager::SetFixedViewer(int32_t n, CNormalWaveformViewer* viewer)
{
    if (n < 0 || n >= kFixedViewers) {
        return -1;
    }
    fixedViewers_[static_cast<size_t>(n)] = viewer;
    return n;
}

bool CFixedWaveformManager::LoadFixedTrace(int32_t n)
{
    if (n < 0 || n >= kFixedViewers || normalManager_ == nullptr) {
        return false;
    }
    CNormalWaveformViewer* fixed = fixedViewers_[static_cast<size_t>(n)];
    if (fixed == nullptr) {
        return false;
    }
    // AttachToMaster leaves the master flag alone, so it is dropped here; otherwise the fixed
    // viewer could keep its own axis.
    if (fixed->IsMaster()) {
        fixed->SetMaster(0);
    }
    const CNormalWaveformViewer* normal = normalManager_->GetViewer(n);
    const IWaveform* source = normal != nullptr ? normal->GetWaveform() : nullptr;
    IWaveform* target = fixed->GetWaveform();
    // A source without data is not a failure: the fixed trace keeps its content, the reference
    // point is still set below and the method returns true.
    if (source != nullptr && target != nullptr && source->HasData()) {
        CopyTraceMeasurementValues(*target, *source);
        // The count goes in before the offset: the offset is fitted into the
        // range with the trace's count.
        target->SetDataPointCount(source->GetDataPointCount());
        target->SetAcquisitionOffset(source->GetAcquisitionOffset());
        target->SetAverageCount(source->GetAverageCount());
        target->SetAveragingTime(source->GetAveragingTime());
        target->SetLevelLimit(source->GetLevelLimit());
        target->SetAnalysisLevel(source->GetAnalysisLevel());
        target->SetAcquisitionMode(source->GetAcquisitionMode());
        target->SetDataPoints(0, source->GetDataPointCount(), source->GetDataPoints());
    }
    IEventList* events = fixed->GetEventList();
    const int32_t reference = followedMaster_ != nullptr ? followedMaster_->ReferencePosition() : -1;
    if (events != nullptr && reference >= 0) {
        events->SetReferencePoint(reference);
        events->SetReferenceEventInUse(true);
    }
    return true;
}
