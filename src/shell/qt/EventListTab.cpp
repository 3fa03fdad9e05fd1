#include "shell/qt/EventListTab.h"

#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QGridLayout>

namespace ids = settings_ids;

namespace {

// Catalogue ids of the column boxes 1001 to 1009.
constexpr int32_t kEventListTabTexts[ids::kColumnCount] = {2945, 2947, 3876, 2734, 2735, 2950, 3605, 2952, 2942};

} // namespace

CEventListTab::CEventListTab(QWidget* parent) : CSettingTabDialog(parent)
{
    for (int i = 0; i < ids::kColumnCount; ++i) {
        AddCheckBox(ids::kFirstColumn + i, i, 0, kNotifyColumn);
    }
    Grid()->setRowStretch(ids::kColumnCount, 1);
    SetTexts();
}

void CEventListTab::SetTexts()
{
    for (int i = 0; i < ids::kColumnCount; ++i) {
        static_cast<QAbstractButton*>(ControlById(ids::kFirstColumn + i))->setText(CatalogueText(kEventListTabTexts[i]));
    }
}
