/*
 * Runs an on-screen keyboard dialog from its opening on a target text field until the text is
 * handed back. Open copies the target into the page's own text field. HandleEvent then turns knob,
 * key and external input into calls on that field or on the key icon, and DoKey decides what a key
 * code does. Nothing is written to the target until Commit or FinishEdit. The free functions share
 * one table of installed keyboards, so a target or cluster reaches just the keyboards installed
 * when it is set.
 */
#include "widgets/input/FullKeyboard.h"

#include "widgets/core/MenuHost.h"
#include "widgets/input/KeyIcon.h"
#include "widgets/input/KeyboardCallbacks.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/input/TextBoxKeyboard.h"

#include <array>
#include <cstring>

namespace {

namespace codes = keyboard_codes;

constexpr uint8_t kSymbolsPage = 2;
constexpr uint8_t kThreePages = 3;
// Positions within a page's control array, the same on each page. The getters cast what they find
// there, so a page with another kind of control yields null.
constexpr int32_t kFullKeyboardIconControl = 0;
constexpr int32_t kFullKeyboardFieldControl = 1;

// The table only borrows its keyboards: replacing or emptying a place deletes nothing, so their
// owner must keep them alive while they are installed.
std::array<TFullKeyboard*, kFullKeyboardCount> installedFullKeyboards{};

} // namespace

TFullKeyboard* GetFullKeyboard(int32_t code)
{
    if (code < 0 || code >= kFullKeyboardCount) {
        return nullptr;
    }
    return installedFullKeyboards[static_cast<size_t>(code)];
}

void InstallFullKeyboard(int32_t code, TFullKeyboard* keyboard)
{
    if (code >= 0 && code < kFullKeyboardCount) {
        installedFullKeyboards[static_cast<size_t>(code)] = keyboard;
    }
}

TFullKeyboard* SelectFullKeyboard()
{
    return GetFullKeyboard(SelectKeyboardIndexForRegion());
}

// Null is passed on too and detaches the keyboards: Commit then closes without handing text over,
// and FinishEdit returns 0 with the keyboard still open.
void SetFullKeyboardTextBox(TTextBox* textBox)
{
    for (TFullKeyboard* keyboard : installedFullKeyboards) {
        if (keyboard != nullptr) {
            keyboard->SetTarget(textBox);
        }
    }
}

void SetFullKeyboardCluster(TKeyboardCluster* cluster)
{
    for (TFullKeyboard* keyboard : installedFullKeyboards) {
        if (keyboard != nullptr) {
            keyboard->SetOwnerCluster(cluster);
        }
    }
}

TFullKeyboard::TFullKeyboard(DialogDescriptor* descriptor, KeyboardExtras* extras, bool native, TWindow* window)
    : TDialogView(descriptor, window), extras_(extras), native_(native)
{
}

TKeyIcon* TFullKeyboard::GetKeyIcon()
{
    return dynamic_cast<TKeyIcon*>(GetControlAt(kFullKeyboardIconControl));
}

TTextBoxKeyboard* TFullKeyboard::GetTextField()
{
    return dynamic_cast<TTextBoxKeyboard*>(GetControlAt(kFullKeyboardFieldControl));
}

TTextBoxKeyboard* TFullKeyboard::GetInputField()
{
    return GetTextField();
}

int32_t TFullKeyboard::PageCount() const
{
    return descriptor_ != nullptr ? static_cast<int32_t>(DialogPageCount(*descriptor_)) : 0;
}

void TFullKeyboard::ShowPage(uint8_t page)
{
    if (descriptor_ != nullptr && descriptor_->currentPage != nullptr) {
        *descriptor_->currentPage = page;
    }
}

