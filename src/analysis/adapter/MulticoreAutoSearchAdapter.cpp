#include "analysis/adapter/MulticoreAutoSearchAdapter.h"

namespace {

using MulticoreAdapterAna = CMulticoreFiberAnalysisParameter;

} // namespace

void CMulticoreAutoSearchAdapter::SetMulticoreDefaults()
{
    SetSpliceLossThreshold(kDefaultSpliceLoss);
    SetReturnLossThreshold(kDefaultReturnLoss);
    SetFirstEndOfFiberThreshold(kDefaultEndOfFiber[0]);
}

void CMulticoreAutoSearchAdapter::SetDefaults()
{
    CAutoSearchAdapter::SetDefaults();
    SetMulticoreDefaults();
}

void CMulticoreAutoSearchAdapter::SetDefaultsAndClearFixedMaximum()
{
    CAutoSearchAdapter::SetDefaultsAndClearFixedMaximum();
    SetMulticoreDefaults();
}

bool CMulticoreAutoSearchAdapter::SetSpliceLossThreshold(int32_t milliDb)
{
    return CAutoSearchAdapter::SetSpliceLossThreshold(milliDb) &&
           WriteWide(&MulticoreAdapterAna::SetSearchSpliceLossThreshold, milliDb);
}

int32_t CMulticoreAutoSearchAdapter::GetSpliceLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreAdapterAna::GetSearchSpliceLossThreshold,
                              CAutoSearchAdapter::GetSpliceLossThreshold());
}

bool CMulticoreAutoSearchAdapter::SetReturnLossThreshold(int32_t milliDb)
{
    return CAutoSearchAdapter::SetReturnLossThreshold(milliDb) &&
           WriteWide(&MulticoreAdapterAna::SetSearchReturnLossThreshold, milliDb);
}

int32_t CMulticoreAutoSearchAdapter::GetReturnLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreAdapterAna::GetSearchReturnLossThreshold,
                              CAutoSearchAdapter::GetReturnLossThreshold());
}

bool CMulticoreAutoSearchAdapter::SetFirstEndOfFiberThreshold(int32_t milliDb)
{
    return CAutoSearchAdapter::SetFirstEndOfFiberThreshold(milliDb) &&
           WriteWide(&MulticoreAdapterAna::SetSearchEndOfFiberThreshold, milliDb);
}

int32_t CMulticoreAutoSearchAdapter::GetEndOfFiberThreshold() const
{
    return link_.ReadAnalysis(&MulticoreAdapterAna::GetSearchEndOfFiberThreshold,
                              CAutoSearchAdapter::GetEndOfFiberThreshold());
}

bool CMulticoreAutoSearchAdapter::SetSplitterLossThreshold(int32_t milliDb)
{
    return CAutoSearchAdapter::SetSplitterLossThreshold(milliDb) &&
           WriteWide(&MulticoreAdapterAna::SetSearchSplitterLossThreshold, milliDb);
}

int32_t CMulticoreAutoSearchAdapter::GetSplitterLossThreshold() const
{
    return link_.ReadAnalysis(&MulticoreAdapterAna::GetSearchSplitterLossThreshold,
                              CAutoSearchAdapter::GetSplitterLossThreshold());
}

bool CMulticoreAutoSearchAdapter::SetFixedMaximumFlag(int32_t flag)
{
    return CAutoSearchAdapter::SetFixedMaximumFlag(flag) && WriteWide(&MulticoreAdapterAna::SetFixedMaximumFlag, flag);
}

int32_t CMulticoreAutoSearchAdapter::GetFixedMaximumFlag() const
{
    return link_.ReadAnalysis(&MulticoreAdapterAna::GetFixedMaximumFlag, CAutoSearchAdapter::GetFixedMaximumFlag());
}
