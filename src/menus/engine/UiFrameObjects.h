#pragma once
// The UI frame's static objects that no single screen owns, built once by
// BuildUiFrameObjects in this order before any task runs and kept for the
// whole process: the no-value cells, the four shared "Confirm to execute"
// alerts, the "Delete all measurement results" alert, eight notice
// receivers, the touch-screen test panel, the route pictures' sizes, the
// input event handler, the two communication error dialogs, the frame flag,
// the base window, the menu manager and the hard-key objects. The main error
// dialog and the keyboard screens follow them; the alerts, receivers, panel and error dialogs are
// registered under their menu view roles.

#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/DialogRecords.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/dialogs/ErrorScreen.h"
#include "widgets/dialogs/RoutePictureArt.h"
#include "widgets/dialogs/TouchScreenPanel.h"

#include <array>
#include <atomic>
#include <cstdint>

inline constexpr double kUiFrameNoValue = 1e31;
inline constexpr size_t kUiFrameConfirmAlerts = 4;
inline constexpr size_t kUiFrameNoticeReceivers = 8;
inline constexpr size_t kRouteLabelPictures = kRouteCount;

struct UiFrameObjects {
    UiFrameObjects();
    UiFrameObjects(const UiFrameObjects&) = delete;
    UiFrameObjects& operator=(const UiFrameObjects&) = delete;

    double noValueMark = kUiFrameNoValue;
    std::array<AlertDescriptor, kUiFrameConfirmAlerts> confirmDescriptors;
    std::array<TAlertView, kUiFrameConfirmAlerts> confirmAlerts;
    AlertDescriptor deleteAllDescriptor;
    TAlertView deleteAllAlert;
    // The menu actions put their answer callbacks into the records.
    std::array<AlertReceiverRecord, kUiFrameNoticeReceivers> noticeRecords{};
    std::array<TReceiveAlert, kUiFrameNoticeReceivers> noticeReceivers;
    TTouchScreenPanel touchPanel;
    // Route label picture r is entry 5 + r wide and entry r high.
    std::array<int32_t, 2 * kRouteLabelPictures> routeImageSizes = kRouteImageSizeDefaults;
    double secondNoValueMark = kUiFrameNoValue;
    ErrorScreen commErrorParts;
    TErrorDialogViewWithComMsg commErrorDialog;
    ErrorScreen secondCommErrorParts;
    TErrorDialogViewWithComMsg secondCommErrorDialog;
    // Read by the system manager and the menu task.
    std::atomic<uint8_t> frameFlag{1};
};

// Builds the objects in their order (once; later calls do nothing) and
// registers the shared views.
void BuildUiFrameObjects();
// The objects (built on the first call).
UiFrameObjects& GetUiFrameObjects();
