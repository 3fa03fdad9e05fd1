#pragma once
// The English screen texts (extensions, wavelengths, letters, questions) in
// the message registry's first range for as long as the object lives.

#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

namespace lumidoc::test {

class EnglishScreenTextRange {
public:
    EnglishScreenTextRange()
    {
        messages::GetMessageTextRegistry().SetRange(0, messages::kScreenTextFirstId, messages::kScreenTextCount,
                                                    messages::GetScreenTextTable(1));
    }
    ~EnglishScreenTextRange() { messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr); }
    EnglishScreenTextRange(const EnglishScreenTextRange&) = delete;
    EnglishScreenTextRange& operator=(const EnglishScreenTextRange&) = delete;
};

} // namespace lumidoc::test
