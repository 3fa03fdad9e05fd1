/*
 * Decides for each key message whether it may reach the menus: FilterMenuKey answers 0 to let it
 * go on, or the message code of the refusal. Three stages of numbered checks run in a fixed order
 * over one KeyFilterPass, and the first nonzero answer ends the run. A check may also rewrite the
 * key, and the checks after it then judge the new code. Since a release does not tell which key it
 * ends, a press leaves a flag in gKeyFilterFlags under the check's number, and the release is
 * answered from that flag.
 */
#include "menus/engine/MenuKeyFilter.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/FrontPanelKeys.h"
#include "widgets/core/MenuKindContainer.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <array>
#include <atomic>
#include <initializer_list>

using namespace lumidoc::message_ids;

namespace {

// Highest check number in use. The numbers passed to Paired and OnlyKeysPass index the flags
// directly, so a new check needs a number of its own.
constexpr size_t kKeyFilterChecks = 42;
// A pairing flag: the next message that reaches the check is refused, or
// passes it.
constexpr uint8_t kKeyFilterRefuseNext = 1;
constexpr uint8_t kKeyFilterPassNext = 2;
// A check's answer that lets the key through at once, skipping the rest.
constexpr uint32_t kKeyFilterLetThrough = 0xFFFFFFFFu;
// The low word of every release, whichever key was held. Rules that compare key numbers therefore
// do not recognise the release of a key they refused.
constexpr uint16_t kKeyFilterRelease = kKeyCodeHeldReleased;
// The error code with which an error dialog lets key 23 through as well as key 1.
constexpr uint32_t kKeyFilterCommErrorPassCode = 69;

// The state words the checks read (area, function).
constexpr GramFunctionKey kFilterMenuFunction{kAreaMenu, MenuFunction::InstrumentFunction, 0, 0};
constexpr GramFunctionKey kFilterFibrographView{kAreaMenu, MenuFunction::OtdrView, 0, 0};
constexpr GramFunctionKey kFilterTraceViewWord{kAreaMenu, MenuFunction::SetupPage, 0, 0};
constexpr GramFunctionKey kFilterPowerMeterMode{kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, 0};
constexpr GramFunctionKey kFilterPowerMeterLink{kAreaPowerMeter, PowerMeterFunction::LightSourceLink, 0, 0};
constexpr GramFunctionKey kFilterLightSourceState{kAreaLightSource, LightSourceFunction::LightSourceState, 0, 0};
constexpr GramFunctionKey kFilterProjectState{kAreaMultiFiber, MultiFiberFunction::ProjectState, 0, 0};
constexpr GramFunctionKey kFilterScheduleState{kAreaSchedule, ScheduleFunction::ScheduleState, 0, 0};
// Read as a 32-bit value with GetGramInt, while the other words here go through FilterWord as
// 16-bit values.
constexpr GramFunctionKey kFilterScheduleEntries{kAreaSchedule, ScheduleFunction::TimeToNextMeasurement, 0, 0};
constexpr GramFunctionKey kFilterFiberScopeState{kAreaFiberScope, FiberScopeFunction::PictureSize, 0, 0};
constexpr GramFunctionKey kFilterFiberScopeMode{kAreaFiberScope, FiberScopeFunction::ProbeActive, 0, 0};
constexpr GramFunctionKey kFilterLossTestState{kAreaMultiFiberLossTest, MultiFiberLossTestFunction::LossTestState, 0,
                                               0};

// Status bits the checks test.
enum KeyFilterStatusBit : uint32_t {
    // These are bit positions for TestBit, not masks; several lie above 31 and would not fit a
    // 32-bit mask.
    kFilterBitRealTime = 0,
    kFilterBitAveraging = 1,
    kFilterBitFileAccess = 2,
    kFilterBitEventSearch = 3,
    kFilterBitFiberInUse = 4,
    kFilterBitPlugCheck = 5,
    kFilterBitPrinting = 12,
    kFilterBitSystemFile = 13,
    kFilterBitOpmRunning = 16,
    kFilterBitOpmZeroSet = 17,
    kFilterBitUsbStorage = 33,
    kFilterBitBusy35 = 35,
    kFilterBitBusy37 = 37,
    kFilterBitLightSource = 39,
    kFilterBitVisibleLight = 40,
    kFilterBitOpmLogging = 43,
    kFilterBitNetwork = 45,
    kFilterBitFileList = 49,
    kFilterBitSchedule = 52,
    kFilterBitFileOperation = 54,
};

// Indexed by check number counted from 1, hence the extra element. 0 means that nothing is pending
// for that check.
std::array<uint8_t, kKeyFilterChecks + 1> gKeyFilterFlags{};
std::atomic<IMenuKeyFilterQueries*> gKeyFilterQueries{nullptr};
std::atomic<ReportSetupKeyHook> gKeyFilterReportHook{nullptr};

// Pass leaves no flag, so the release is judged by the same rule again. Refuse and PassWithNext
// carry the answer over to the release.
enum class KeyVerdict : uint8_t { Pass, Refuse, PassWithNext };

// What the checks know about one message. The views, the menu function and the queries pointer are
// fetched once, so all checks of a run decide on the same ones.
struct KeyFilterPass {
    KeyMessage& message;
    // Low 16 bits of message.code. Change it through Rewrite, or the caller's message would keep
    // the old key.
    uint16_t key;
    TView* active;
    TView* flagged;
    uint16_t menuFunction;
    const CInstrumentStatus& status;
    IMenuKeyFilterQueries* queries;

