/*
 * Exercises the error dialog and its communication variant over one shared record of text boxes
 * and a message. Setting a code picks the severity and formats the code line; opening makes the
 * dialog the modal view of the shared menu manager; the severity then decides which events close
 * it. Further tests cover how texts are cut to their buffers and what is painted. Since the modal
 * view and the gram handler are global, the fixtures reset them after each test.
 */
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "params/GramFunctionRequest.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/ErrorDialogPictures.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::widgets::test::PackTextBoxPoint;
using lumidoc::widgets::test::TextBoxRecord;

// An error dialog record at (200, 150)-(599, 449) with its four parts.
struct ErrorDialogRecord {
    // The descriptor, the page and the statics array point at members of this same object, so a
    // copied record would still refer to the original.
    ErrorDialogRecord()
    {
        descriptor.typeCode = 0x21;
        descriptor.eventMask = 0x1FFF;
        descriptor.topLeft = PackTextBoxPoint(200, 150);
        descriptor.bottomRight = PackTextBoxPoint(599, 449);
        descriptor.pages = &page;
        descriptor.currentPage = &currentPage;
        descriptor.guideLine = 1;
        // The fourth entry of the statics array is null and lies beyond this count.
        page.staticCount = 3;
        page.statics = statics;
        page.focusIndex = &focus;
        page.subViewIndex = &subView;
        // The text boxes are already constructed when this body runs, yet the drawing test expects
        // their text inside the corners set here.
        codeRecord.descriptor.topLeft = PackTextBoxPoint(220, 200);
        codeRecord.descriptor.bottomRight = PackTextBoxPoint(579, 229);
        detailRecord.descriptor.topLeft = PackTextBoxPoint(220, 240);
        detailRecord.descriptor.bottomRight = PackTextBoxPoint(579, 269);
        extraRecord.descriptor.topLeft = PackTextBoxPoint(220, 320);
        extraRecord.descriptor.bottomRight = PackTextBoxPoint(579, 349);
    }

    // The records are declared before the boxes because members are built in declaration order and
    // each box receives the address of its record's descriptor.
    TextBoxRecord codeRecord{768, "code"};
    TextBoxRecord detailRecord{768, "detail"};
    TextBoxRecord extraRecord{768, "extra"};
    TTextBox codeBox{&codeRecord.descriptor, nullptr, 0, kTextBoxAlignDefault};
    TTextBox detailBox{&detailRecord.descriptor, nullptr, 0, kTextBoxAlignDefault};
    TTextBox extraBox{&extraRecord.descriptor, nullptr, 0, kTextBoxAlignDefault};
    StaticTextDescriptor messageDescriptor{0x29, 220, 280, 579, 309, 0, 9000, 1};
    TStaticText messageText{&messageDescriptor, nullptr};
    TView* statics[4] = {&codeBox, &detailBox, &messageText, nullptr};
    uint8_t currentPage = 0;
    uint8_t focus = 0;
    uint8_t subView = 0;
    DialogPage page{};
    DialogDescriptor descriptor{};
};

class ErrorDialogTest : public lumidoc::widgets::test::WidgetScreenTest {
protected:
    void TearDown() override
    {
        // The modal view is changed under the manager's lock. The dialog was local to the test
        // body and is already destroyed, so its pointer is removed here.
        std::lock_guard guard(GetMenuManager().GetLock());
        GetMenuManager().ClearModalView();
    }
    ErrorDialogRecord record;
};

// The samples sit at the edges of the ranges: below 100 is information except for 50, 100 to 899
// is error, 900 to 999 critical, and 1000 upwards error again. The last case is the largest 32-bit
// value and must be printed unsigned.
TEST_F(ErrorDialogTest, CodesGetTheSeverityOfTheirRange)
{
    struct Case {
        uint32_t code;
        const char* line;
        int32_t severity;
    };
    const Case cases[] = {
        {0, "Information(Code:0)", 3},        {49, "Information(Code:49)", 3},
        {50, "Warning(Code:50)", 2},          {51, "Information(Code:51)", 3},
        {99, "Information(Code:99)", 3},      {100, "Error(Code:100)", 1},
        {899, "Error(Code:899)", 1},          {900, "Critical(Code:900)", 0},
        {999, "Critical(Code:999)", 0},       {1000, "Error(Code:1000)", 1},
        {4294967295u, "Error(Code:4294967295)", 1},
    };
    TErrorDialogView dialog(&record.descriptor, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        // One dialog serves all the cases, so each code also has to replace the line and severity
        // of the one before.
        dialog.SetErrorCode(test.code);
        EXPECT_STREQ(dialog.GetCodeText(), test.line);
        EXPECT_EQ(dialog.GetSeverity(), test.severity);
        EXPECT_EQ(dialog.GetErrorCode(), test.code);
    }
}

// The hook receives only the code and the severity, so what it saw is passed back to the test
// through this static. The initial -1 is no severity.
int32_t& ErrorHookSeenSeverity()
{
    static int32_t seen = -1;
    return seen;
}

