/*
 * Holds the measured state, value pair, settings and levels of each trace of a fibre core, and
 * answers whether whole phases are measured. Calls go down from fibre core to phase to trace,
 * while two raw pointers lead back up: a phase asks the data manager for the wavelength count, and
 * the overview levels ask their trace whether it is measured.
 */
#include "trace/rerouting/ReroutingFiberParameter.h"

#include "trace/rerouting/ReroutingDataManager.h"

#include <algorithm>

const int32_t* CReroutingOverviewDataPoints::GetLevels() const
{
    // Clearing the measured state does not erase the own levels; they are only hidden behind the
    // empty ones.
    return owner_ != nullptr && owner_->IsMeasured() ? OwnLevels() : EmptyLevels();
}

void CReroutingFiberTrace::Initialise()
{
    measured_ = 0;
    first_ = 0;
    second_ = 0;
    settings_.Initialise();
    overview_.Initialise();
    // The levels keep this trace's address, so those of a copied trace would still ask the
    // original.
    overview_.AttachTrace(this);
}

void CReroutingFiberTrace::SetMeasured(bool measured)
{
    measured_ = measured ? 1 : 0;
    if (!measured) {
        SetValuePair(0, 0);
    }
}

void CReroutingFiberTrace::SetValuePair(uint32_t first, uint32_t second)
{
    first_ = first;
    second_ = second;
}

uint64_t CReroutingFiberTrace::GetValuePair() const
{
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. First 5 and
    // second 2 give 8589934597.
    return (uint64_t{second_} << 32) | first_;
}

void CReroutingFiberPhaseParameter::Initialise()
{
    for (CReroutingFiberTrace& trace : traces_) {
        trace.Initialise();
    }
}

CReroutingFiberTrace* CReroutingFiberPhaseParameter::GetTrace(int32_t n)
{
    return n >= 0 && n < kTraceCount ? &traces_[static_cast<size_t>(n)] : nullptr;
}

int32_t CReroutingFiberPhaseParameter::TracesInUse() const
{
    // The clamp keeps the callers' walks inside the array of four traces.
    return manager_ == nullptr ? 0 : std::clamp(manager_->GetWavelengthCount(), 0, kTraceCount);
}

void CReroutingFiberPhaseParameter::SetMeasured(bool measured)
{
    for (int32_t i = 0; i < TracesInUse(); ++i) {
        traces_[static_cast<size_t>(i)].SetMeasured(measured);
    }
}

bool CReroutingFiberPhaseParameter::AreAllMeasured() const
{
    return std::all_of(traces_.begin(), traces_.begin() + TracesInUse(),
                       [](const CReroutingFiberTrace& trace) { return trace.IsMeasured(); });
}

void CReroutingFiberParameter::Initialise()
{
    flag_ = 0;
    value_ = 0;
    for (CReroutingFiberPhaseParameter& phase : phases_) {
        phase.Initialise();
    }
}

CReroutingFiberPhaseParameter* CReroutingFiberParameter::GetPhase(int32_t n)
{
    return n >= 0 && n < kPhaseCount ? &phases_[static_cast<size_t>(n)] : nullptr;
}

void CReroutingFiberParameter::ClearMeasured()
{
    for (CReroutingFiberPhaseParameter& phase : phases_) {
        // Covers all four traces, not just those in use, so that raising the wavelength count
        // later brings up no old measured trace.
        for (int32_t i = 0; i < CReroutingFiberPhaseParameter::kTraceCount; ++i) {
            phase.GetTrace(i)->SetMeasured(false);
        }
    }
}

bool CReroutingFiberParameter::AreAllPhasesMeasured() const
{
    return std::all_of(phases_.begin(), phases_.end(),
                       [](const CReroutingFiberPhaseParameter& phase) { return phase.AreAllMeasured(); });
}

bool CReroutingFiberParameter::IsAnyPhaseMeasured() const
{
    // With two wavelengths, a phase with one measured trace does not count; if the other phase has
    // both, this is true and AreAllPhasesMeasured false.
    return std::any_of(phases_.begin(), phases_.end(),
                       [](const CReroutingFiberPhaseParameter& phase) { return phase.AreAllMeasured(); });
}

void CReroutingFiberParameter::SetFiberFlag(int32_t flag)
{
    flag_ = static_cast<uint8_t>(flag);
    // Going back from 1 to another value does not restore the measured state.
    if (flag == 1) {
        ClearMeasured();
    }
}

void CReroutingFiberParameter::AttachDataManager(const CReroutingDataManager* manager)
{
    for (CReroutingFiberPhaseParameter& phase : phases_) {
        phase.AttachDataManager(manager);
    }
}