    bool Bit(uint32_t bit) const { return status.TestBit(bit); }
    bool Is(MenuViewRole role) const { return IsMenuView(active, role); }
    bool KeyIn(std::initializer_list<uint16_t> keys) const
    {
        for (const uint16_t k : keys) {
            if (k == key) {
                return true;
            }
        }
        return false;
    }
    // Both ends count: KeyBetween(21, 23) matches 21, 22 and 23.
    bool KeyBetween(uint16_t first, uint16_t last) const { return key >= first && key <= last; }
    bool MenuFunctionIn(std::initializer_list<uint16_t> functions) const
    {
        for (const uint16_t f : functions) {
            if (f == menuFunction) {
                return true;
            }
        }
        return false;
    }
    // Changes the caller's message too, and keeps its upper 16 bits: 0x0003000F rewritten to 24
    // becomes 0x00030018. The change stays even when a later check refuses the key.
    void Rewrite(uint16_t code)
    {
        key = code;
        message.code = (message.code & 0xFFFF0000u) | code;
    }
};

uint16_t FilterWord(const GramFunctionKey& key)
{
    return GetGramShortValue(key);
}

// With no queries installed every answer is 0. That refuses key 40 for lack of a power meter
// capability, leaves the lockout off, and makes the project key test count as failed.
int32_t FilterQuery(IMenuKeyFilterQueries* queries, int32_t (IMenuKeyFilterQueries::*query)())
{
    return queries != nullptr ? (queries->*query)() : 0;
}

// Whether the message being filtered is a release (under the menu lock).
bool gKeyFilterOnRelease = false;

// The paired form: a pending flag decides first; a refused press arms the
// refusal of its release, a press passed with next arms the release's pass.
// A release arms nothing: a refusal armed by a release would fall on the
// next key.
uint32_t PairedCheck(size_t row, KeyVerdict verdict, uint32_t code)
{
    uint8_t& flag = gKeyFilterFlags[row];
    // Only a release gets into the two flag branches, because FilterMenuKey clears the flags at
    // each press. Example: key 23 with menu function 5 is refused by check 4 and sets its flag to
    // 1; the release no longer matches "key 23", but the flag refuses it too and goes back to 0.
    if (flag == kKeyFilterRefuseNext) {
        flag = 0;
        return code;
    }
    // Passes whatever the verdict is now, since the press may have changed the very state that the
    // check reads.
    if (flag == kKeyFilterPassNext) {
        flag = 0;
        return 0;
    }
    if (verdict == KeyVerdict::Refuse) {
        if (!gKeyFilterOnRelease) {
            flag = kKeyFilterRefuseNext;
        }
        return code;
    }
    if (verdict == KeyVerdict::PassWithNext && !gKeyFilterOnRelease) {
        flag = kKeyFilterPassNext;
    }
    return 0;
}

uint32_t Paired(size_t row, bool refuse, uint32_t code = kMsgKeyNotValid)
{
    return PairedCheck(row, refuse ? KeyVerdict::Refuse : KeyVerdict::Pass, code);
}

// Only the allowed keys pass (each with its release) while the state
// holds; every other key is refused. A pending flag decides first.
uint32_t OnlyKeysPass(size_t row, bool holds, bool allowed, uint32_t code = kMsgKeyNotValid)
{
    // The release code is not among the allowed keys, so without PassWithNext the release of an
    // allowed key would be refused while the state holds. Example: with the network bit set, key
    // 14 passes check 39 and sets its flag to 2, and that flag lets the release pass.
    if (!holds || !allowed || gKeyFilterFlags[row] != 0) {
        return PairedCheck(row, holds ? KeyVerdict::Refuse : KeyVerdict::Pass, code);
    }
    return PairedCheck(row, KeyVerdict::PassWithNext, code);
}

// Check 2 reads its flag itself instead of leaving it to PairedCheck, because the release of a key
// let through must skip the remaining checks just as the press did; a plain 0 would send it on to
// them.
uint32_t CheckCommErrorDialog(KeyFilterPass& p)
{
    uint8_t& flag = gKeyFilterFlags[2];
    if (flag == kKeyFilterPassNext) {
        flag = 0;
        return kKeyFilterLetThrough;
    }
    if (flag == kKeyFilterRefuseNext) {
        flag = 0;
        return kKeyRefusedSilently;
    }
    if (!p.Is(MenuViewRole::ErrorDialog) && !p.Is(MenuViewRole::SecondErrorDialog)) {
        return 0;
    }
    // Null when the active view is not a TErrorDialogView; its error code is then not consulted
    // and key 23 gets no shortcut.
    const auto* const dialog = dynamic_cast<const TErrorDialogView*>(p.active);
    const bool passCode = dialog != nullptr && dialog->GetErrorCode() == kKeyFilterCommErrorPassCode;
    if (p.key == 1 || (p.key == 23 && passCode)) {
        // Called only to arm the pass for the release; its answer is not needed.
        PairedCheck(2, KeyVerdict::PassWithNext, 0);
        return kKeyFilterLetThrough;
    }
    // With another error code, key 23 is neither let through nor refused here; check 4 and those
    // after it decide.
    if (p.key == 23) {
        return 0;
    }
    return PairedCheck(2, KeyVerdict::Refuse, kKeyRefusedSilently);
}

bool RefusesPowerMeterKey41(const KeyFilterPass& p)
{
    if (p.key != 41) {
        return false;
    }
    if (p.Is(MenuViewRole::PowerMeterMenu) || p.Is(MenuViewRole::PowerMeterLoggingMenu) ||
        p.Is(MenuViewRole::PowerMeterSaveDataMenu)) {
        // On the power meter menus key 41 passes only while both words are 0.
        return FilterWord(kFilterPowerMeterMode) != 0 || FilterWord(kFilterPowerMeterLink) != 0;
    }
    if (p.Is(MenuViewRole::AutoLossTestMenu) || p.Is(MenuViewRole::AutoLossTestSaveDataMenu)) {
        const uint16_t link = FilterWord(kFilterPowerMeterLink);
        // On the automatic loss test menus key 41 needs link 0 or 2 and a light source state other
        // than 0. Link 2 with state 0 is refused, and so is link 1 with any state.
        return !((link == 0 || link == 2) && FilterWord(kFilterLightSourceState) != 0);
    }
    return false;
}

bool RefusesKey42(const KeyFilterPass& p)
{
    if (p.key != kKeyCodeUserAction) {
        return false;
    }
    // These menu functions refuse the key on any view; the tests below matter for the others only.
    if (p.MenuFunctionIn({0, 7, 8, 10, 13, 14})) {
        return true;
    }
    if (p.menuFunction == 5 && IsMenuViewOpen(MenuViewRole::PowerMeterSaveDataMenu)) {
        return true;
    }
    if (p.active == nullptr) {
        return false;
    }
    const uint8_t type = p.active->GetControlType();
    // The active view refuses the key by its control type (14 to 33, or 37), or because it is a
    // cluster with a selected sub-view.
    return (type >= 14 && type <= 33) || type == 37 || GetClusterSelectedSubView(p.active) != nullptr;
}

bool RefusesKey21(const KeyFilterPass& p)
{
    if (p.key != 21) {
        return false;
    }
    // Some menu functions refuse key 21 outright, while 7, 9, 13 and 14 let a state word or the
    // active view decide. A function that is not listed, such as 1, lets it pass.
    switch (p.menuFunction) {
    case 0: case 2: case 3: case 5: case 6: case 8: case 10:
        return true;
    case 7:
        return FilterWord(kFilterProjectState) != 1;
    case 9:
        return p.Is(MenuViewRole::RouteSelectDialog);
    case 13:
        return FilterWord(kFilterFibrographView) != 2;
    case 14: {
        const uint16_t state = FilterWord(kFilterScheduleState);
        return state != 1 && state != 2;
    }
    default:
        return false;
    }
}

uint32_t CheckInformationMenus(KeyFilterPass& p)
{
    if (p.Is(MenuViewRole::MeasurementSetupInfoMenu)) {
        return OnlyKeysPass(12, true, p.key == 1 || p.KeyBetween(10, 14) || p.key == 20);
    }
    if (p.Is(MenuViewRole::ProductInfoMenu)) {
        return OnlyKeysPass(12, true, p.key == 1 || p.KeyBetween(10, 14) || p.KeyBetween(20, 26));
    }
    // Check 12 is asked even outside both menus: if the press closed the menu, its flag must still
    // answer the release.
    return OnlyKeysPass(12, false, true);
}

uint32_t CheckTopMenu(KeyFilterPass& p)
{
    const bool onTopMenu = p.Is(MenuViewRole::TopMenu);
    bool refuse = false;
    if (onTopMenu) {
        refuse = p.KeyIn({7, 9}) || p.KeyBetween(15, 18) || p.KeyBetween(20, 24);
    } else if (p.menuFunction == 0) {
        refuse = p.KeyIn({22, 23});
    }
    const uint32_t result = Paired(13, refuse);
    // The rewrite comes only after the key has passed. Checks from 14 on then see 24, so for
    // instance the measuring rule of check 14 applies to it.
    if (result == 0 && !onTopMenu && p.menuFunction == 0 && p.key == kKeyCodeFile) {
        p.Rewrite(24);
    }
    return result;
}

uint32_t CheckPowerMeterKeys(KeyFilterPass& p)
{
    bool refuse = false;
    if (p.key == 40) {
        // Key 40 needs a nonzero capability and also one of the four views below; either one
        // missing refuses it.
        if (FilterQuery(p.queries, &IMenuKeyFilterQueries::GetPowerMeterCapability) == 0) {
            refuse = true;
        } else {
            refuse = !(p.Is(MenuViewRole::PowerMeterMenu) || p.Is(MenuViewRole::PowerMeterLoggingMenu) ||
                       p.Is(MenuViewRole::PowerMeterSaveDataMenu) || p.Is(MenuViewRole::OpmTopMenu));
        }
    } else if (p.menuFunction == 6) {
        refuse = p.KeyBetween(21, 24);
    } else if (p.Is(MenuViewRole::VisibleLightSourceMenu)) {
        refuse = p.KeyIn({1, 21});
    }
    const uint32_t result = Paired(19, refuse);
    if (result == 0 && p.key == kKeyCodeFile && (p.menuFunction == 6 || p.Is(MenuViewRole::VisibleLightSourceMenu))) {
        p.Rewrite(24);
    }
    return result;
}

uint32_t CheckFiberScope(KeyFilterPass& p)
{
    // Asked with nothing to refuse, so that a flag left by a press on the inspection menu still
    // answers its release.
    if (!p.Is(MenuViewRole::FiberInspectionMenu)) {
        return Paired(24, false);
    }
    const uint16_t state = FilterWord(kFilterFiberScopeState);
    // In states 1 and 2 nothing is refused by this check, but the listed keys turn into key 10:
    // key 1 pressed in state 2 goes on as 10.
    if (state == 1 || state == 2) {
        const uint32_t result = Paired(24, false);
        if (result == 0 && (p.key == 1 || p.KeyBetween(20, 23) || p.KeyIn({kKeyCodeSetup, 27, 40, 41}))) {
            p.Rewrite(10);
        }
        return result;
    }
    // In the other states most of the same keys are refused instead; 27 and 28 only while the mode
    // word is 1.
    const bool refuse = p.key == 1 || p.KeyBetween(21, 23) || p.KeyIn({40, 41}) ||
                        (p.KeyIn({27, 28}) && FilterWord(kFilterFiberScopeMode) == 1);
    return Paired(24, refuse);
}

// The first matching view decides and the rest are not looked at, so the order counts. The project
// menu and its dialogs must be the active view, whereas the later menus need only be open, so a
// dialog's rule wins over that of an open menu.
bool RefusesProjectKey(const KeyFilterPass& p)
{
    if (p.Is(MenuViewRole::MultiFiberProjectMenu)) {
        return p.key == 1;
    }
    if (IsMenuSetView(MenuViewSet::MultiFiberProjectDialogs, p.active)) {
        return p.KeyBetween(20, 26);
    }
    if (IsMenuViewOpen(MenuViewRole::MultiFiberAverageMenu)) {
        // Key 1 is refused only when the menu itself is active; a view on top of it still receives
        // the key.
        return (p.key == 1 && p.Is(MenuViewRole::MultiFiberAverageMenu)) || p.KeyIn({20, kKeyCodeSetup});
    }
    if (IsMenuViewOpen(MenuViewRole::MultiFiberSetupMenu)) {
        // A project state other than 0 blocks 20 to 26; state 0 blocks only 22 and 23.
        return FilterWord(kFilterProjectState) != 0 ? p.KeyBetween(20, 26) : p.KeyIn({22, 23});
    }
    if (IsMenuViewOpen(MenuViewRole::MultiFiberInfoMenu)) {
        return p.KeyIn({22, 23, kKeyCodeSetup});
    }
    if (IsMenuViewOpen(MenuViewRole::MultiFiberPowerMeterMenu) ||
        IsMenuViewOpen(MenuViewRole::MultiFiberInspectionMenu)) {
        const bool onMenu = p.Is(MenuViewRole::MultiFiberPowerMeterMenu) ||
                            p.Is(MenuViewRole::MultiFiberInspectionMenu);
        // The setup key is blocked in project state 3 unless the installed query answers nonzero.
        const bool saveLocked =
            p.key == kKeyCodeSetup && FilterWord(kFilterProjectState) == 3 &&
            FilterQuery(p.queries, &IMenuKeyFilterQueries::GetProjectKeyTest) == 0;
        return (p.key == 1 && onMenu) || p.KeyIn({20, 22, 23}) || saveLocked;
    }
    return false;
}

bool RefusesScheduleKey(const KeyFilterPass& p)
{
    const bool onScheduleMenu = p.Is(MenuViewRole::ScheduleMenu);
    if (p.Bit(kFilterBitSchedule)) {
        int32_t entries = 0;
        GetGramInt(kFilterScheduleEntries, &entries);
        // Key 2 needs a value of at least 3 and no averaging: 2 is refused, 3 passes once the
        // averaging bit is clear.
        if (p.key == 2 && (entries < 3 || p.Bit(kFilterBitAveraging))) {
            return true;
        }
        // Check 8 has already limited key 21 to states 1 and 2 in menu function 14; this covers
        // functions where check 8 let it pass.
        if (p.key == 21) {
            return FilterWord(kFilterScheduleState) == 0;
        }
        return p.KeyIn({20, 22, 23, kKeyCodeFile, kKeyCodeSetup}) || (p.key == 1 && onScheduleMenu);
    }
    if (IsMenuViewOpen(MenuViewRole::ScheduleMenu)) {
        return (p.key == 1 && onScheduleMenu) || p.KeyIn({20, kKeyCodeFile});
    }
    return IsMenuViewOpen(MenuViewRole::DisplayItemMenu) && p.KeyBetween(21, 23);
}

uint32_t CheckMenus(KeyFilterPass& p)
{
    // The code as it arrived. The report hook below may change p.key, so the checks after the hook
    // must use p.key and not this copy.
    const uint16_t k = p.key;
    const bool lightOn = p.Bit(kFilterBitLightSource) || p.Bit(kFilterBitOpmRunning);
    // Stands before the error dialog check, so while this bit is set even the dialog's own keys
    // are refused.
    if (uint32_t r = Paired(1, p.Bit(kFilterBitSystemFile)); r != 0) {
        return r;
    }
    if (uint32_t r = CheckCommErrorDialog(p); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(3, RefusesPowerMeterKey41(p)); r != 0) {
        return r;
    }
    // Key 23 passes only in menu functions 1, 7, 9 and 14 with both light bits clear. Check 5
    // treats key 22 the same way but also admits function 13.
    if (uint32_t r = Paired(4, k == 23 && !(p.MenuFunctionIn({1, 7, 9, 14}) && !lightOn)); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(5, k == 22 && (!p.MenuFunctionIn({1, 7, 9, 13, 14}) || lightOn)); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(6, RefusesKey42(p)); r != 0) {
        return r;
    }
    const bool refuseFile =
        k == kKeyCodeFile && (p.MenuFunctionIn({2, 3, 6}) ||
                              (p.menuFunction == 7 && (p.Is(MenuViewRole::MultiFiberInspectionMenu) ||
                                                       p.Is(MenuViewRole::MultiFiberPowerMeterMenu))) ||
                              (p.menuFunction == 9 && p.Is(MenuViewRole::RouteSelectDialog)));
    if (uint32_t r = Paired(7, refuseFile); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(8, RefusesKey21(p)); r != 0) {
        return r;
    }
    // The hook works on a copy, which is taken over only when it answers 1. Checks 1 to 8 have
    // judged the original key; those that follow judge the replacement.
    if (const ReportSetupKeyHook hook = gKeyFilterReportHook.load()) {
        uint16_t code = p.key;
        if (hook(&code) == 1) {
            p.Rewrite(code);
        }
    }
    const CGramOfMenu* const menu = GetMenuKindContainer();
    // Refuses every message while the request is pending and sets no flag, so a release is judged
    // by whether the request is still pending then.
    if (menu != nullptr && menu->GetStartRequestPending() == 1) {
        return kMsgKeyNotValid;
    }
    // Confirmation views accept only keys 2 to 4 and 19.
    if (uint32_t r = OnlyKeysPass(11, IsMenuSetView(MenuViewSet::ConfirmViews, p.active),
                                  p.KeyBetween(2, 4) || p.key == 19);
        r != 0) {
        return r;
    }
    if (uint32_t r = CheckInformationMenus(p); r != 0) {
        return r;
    }
    if (uint32_t r = CheckTopMenu(p); r != 0) {
        return r;
    }
    return 0;
}

uint32_t CheckScreens(KeyFilterPass& p)
{
    // Taken after the rewrites of the first stage. Checks 19 and 24 can rewrite the key again,
    // which shows in p.key but not in this copy.
    const uint16_t k = p.key;
    // Either the flagged view or a status bit is enough, so the rule also holds while a different
    // view is active.
    const bool measuring = IsMenuView(p.flagged, MenuViewRole::RealTimeMenu) ||
                           IsMenuView(p.flagged, MenuViewRole::OtdrAverageMenu) || p.Bit(kFilterBitAveraging) ||
                           p.Bit(kFilterBitRealTime);
    if (uint32_t r = Paired(14, measuring && (k == 20 || p.KeyBetween(24, 26))); r != 0) {
        return r;
    }
    const uint16_t lossTest = FilterWord(kFilterLossTestState);
    if (uint32_t r = Paired(15, p.Is(MenuViewRole::MultiCoreLossTestMenu) && (lossTest == 2 || lossTest == 6) &&
                                    p.KeyBetween(2, 6));
        r != 0) {
        return r;
    }
    if (uint32_t r = Paired(16, p.Is(MenuViewRole::SecondMultiCoreLossTestMenu) && lossTest == 4 &&
                                    p.KeyIn({13, 20, kKeyCodeSetup}));
        r != 0) {
        return r;
    }
    if (uint32_t r = Paired(17, p.Is(MenuViewRole::RouteSelectDialog) && p.menuFunction == 9 &&
                                    p.KeyIn({22, 23, kKeyCodeSetup, 28}));
        r != 0) {
        return r;
    }
    // The power meter menu has its own key set: it refuses key 1 but not 24. Other views of menu
    // function 5 refuse 24 but not 1.
    const bool refuse18 = p.Is(MenuViewRole::PowerMeterMenu) ? (k == 1 || p.KeyBetween(21, 23))
                                                             : (p.menuFunction == 5 && p.KeyBetween(21, 24));
    if (uint32_t r = Paired(18, refuse18); r != 0) {
        return r;
    }
    if (uint32_t r = CheckPowerMeterKeys(p); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(20, IsMenuView(p.flagged, MenuViewRole::EventAnalysisMenu) && k == 21 &&
                                    FilterWord(kFilterTraceViewWord) == 1);
        r != 0) {
        return r;
    }
    bool refuse21 = false;
    // The flagged view is tested first because its rule is the stricter one: it refuses the setup
    // key as well.
    if (IsMenuSetView(MenuViewSet::TraceComparisonMenus, p.flagged)) {
        refuse21 = p.KeyIn({20, 22, 23, kKeyCodeFile, kKeyCodeSetup, kKeyCodeUserAction});
    } else if (IsMenuViewOpen(MenuViewRole::TraceComparisonView)) {
        refuse21 = p.KeyIn({20, 22, 23, kKeyCodeFile, kKeyCodeUserAction});
    }
    if (uint32_t r = Paired(21, refuse21); r != 0) {
        return r;
    }
    if (uint32_t r = OnlyKeysPass(22, p.Is(MenuViewRole::RemoteControlMenu), k == 10); r != 0) {
        return r;
    }
    if (uint32_t r = OnlyKeysPass(23, p.Is(MenuViewRole::LightSourceAdjustMenu), p.KeyIn({10, 11, 14})); r != 0) {
        return r;
    }
    if (uint32_t r = CheckFiberScope(p); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(25, RefusesProjectKey(p)); r != 0) {
        return r;
    }
    bool refuse26 = false;
    if (IsMenuViewOpen(MenuViewRole::FibrographMenu)) {
        refuse26 = p.KeyIn({22, kKeyCodeSetup});
    } else if (IsMenuViewOpen(MenuViewRole::OpenedTraceMenu)) {
        refuse26 = k == 21;
    }
    if (uint32_t r = Paired(26, refuse26); r != 0) {
        return r;
    }
    // The release code has to be in this list. Paired arms no pass for an accepted press, so the
    // release of key 1, 8 or 19 would otherwise be refused here.
    if (uint32_t r = Paired(27, p.Is(MenuViewRole::TouchScreenPanel) && !p.KeyIn({1, 8, 19, kKeyFilterRelease}));
        r != 0) {
        return r;
    }
    return Paired(28, RefusesScheduleKey(p));
}

// Looks at the instrument's state after the view rules. The first check that refuses also chooses
// the message, so with lockout and USB storage both on, the lockout message is returned.
uint32_t CheckInstrumentState(KeyFilterPass& p)
{
    const uint16_t k = p.key;
    if (uint32_t r = Paired(29, p.Bit(kFilterBitBusy35)); r != 0) {
        return r;
    }
    // Lockout counts only when the query answers exactly 1; key 19 is then the one key that
    // passes.
    const bool lockout = FilterQuery(p.queries, &IMenuKeyFilterQueries::GetLockoutWord) == 1;
    if (uint32_t r = OnlyKeysPass(30, lockout, k == 19, kMsgKeysLockedInLockout); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(31, p.Bit(kFilterBitUsbStorage), kMsgKeysLockedInUsbStorage); r != 0) {
        return r;
    }
    if (uint32_t r = Paired(32, p.Bit(kFilterBitLightSource) && p.KeyIn({20, kKeyCodeFile}), kMsgTurnLaserOffFirst);
        r != 0) {
        return r;
    }
    if (uint32_t r = Paired(33, p.Bit(kFilterBitVisibleLight) && p.KeyIn({20, kKeyCodeFile}), kMsgTurnLaserOffFirst);
        r != 0) {
        return r;
    }
    // Each key is tied to its own bit: with the plug check and real-time bits set, key 22 is
    // refused, while 23 is refused only if the averaging bit is set too.
    const bool checking = p.Bit(kFilterBitFiberInUse) || p.Bit(kFilterBitPlugCheck);
    if (uint32_t r = Paired(34, checking && ((k == 22 && p.Bit(kFilterBitRealTime)) ||
                                             (k == 23 && p.Bit(kFilterBitAveraging))));
        r != 0) {
        return r;
    }
    // Refused without a flag: the release is refused as well only if the search is still running
    // when it arrives.
    if (p.Bit(kFilterBitEventSearch)) {
        return kMsgKeyNotValid;
    }
    // Key 40 counts as a logging key only when the query answers nonzero; key 20 and the setup key
    // always do.
    const bool loggingKey = p.KeyIn({20, kKeyCodeSetup}) ||
                            (k == 40 && FilterQuery(p.queries, &IMenuKeyFilterQueries::GetLoggingKeyTest) != 0);
    if (uint32_t r = Paired(36, p.Bit(kFilterBitOpmLogging) && loggingKey); r != 0) {
        return r;
    }
    if (p.Bit(kFilterBitFileAccess) || p.Bit(kFilterBitFileOperation) || p.Bit(kFilterBitFileList) ||
        p.Bit(kFilterBitBusy37)) {
        return kMsgKeyNotValid;
    }
    // Network and printing each let only key 14 pass. With both bits set, key 14 arms both checks,
    // and its release uses up both flags.
    if (uint32_t r = OnlyKeysPass(39, p.Bit(kFilterBitNetwork), k == 14); r != 0) {
        return r;
    }
    if (uint32_t r = OnlyKeysPass(40, p.Bit(kFilterBitPrinting), k == 14); r != 0) {
        return r;
    }
    if (p.Bit(kFilterBitOpmZeroSet)) {
        return kMsgKeyNotValid;
    }
    // State 3 refuses every key on any view, unlike check 24, which acts only on the inspection
    // menu.
    return Paired(42, FilterWord(kFilterFiberScopeState) == 3);
}

} // namespace

