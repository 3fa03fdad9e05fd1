/*
 * Lays out and builds the work-completion notice dialog, a single page with a notification switch,
 * two further checks and a pop-up list for the confirmation rule. Constant-initialized records
 * hold the texts, rectangles and parameter keys, and the screen objects beside them are bound to
 * those records at build time. The page record then gathers the objects through pointer arrays,
 * one for controls and one for static texts. BuildMeasurementMenuScreens builds the rows before
 * their window and dialog, then runs the builders of the group's other screens.
 */
#include "screens/menus/measurement/MeasurementMenuScreens.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/measurement/MeasurementDialogs.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/TouchSettingSheet.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/TouchSettingSheet.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4103 "Notification", 4104 "Message",
// 4105 "Alarm", 4106 "Confirmation", 4107 "No Check", 4108 "Check only once",
// 4109 "Check everytime".

namespace measurement_menu_decl {

constexpr uint32_t kMeasurementListMask = 0x1F00;
constexpr uint32_t kMeasurementListFlags = 0x2108;

constexpr StaticTextDescriptor NoticeLabel(int16_t left, int16_t top, int16_t right, uint32_t id)
{
    return {kTypeText, left, top, right, static_cast<int16_t>(top + 25), 0, id, 2};
}

// Starts from a zeroed descriptor so that the fields not named here stay 0 or null. The box spans
// x 200 to 370 beside its label: top 100 gives (200,100) to (370,125), level with the label whose
// top is also 100.
constexpr CheckButtonDescriptor NoticeCheck(int32_t top, int32_t function, const GramFunctionKey* enableKey)
{
    CheckButtonDescriptor descriptor{};
    descriptor.common = {kTypeLineCheckButton, 0, 0x300, 0, PackPoint(200, top), PackPoint(370, top + 25)};
    descriptor.key = {kAreaAcquisition, function, 0, 0};
    descriptor.enableKey = enableKey;
    return descriptor;
}

// Lines 2 to 4 follow the notification switch (Menu function 140).
constexpr GramFunctionKey kNotificationOnKey{kAreaMenu, MenuFunction::NotificationEnabled, 0, 0};

// The second entry repeats the notification text across the full width as a heading, and the three
// lines under it are indented from x 20 to 40. The tops must agree with those of the checks and of
// the confirmation field.
constinit StaticTextDescriptor noticeLabelRecords[] = {
    NoticeLabel(20, 40, 200, kMsgNotification), NoticeLabel(20, 70, 370, kMsgNotification),
    NoticeLabel(40, 100, 200, kMsgMessage), NoticeLabel(40, 130, 200, kMsgAlarm),
    NoticeLabel(40, 160, 200, kMsgConfirmation)};
// The first check has no enable key, so it does not depend on the switch that governs the other
// two. Positions in this array are the indexes used when the checks are built.
constinit CheckButtonDescriptor noticeCheckRecords[] = {
        NoticeCheck(40, AcquisitionFunction::Notification, nullptr),
        NoticeCheck(100, AcquisitionFunction::NotificationMessage, &kNotificationOnKey),
        NoticeCheck(130, AcquisitionFunction::NotificationAlarm, &kNotificationOnKey)};
// The second member is the value belonging to the text, so ConfirmationMode holds 0, 1 or 2.
constinit RadioItem confirmationItems[] = {
    {kMsgNoCheck, 0, 1, 0, nullptr}, {kMsgCheckOnlyOnce, 1, 1, 0, nullptr}, {kMsgCheckEverytime, 2, 1, 0, nullptr}};
constinit RadioButtonDescriptor confirmationListRecord{{kTypeTouchPoppedRotary, 0, kMeasurementListMask,
                                                        kMeasurementListFlags, kRuntimeRectTopLeft,
                                                        kRuntimeRectBottomRight},
                                                       static_cast<uint8_t>(std::size(confirmationItems)), {0, 0, 0},
                                                       confirmationItems,
                                                       {kAreaAcquisition, AcquisitionFunction::ConfirmationMode, 0, 0},
                                                       0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// The empty text that stands for the popped list's place in the dialog.
constinit StaticTextDescriptor confirmationPlaceRecord{kTypeText, 0, 0, 10, 10, 0, 0, 2};

// The object arrays take their lengths from the record arrays, so a new record gets an object by
// itself. The pointer arrays below list the objects by index and have to be extended by hand, as
// do the Build calls of the checks.
constinit ScreenObject<TLineStaticText> noticeLabels[std::size(noticeLabelRecords)];
constinit ScreenObject<TLineCheckButton> noticeChecks[std::size(noticeCheckRecords)];
constinit ScreenObject<TTouchPoppedRotaryRB> confirmationList;
constinit ScreenObject<TStaticText> confirmationPlace;
constinit ScreenObject<TPopUp> confirmationField;
constinit ScreenObject<TWindow> workNoticeWindow;

constinit TView* const confirmationViews[] = {&confirmationList};
// Sits level with the fifth label at top 160 and shows the confirmation list. It shares the enable
// key of the message and alarm checks.
constinit PopUpDescriptor confirmationFieldRecord{
    {kTypePopUp, 0, 0xF00, kDialogLinePopUpFlags, PackPoint(200, 160), PackPoint(370, 185)},
    1, confirmationViews, &gScreenSharedZeroByte, 0, &kNotificationOnKey, nullptr, nullptr, nullptr};
constinit TView* const workNoticeControls[] = {noticeChecks[0].operator&(), noticeChecks[1].operator&(),
                                               noticeChecks[2].operator&(), &confirmationField};
constinit TView* const workNoticeStatics[] = {noticeLabels[0].operator&(), noticeLabels[1].operator&(),
                                              noticeLabels[2].operator&(), noticeLabels[3].operator&(),
                                              noticeLabels[4].operator&(), &confirmationPlace};
constinit uint8_t workNoticeFocus = 0;
constinit uint8_t workNoticePage = 0;
constinit DialogPage workNoticePageRecord{std::size(workNoticeControls), workNoticeControls,
                                          std::size(workNoticeStatics),  workNoticeStatics,
                                          nullptr,                       &workNoticeFocus,
                                          &gScreenSharedZeroByte,        0,
                                          nullptr,                       0,
                                          kMsgRealtimeOnlyGuide,         0};
// Must keep the same rectangle as the dialog record below. It is 390 wide and 200 high, and the
// rows, which reach x 370 and y 185, fit when counted from its corner.
constinit WindowDescriptor workNoticeWindowRecord{{280, 50, 670, 250}};
constinit DialogDescriptor workNoticeRecord{
    {kTypeDialog, kMsgWorkCompletionNoticeSetting, kDialogEventMask, 0, PackPoint(280, 50), PackPoint(670, 250)},
    0, 0, &workNoticePageRecord, &workNoticePage, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0, nullptr};

} // namespace measurement_menu_decl

constinit ScreenObject<TDialogView> WorkNoticeDialog;

void BuildMeasurementMenuScreens()
{
    using namespace measurement_menu_decl;
    // On a ScreenObject the & operator gives a pointer to the held widget. The rows receive the
    // window's address here although the window itself is built after them.
    TWindow* const window = &workNoticeWindow;
    for (size_t line = 0; line < std::size(noticeLabels); ++line) {
        noticeLabels[line].Build(&noticeLabelRecords[line], 0, window);
    }
    // The notification line also shows "On"/"Off".
    noticeChecks[0].Build(&noticeCheckRecords[0], nullptr, 1, window);
    // The 0 leaves out the "On"/"Off" text that the first check asks for with 1.
    noticeChecks[1].Build(&noticeCheckRecords[1], nullptr, 0, window);
    noticeChecks[2].Build(&noticeCheckRecords[2], nullptr, 0, window);
    confirmationList.Build(&confirmationListRecord, nullptr, nullptr, window);
    confirmationPlace.Build(&confirmationPlaceRecord, window);
    confirmationField.Build(&confirmationFieldRecord, window);
    workNoticeWindow.Build(&workNoticeWindowRecord);
    WorkNoticeDialog.Build(&workNoticeRecord, GetScreenOwner());
    BuildMeasurementMenuKeys();
    BuildMeasurementDialogs();
    BuildTouchSettingSheet();
}
