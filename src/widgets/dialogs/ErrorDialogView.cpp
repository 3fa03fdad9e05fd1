/*
 * Keeps the state of an error panel and paints it from that state. SetErrorCode turns a code into
 * a severity and a formatted line, the text setters fill fixed buffers, and Draw paints the panel
 * first and the texts over it. The page's parts are bound on first use and give the positions,
 * while the code and detail texts come from the dialog's own copies. The setters don't redraw. The
 * communication variant replaces only the text step, DrawStaticItems, and inherits the rest.
 */
#include "widgets/dialogs/ErrorDialogView.h"

#include "gfx/DrawingWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogFrames.h"
#include "widgets/dialogs/ErrorDialogPictures.h"
#include "widgets/core/LocalTextBytes.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Settings the communication variant reads: Misc "Language", Display "Color".
constexpr GramFunctionKey kErrorDialogLanguageKey = {3, 19, 0, 0};
constexpr GramFunctionKey kErrorDialogColourKey = {13, 32, 0, 0};
constexpr uint16_t kErrorPictureLanguage = 8;
constexpr uint32_t kErrorPictureCode = 38;
constexpr uint16_t kErrorPictureSecondColour = 3;
constexpr int32_t kErrorBodyCentred = 1;

// Copies at most size - 1 bytes, cut by CutLocalTextLength so that no character is split, and ends
// the text with a zero byte. A null source counts as empty text. The size must be at least 1,
// since size - 1 would wrap around at 0.
void CopyErrorDialogText(char* destination, size_t size, const char* source)
{
    const size_t length = CutLocalTextLength(source != nullptr ? source : "", size - 1);
    // Skipping the copy at length 0 keeps a null source away from memmove, which also allows
    // source and destination to overlap.
    if (length > 0) {
        std::memmove(destination, source, length);
    }
    destination[length] = '\0';
}

// A value out of range becomes information, not the nearest severity: both -1 and 7 give 3.
int32_t ClampErrorSeverity(int32_t severity)
{
    return severity >= kErrorSeverityCritical && severity <= kErrorSeverityInformation ? severity
                                                                                        : kErrorSeverityInformation;
}

} // namespace

int32_t GetBuiltInErrorSeverity(uint32_t code)
{
    // Has to come before the test for codes below 100, which would otherwise take 50 as
    // information.
    if (code == 50) {
        return kErrorSeverityWarning;
    }
    if (code < 100) {
        return kErrorSeverityInformation;
    }
    if (code >= 900 && code <= 999) {
        return kErrorSeverityCritical;
    }
    return kErrorSeverityError;
}

TErrorDialogView::TErrorDialogView(DialogDescriptor* descriptor, TWindow* owner)
    : TErrorDialogView(descriptor, nullptr, owner)
{
}

TErrorDialogView::TErrorDialogView(DialogDescriptor* descriptor, ErrorClassifyHook classifyHook, TWindow* owner)
    : TDialogView(descriptor, owner), classifyHook_(classifyHook)
{
}

// Finds the four parts by their fixed places in the page's static items and takes over the texts
// the code and detail boxes hold at that moment.
void TErrorDialogView::BindParts()
{
    // A page count of 0 still shows the first page.
    const DialogPage* page = GetCurrentPage();
    if (page == nullptr && descriptor_ != nullptr) {
        page = descriptor_->pages;
    }
    if (page == nullptr || page->statics == nullptr) {
        return;
    }
    // All four entries are read whatever the page's static count says, so the array needs four
    // places, with null for an absent part. A null entry or one of another type gives a null
    // pointer, which the painting methods skip.
    codePart_ = dynamic_cast<TTextBox*>(page->statics[0]);
    detailPart_ = dynamic_cast<TTextBox*>(page->statics[1]);
    messagePart_ = dynamic_cast<TStaticText*>(page->statics[2]);
    extraPart_ = dynamic_cast<TTextBox*>(page->statics[3]);
    if (codePart_ != nullptr) {
        CopyErrorDialogText(codeText_, sizeof codeText_, codePart_->GetText());
    }
    if (detailPart_ != nullptr) {
        CopyErrorDialogText(detailText_, sizeof detailText_, detailPart_->GetText());
    }
    guideLine_ = 0;
}

// The detail part marks a finished binding. Binding has to come before a code or detail text is
// stored, because BindParts overwrites both buffers with the boxes' texts.
void TErrorDialogView::BindPartsOnce()
{
    if (detailPart_ == nullptr) {
        BindParts();
    }
}

uint32_t TErrorDialogView::HandleEvent(const UiEvent& event)
{
    BindPartsOnce();
    // Only events in the dialog's mask count. The result names these bits even when the dialog
    // stays open, as with a key press on a critical error.
    const uint32_t handled = event.code & GetEventMask();
    if (event.phase == 0) {
        if ((handled & kUiEventRotary) != 0) {
            Close();
        }
    } else if (handled != 0 && severity_ != kErrorSeverityCritical) {
        Close();
    }
    return handled;
}