uint32_t FilterMenuKey(KeyMessage& message)
{
    MenuManager& manager = GetMenuManager();
    // The stack stays as the checks see it (the report bridge changes it too).
    std::lock_guard lock(manager.GetLock());
    // A press starts afresh: a flag that its key's release never reached
    // (dropped, or refused before that check) is no longer pending.
    gKeyFilterOnRelease = (message.code & 0xFFFFu) == kKeyFilterRelease;
    if (!gKeyFilterOnRelease) {
        gKeyFilterFlags.fill(0);
    }
    KeyFilterPass pass{message,
                       static_cast<uint16_t>(message.code & 0xFFFFu),
                       manager.GetActiveView(),
                       manager.GetFlaggedView(),
                       FilterWord(kFilterMenuFunction),
                       GetInstrumentStatus(),
                       gKeyFilterQueries.load()};
    for (uint32_t (*stage)(KeyFilterPass&) : {CheckMenus, CheckScreens, CheckInstrumentState}) {
        const uint32_t result = stage(pass);
        // Must be tested before the general nonzero test, or the let-through value would be
        // returned as a refusal code.
        if (result == kKeyFilterLetThrough) {
            return 0;
        }
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

// Drops all pending answers; a release that follows is judged by the state at that moment, as if
// its press had left no flag.
void ResetMenuKeyFilter()
{
    gKeyFilterFlags.fill(0);
}

// Only the pointer is kept, so the object must outlive its use here. Null removes it, and
// FilterQuery then answers 0.
void SetMenuKeyFilterQueries(IMenuKeyFilterQueries* queries)
{
    gKeyFilterQueries.store(queries);
}

// Null switches the rewriting off, since CheckMenus tests the hook before calling it.
void SetReportSetupKeyHook(ReportSetupKeyHook hook)
{
    gKeyFilterReportHook.store(hook);
}
