#pragma once
// Alerts: a small framed question over the current screen with a title, a
// message and two buttons. The knob, the up/down keys or a touch choose the
// button, EXEC answers through the receiver and closes. TAlertMessageView
// fetches its message text through a gram function at every draw;
// TReceiveAlert turns an answer into a call of the menu layer's callback.

#include "widgets/core/View.h"
#include "widgets/dialogs/DialogRecords.h"

#include <cstdint>

struct GramFunctionKey;

class TAlertView : public TView {
public:
    // The owner is the screen-wide base window.
    explicit TAlertView(AlertDescriptor* descriptor, TWindow* baseWindow = nullptr);

    // 1 for every event: an open alert takes them all.
    uint32_t HandleEvent(const UiEvent& event) override;
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    // The low byte of the argument is the alert kind.
    void Open(uint32_t argument) override;
    void Cancel() override;
    void Close() override;
    void Draw() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    void Erase() override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    // Moves the whole alert: message and buttons keep their place in the frame.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;

    void SetReceiver(TView* receiver) { receiver_ = receiver; }
    TView* GetReceiver() const { return receiver_; }
    uint16_t GetAlertKind() const { return alertKind_; }
    uint16_t GetAnswer() const { return answer_; }
    void SetTitleId(uint32_t id);
    void SetMessageId(uint32_t id);
    AlertDescriptor* GetDescriptor() const { return descriptor_; }

protected:
    AlertDescriptor* descriptor_;
    TView* receiver_ = nullptr;
    uint16_t alertKind_ = 0;
    uint16_t answer_ = 0;
};

class TAlertMessageView : public TAlertView {
public:
    TAlertMessageView(AlertDescriptor* descriptor, GramFunctionKey* messageSource, TWindow* baseWindow = nullptr);

    void Draw() override;
    GramFunctionKey* GetGramRequest() override;
    // The text the last draw fetched ("" before the first).
    const char* GetMessageText() const { return messageText_; }

private:
    GramFunctionKey* messageSource_;
    char messageText_[768] = {};
};

// The receiver record: its first word is the answer callback.
struct AlertReceiverRecord {
    void (*callback)(uint16_t answer);
};

class TReceiveAlert : public TView {
public:
    explicit TReceiveAlert(const AlertReceiverRecord* record);

    void OnAlertAnswer(uint16_t answer, uint16_t alertKind) override;
    void Erase() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;

private:
    const AlertReceiverRecord* descriptor_;
};