// The first page is chosen before the field is looked up, because GetTextField reads the current
// page. The field is emptied even without a target, so text from an earlier edit does not stay.
void TFullKeyboard::Open(uint32_t argument)
{
    casePage_ = 0;
    symbols_ = 0;
    ShowPage(0);
    TDialogView::Open(argument);
    TTextBoxKeyboard* const field = GetTextField();
    if (field == nullptr) {
        return;
    }
    field->ClearContent();
    if (target_ != nullptr) {
        field->CopyFrom(*target_);
    }
}

// Takes two levels off the menu, so it suits a keyboard opened by its text field; FinishEdit takes
// another way when a different view is active.
void TFullKeyboard::Close()
{
    TDialogView::Close();
    GetMenuHost().CloseTop();
}

// The result is the event's code cut to the event mask. It does not tell whether a key did
// anything: it is the same when the page lacks an icon or a field.
uint32_t TFullKeyboard::HandleEvent(const UiEvent& event)
{
    const uint32_t accepted = event.code & GetEventMask();
    TKeyIcon* const icon = GetKeyIcon();
    TTextBoxKeyboard* const field = GetInputField();
    if (icon == nullptr || field == nullptr) {
        return accepted;
    }
    switch (event.code) {
    case kUiEventRotary:
        if (event.phase == 0) {
            // Only the direction counts: values 1 and 5 both give one step forward, and zero or
            // less gives one step back.
            const auto step = static_cast<int16_t>(event.value > 0 ? 1 : -1);
            if (keysTakeArrows_ != 0) {
                icon->HandleEvent(UiEvent{event.phase, event.code, step});
            } else {
                field->MoveCursor(step);
            }
        }
        break;
    case kUiEventExec:
        if (event.phase == 1) {
            DoKey(static_cast<uint16_t>(icon->QueryValue()), field);
        }
        break;
    case kKeyboardEventLeftRight:
        if (event.phase == 1) {
            if (keysTakeArrows_ != 0) {
                icon->HandleEvent(event);
            } else if (event.value == 1) {
                CursorLeft();
            } else {
                CursorRight();
            }
        }
        break;
    case kKeyboardEventUpDown:
        if (event.phase == 1 && keysTakeArrows_ != 0) {
            icon->HandleEvent(event);
        }
        break;
    // The phase is not looked at here. Value 7 types '7', 10 types a point, 12 to 18 finish the
    // edit, and 11 does nothing.
    case kKeyboardEventTenKey:
        if (event.value >= kKeyboardFirstFinishKey && event.value <= kKeyboardLastFinishKey) {
            Finish();
        } else if (event.value == 10) {
            field->TypeChar('.');
        } else if (event.value >= 0 && event.value <= 9) {
            field->TypeChar(static_cast<char>('0' + event.value));
        }
        break;
    case kKeyboardEventExternal:
        if (event.phase != 1) {
            break;
        }
        switch (event.value) {
        // Enter from an external keyboard goes to Finish, which checks the text; the same code
        // from an on-screen key reaches DoKey and, through it, Commit.
        case codes::kEnter: Finish(); break;
        case codes::kSpace: field->TypeChar(' '); break;
        case codes::kBackSpace: BackSpace(); break;
        case codes::kDeleteBefore: DeleteChar(); break;
        case codes::kClear: ClearText(); break;
        default: DoKey(static_cast<uint16_t>(event.value), field); break;
        }
        break;
    default: break;
    }
    return accepted;
}

