/*
 * Reduces the fibre scope's analysis state to a choice index, 0 or 1.
 */
#include "screens/menus/measurement/FiberProbeRules.h"

#include "engine/fiberscope/FiberScopeManager.h"

uint8_t SelectProbeJudgeKeys()
{
    return GetFiberScopeManager().GetAnalysisState() == CFiberScopeManager::kAnalysisDone ? 1 : 0;
}
