#include "menus/engine/OtdrStartStopEventKey.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/MiscFunction.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/status/UserLog.h"
#include "widgets/core/MenuKindContainer.h"

#include <array>
#include <atomic>

namespace {

constexpr int32_t kStartStopBeepHz = 3500;
constexpr int32_t kStartStopBeepMs = 100;
constexpr int32_t kStartStopTraceCategory = 39;
constexpr int32_t kStartStopTracePoint = 1;
// Misc function 21: the key sound.
constexpr GramFunctionKey kStartStopKeySound{kAreaMisc, MiscFunction::AlarmSound, 0, 0};

std::array<std::atomic<TOtdrStartStopEventKey*>, static_cast<size_t>(StartStopKeyRole::Count)> gStartStopKeys{};
std::atomic<StartStopBeep> gStartStopBeep{&SoundBeep};

bool IsStartStopExcludedMenuOpen()
{
    return IsMenuViewOpen(MenuViewRole::FaultLocatorMenu) || IsMenuViewOpen(MenuViewRole::MultiFiberProjectMenu) ||
           IsMenuViewOpen(MenuViewRole::FibrographMenu);
}

} // namespace

const ActionRecord* TOtdrStartStopEventKey::GetActionRecord()
{
    if (pair_ == nullptr) {
        return nullptr;
    }
    return running_ == 0 ? &pair_->start : &pair_->stop;
}

void TOtdrStartStopEventKey::CloseToMeasurementMenu()
{
    MenuManager& manager = GetMenuManager();
    for (TView* active = manager.GetActiveView(); active != nullptr; active = manager.GetActiveView()) {
        if (IsMenuSetView(MenuViewSet::MeasurementMenus, active) || !manager.RequestCloseActive()) {
            return;
        }
    }
}

void TOtdrStartStopEventKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    CloseToMeasurementMenu();
    if (handler_ != nullptr) {
        if (const ActionRecordPair* chosen = handler_(*this)) {
            pair_ = chosen;
        }
    }
    const ActionRecord* const record = GetActionRecord();
    if (record == nullptr) {
        return;
    }
    const int32_t sent = SetGramShortPreset(*record);
    UserLogTrace(kStartStopTraceCategory, kStartStopTracePoint);
    running_ = sent == 0 && running_ == 0 ? 1 : 0;
    if (sent != 0) {
        return;
    }
    const bool excluded = IsStartStopExcludedMenuOpen();
    if (running_ == 1) {
        TView* const view = GetCurrentEntry();
        if (!excluded && view != nullptr) {
            view->Open(argument);
        }
        return;
    }
    if (!excluded) {
        if (CGramOfMenu* const menu = GetMenuKindContainer()) {
            menu->SetStartRequestPending(1);
        }
    }
    if (GetGramShortValue(kStartStopKeySound) == 1) {
        gStartStopBeep.load()(kStartStopBeepHz, kStartStopBeepMs);
    }
}

void SetStartStopBeep(StartStopBeep beep)
{
    gStartStopBeep.store(beep != nullptr ? beep : &SoundBeep);
}

void RegisterStartStopKey(StartStopKeyRole role, TOtdrStartStopEventKey* key)
{
    if (role < StartStopKeyRole::Count) {
        gStartStopKeys[static_cast<size_t>(role)].store(key);
    }
}

TOtdrStartStopEventKey* GetStartStopKey(StartStopKeyRole role)
{
    return role < StartStopKeyRole::Count ? gStartStopKeys[static_cast<size_t>(role)].load() : nullptr;
}

void ClearStartStopKeyRunning(StartStopKeyRole role)
{
    if (TOtdrStartStopEventKey* const key = GetStartStopKey(role)) {
        key->ClearRunning();
    }
}
