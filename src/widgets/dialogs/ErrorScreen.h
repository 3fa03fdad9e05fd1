#pragma once
// The parts of a static error dialog: a window over the dialog's rectangle,
// the code, detail and extra text boxes (40, 512 and 256 characters, type
// 0x21, no gram key), the static text "Press ESC Key to Close." (2042), the
// one page that lists them as static items (the extra box only when asked)
// and the dialog descriptor (type 0x21, no title, event mask 0x3fff, option
// flags 8). The main error dialog (ErrorSeverityOfCode) and the UI frame's
// two communication error dialogs are built on it.

#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/View.h"
#include "widgets/dialogs/DialogRecords.h"

#include <array>
#include <cstdint>

class TErrorDialogView;

struct ErrorScreen {
    ErrorScreen(const WidgetRect& frame, bool withExtraBox);
    ErrorScreen(const ErrorScreen&) = delete;
    ErrorScreen& operator=(const ErrorScreen&) = delete;

    std::array<char, 40> codeText{};
    std::array<char, 512> detailText{};
    std::array<char, 256> extraText{};
    WindowDescriptor windowDescriptor;
    TextBoxDescriptor codeDescriptor;
    TextBoxDescriptor detailDescriptor;
    TextBoxDescriptor extraDescriptor;
    StaticTextDescriptor messageDescriptor;
    TWindow window;
    TTextBox codeBox;
    TTextBox detailBox;
    TTextBox extraBox;
    TStaticText message;
    std::array<TView*, 4> statics;
    uint8_t currentPage = 0;
    uint8_t focusIndex = 0;
    uint8_t subViewIndex = 0;
    DialogPage page{};
    DialogDescriptor descriptor{};
};

// The main error dialog's severity rule: codes 0 to 49 information, 50 to 99
// warning, 500 as the dialog's own rule gave it, every other code error.
void ErrorSeverityOfCode(uint32_t code, int32_t* severity);

// mainErrorDialog on the base window, over (150, 275)-(650, 525): built on
// the first call and kept for the whole process.
TErrorDialogView& GetMainErrorDialog();
