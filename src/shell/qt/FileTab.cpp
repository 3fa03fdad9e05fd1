#include "shell/qt/FileTab.h"

#include "platform/messages/MessageIds.h"
#include "shell/Settings.h"
#include "shell/SettingsPageModel.h"
#include "shell/ShellFiles.h"
#include "shell/qt/CatalogueText.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace lumidoc::message_ids;

namespace ids = settings_ids;

namespace {

constexpr int32_t kFileTabFolderLabel = 1057;
constexpr int32_t kFileTabNameLabel = 1069;
constexpr int kFileTabPathLength = CSettings::kPathTextSize - 1;

} // namespace

CFileTab::CFileTab(QWidget* parent) : CSettingTabDialog(parent)
{
    AddLabel(kFileTabFolderLabel, 0, 0);
    // The paths take the page's width, so that they can be read.
    AddTextBox(ids::kPdfFolder, 1, 0, kNotifyFileText, kFileTabPathLength, 3);
    QAbstractButton* browse = AddBrowseButton(ids::kPdfFolderBrowse, 1, 3);
    AddCheckBox(ids::kIntegrateReports, 2, 0, kNotifyIntegrate, 2);
    AddLabel(kFileTabNameLabel, 3, 0);
    AddTextBox(ids::kIntegratedFileName, 4, 0, kNotifyFileText, kFileTabPathLength, 3);
    AddLabel(-1, 4, 3)->setText(QStringLiteral(".PDF"));
    Grid()->setRowStretch(5, 1);
    connect(browse, &QAbstractButton::clicked, this, &CFileTab::OnBrowseFolder);
    choosePdfFolder = [](QWidget* page) {
        return QFileDialog::getExistingDirectory(page, QStringLiteral("Choose PDF Folder"), QDir::homePath());
    };
}

void CFileTab::SetTexts()
{
    static_cast<QLabel*>(ControlById(kFileTabFolderLabel))->setText(CatalogueText(kMsgDestFolder));
    static_cast<QAbstractButton*>(ControlById(ids::kIntegrateReports))
        ->setText(CatalogueText(kMsgIntegrateReportFiles));
    static_cast<QLabel*>(ControlById(kFileTabNameLabel))->setText(CatalogueText(kMsgReportFileName));
}

void CFileTab::OnBrowseFolder()
{
    const QString folder = choosePdfFolder(this);
    if (folder.isEmpty()) {
        return;
    }
    if (const std::string why = CheckPdfFolder(folder.toStdString()); !why.empty()) {
        refuseChoice(this, QString::fromStdString(why) + QStringLiteral(" Choose a folder you can write to."));
        return;
    }
    static_cast<QLineEdit*>(ControlById(ids::kPdfFolder))->setText(folder);
}
