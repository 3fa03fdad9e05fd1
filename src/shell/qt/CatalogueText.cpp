#include "shell/qt/CatalogueText.h"

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

QString CatalogueText(int32_t id)
{
    char text[lumidoc::messages::kMessageTextSize] = {};
    if (lumidoc::messages::GetMessageText(id, text, 1) < 0) {
        return {};
    }
    return QString::fromUtf8(text);
}

void UseShellLanguageTexts(int32_t language, const char* const* screenTexts)
{
    namespace messages = lumidoc::messages;
    auto& registry = messages::GetMessageTextRegistry();
    registry.Clear();
    registry.Register(messages::GetGuideTextTable(language), messages::kGuideTextCount, messages::kGuideTextFirstId);
    registry.Register(screenTexts != nullptr ? screenTexts : messages::GetScreenTextTable(language),
                      messages::kScreenTextCount, messages::kScreenTextFirstId);
    messages::SetTextCodePageByLanguage(language);
}

bool HasShellLanguageTexts(int32_t language)
{
    namespace messages = lumidoc::messages;
    constexpr int32_t kEnglish = 1;
    return language == kEnglish || messages::GetScreenTextTable(language) != messages::GetScreenTextTable(kEnglish);
}
