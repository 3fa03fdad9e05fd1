#pragma once
// The Qt dialogs' tests: one application object for the test program on
// Qt's offscreen platform, and the message texts of a display language.

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace lumidoc::test {

inline void EnsureQtApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Registers the language's guide and screen texts (or a screen table given
// instead) and sets its code page.
inline void UseDisplayLanguage(int32_t language, const char* const* screenTexts = nullptr)
{
    auto& registry = messages::GetMessageTextRegistry();
    registry.Clear();
    registry.Register(messages::GetGuideTextTable(language), messages::kGuideTextCount, messages::kGuideTextFirstId);
    registry.Register(screenTexts != nullptr ? screenTexts : messages::GetScreenTextTable(language),
                      messages::kScreenTextCount, messages::kScreenTextFirstId);
    messages::SetTextCodePageByLanguage(language);
}

} // namespace lumidoc::test
