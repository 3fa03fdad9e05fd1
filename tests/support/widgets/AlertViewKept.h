#pragma once
// Keeps an alert's title, message and receiver while it lives and gives them
// back at its end: the instrument shares some alerts between questions, and
// a test that asks its own question leaves the shared alert as it found it.

#include "widgets/dialogs/AlertView.h"

#include <cstdint>

class AlertViewKept {
public:
    explicit AlertViewKept(TAlertView& alert)
        : alert_(alert), titleId_(alert.GetDescriptor()->titleId), messageId_(alert.GetDescriptor()->messageId),
          receiver_(alert.GetReceiver())
    {
    }
    ~AlertViewKept()
    {
        alert_.SetTitleId(titleId_);
        alert_.SetMessageId(messageId_);
        alert_.SetReceiver(receiver_);
    }
    AlertViewKept(const AlertViewKept&) = delete;
    AlertViewKept& operator=(const AlertViewKept&) = delete;

private:
    TAlertView& alert_;
    uint32_t titleId_;
    uint32_t messageId_;
    TView* receiver_;
};
