/*
 * Handles the requests that arrive while nothing is being measured. Start and Resume let the
 * context choose the measuring state from the requested record and pass control to it, with
 * division averaging as the fallback in Start; Process has nothing to do.
 */
#include "engine/acquisition/states/StopStatus.h"

#include "engine/acquisition/AcqContext.h"

int32_t CStopStatus::Start()
{
    CAcqContext& context = *shared_.context;
    switch (CAcqContext::ChooseMeasuringState(shared_.requested)) {
    case kStateRealtime:
        return context.StartRealtime();
    case kStateTotalAverage:
        return context.StartTotalAverage();
    default:
        return context.StartDivisionAverage();
    }
}

int32_t CStopStatus::Process() { return kNothingToDo; }

int32_t CStopStatus::Resume()
{
    SelectState(CAcqContext::ChooseMeasuringState(shared_.requested));
    return shared_.context->ResumeMeasurement();
}

int32_t CStopStatus::UpdateParameters()
{
    shared_.endFlag = 0;
    shared_.progressFlag = 0;
    return kStopped;
}