// Backspace and the cursor keys go through virtual methods, so a derived keyboard can send them
// elsewhere. The other editing keys act directly on the field passed in, which HandleEvent takes
// from GetInputField.
void TFullKeyboard::DoKey(uint16_t code, TTextBoxKeyboard* field)
{
    if (field == nullptr) {
        return;
    }
    switch (code) {
    case codes::kBackSpace: BackSpace(); break;
    case codes::kDeleteBefore: field->Backspace(); break;
    case codes::kClearContent: field->ClearContent(); break;
    case codes::kToggleMode: field->ToggleInsertMode(); break;
    case codes::kCaps: ToggleCase(); break;
    case codes::kSpace: field->TypeChar(' '); break;
    case codes::kEnter: Commit(); break;
    case codes::kHistory:
        if (extras_ != nullptr && extras_->historyList != nullptr) {
            extras_->historyList->Open(0);
        }
        break;
    case codes::kDictionary:
        if (extras_ != nullptr && extras_->dictionaryList != nullptr) {
            extras_->dictionaryList->Open(0);
        }
        break;
    case codes::kSymbols: SwitchToPrimaryKeyboardOn(); break;
    case codes::kLetters: SwitchToPrimaryKeyboardOff(); break;
    case codes::kNative: SelectKeyboardVariantForRegion(); break;
    case codes::kLeft: CursorLeft(); break;
    case codes::kRight: CursorRight(); break;
    case codes::kConvert: break;
    case codes::kClear: field->ClearText(); break;
    default:
        if (native_) {
            field->TypeKey(code);
        } else {
            // A Latin keyboard keeps just the low byte of the code: 0x0141 becomes 0x41, 'A'.
            field->TypeChar(static_cast<char>(code & 0xFF));
        }
        break;
    }
}

// The short way out: it does not call CheckText, feeds no history, and closes whatever SetText
// answers.
void TFullKeyboard::Commit()
{
    TTextBoxKeyboard* const field = GetTextField();
    if (target_ != nullptr && field != nullptr) {
        target_->SetText(field->GetText());
    }
    Close();
}

const char* TFullKeyboard::GetText()
{
    TTextBoxKeyboard* const field = GetTextField();
    return field != nullptr ? field->GetText() : "";
}

void TFullKeyboard::ClearText()
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->ClearText();
    }
}

int32_t TFullKeyboard::SetText(const char* text)
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->SetTextValue(text != nullptr ? text : "");
    }
    return 0;
}

int32_t TFullKeyboard::QueryValue()
{
    TKeyIcon* const icon = GetKeyIcon();
    return icon != nullptr ? icon->QueryValue() : 0;
}

void TFullKeyboard::RefreshValue()
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->ClearContent();
    }
}

void TFullKeyboard::CursorLeft()
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->MoveCursor(-1);
    }
}

void TFullKeyboard::CursorRight()
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->MoveCursor(1);
    }
}

void TFullKeyboard::BackSpace()
{
    if (TTextBoxKeyboard* const field = GetTextField(); field != nullptr) {
        field->Backspace();
    }
}

// Steps over the next character and then deletes backwards, so the character after the cursor
// goes. Both steps are virtual and follow a derived keyboard's redirection.
void TFullKeyboard::DeleteChar()
{
    CursorRight();
    BackSpace();
}

void TFullKeyboard::Resolve() {}

int32_t TFullKeyboard::Finish()
{
    return FinishEdit();
}

// A result of 0 does not prove that the keyboard closed: it is also returned when the target or
// field is missing and when CheckText refuses the text. Any other value is SetText's answer, and
// the keyboard then stays open for correction.
int32_t TFullKeyboard::FinishEdit()
{
    TTextBoxKeyboard* const field = GetTextField();
    if (target_ == nullptr || field == nullptr) {
        return 0;
    }
    // Copying one byte less than the zeroed array holds keeps the text terminated. The copy is
    // also what the history receives after the keyboard has closed, when the field may no longer
    // hold the text.
    std::array<char, kTextBoxBufferBytes> text{};
    std::strncpy(text.data(), field->GetText(), text.size() - 1);
    if (target_->CheckText(text.data()) == 0) {
        return 0;
    }
    const int32_t result = target_->SetText(text.data());
    if (result != 0) {
        return result;
    }
    // The field's mode word (taken from the target) keeps a text out of the
    // history, and a secret never reaches the history file.
    const TextBoxDescriptor* const mode = field->GetDescriptor();
    // Decided before anything closes. Either password sign, the field's or the target's, is enough
    // to keep the text out.
    const bool keepsHistory = mode != nullptr && mode->password == 0 && !target_->IsPassword();
    IMenuHost& manager = GetMenuHost();
    if (manager.GetActiveView() == this) {
        // Opened by its text field: the keyboard and the field leave the stack.
        Close();
    } else {
        // Another view is on top, as when a cluster serves this keyboard: one level is closed,
        // then the cluster if there is one.
        manager.CloseTop();
        if (cluster_ != nullptr) {
            cluster_->CloseCluster();
        }
    }
    if (keepsHistory && extras_ != nullptr && extras_->history != nullptr) {
        extras_->history(text.data());
    }
    std::memset(text.data(), 0, text.size());
    return 0;
}

