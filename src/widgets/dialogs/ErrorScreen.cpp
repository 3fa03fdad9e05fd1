/*
 * Builds the linked records and widgets an error dialog needs and supplies the main dialog with
 * its severity rule. The text buffers feed the box descriptors, these feed the widgets, and the
 * widgets are listed in the page that the dialog descriptor points to. TErrorDialogView later
 * finds its parts through that page.
 */
#include "widgets/dialogs/ErrorScreen.h"

#include "platform/messages/MessageIds.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/dialogs/ErrorDialogView.h"

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kErrorScreenType = 0x21;
constexpr uint32_t kErrorScreenEventMask = 0x3FFF;
constexpr uint32_t kErrorScreenFlags = 8;
constexpr uint16_t kErrorScreenBoxOption = 0;
constexpr int32_t kErrorScreenBoxAlignment = 4;
constexpr uint32_t kErrorScreenAlignCentre = 1;

TextBoxDescriptor ErrorScreenBox(int32_t left, int32_t top, int32_t right, int32_t bottom, char* buffer,
                                 uint32_t capacity)
{
    TextBoxDescriptor descriptor{};
    descriptor.typeCode = kErrorScreenType;
    descriptor.topLeft = PackPoint(left, top);
    descriptor.bottomRight = PackPoint(right, bottom);
    descriptor.capacity = capacity;
    descriptor.buffer = buffer;
    descriptor.key = {-1, -1, 0, 0};
    return descriptor;
}

} // namespace

// The members point at one another, so they are built in the order of their declaration, buffers
// and descriptors before the widgets using them, and the object must stay at one address.
ErrorScreen::ErrorScreen(const WidgetRect& frame, bool withExtraBox)
    : windowDescriptor{frame},
      codeDescriptor(ErrorScreenBox(40, 30, 280, 60, codeText.data(), codeText.size())),
      detailDescriptor(ErrorScreenBox(50, 50, 490, 178, detailText.data(), detailText.size())),
      extraDescriptor(ErrorScreenBox(20, 186, 480, 250, extraText.data(), extraText.size())),
      messageDescriptor{kErrorScreenType, 20, 186, 480, 250, 0, kMsgPressEscToClose, kErrorScreenAlignCentre},
      window(&windowDescriptor),
      codeBox(&codeDescriptor, &window, kErrorScreenBoxOption, kErrorScreenBoxAlignment),
      detailBox(&detailDescriptor, &window, kErrorScreenBoxOption, kErrorScreenBoxAlignment),
      extraBox(&extraDescriptor, &window, kErrorScreenBoxOption, kErrorScreenBoxAlignment),
      message(&messageDescriptor, &window),
      statics{&codeBox, &detailBox, &message, withExtraBox ? &extraBox : nullptr}
{
    // The count leaves out an absent extra box, but the array keeps its fourth entry as null
    // because BindParts reads it regardless.
    page.staticCount = withExtraBox ? 4 : 3;
    page.statics = statics.data();
    page.focusIndex = &focusIndex;
    page.subViewIndex = &subViewIndex;
    descriptor.typeCode = kErrorScreenType;
    descriptor.eventMask = kErrorScreenEventMask;
    descriptor.flags = kErrorScreenFlags;
    descriptor.topLeft = PackPoint(frame.left, frame.top);
    descriptor.bottomRight = PackPoint(frame.right, frame.bottom);
    descriptor.pages = &page;
    descriptor.currentPage = &currentPage;
    descriptor.pageWord = 1;
}

// Replaces the built-in rule through the hook: 75 becomes a warning instead of information, and
// 950 an error instead of critical, so any handled key can close it. For 500 nothing is written
// and the built-in error severity stays.
void ErrorSeverityOfCode(uint32_t code, int32_t* severity)
{
    if (code <= 49) {
        *severity = kErrorSeverityInformation;
    } else if (code <= 99) {
        *severity = kErrorSeverityWarning;
    } else if (code != 500) {
        *severity = kErrorSeverityError;
    }
}

TErrorDialogView& GetMainErrorDialog()
{
    struct MainErrorScreen {
        // Declared before the dialog, which takes the address of its descriptor.
        ErrorScreen parts{WidgetRect{150, 275, 650, 525}, true};
        TErrorDialogView dialog{&parts.descriptor, ErrorSeverityOfCode, &GetBaseWindow()};
    };
    // Never destroyed: the menu task may still show it while the process ends.
    static MainErrorScreen* const screen = new MainErrorScreen;
    return screen->dialog;
}
