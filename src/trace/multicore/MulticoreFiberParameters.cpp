/*
 * Holds the analysis settings of a trace that come on top of the point values inherited from the
 * base class. A threshold setter passes its value through Quantise with the rule for that
 * threshold and stores whatever comes back, so its true result does not mean that the number was
 * stored unchanged; the getter shows what was kept. The record has two parts, the inherited values
 * and values_, and initialising, copying, backing up and restoring must each handle both.
 */
#include "trace/multicore/MulticoreFiberParameters.h"

#include "trace/model/ValueRules.h"

using value_rules::Quantise;

void CMulticoreFiberAnalysisParameter::Initialise()
{
    SetDefaults();
    values_ = MulticoreAnalysisValues{};
}

bool CMulticoreFiberAnalysisParameter::SetEventTableMethod(int32_t method)
{
    // Unlike the thresholds, a wrong method is refused rather than adjusted, and the stored one
    // stays.
    if (method != 0 && method != 1) {
        return false;
    }
    values_.eventTableMethod = method;
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSearchSpliceLossThreshold(int32_t milliDb)
{
    values_.searchSplice = Quantise(milliDb, value_rules::kSearchSplice);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSearchReturnLossThreshold(int32_t milliDb)
{
    values_.searchReturnLoss = Quantise(milliDb, value_rules::kSearchReturnLoss);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSearchEndOfFiberThreshold(int32_t milliDb)
{
    values_.searchEndOfFiber = Quantise(milliDb, value_rules::kSearchEndOfFiber);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSearchSplitterLossThreshold(int32_t milliDb)
{
    values_.searchSplitter = Quantise(milliDb, value_rules::kSearchSplitter);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetFixedMaximumFlag(int32_t flag)
{
    values_.fixedMaximum = static_cast<uint8_t>(flag);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetOptionFlag(int32_t flag)
{
    values_.optionFlag = static_cast<uint8_t>(flag);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSpliceLossThreshold(int32_t milliDb)
{
    values_.passSplice = Quantise(milliDb, value_rules::kPassSplice);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetReturnLossThreshold(int32_t milliDb)
{
    values_.passReturnLoss = Quantise(milliDb, value_rules::kPassReturnLoss);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSplitterLossThreshold(int32_t milliDb)
{
    values_.passSplitter = Quantise(milliDb, value_rules::kPassSplitter);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetSectionLossThreshold(int32_t milliDb)
{
    values_.passSection = Quantise(milliDb, value_rules::kPassSection);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetTotalLossThreshold(int32_t milliDb)
{
    values_.passTotal = Quantise(milliDb, value_rules::kPassTotal);
    return true;
}

bool CMulticoreFiberAnalysisParameter::SetReflectiveLossThreshold(int32_t milliDb)
{
    values_.passReflective = Quantise(milliDb, value_rules::kPassReflective);
    return true;
}

void CMulticoreFiberAnalysisParameter::CopyFrom(const CMulticoreFiberAnalysisParameter& other)
{
    // The cast selects the base class assignment, which replaces the inherited part without going
    // through its setters. Neither backup is copied, so a later Restore still returns this
    // record's own saved state.
    static_cast<CAnalysisPointValues&>(*this) = other;
    values_ = other.values_;
}

void CMulticoreFiberAnalysisParameter::Backup()
{
    // Assigning to a base class object keeps just the inherited part, which is why values_ needs
    // its own copy. There is one level of backup: a second call overwrites the first.
    pointBackup_ = *this;
    backup_ = values_;
}

void CMulticoreFiberAnalysisParameter::Restore()
{
    static_cast<CAnalysisPointValues&>(*this) = pointBackup_;
    values_ = backup_;
}
