/*
 * Moves the multi-fibre views after the inherited handler has accepted a function: it cancels
 * views down to a home, opens the averaging soft keys, or puts up the end-point alert. The answer
 * to that alert arrives later through a static receiver without a gram object, and so goes out as
 * a request to the synchronisation task.
 */
#include "grams/menu/MultiFiberMenuGram.h"

#include "grams/menu/MenuKindSupport.h"
#include "params/GramAreaId.h"
#include "params/areas/MultiFiberFunction.h"
#include "widgets/dialogs/AlertView.h"

namespace {

constexpr uint16_t kMultiFiberMenuProjectLoadFailed = 729;

void OnMultiFiberMenuEndPointAnswer(uint16_t answer)
{
    CMultiFiberMenuGram::OnEndPointMismatchAnswer(answer);
}

constexpr AlertReceiverRecord kMultiFiberMenuEndPointRecord{&OnMultiFiberMenuEndPointAnswer};

TReceiveAlert& MultiFiberMenuEndPointReceiver()
{
    // Made at the first call and never deleted, so the alert can keep the pointer after this
    // method has returned.
    static auto* const receiver = new TReceiveAlert(&kMultiFiberMenuEndPointRecord);
    return *receiver;
}

// The top menu counts as a home too, so cancelling stops there when the project menu is not on the
// stack.
bool IsMultiFiberMenuHome(const TView* view)
{
    return IsMenuView(view, MenuViewRole::TopMenu) || IsMenuView(view, MenuViewRole::MultiFiberProjectMenu);
}

// Cancels views down to the project's home (or the top menu).
void CancelToMultiFiberMenuHome()
{
    CancelMenuViewsUntil([](TView* active) { return IsMultiFiberMenuHome(active); });
}

} // namespace

void CMultiFiberMenuGram::OnEndPointMismatchAnswer(uint16_t answer)
{
    // Any answer other than 0 sends 0.
    SendMenuKindRequest(kAreaMultiFiber, MultiFiberFunction::DeleteEntryData, answer == 0 ? 1 : 0);
}

int32_t CMultiFiberMenuGram::RunValidPart(uint16_t function, uint32_t value)
{
    switch (function) {
    case 2: return CMultiFiberValidGram::SetFunction2(value);
    case 3: return CMultiFiberValidGram::SetFunction3(value);
    case 9: return CMultiFiberValidGram::SetFunction9();
    case 49: return CMultiFiberValidGram::RunFunction49(static_cast<uint16_t>(value));
    // The value is dropped here, and an unlisted number still reaches the inherited RunFunction
    // instead of being taken as accepted.
    default: return CMultiFiberValidGram::RunFunction(function); // the runs without a value
    }
}

void CMultiFiberMenuGram::RepeatFunction0()
{
    // The result is dropped, so functions 2 and 3 return 0 even if this set is refused.
    SetFunction0(GetFunction0());
}

int32_t CMultiFiberMenuGram::SetFunction2(uint32_t value)
{
    if (const int32_t valid = RunValidPart(2, value); valid != 0) {
        return valid;
    }
    RepeatFunction0();
    return 0;
}

int32_t CMultiFiberMenuGram::SetFunction3(uint32_t value)
{
    if (const int32_t valid = RunValidPart(3, value); valid != 0) {
        return valid;
    }
    RepeatFunction0();
    return 0;
}

int32_t CMultiFiberMenuGram::SetFunction9()
{
    if (const int32_t valid = RunValidPart(9, 0); valid != 0) {
        return valid;
    }
    OpenMenuAlert(MenuViewRole::UncheckFiberAlert, &MultiFiberMenuEndPointReceiver());
    return 0;
}

int32_t CMultiFiberMenuGram::RunFunction(uint16_t function)
{
    if (const int32_t valid = RunValidPart(function, 0); valid != 0) {
        return valid;
    }
    switch (function) {
    case 11:
    case 12:
        // Views are cancelled first, so the averaging soft keys open directly over the home;
        // function 15 opens them over whatever is showing.
        CancelToMultiFiberMenuHome();
        OpenMenuView(MenuViewRole::MultiFiberAverageMenu);
        break;
    case 15: OpenMenuView(MenuViewRole::MultiFiberAverageMenu); break;
    case 17: {
        // Down to the home, or up to and including the "Average" soft keys.
        bool averageCancelled = false;
        // The test remembers that it has let the averaging view be cancelled and stops at the view
        // after it. With a dialog over the averaging keys over another menu, the dialog and the
        // keys go and that menu stays.
        CancelMenuViewsUntil([&averageCancelled](TView* active) {
            if (averageCancelled || IsMultiFiberMenuHome(active)) {
                return true;
            }
            averageCancelled = IsMenuView(active, MenuViewRole::MultiFiberAverageMenu);
            return false;
        });
        break;
    }
    default: break;
    }
    return 0;
}

uint16_t CMultiFiberMenuGram::RunFunction49(uint16_t value)
{
    if (const int32_t valid = RunValidPart(49, value); valid != 0) {
        return static_cast<uint16_t>(valid);
    }
    if (value == 1) {
        ShowMenuKindMessage(GetOwner(), kMultiFiberMenuProjectLoadFailed);
    }
    return 0;
}