void TErrorDialogView::Open(uint32_t /*argument*/)
{
    BindPartsOnce();
    if (shown_ == 1) {
        return;
    }
    // The shown flag and the menu host's modal view change under one lock, here and in Close, so
    // that they stay in step for others holding it.
    std::lock_guard guard(GetMenuHost().GetLock());
    shown_ = 1;
    GetMenuHost().SetModalView(this);
}

void TErrorDialogView::Cancel()
{
    Close();
}

void TErrorDialogView::Close()
{
    BindPartsOnce();
    std::lock_guard guard(GetMenuHost().GetLock());
    shown_ = 0;
    GetMenuHost().ClearModalView();
}

void TErrorDialogView::Draw()
{
    BindPartsOnce();
    // These values remain in use when GetSeverityColors finds no style, as it then leaves its
    // output untouched.
    WidgetColorPair colours{255, 255};
    GetSeverityColors(errorCode_, &colours);
    if (descriptor_ != nullptr) {
        PaintErrorPanel(*descriptor_, GetFrameScreenRect(), severity_, static_cast<int32_t>(colours.foreground));
    }
    // Comes after the panel, which would otherwise cover the texts. The call is virtual, so the
    // communication variant's own painting is used here.
    DrawStaticItems();
    if (noControl_ == 0) {
        DrawControls();
    }
}

void TErrorDialogView::DrawSelected()
{
    Draw();
}

void TErrorDialogView::Erase()
{
    BindPartsOnce();
    EraseWidgetRectAlt(GetFrameScreenRect());
}

void TErrorDialogView::DrawControls()
{
}

bool TErrorDialogView::GetPartRect(TView* part, WidgetRect* rect)
{
    return part != nullptr && part->GetScreenRect(rect, nullptr) != 0;
}

// The boxes serve only as positions here; the texts come from the buffers that SetErrorCode and
// SetDetailText fill.
void TErrorDialogView::PaintCodeAndDetail(const WidgetColorPair& colours)
{
    WidgetRect rect{};
    const auto colour = static_cast<int32_t>(colours.foreground);
    if (GetPartRect(codePart_, &rect)) {
        DrawErrorBodyText(0, rect, codeText_, colour, 0, kErrorBodyCentred);
    }
    if (GetPartRect(detailPart_, &rect)) {
        DrawErrorBodyText(0, rect, detailText_, colour, 0, kErrorBodyCentred);
    }
}

void TErrorDialogView::PaintMessagePart(const WidgetColorPair& colours)
{
    WidgetRect rect{};
    // A text set by SetMessageText wins over the part's text id. Without a screen rectangle both
    // branches fail and nothing is painted.
    if (messageText_[0] != '\0' && GetPartRect(messagePart_, &rect)) {
        DrawErrorBodyText(0, rect, messageText_, static_cast<int32_t>(colours.foreground), 0, kErrorBodyCentred);
    } else if (GetPartRect(messagePart_, &rect)) {
        DrawErrorBodyMessage(0, rect, static_cast<int32_t>(messagePart_->GetTextId()),
                             static_cast<int32_t>(colours.foreground), 0, kErrorBodyCentred);
    }
}

void TErrorDialogView::PaintExtraPart(const WidgetColorPair& colours)
{
    WidgetRect rect{};
    // This text is read from the box at each drawing, not from a copy, so a change in the box
    // shows the next time.
    if (GetPartRect(extraPart_, &rect)) {
        DrawErrorBodyText(0, rect, extraPart_->GetText(), static_cast<int32_t>(colours.foreground), 0,
                          kErrorBodyCentred);
    }
}

void TErrorDialogView::DrawStaticItems()
{
    BindPartsOnce();
    WidgetColorPair colours{255, 255};
    GetSeverityColors(errorCode_, &colours);
    PaintCodeAndDetail(colours);
    PaintMessagePart(colours);
    PaintExtraPart(colours);
}

void TErrorDialogView::FormatErrorCode(int32_t severity, uint32_t code)
{
    BindPartsOnce();
    // The clamp keeps the title lookup within the four severities for any caller's value. Code 50
    // as a warning gives the warning title followed by "(Code:50)"; a longer line is cut to the
    // buffer.
    std::snprintf(codeText_, sizeof codeText_, "%s(Code:%lu)", GetErrorSeverityLook(ClampErrorSeverity(severity)).title,
                  static_cast<unsigned long>(code));
}

