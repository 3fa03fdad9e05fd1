#pragma once
// The "Format" page: format, order, ID position, sort order and the logo.

#include "shell/qt/SettingTabDialog.h"

#include <QString>

#include <functional>

class CFormatTab : public CSettingTabDialog {
    Q_OBJECT
public:
    explicit CFormatTab(QWidget* parent = nullptr);

    void SetTexts() override;

    // Asks for the logo file; the empty text when the user cancels.
    std::function<QString(QWidget*)> chooseLogoFile;

private:
    void OnBrowseLogo();
};
