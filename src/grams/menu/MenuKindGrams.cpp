#include "grams/menu/MenuKindGrams.h"

#include "grams/menu/MenuMenuGram.h"
#include "grams/menu/NotifyMenuGram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"

void RegisterMenuKindGrams()
{
    RegisterGramKind(kAreaNotify, GramKind::Menu, &MakeGram<CNotifyMenuGram>);
    RegisterGramKind(kAreaOpticalPowerMeterNotify, GramKind::Menu, &MakeGram<COpticalPowerMeterNotifyMenuGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Menu, &MakeGram<CAcquisitionMenuGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Menu, &MakeGram<CDisplayMenuGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Menu, &MakeGram<CMultiFiberMenuGram>);
    RegisterGramKind(kAreaMenu, GramKind::Menu, &MakeGram<CMenuMenuGram>);
    RegisterGramKind(kAreaSchedule, GramKind::Menu, &MakeGram<CScheduleMenuGram>);
}
