#pragma once
// The Qt dialogs' tests: one application object for the test program on
// Qt's offscreen platform, and the message texts of a display language.

#include "platform/messages/ScreenTextTables.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/FileView.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lumidoc::test {

inline void EnsureQtApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices made for synthesized events would
    // otherwise be torn down after the registry that holds them, at exit.
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
}

// Registers the language's guide and screen texts (or a screen table given
// instead) and sets its code page.
inline void UseDisplayLanguage(int32_t language, const char* const* screenTexts = nullptr)
{
    UseShellLanguageTexts(language, screenTexts);
}

// Opens the folder pane's items from drive C down to a host folder (that
// one too) and returns its item; null when a name on the way is missing.
inline QTreeWidgetItem* OpenPaneHostFolder(CFileView& pane, const std::string& host)
{
    QTreeWidgetItem* item = CFileView::FindChildItem(pane.RootItem(), QStringLiteral("C"));
    for (const auto& part : std::filesystem::path(host).relative_path()) {
        if (item == nullptr) {
            return nullptr;
        }
        item->setExpanded(true);
        item = CFileView::FindChildItem(item, QString::fromStdString(part.string()));
    }
    if (item != nullptr) {
        item->setExpanded(true);
    }
    return item;
}

} // namespace lumidoc::test
