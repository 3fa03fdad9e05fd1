#pragma once
// The "Page Layout" page: the eleven report section boxes "(1)" to "(11)".

#include "shell/qt/SettingTabDialog.h"

class CStyleTab : public CSettingTabDialog {
    Q_OBJECT
public:
    explicit CStyleTab(QWidget* parent = nullptr);

    void SetTexts() override;
};
