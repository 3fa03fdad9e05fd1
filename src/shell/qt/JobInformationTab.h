#pragma once
// The "Job Information" page: the texts printed in the report header.

#include "shell/qt/SettingTabDialog.h"

class CJobInformationTab : public CSettingTabDialog {
    Q_OBJECT
public:
    explicit CJobInformationTab(QWidget* parent = nullptr);

    void SetTexts() override;
};
