#include "grams/menu/MenuMenuGram.h"

#include "grams/menu/MenuKindSupport.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/status/CommSystemErrorQueue.h"
#include "platform/status/InstrumentStatus.h"
#include "params/GramAreaId.h"
#include "widgets/WidgetDisplay.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kMenuGramYesNoQuestion = 9;
constexpr int32_t kMenuGramOverwriteQuestion = 7;
constexpr int32_t kMenuGramShuttingDown = 38;
constexpr int32_t kMenuGramFirmwareUpdate = 41;
constexpr int32_t kMenuGramStopKeys = 47;
constexpr int32_t kMenuGramSecondDialogCode = 69;
constexpr uint32_t kMenuGramLanguage = 19;
constexpr uint32_t kMenuGramAlarmSound = 21;
constexpr uint32_t kMenuGramEnglish = 1;
constexpr int32_t kMenuGramBeepHz = 2500;
constexpr int32_t kMenuGramBeepMs = 300;

std::atomic<MenuKindBeep> gMenuKindBeep{nullptr};

bool IsMenuGramSilentCode(int32_t code)
{
    return code == 109 || code == 115;
}

bool IsMenuGramRemoteCode(int32_t code)
{
    return code < 100 || code >= 500;
}

void ReadMenuGramCatalogText(int32_t code, uint32_t language, char* text)
{
    text[0] = '\0';
    lumidoc::messages::GetCatalogMessage(code, text, language, 0, 0);
    text[lumidoc::messages::kCatalogMessageBufferSize - 1] = '\0';
}

} // namespace

void SetMenuKindBeep(MenuKindBeep beep)
{
    gMenuKindBeep.store(beep);
}

void SoundMenuKindBeep()
{
    const MenuKindBeep beep = gMenuKindBeep.load();
    (beep != nullptr ? beep : &SoundBeep)(kMenuGramBeepHz, kMenuGramBeepMs);
}

int32_t CMenuMenuGram::RunFunction2(uint16_t messageId)
{
    return ShowMessage(messageId, nullptr);
}

int32_t CMenuMenuGram::RunFunction3(const void* message)
{
    if (message == nullptr) {
        return 0;
    }
    const auto* record = static_cast<const MenuMessageRecord*>(message);
    // The detail need not be terminated: copy what fits, then terminate.
    char detail[kErrorDetailTextBytes];
    const size_t length = strnlen(record->detail, sizeof detail - 1);
    std::memcpy(detail, record->detail, length);
    detail[length] = '\0';
    return ShowMessage(record->messageId, detail);
}

int32_t CMenuMenuGram::ShowMessage(int32_t code, const char* detail)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (code == kMenuGramYesNoQuestion || code == kMenuGramOverwriteQuestion) {
        OpenMenuView(code == kMenuGramYesNoQuestion ? MenuViewRole::YesNoDialog : MenuViewRole::OverwriteDialog);
        status.SetBit53(false);
        return 0;
    }
    constexpr size_t kTextSize = lumidoc::messages::kCatalogMessageBufferSize;
    const auto text = std::make_unique<char[]>(kTextSize);
    ReadMenuGramCatalogText(code, ReadMenuKindValue(GetOwner(), kAreaMisc, kMenuGramLanguage), text.get());
    if (IsMenuGramRemoteCode(code)) {
        const auto english = std::make_unique<char[]>(kTextSize);
        ReadMenuGramCatalogText(code, kMenuGramEnglish, english.get());
        GetCommSystemErrorQueue().Push(code, english.get());
    }
    auto* errorDialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    if (code == kMenuGramShuttingDown || code == kMenuGramFirmwareUpdate) {
        if (errorDialog != nullptr) {
            errorDialog->SetNoControl();
        }
    } else if (code == kMenuGramStopKeys) {
        ResetStartStopKeys();
    }
    if (IsMenuGramSilentCode(code)) {
        return 0;
    }
    auto* dialog = code == kMenuGramSecondDialogCode
                       ? dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::SecondErrorDialog))
                       : errorDialog;
    if (dialog != nullptr) {
        dialog->SetErrorCode(static_cast<uint32_t>(code));
        dialog->SetMessageText(text.get());
        dialog->SetDetailText(detail != nullptr ? detail : "");
        dialog->Open(0);
        BeginWidgetDrawing();
        dialog->Draw();
        EndWidgetDrawing();
    }
    if (code != kMenuGramSecondDialogCode && ReadMenuKindValue(GetOwner(), kAreaMisc, kMenuGramAlarmSound) == 1) {
        SoundMenuKindBeep();
    }
    status.SetBit53(false);
    return 0;
}
