#pragma once
// The "File" page: the output folder and the integrated report file.

#include "shell/qt/SettingTabDialog.h"

#include <QString>

#include <functional>

class CFileTab : public CSettingTabDialog {
    Q_OBJECT
public:
    explicit CFileTab(QWidget* parent = nullptr);

    void SetTexts() override;

    // Asks for the PDF folder; the empty text when the user cancels.
    std::function<QString(QWidget*)> choosePdfFolder;

private:
    void OnBrowseFolder();
};
