#include "grams/menu/NotifyMenuGram.h"

#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"
#include "platform/status/InstrumentStatus.h"

void RegisterNotifyMenuGram()
{
    RegisterGramKind(kAreaNotify, GramKind::Menu, &MakeGram<CNotifyMenuGram>);
}

int32_t CNotifyMenuGram::OnNotification20()
{
    CNotifyValidGram::OnNotification20();
    GetInstrumentStatus().SetFileOperationPending(false);
    return 0;
}