// Must run before ShowPage, since the index is read from the icon of the page still shown. With
// key 12 current there, the icons of pages 0 and 1 are both set to 12.
void TFullKeyboard::KeepKeyOnCasePages()
{
    if (descriptor_ == nullptr || descriptor_->pages == nullptr || PageCount() < 2) {
        return;
    }
    TKeyIcon* const shown = GetKeyIcon();
    if (shown == nullptr) {
        return;
    }
    const int32_t index = shown->GetCurrentIndex();
    for (int32_t page = 0; page < 2; ++page) {
        const DialogPage& record = descriptor_->pages[page];
        // The count of controls is in the low byte of the word; the mask drops the upper bits.
        if (record.controls == nullptr || (record.controlCount & 0xFFu) == 0) {
            continue;
        }
        if (auto* const icon = dynamic_cast<TKeyIcon*>(record.controls[kFullKeyboardIconControl]); icon != nullptr) {
            icon->SetCurrentIndex(index);
        }
    }
}

// Works only on a page of exactly two controls. The case page flips between 0 and 1, and the
// symbols flag is cleared because a case page is shown afterwards.
void TFullKeyboard::ToggleCase()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || (page->controlCount & 0xFFu) != 2) {
        return;
    }
    casePage_ = static_cast<uint8_t>(1 - casePage_);
    KeepKeyOnCasePages();
    symbols_ = 0;
    ShowPage(casePage_);
}

// Only a three-page keyboard has symbols. The current key is not carried over, so the symbols page
// keeps its own, and casePage_ remembers where LeaveSymbols returns.
void TFullKeyboard::EnterSymbols()
{
    if (PageCount() != kThreePages) {
        return;
    }
    symbols_ = 1;
    ShowPage(kSymbolsPage);
}

void TFullKeyboard::LeaveSymbols()
{
    if (PageCount() != kThreePages) {
        return;
    }
    symbols_ = 0;
    // Called while the symbols page is still shown, so its current key carries over to the
    // letters.
    KeepKeyOnCasePages();
    ShowPage(casePage_);
}

void TFullKeyboard::EndConversion() {}

int32_t TFullKeyboard::IsConverting()
{
    return 0;
}

// With 1, the knob and arrows move the current key; with 0, the knob and left/right move the text
// cursor, and up/down is ignored.
void TFullKeyboard::SetKeysTakeArrows(int32_t flag)
{
    keysTakeArrows_ = static_cast<uint8_t>(flag != 0 ? 1 : 0);
}

void TFullKeyboard::JumpToKey(int32_t index)
{
    if (TKeyIcon* const icon = GetKeyIcon(); icon != nullptr) {
        icon->SetCurrentIndex(index);
    }
}

void TFullKeyboard::DrawControls()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->controls == nullptr) {
        return;
    }
    for (int32_t index = 0; index < static_cast<int32_t>(page->controlCount & 0xFFu); ++index) {
        page->controls[index]->Draw();
    }
    // The focused look is drawn last, over the plain controls, and only while the arrows steer the
    // keys.
    if (keysTakeArrows_ != 0) {
        if (TView* const current = GetCurrentControl(); current != nullptr) {
            current->DrawFocused();
        }
    }
}
