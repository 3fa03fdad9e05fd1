#pragma once
// The "Event List" page: the nine event-table column boxes.

#include "shell/qt/SettingTabDialog.h"

class CEventListTab : public CSettingTabDialog {
    Q_OBJECT
public:
    explicit CEventListTab(QWidget* parent = nullptr);

    void SetTexts() override;
};
