/*
 * Lays out four labelled lists, a check box and a logo path with its browse button, and gives them
 * their catalogue texts. One table drives both steps: the constructor makes the controls, then
 * SetTexts finds them again by id and fills them. SetTexts can run again later, since it keeps the
 * chosen entries.
 */
#include "shell/qt/FormatTab.h"

#include "platform/messages/MessageIds.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/Settings.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace lumidoc::message_ids;

namespace ids = settings_ids;

namespace {

// The Format page's labels and lists with the catalogue ids of their texts.
struct FormatTabRow {
    int32_t labelId;
    int32_t labelText;
    int32_t listId;
    int code;
    // Does not own its entries: they live as long as the table because that is a braced object at
    // namespace scope. A row built inside a function and returned would point at dead entries.
    std::initializer_list<int32_t> items;
};

const FormatTabRow kFormatTabRows[] = {
    {1051, kMsgReportFormat, ids::kFormatList, kNotifyFormat, {kMsgOneTrace, kMsgTwoTrace}},
    {1053, kMsgSortBy, ids::kOrderList, kNotifyOrder, {kMsgFileName, kMsgDate, kMsgId}},
    {1052, kMsgIdPosition, ids::kIdPositionList, kNotifyFormatValue, {kMsgTop, kMsgBottom}},
    {1054, kMsgSortOrder, ids::kSortOrderList, kNotifyFormatValue, {kMsgAToZ, kMsgZToA}},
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
    // The path takes the page's width, so that it can be read.
    AddTextBox(ids::kLogoPath, row, 0, kNotifyFormatValue, CSettings::kPathTextSize - 1, 3);
    // The row moves on here and not at the path box, so both share row 6: the lists fill rows 0 to
    // 3, the check box 4 and the logo label 5.
    QAbstractButton* browse = AddBrowseButton(ids::kLogoBrowse, row++, 3);
    Grid()->setRowStretch(row, 1);
    connect(browse, &QAbstractButton::clicked, this, &CFormatTab::OnBrowseLogo);
    chooseLogoFile = [](QWidget* page) {
        // Reports take BMP and JPEG logos.
        return QFileDialog::getOpenFileName(
            page, QStringLiteral("Choose Logo Picture"), QDir::homePath(),
            QStringLiteral("BMP or JPEG pictures (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG)"));
    };
}

void CFormatTab::SetTexts()
{
    for (const FormatTabRow& line : kFormatTabRows) {
        static_cast<QLabel*>(ControlById(line.labelId))->setText(CatalogueText(line.labelText));
        auto* list = static_cast<QComboBox*>(ControlById(line.listId));
        // Refilling moves the current index, which must not pass for a choice by the user.
        const QSignalBlocker blocker(list);
        // Clearing drops the index to -1, so it is kept and put back: entry 2 stays entry 2 in the
        // new texts. On an empty list it is -1, which leaves nothing chosen.
        const int selection = list->currentIndex();
        list->clear();
        for (const int32_t item : line.items) {
            list->addItem(CatalogueText(item));
        }
        list->setCurrentIndex(selection);
    }
    static_cast<QAbstractButton*>(ControlById(ids::kUseMakerLogo))->setText(CatalogueText(kMsgUseMakerLogo));
    static_cast<QLabel*>(ControlById(1058))->setText(CatalogueText(kMsgLogoFile));
}

void CFormatTab::OnBrowseLogo()
{
    const QString path = chooseLogoFile(this);
    if (path.isEmpty()) {
        return;
    }
    // An empty answer means the picture can be used; otherwise the answer ends up in the message
    // and the path box keeps its text.
    if (const std::string why = CPdfPageManagerForAppli::DescribeLogoFile(path.toStdString()); !why.empty()) {
        refuseChoice(this, QStringLiteral("The picture %1 cannot be used as the logo: %2.\n\nChoose an "
                                          "uncompressed BMP picture or a JPEG picture.")
                               .arg(path, QString::fromStdString(why)));
        return;
    }
    static_cast<QLineEdit*>(ControlById(ids::kLogoPath))->setText(path);
}
