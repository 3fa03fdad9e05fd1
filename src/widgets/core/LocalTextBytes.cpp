/*
 * Answers where characters start and end in local-code text by handing the bytes, with the
 * lead-byte rule of the current text kind, to the shared text-byte routines. The rule is looked up
 * on each call, so a change of kind takes effect at once.
 */
#include "widgets/core/LocalTextBytes.h"

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/TextBytes.h"

#include <cstring>
#include <string_view>

namespace {

lumidoc::messages::LeadByteRule CurrentLeadByteRule()
{
    return lumidoc::messages::LeadByteRuleOfTextKind(lumidoc::messages::GetTextCodePageKind());
}

} // namespace

bool IsDoubleByteTextKind()
{
    return CurrentLeadByteRule() != lumidoc::messages::LeadByteRule::kNone;
}

int32_t IsLastCharSingleByte(const char* position, const char* textStart)
{
    if (position == nullptr || textStart == nullptr || position <= textStart) {
        return 1;
    }
    // The text reaches at least one byte past the position (its terminator).
    const auto offset = static_cast<size_t>(position - textStart);
    // Includes the byte at the position unless it is the terminator.
    const std::string_view text(textStart, offset + strnlen(position, 1));
    return lumidoc::messages::IsSecondByteAt(text, offset, CurrentLeadByteRule()) ? 0 : 1;
}

bool IsLocalLeadAt(const char* text, size_t length, size_t offset)
{
    if (text == nullptr || offset >= length) {
        return false;
    }
    const std::string_view view(text, length);
    const lumidoc::messages::LeadByteRule rule = CurrentLeadByteRule();
    // A second byte can have a lead byte's value, so length 2 alone does not prove a character
    // start.
    return lumidoc::messages::LocalCharacterLength(view, offset, rule) == 2 &&
           !lumidoc::messages::IsSecondByteAt(view, offset, rule);
}

size_t CutLocalTextLength(const char* text, size_t maxBytes)
{
    if (text == nullptr) {
        return 0;
    }
    // One byte beyond the limit is enough to show that the text is too long.
    return lumidoc::messages::CutLocalText({text, strnlen(text, maxBytes + 1)}, maxBytes, CurrentLeadByteRule());
}
