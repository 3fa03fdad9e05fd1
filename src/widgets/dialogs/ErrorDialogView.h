#pragma once
// The instrument's modal error panel: an error code with its severity in one
// line "%s(Code:%lu)", a detail text, a fixed explanatory message, the
// severity's title bar and icon. Any handled key closes it, except that a
// critical error needs the rotary knob. The positions of the four parts come
// from the static items of the dialog's page: the code text box, the detail
// text box, the message's static text and a fourth text box or null.

#include "widgets/core/WidgetStyle.h"
#include "widgets/dialogs/DialogView.h"

#include <cstddef>
#include <cstdint>

class TTextBox;
class TStaticText;

inline constexpr int32_t kErrorSeverityCritical = 0;
inline constexpr int32_t kErrorSeverityError = 1;
inline constexpr int32_t kErrorSeverityWarning = 2;
inline constexpr int32_t kErrorSeverityInformation = 3;

inline constexpr size_t kErrorCodeTextBytes = 128;
inline constexpr size_t kErrorDetailTextBytes = 512;
inline constexpr size_t kErrorMessageTextBytes = 1024;

// May change the severity after the built-in rule; it keeps to 0..3.
using ErrorClassifyHook = void (*)(uint32_t code, int32_t* severity);

// The built-in rule: 50 warning; 100..899 and from 1000 error; 900..999
// critical; the rest information.
int32_t GetBuiltInErrorSeverity(uint32_t code);

class TErrorDialogView : public TDialogView {
public:
    TErrorDialogView(DialogDescriptor* descriptor, TWindow* owner);
    TErrorDialogView(DialogDescriptor* descriptor, ErrorClassifyHook classifyHook, TWindow* owner);

    // Phase 0: a handled knob turn closes; other phases: any handled event
    // closes unless the error is critical. The handled bits.
    uint32_t HandleEvent(const UiEvent& event) override;
    // Becomes the menu manager's modal view unless shown already.
    void Open(uint32_t argument) override;
    void Cancel() override;
    void Close() override;
    void Draw() override;
    void DrawSelected() override;
    void Erase() override;
    void DrawControls() override;
    void DrawStaticItems() override;

    virtual void FormatErrorCode(int32_t severity, uint32_t code);
    // The dialog style's colour pair of the severity's drawing state.
    virtual void GetSeverityColors(uint32_t code, WidgetColorPair* colours);
    virtual void ClassifyErrorCode(uint32_t code, int32_t* severity);

    void SetErrorCode(uint32_t code);
    // At most 511 bytes of the text, whole characters.
    void SetDetailText(const char* text);
    void BindParts();
    // The message shown in the message part instead of its static text; ""
    // (the default) keeps the static text. At most 1023 bytes, whole characters.
    void SetMessageText(const char* text);
    const char* GetMessageText() const { return messageText_; }
    // From now on the dialog is drawn without its controls (never cleared:
    // the instrument is about to power off or restart).
    void SetNoControl() { noControl_ = 1; }
    uint8_t IsNoControl() const { return noControl_; }

    int32_t GetSeverity() const { return severity_; }
    uint32_t GetErrorCode() const { return errorCode_; }
    int32_t IsShown() const { return shown_; }
    const char* GetCodeText() const { return codeText_; }
    const char* GetDetailText() const { return detailText_; }

protected:
    void BindPartsOnce();
    // The part's first screen rectangle; false without a part or rectangle.
    static bool GetPartRect(TView* part, WidgetRect* rect);
    void PaintCodeAndDetail(const WidgetColorPair& colours);
    void PaintMessagePart(const WidgetColorPair& colours);
    void PaintExtraPart(const WidgetColorPair& colours);

    int32_t severity_ = kErrorSeverityInformation;
    uint32_t errorCode_ = 0;
    int32_t shown_ = 0;
    char codeText_[kErrorCodeTextBytes] = {};
    char detailText_[kErrorDetailTextBytes] = {};
    char messageText_[kErrorMessageTextBytes] = {};
    uint8_t noControl_ = 0;
    TTextBox* codePart_ = nullptr;
    TTextBox* detailPart_ = nullptr;
    TStaticText* messagePart_ = nullptr;
    TTextBox* extraPart_ = nullptr;
    ErrorClassifyHook classifyHook_ = nullptr;
};

// The variant with a communication message; language 8 shows a picture for
// code 38 instead of the code and detail lines.
class TErrorDialogViewWithComMsg : public TErrorDialogView {
public:
    // The owner is the screen-wide base window.
    TErrorDialogViewWithComMsg(DialogDescriptor* descriptor, TTextBox* comMessagePart);

    void DrawStaticItems() override;

    void SetComMessageText(const char* text);
    void SetMessageHidden(uint8_t hidden) { hideMessage_ = hidden; }
    uint8_t IsMessageHidden() const { return hideMessage_; }

private:
    TTextBox* comMessagePart_;
    uint8_t hideMessage_ = 0;
};
