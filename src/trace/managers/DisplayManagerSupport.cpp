/*
 * Gives viewers their master or follower role and copies measurement values between traces, for
 * the display managers to share. A change of role also asks the viewer to recompute, so callers
 * need not do so themselves.
 */
#include "trace/managers/DisplayManagerSupport.h"

#include "trace/model/IWaveform.h"
#include "trace/view/NormalWaveformViewer.h"

void MakeMasterViewer(CNormalWaveformViewer* master)
{
    if (master == nullptr) {
        return;
    }
    master->SetMaster(1);
    master->SetMasterViewer(nullptr);
    master->SetRecomputeNeeded(1);
}

void MakeFollowerViewer(CNormalWaveformViewer* viewer, CNormalWaveformViewer* master)
{
    if (viewer != nullptr) {
        viewer->SetMaster(0);
        AttachToMaster(viewer, master);
    }
}

void AttachToMaster(CNormalWaveformViewer* viewer, CNormalWaveformViewer* master)
{
    if (viewer != nullptr) {
        viewer->SetMasterViewer(master);
        viewer->SetRecomputeNeeded(1);
    }
}

// Leaves the points, point count, acquisition offset, averaging values and level limit of the
// target as they were. A caller that needs those sets them itself.
void CopyTraceMeasurementValues(IWaveform& target, const IWaveform& source)
{
    target.SetDateTime(source.GetDateTime());
    target.SetWavelength(source.GetWavelength());
    target.SetAcquisitionRange(source.GetAcquisitionRange());
    target.SetPulseWidth(source.GetPulseWidth());
    target.SetBackscatterCoefficient(source.GetBackscatterCoefficient());
    target.SetGroupIndex(source.GetGroupIndex());
    target.SetFiberType(source.GetFiberType());
    target.SetSamplingInterval(source.GetSamplingInterval());
}
