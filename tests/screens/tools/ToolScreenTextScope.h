/*
 * Registers text table 1 for as long as an object lives and looks up single texts by id. Scopes
 * must not overlap, because the end of one clears the shared registry for both.
 */
#pragma once
// The English screen texts registered for one test and cleared after it.

#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <string>

namespace lumidoc::screens::test {

struct ToolScreenTextScope {
    ToolScreenTextScope()
    {
        messages::GetMessageTextRegistry().Register(messages::GetScreenTextTable(1), messages::kScreenTextCount,
                                                    messages::kScreenTextFirstId);
    }
    ~ToolScreenTextScope() { messages::GetMessageTextRegistry().Clear(); }
    // A copy's destructor would clear the registry early.
    ToolScreenTextScope(const ToolScreenTextScope&) = delete;
    ToolScreenTextScope& operator=(const ToolScreenTextScope&) = delete;

    static std::string Text(int32_t id)
    {
        // Zero-filled, so a lookup that writes nothing yields an empty string.
        char text[messages::kMessageTextSize] = {};
        messages::GetMessageText(id, text, 0);
        return text;
    }
};

} // namespace lumidoc::screens::test
