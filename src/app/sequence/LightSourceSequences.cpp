/*
 * Switches the light source and visible light source status bits and passes the received request
 * to the tasks concerned. Every Run sets its bit first, then clears its request, then calls
 * CSequence::Run, so the workers find the new state in the status.
 */
#include "app/sequence/LightSourceSequences.h"

#include "platform/status/InstrumentStatus.h"
#include "params/SequenceRequestFlags.h"

bool COlsStartSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

bool COlsStartSequence::Run(const GramFunctionRequest& request)
{
    Status().SetOpticalLightSourceOn(true);
    ClearRequest(kRequestToolStart, kSequenceTableOls);
    return CSequence::Run(request);
}

bool COlsStopSequence::Init()
{
    // When stopping, the acquisition task comes before the display; when starting, the display
    // comes first.
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::AcquisitionQ, AppQueue::DispQ});
    return true;
}

bool COlsStopSequence::Run(const GramFunctionRequest& request)
{
    Status().SetOpticalLightSourceOn(false);
    ClearRequest(kRequestToolStop, kSequenceTableOls);
    return CSequence::Run(request);
}

bool COlsCalibrateEndSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

bool COlsCalibrateEndSequence::Run(const GramFunctionRequest& request)
{
    // The end of a calibration switches the light source state off just as a stop does.
    Status().SetOpticalLightSourceOn(false);
    ClearRequest(kRequestOlsCalibrateEnd, kSequenceTableOls);
    return CSequence::Run(request);
}

bool CVlsStartSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

bool CVlsStartSequence::Run(const GramFunctionRequest& request)
{
    Status().SetVisibleLightSourceOn(true);
    // Both sources use the same start and stop request entries, so the table argument decides
    // whose request is cleared.
    ClearRequest(kRequestToolStart, kSequenceTableVls);
    return CSequence::Run(request);
}

bool CVlsStopSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

bool CVlsStopSequence::Run(const GramFunctionRequest& request)
{
    Status().SetVisibleLightSourceOn(false);
    ClearRequest(kRequestToolStop, kSequenceTableVls);
    return CSequence::Run(request);
}