void MakeCode123Critical(uint32_t code, int32_t* severity)
{
    // On entry the severity holds the result of the table, and the hook may overwrite it; for
    // other codes it is left alone.
    ErrorHookSeenSeverity() = *severity;
    if (code == 123) {
        *severity = kErrorSeverityCritical;
    } else if (code == 124) {
        *severity = 7; // outside the names
    }
}

TEST_F(ErrorDialogTest, TheClassifyHookRunsAfterTheTableAndStaysWithinTheNames)
{
    TErrorDialogView dialog(&record.descriptor, MakeCode123Critical, nullptr);
    dialog.SetErrorCode(123);
    // The table puts 123 in the error range; the hook sees that value first and then raises it to
    // critical.
    EXPECT_EQ(ErrorHookSeenSeverity(), kErrorSeverityError);
    EXPECT_EQ(dialog.GetSeverity(), kErrorSeverityCritical);
    EXPECT_STREQ(dialog.GetCodeText(), "Critical(Code:123)");
    dialog.SetErrorCode(124);
    // The hook's 7 has no name, so the dialog falls back to information for both the severity and
    // the text.
    EXPECT_EQ(dialog.GetSeverity(), kErrorSeverityInformation);
    EXPECT_STREQ(dialog.GetCodeText(), "Information(Code:124)");
    // The severity comes first and the code second. A negative severity falls back to information
    // as well.
    dialog.FormatErrorCode(-2, 5);
    EXPECT_STREQ(dialog.GetCodeText(), "Information(Code:5)");
}

