#include "trace/multicore/MulticoreEventList.h"

namespace {

using MulticoreEventListScope = CMulticoreRecordLink::Scope;
using MulticoreEventListAna = CMulticoreFiberAnalysisParameter;

} // namespace

void CMulticoreEventList::SetMulticoreDefaults()
{
    SetApproximationMethod(1, true);
    SetOptionFlag(false);
    SetSpliceLossThreshold(1000);
    SetReturnLossThreshold(40000);
    SetSplitterLossThreshold(20000);
}

void CMulticoreEventList::Initialise(bool clearEvents)
{
    CEventList::Initialise(clearEvents);
    SetMulticoreDefaults();
}

void CMulticoreEventList::InitialiseForReanalysis()
{
    CEventList::InitialiseForReanalysis();
    SetMulticoreDefaults();
}

bool CMulticoreEventList::SetApproximationMethod(int32_t method, bool invalidate)
{
    return CEventList::SetApproximationMethod(method, invalidate) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetEventTableMethod, method);
}

int32_t CMulticoreEventList::GetApproximationMethod() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetEventTableMethod, CEventList::GetApproximationMethod());
}

bool CMulticoreEventList::SetOptionFlag(bool on)
{
    return CEventList::SetOptionFlag(on) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetOptionFlag, on ? 1 : 0);
}

bool CMulticoreEventList::GetOptionFlag() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetOptionFlag, CEventList::GetOptionFlag() ? 1 : 0) != 0;
}

bool CMulticoreEventList::SetSpliceLossThreshold(int32_t value)
{
    return CEventList::SetSpliceLossThreshold(value) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetSpliceLossThreshold, value);
}

int32_t CMulticoreEventList::GetSpliceLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetSpliceLossThreshold, CEventList::GetSpliceLossThreshold());
}

bool CMulticoreEventList::SetReturnLossThreshold(int32_t value)
{
    return CEventList::SetReturnLossThreshold(value) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetReturnLossThreshold, value);
}

int32_t CMulticoreEventList::GetReturnLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetReturnLossThreshold, CEventList::GetReturnLossThreshold());
}

bool CMulticoreEventList::SetSplitterLossThreshold(int32_t value)
{
    return CEventList::SetSplitterLossThreshold(value) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetSplitterLossThreshold,
                               value);
}

int32_t CMulticoreEventList::GetSplitterLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetSplitterLossThreshold,
                              CEventList::GetSplitterLossThreshold());
}

bool CMulticoreEventList::SetSectionLossThreshold(int32_t value)
{
    if (!CEventList::SetSectionLossThreshold(value) ||
        !link_.WriteAnalysis(MulticoreEventListScope::Wide, &MulticoreEventListAna::SetSectionLossThreshold, value)) {
        return false;
    }
    link_.GetProject()->CollectWavelengthSettings();
    return true;
}

int32_t CMulticoreEventList::GetSectionLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetSectionLossThreshold, CEventList::GetSectionLossThreshold());
}

bool CMulticoreEventList::SetTotalLossThreshold(int32_t value)
{
    if (!CEventList::SetTotalLossThreshold(value) ||
        !link_.WriteAnalysis(MulticoreEventListScope::Wide, &MulticoreEventListAna::SetTotalLossThreshold, value)) {
        return false;
    }
    link_.GetProject()->CollectWavelengthSettings();
    return true;
}

int32_t CMulticoreEventList::GetTotalLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetTotalLossThreshold, CEventList::GetTotalLossThreshold());
}

bool CMulticoreEventList::SetReflectiveLossThreshold(int32_t value)
{
    return CEventList::SetReflectiveLossThreshold(value) &&
           link_.WriteAnalysis(MulticoreEventListScope::Viewer, &MulticoreEventListAna::SetReflectiveLossThreshold,
                               value);
}

int32_t CMulticoreEventList::GetReflectiveLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreEventListAna::GetReflectiveLossThreshold,
                              CEventList::GetReflectiveLossThreshold());
}
