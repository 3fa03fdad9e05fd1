/*
 * Finishes a file operation for the Notify area: it may switch the schedule off through the
 * owner's grams, and then clears the pending status.
 */
#include "grams/sync/NotifyValidGram.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/status/InstrumentStatus.h"

namespace {

constexpr int32_t kNotifyValidOverwriteQuestion = 7;
constexpr uint16_t kNotifyValidScheduleMenu = 14;

} // namespace

void RegisterNotifyValidGram()
{
    RegisterGramKind(kAreaNotify, GramKind::Valid, &MakeGram<CNotifyValidGram>);
}

int32_t CNotifyValidGram::OnNotification25(int32_t value)
{
    const int32_t base = CNotifyBaseGram::OnNotification25(value);
    if (base == 0 && value != kNotifyValidOverwriteQuestion && GetOwner() != nullptr) {
        CMenuBaseGram* menu = GetOwner()->GetMenuGram();
        CScheduleBaseGram* schedule = GetOwner()->GetScheduleGram();
        if (menu != nullptr && schedule != nullptr && menu->GetMenuFunction() == kNotifyValidScheduleMenu) {
            schedule->SetScheduleState(0);
        }
    }
    // Runs on every path, also when the base refuses or the owner is missing; otherwise the
    // operation would stay pending. The base result is not passed on.
    GetInstrumentStatus().SetFileOperationPending(false);
    return 0;
}