void TErrorDialogView::GetSeverityColors(uint32_t /*code*/, WidgetColorPair* colours)
{
    BindPartsOnce();
    // Indexed by severity: critical uses drawing state 2, error 0, warning 3 and information 1.
    // The order has to follow the severity constants.
    static constexpr int32_t kSeverityStates[] = {2, 0, 3, 1};
    const WidgetStyle* style = GetWidgetStyle(GetControlType());
    if (colours == nullptr || style == nullptr || severity_ < kErrorSeverityCritical ||
        severity_ > kErrorSeverityInformation) {
        return;
    }
    *colours = style->GetColorPair(kSeverityStates[severity_]);
}

void TErrorDialogView::ClassifyErrorCode(uint32_t code, int32_t* severity)
{
    BindPartsOnce();
    if (severity == nullptr) {
        return;
    }
    *severity = GetBuiltInErrorSeverity(code);
    // The hook finds the built-in severity already stored, so it may leave it alone, as
    // ErrorSeverityOfCode does for 500. Its answer is clamped because severities index tables.
    if (classifyHook_ != nullptr) {
        classifyHook_(code, severity);
        *severity = ClampErrorSeverity(*severity);
    }
}

void TErrorDialogView::SetErrorCode(uint32_t code)
{
    BindPartsOnce();
    // The severity has to be known before the line is formatted, as its title is part of the text.
    // Without a hook, 950 gives critical, which then also decides how the dialog can be closed.
    ClassifyErrorCode(code, &severity_);
    errorCode_ = code;
    FormatErrorCode(severity_, code);
}

void TErrorDialogView::SetDetailText(const char* text)
{
    BindPartsOnce();
    CopyErrorDialogText(detailText_, sizeof detailText_, text);
}

// Needs no binding first, since BindParts leaves this buffer alone.
void TErrorDialogView::SetMessageText(const char* text)
{
    CopyErrorDialogText(messageText_, sizeof messageText_, text);
}

// Passes no classify hook, so the built-in severity rule stands. The message box is not one of the
// page's four parts and is not owned; it has to outlive the dialog.
TErrorDialogViewWithComMsg::TErrorDialogViewWithComMsg(DialogDescriptor* descriptor, TTextBox* comMessagePart)
    : TErrorDialogView(descriptor, &GetBaseWindow()), comMessagePart_(comMessagePart)
{
}

void TErrorDialogViewWithComMsg::SetComMessageText(const char* text)
{
    if (comMessagePart_ != nullptr) {
        comMessagePart_->SetTextValue(text);
    }
}

// Paints each part clipped to its own rectangle in the second plane's window. The extra part of
// the base class is not painted here.
void TErrorDialogViewWithComMsg::DrawStaticItems()
{
    BindPartsOnce();
    cWMWindow* window = GetWidgetPlaneWindow(GetWidgetPlaneSecondId());
    if (window == nullptr) {
        return;
    }
    WidgetColorPair colours{255, 255};
    GetSeverityColors(errorCode_, &colours);
    const auto clipTo = [window](const WidgetRect& rect) {
        window->SetClipRect(1, rect.left, rect.top, rect.right, rect.bottom);
    };
    WidgetRect rect{};
    if (GetGramShortValue(kErrorDialogLanguageKey) == kErrorPictureLanguage && errorCode_ == kErrorPictureCode) {
        const WidgetRect frame = GetFrameScreenRect();
        clipTo(frame);
        const int32_t picture = GetGramShortValue(kErrorDialogColourKey) == kErrorPictureSecondColour ? 1 : 0;
        // Centres the picture in the frame; the plus 1 counts the inclusive edge. A frame from 150
        // to 650 gives (150 + 650 + 1 - 296) / 2 = 252, so the picture spans columns 252 to 547.
        DrawErrorDialogPicture(window, picture, (frame.left + frame.right + 1 - kErrorPictureWidth) / 2,
                               (frame.top + frame.bottom + 1 - kErrorPictureHeight) / 2);
    } else {
        if (GetPartRect(codePart_, &rect)) {
            clipTo(rect);
            DrawErrorBodyText(0, rect, codeText_, static_cast<int32_t>(colours.foreground), 0, kErrorBodyCentred);
        }
        if (GetPartRect(detailPart_, &rect)) {
            clipTo(rect);
            DrawErrorBodyText(0, rect, detailText_, static_cast<int32_t>(colours.foreground), 0,
                              kErrorBodyCentred);
        }
    }
    // Stands outside the choice above, so the message and the communication text also appear with
    // the picture.
    if (hideMessage_ == 0 && GetPartRect(messagePart_, &rect)) {
        clipTo(rect);
        PaintMessagePart(colours);
    }
    if (GetPartRect(comMessagePart_, &rect)) {
        clipTo(rect);
        DrawErrorBodyText(0, rect, comMessagePart_->GetText(), static_cast<int32_t>(colours.foreground), 0,
                          kErrorBodyCentred);
    }
    // Ends the clipping, which would otherwise still limit later drawing in this window to the
    // last rectangle set.
    window->SetClipRect(0, -1, -1, -1, -1);
}
