/*
 * Creates the dialogs and alerts that several screens share and makes them reachable through menu
 * view roles. BuildUiFrameObjects is the entry point: it constructs the frame, brings up the other
 * process-wide objects in a fixed order and registers the views last. The views hold pointers to
 * descriptors and records inside the same frame object, so that object is neither copied nor
 * destroyed.
 */
#include "menus/engine/UiFrameObjects.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "menus/engine/UIEventHandler.h"
#include "menus/engine/UiFrameKeys.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/input/KeyboardScreens.h"

#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// Only the message differs between callers, so the four shared alerts and the delete-all alert
// have the same buttons and layout.
constexpr AlertDescriptor FrameConfirmDescriptor(uint32_t messageId)
{
    return AlertDescriptor{kTypeDialog,          kMsgConfirmToExecute,   messageId,           kMsgOk,
                           kMsgCancel,         PackPoint(50, 100),   PackPoint(450, 300), PackPoint(70, 150),
                           PackPoint(430, 220),  PackPoint(140, 240),  PackPoint(240, 266), PackPoint(260, 240),
                           PackPoint(360, 266),  kAlertSecondPreselected, 0,                nullptr};
}

// Expands to one make(i) call per element, in index order: N = 4 gives {make(0), make(1), make(2),
// make(3)}. Each result is constructed directly in its array slot, so T needs no default, copy or
// move constructor.
template <typename T, size_t N, typename Make>
std::array<T, N> MakeFrameArray(Make make)
{
    return [&]<size_t... I>(std::index_sequence<I...>) { return std::array<T, N>{make(I)...}; }(
        std::make_index_sequence<N>{});
}

// Entry i is the role of confirmAlerts[i]. A list shorter than the count would still compile and
// leave zero-valued roles at the end, so extend it together with the count.
constexpr std::array<MenuViewRole, kUiFrameConfirmAlerts> kFrameConfirmRoles{
    MenuViewRole::ConfirmAlert1, MenuViewRole::ConfirmAlert2, MenuViewRole::ConfirmAlert3,
    MenuViewRole::ConfirmAlert4};
constexpr std::array<MenuViewRole, kUiFrameNoticeReceivers> kFrameNoticeRoles{
    MenuViewRole::NoticePanel1, MenuViewRole::NoticePanel2, MenuViewRole::NoticePanel3, MenuViewRole::NoticePanel4,
    MenuViewRole::NoticePanel5, MenuViewRole::NoticePanel6, MenuViewRole::NoticePanel7, MenuViewRole::NoticePanel8};

void RegisterUiFrameViews(UiFrameObjects& frame)
{
    for (size_t i = 0; i < kUiFrameConfirmAlerts; ++i) {
        RegisterMenuView(kFrameConfirmRoles[i], &frame.confirmAlerts[i]);
        // The shared confirm alerts also join a view set; the delete-all alert below gets a role
        // only.
        AddMenuSetView(MenuViewSet::ConfirmViews, &frame.confirmAlerts[i]);
    }
    RegisterMenuView(MenuViewRole::DeleteAllResultsAlert, &frame.deleteAllAlert);
    for (size_t i = 0; i < kUiFrameNoticeReceivers; ++i) {
        RegisterMenuView(kFrameNoticeRoles[i], &frame.noticeReceivers[i]);
    }
    RegisterMenuView(MenuViewRole::TouchScreenPanel, &frame.touchPanel);
    RegisterMenuView(MenuViewRole::ErrorDialog, &frame.commErrorDialog);
    RegisterMenuView(MenuViewRole::SecondErrorDialog, &frame.secondCommErrorDialog);
    RegisterMenuView(MenuViewRole::PlainErrorDialog, &GetMainErrorDialog());
}

} // namespace

// Members are initialised in the header's declaration order, whatever the order here. Each
// descriptor, record or parts object must stay declared before the view that receives its address.
UiFrameObjects::UiFrameObjects()
    : confirmDescriptors(MakeFrameArray<AlertDescriptor, kUiFrameConfirmAlerts>(
          [](size_t) { return FrameConfirmDescriptor(kMsgSureToExecute); })),
      confirmAlerts(MakeFrameArray<TAlertView, kUiFrameConfirmAlerts>(
          [this](size_t i) { return TAlertView(&confirmDescriptors[i], &GetBaseWindow()); })),
      deleteAllDescriptor(FrameConfirmDescriptor(kMsgDeleteAllMeasurementResults)),
      deleteAllAlert(&deleteAllDescriptor, &GetBaseWindow()),
      noticeReceivers(MakeFrameArray<TReceiveAlert, kUiFrameNoticeReceivers>(
          [this](size_t i) { return TReceiveAlert(&noticeRecords[i]); })),
      commErrorParts(WidgetRect{150, 275, 650, 525}, false),
      commErrorDialog(&commErrorParts.descriptor, &commErrorParts.detailBox),
      secondCommErrorParts(WidgetRect{0, 350, 500, 600}, false),
      secondCommErrorDialog(&secondCommErrorParts.descriptor, &secondCommErrorParts.detailBox)
{
}

UiFrameObjects& GetUiFrameObjects()
{
    // Never destroyed: task threads may still use them while the process ends.
    static UiFrameObjects* const frame = new UiFrameObjects;
    return *frame;
}

void BuildUiFrameObjects()
{
    static std::once_flag once;
    // Concurrent callers wait here until the first one has finished. The lambda must not reach
    // BuildUiFrameObjects again, since a nested call_once on the same flag would deadlock.
    std::call_once(once, [] {
        UiFrameObjects& frame = GetUiFrameObjects();
        GetUIEventHandler();
        GetBaseWindow();
        // The widgets reach the menu manager through the host.
        SetMenuHost(&GetMenuManager());
        GetUiFrameKeys();
        GetMainErrorDialog();
        BuildKeyboardScreens();
        // Registered last, so that a role leads to a view only once everything above has been
        // built.
        RegisterUiFrameViews(frame);
    });
}
