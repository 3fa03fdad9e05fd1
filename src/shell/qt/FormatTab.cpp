#include "shell/qt/FormatTab.h"

#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ids = settings_ids;

namespace {

// The Format page's labels and lists with the catalogue ids of their texts.
struct FormatTabRow {
    int32_t labelId;
    int32_t labelText;
    int32_t listId;
    int code;
    std::initializer_list<int32_t> items;
};

const FormatTabRow kFormatTabRows[] = {
    {1051, 3990, ids::kFormatList, kNotifyFormat, {3992, 3993}},
    {1053, 4004, ids::kOrderList, kNotifyOrder, {3035, 2864, 3991}},
    {1052, 4005, ids::kIdPositionList, kNotifyFormatValue, {3994, 3995}},
    {1054, 3567, ids::kSortOrderList, kNotifyFormatValue, {3569, 3570}},
};

} // namespace

CFormatTab::CFormatTab(QWidget* parent) : CSettingTabDialog(parent)
{
    int row = 0;
    for (const FormatTabRow& line : kFormatTabRows) {
        AddLabel(line.labelId, row, 0);
        AddList(line.listId, row, 1, line.code);
        ++row;
    }
    AddCheckBox(ids::kUseMakerLogo, row++, 0, kNotifyMakerLogo, 2);
    AddLabel(1058, row++, 0);
    AddTextBox(ids::kLogoPath, row, 0, kNotifyFormatValue, 255);
    QAbstractButton* browse = AddBrowseButton(ids::kLogoBrowse, row++, 1);
    Grid()->setRowStretch(row, 1);
    connect(browse, &QAbstractButton::clicked, this, &CFormatTab::OnBrowseLogo);
    chooseLogoFile = [](QWidget* page) {
        return QFileDialog::getOpenFileName(page, QString(), QString(), QStringLiteral("Bitmap Files (*.bmp)"));
    };
}

void CFormatTab::SetTexts()
{
    for (const FormatTabRow& line : kFormatTabRows) {
        static_cast<QLabel*>(ControlById(line.labelId))->setText(CatalogueText(line.labelText));
        auto* list = static_cast<QComboBox*>(ControlById(line.listId));
        const QSignalBlocker blocker(list);
        const int selection = list->currentIndex();
        list->clear();
        for (const int32_t item : line.items) {
            list->addItem(CatalogueText(item));
        }
        list->setCurrentIndex(selection);
    }
    static_cast<QAbstractButton*>(ControlById(ids::kUseMakerLogo))->setText(CatalogueText(4093));
    static_cast<QLabel*>(ControlById(1058))->setText(CatalogueText(4094));
}

void CFormatTab::OnBrowseLogo()
{
    const QString path = chooseLogoFile(this);
    if (!path.isEmpty()) {
        static_cast<QLineEdit*>(ControlById(ids::kLogoPath))->setText(path);
    }
}
