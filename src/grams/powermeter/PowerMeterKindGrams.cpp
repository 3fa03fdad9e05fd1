#include "grams/powermeter/PowerMeterKindGrams.h"

#include "grams/powermeter/MenuPowerMeterManagerGram.h"
#include "grams/powermeter/MultiFiberLossTestPowerMeterManagerGram.h"
#include "grams/powermeter/PowerMeterPowerMeterManagerGram.h"
#include "params/GramKindRegistry.h"
#include "params/GramAreaId.h"

void RegisterPowerMeterKindGrams()
{
    RegisterGramKind(kAreaMenu, GramKind::PowerMeterManager, &MakeGram<CMenuPowerMeterManagerGram>);
    RegisterGramKind(kAreaPowerMeter, GramKind::PowerMeterManager, &MakeGram<CPowerMeterPowerMeterManagerGram>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::PowerMeterManager,
                     &MakeGram<CMultiFiberLossTestPowerMeterManagerGram>);
}