// Code 950 is critical. Pressing and releasing Exec are both reported as handled but leave the
// dialog open; only the rotary turn closes it and clears the modal view.
TEST_F(ErrorDialogTest, ACriticalDialogNeedsTheKnob)
{
    TErrorDialogView dialog(&record.descriptor, nullptr);
    dialog.SetErrorCode(950);
    dialog.Open(0);
    EXPECT_EQ(dialog.HandleEvent({1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(dialog.IsShown(), 1);
    EXPECT_EQ(dialog.HandleEvent({0, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(dialog.IsShown(), 1);
    EXPECT_EQ(dialog.HandleEvent({0, kUiEventRotary, 1}), kUiEventRotary);
    EXPECT_EQ(dialog.IsShown(), 0);
    EXPECT_EQ(GetMenuManager().GetModalView(), nullptr);
}

// Closing depends on the event mask: Escape lies outside it, returns 0 and changes nothing, while
// the up/down press inside it closes the dialog.
TEST_F(ErrorDialogTest, AnInformationDialogClosesOnAnyHandledPress)
{
    TErrorDialogView dialog(&record.descriptor, nullptr);
    dialog.SetErrorCode(10);
    dialog.Open(0);
    EXPECT_EQ(dialog.HandleEvent({1, kUiEventEscape, 0}), 0u); // not in the mask 0x1FFF
    EXPECT_EQ(dialog.IsShown(), 1);
    EXPECT_EQ(dialog.HandleEvent({1, kUiEventUpDown, 1}), kUiEventUpDown);
    EXPECT_EQ(dialog.IsShown(), 0);
}

TEST_F(ErrorDialogTest, OpeningTwiceSetsTheModalViewOnce)
{
    TErrorDialogView dialog(&record.descriptor, nullptr);
    TErrorDialogView other(&record.descriptor, nullptr);
    dialog.Open(0);
    EXPECT_EQ(GetMenuManager().GetModalView(), &dialog);
    {
        // The inner braces release the lock before the dialog is opened again.
        std::lock_guard guard(GetMenuManager().GetLock());
        GetMenuManager().SetModalView(&other);
    }
    // The dialog is already shown, so a second Open must not register it again; the other view put
    // in its place would be lost if it did.
    dialog.Open(0);
    EXPECT_EQ(GetMenuManager().GetModalView(), &other);
    // Cancel hides the dialog even though another view is the modal one by now.
    dialog.Cancel();
    EXPECT_EQ(dialog.IsShown(), 0);
}

TEST_F(ErrorDialogTest, TextsAreCutToTheirBuffersOnCharacterBoundaries)
{
    TErrorDialogView dialog(&record.descriptor, nullptr);
    const std::string long600(600, 'd');
    dialog.SetDetailText(long600.c_str());
    // Of 600 characters 511 remain, which leaves room for the terminator in 512 bytes.
    EXPECT_EQ(std::string(dialog.GetDetailText()), long600.substr(0, 511));
    record.codeRecord.buffer.fill('c');
    // The terminator in the last place makes the whole buffer one long string, so binding has to
    // cut it.
    record.codeRecord.buffer.back() = '\0';
    TErrorDialogView bound(&record.descriptor, nullptr);
    // Binding takes the initial texts from the boxes: the code line is cut to 127 characters, and
    // the detail arrives unchanged.
    bound.BindParts();
    EXPECT_EQ(std::string(bound.GetCodeText()), std::string(127, 'c'));
    EXPECT_STREQ(bound.GetDetailText(), "detail");
    EXPECT_EQ(record.descriptor.guideLine, 1u); // the record is not touched
}

class ErrorDialogScreenTest : public lumidoc::widgets::test::WidgetScreenTest {
protected:
    void TearDown() override
    {
        // The handler is global like the modal view, so it is removed before the next test can
        // send requests to it.
        SetGramHandler(nullptr);
        std::lock_guard guard(GetMenuManager().GetLock());
        GetMenuManager().ClearModalView();
    }
    ErrorDialogRecord record;
};

TEST_F(ErrorDialogScreenTest, DrawPaintsThePanelAndTheTexts)
{
    using lumidoc::widgets::test::WidgetPaintedCount;
    TErrorDialogView dialog(&record.descriptor, nullptr);
    dialog.SetErrorCode(120);
    dialog.SetDetailText("DETAIL");
    // Drawing calls are bracketed by Begin and End, and the pixels are counted only after the
    // closing call.
    BeginWidgetDrawing();
    dialog.Draw();
    EndWidgetDrawing();
    EXPECT_GT(WidgetPaintedCount(200, 150, 599, 449), 0);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 199, 599), 0);
    BeginWidgetDrawing();
    // Erasing has to remove the panel as well as the texts, so no painted pixel may remain in the
    // frame.
    dialog.Erase();
    EndWidgetDrawing();
    EXPECT_EQ(WidgetPaintedCount(200, 150, 599, 449), 0);
}

// The settings the communication variant reads.
uint16_t& ErrorTestLanguage()
{
    // A static behind a reference lets the test change the setting between two draws, while the
    // handler reads it at each request.
    static uint16_t language = 0;
    return language;
}

uint16_t& ErrorTestColour()
{
    static uint16_t colour = 0;
    return colour;
}

// Answers two settings, area 3 function 19 with the language and area 13 function 32 with the
// colour. Other requests succeed with the value 0.
int32_t ErrorDialogTestHandler(GramFunctionRequest& request)
{
    uint16_t value = 0;
    if (request.area == 3 && request.Function16() == 19) {
        value = ErrorTestLanguage();
    } else if (request.area == 13 && request.Function16() == 32) {
        value = ErrorTestColour();
    }
    // Exactly two bytes are written, the size of a 16-bit setting.
    std::memcpy(request.value, &value, sizeof value);
    return 0;
}

// The picture replaces the text lines only for the tested pair of language 8 and code 38; code 37
// in the same language draws the lines.
TEST_F(ErrorDialogScreenTest, CommunicationErrorOfLanguage8ShowsThePictureOfTheColourSetting)
{
    using lumidoc::widgets::test::WidgetPaintedCount;
    SetGramHandler(ErrorDialogTestHandler);
    ErrorTestLanguage() = 8;
    // The second argument is the box that receives the communication message, as the text read
    // back from it shows.
    TErrorDialogViewWithComMsg dialog(&record.descriptor, &record.extraBox);
    dialog.SetComMessageText("COM");
    EXPECT_STREQ(record.extraBox.GetText(), "COM");
    dialog.SetErrorCode(38);
    // The picture lies centred in the frame: (252, 250)-(547, 347).
    const int32_t left = (200 + 600 - kErrorPictureWidth) / 2;
    const int32_t top = (150 + 450 - kErrorPictureHeight) / 2;
    for (const uint16_t colour : {uint16_t{0}, uint16_t{3}}) {
        SCOPED_TRACE(colour);
        // The colour is set after the dialog was built, so the draw must ask for the setting again
        // to pass both rounds.
        ErrorTestColour() = colour;
        lumidoc::widgets::test::WidgetPlane()->ClearRect(0, 0, 799, 599);
        BeginWidgetDrawing();
        dialog.DrawStaticItems();
        EndWidgetDrawing();
        EXPECT_EQ(lumidoc::widgets::test::WidgetPixel(left + 2, top + 2),
                  GetSchemeColor(colour == 3 ? WidgetSchemeColour::ListSelectedFill : WidgetSchemeColour::ListFill));
        // The code line's box at y 200 to 229 lies above the picture, so an empty area there shows
        // that the line is not drawn along with it.
        EXPECT_EQ(WidgetPaintedCount(0, 0, 799, top - 1), 0);
        EXPECT_GT(WidgetPaintedCount(left, top, left + kErrorPictureWidth - 1, top + kErrorPictureHeight - 1),
                  kErrorPictureWidth * kErrorPictureHeight / 2);
    }
    // Another code: the lines, each inside its part.
    dialog.SetErrorCode(37);
    // Hiding affects only the message at y 280 to 309; the code line above and the communication
    // message below are still painted.
    dialog.SetMessageHidden(1);
    lumidoc::widgets::test::WidgetPlane()->ClearRect(0, 0, 799, 599);
    BeginWidgetDrawing();
    dialog.DrawStaticItems();
    EndWidgetDrawing();
    EXPECT_GT(WidgetPaintedCount(220, 200, 579, 229), 0);
    EXPECT_EQ(WidgetPaintedCount(220, 280, 579, 309), 0); // the message is hidden
    EXPECT_GT(WidgetPaintedCount(220, 320, 579, 349), 0); // the communication message
}

} // namespace
