#include "shell/qt/TabSettingDialog.h"

#include "grams/file/FileFileGram.h"
#include "platform/messages/MessageIds.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/PresetFile.h"
#include "shell/ShellFiles.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/EventListTab.h"
#include "shell/qt/FileTab.h"
#include "shell/qt/FormatTab.h"
#include "shell/qt/JobInformationTab.h"
#include "shell/qt/PdfReportPreview.h"
#include "shell/qt/StyleTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace lumidoc::message_ids;

namespace {

// The preview frame's client size and the tab control's width: 168 by 213
// and 310 dialog units.
constexpr int kTabSettingPreviewWidth = 252;
constexpr int kTabSettingPreviewHeight = 346;
constexpr int kTabSettingTabsWidth = 465;
const QString kTabSettingFileFilter = QStringLiteral("Setting files (*.bin);;All files (*)");

QString TabSettingChooseFile(QWidget* parent, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, mode == QFileDialog::AcceptSave ? QStringLiteral("Save Settings")
                                                               : QStringLiteral("Load Settings"),
                       QDir::homePath());
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(kTabSettingFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("bin"));
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QStringLiteral("setting"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

} // namespace

CTabSettingDialog::CTabSettingDialog(QWidget* parent)
    : QDialog(parent),
      tabs_(new QTabWidget(this)),
      previewFrame_(new QLabel(this)),
      apply_(new QPushButton(QStringLiteral("Apply"), this)),
      noAutoDisplay_(new QCheckBox(QStringLiteral("Do not show this dialog when program starts."), this)),
      presetList_(new QComboBox(this)),
      restoreDefault_(new QPushButton(QStringLiteral("Restore Default"), this)),
      save_(new QPushButton(QStringLiteral("Save..."), this)),
      load_(new QPushButton(QStringLiteral("Load..."), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Settings"));
    presetList_->addItems({QStringLiteral("Preset1"), QStringLiteral("Preset2")});
    pages_ = {new CFormatTab, new CJobInformationTab, new CEventListTab, new CStyleTab, new CFileTab};
    const QString titles[kPageCount] = {QStringLiteral("Format"), QStringLiteral("Job Information"),
                                        QStringLiteral("Event List"), QStringLiteral("Page Layout"),
                                        QStringLiteral("File")};
    for (int i = 0; i < kPageCount; ++i) {
        tabs_->addTab(pages_[i], titles[i]);
    }
    previewFrame_->setFrameShape(QFrame::Box);
    previewFrame_->setLineWidth(1);
    previewFrame_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewFrame_->setFixedSize(kTabSettingPreviewWidth + 2, kTabSettingPreviewHeight + 2);
    tabs_->setMinimumWidth(kTabSettingTabsWidth);
    tabs_->setUsesScrollButtons(false);
    ok_->setDefault(true);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(tabs_, 0, 0);
    groupLayout->addWidget(previewFrame_, 0, 1, Qt::AlignTop);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(restoreDefault_);
    fileButtons->addWidget(save_);
    fileButtons->addWidget(load_);
    fileButtons->addStretch();
    groupLayout->addLayout(fileButtons, 1, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(noAutoDisplay_);
    bottom->addStretch();
    bottom->addWidget(apply_);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    auto* top = new QHBoxLayout;
    top->addWidget(presetList_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(tabs_, &QTabWidget::currentChanged, this, &CTabSettingDialog::ShowPage);
    connect(ok_, &QPushButton::clicked, this, &CTabSettingDialog::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &CTabSettingDialog::OnApply);
    connect(restoreDefault_, &QPushButton::clicked, this, &CTabSettingDialog::OnRestoreDefault);
    connect(save_, &QPushButton::clicked, this, &CTabSettingDialog::OnSave);
    connect(load_, &QPushButton::clicked, this, &CTabSettingDialog::OnLoad);
    connect(presetList_, &QComboBox::currentIndexChanged, this, &CTabSettingDialog::OnPresetChanged);
    connect(noAutoDisplay_, &QCheckBox::clicked, this, &CTabSettingDialog::OnNoAutoDisplayClicked);

    askApplySettings = [](QWidget* parent) {
        return QMessageBox::question(parent, QStringLiteral("Settings"),
                                     QStringLiteral("Keep the changes made to this preset before switching?"),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    };
    chooseSaveFile = [](QWidget* parent) { return TabSettingChooseFile(parent, QFileDialog::AcceptSave); };
    chooseLoadFile = [](QWidget* parent) { return TabSettingChooseFile(parent, QFileDialog::AcceptOpen); };
    showRefusal = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Settings"), text);
    };
    reportFileError = [](QWidget* parent, const QString& path) {
        QMessageBox::warning(parent, QStringLiteral("Settings"), QStringLiteral("%1 could not be written.").arg(path));
    };
    reportLoadRefused = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Settings"), text);
    };
}

CTabSettingDialog::~CTabSettingDialog() = default;

int CTabSettingDialog::EditPresets(CSettings* firstPreset, int32_t* currentPreset, uint8_t* autoDisplay)
{
    Open(firstPreset, currentPreset, autoDisplay);
    return exec();
}

void CTabSettingDialog::Open(CSettings* firstPreset, int32_t* currentPreset, uint8_t* autoDisplay)
{
    presets_ = firstPreset;
    currentPreset_ = currentPreset;
    autoDisplay_ = autoDisplay;
    openedPresets_ = {presets_[0], presets_[1]};
    openedCurrentPreset_ = *currentPreset_;
    openedAutoDisplay_ = *autoDisplay_;
    OnInitDialog();
}

void CTabSettingDialog::OnInitDialog()
{
    for (CSettingTabDialog* page : pages_) {
        page->SetOwner(this);
    }
    tabs_->setCurrentIndex(0);
    ShowPage(0);
    apply_->setEnabled(false);
    {
        const QSignalBlocker blocker(presetList_);
        presetList_->setCurrentIndex(*currentPreset_);
    }
    SetTexts();
    LoadControls(PresetInUse());
    SetModified(0);
    noAutoDisplay_->setChecked(*autoDisplay_ != 1);
}

void CTabSettingDialog::SetTexts()
{
    for (CSettingTabDialog* page : pages_) {
        page->SetTexts();
    }
    constexpr int32_t kTitles[kPageCount] = {kMsgReportFormat, kMsgJobInformation, kMsgEventList, kMsgPageLayout,
                                             kMsgFile};
    for (int i = 0; i < kPageCount; ++i) {
        tabs_->setTabText(i, CatalogueText(kTitles[i]));
    }
    restoreDefault_->setText(CatalogueText(kMsgDefault));
    save_->setText(QStringLiteral("%1...").arg(CatalogueText(kMsgSave)));
    load_->setText(QStringLiteral("%1...").arg(CatalogueText(kMsgLoad)));
    apply_->setText(CatalogueText(kMsgApply));
    noAutoDisplay_->setText(CatalogueText(kMsgNoAutoDisplay));
}

void CTabSettingDialog::ShowPage(int position)
{
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i]->setVisible(i == position);
    }
}

QWidget* CTabSettingDialog::DialogControl(int32_t id) const
{
    switch (id) {
    case kIdOk:
        return ok_;
    case kIdCancel:
        return cancel_;
    case kIdNoAutoDisplay:
        return noAutoDisplay_;
    case kIdRestoreDefault:
        return restoreDefault_;
    case kIdPresetList:
        return presetList_;
    case kIdSave:
        return save_;
    case kIdLoad:
        return load_;
    case kIdApply:
        return apply_;
    case kIdTabs:
        return tabs_;
    case kIdPreviewFrame:
        return previewFrame_;
    default:
        return nullptr;
    }
}

CSettings& CTabSettingDialog::PresetInUse()
{
    return presets_[*currentPreset_];
}

void CTabSettingDialog::SetModified(uint8_t modified)
{
    modified_ = modified;
    apply_->setEnabled(modified_ == 1);
}

void CTabSettingDialog::ReadControls()
{
    for (auto& [key, state] : model_.Controls()) {
        QWidget* widget = pages_[static_cast<int>(key.first)]->ControlById(key.second);
        SettingsControlState& target = model_.Control(key.first, key.second);
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
            target.checked = button->isChecked();
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            target.selection = list->currentIndex();
        } else if (auto* text = qobject_cast<QLineEdit*>(widget)) {
            target.text = text->text().toStdString();
        }
    }
}

void CTabSettingDialog::ShowControls()
{
    for (const auto& [key, state] : model_.Controls()) {
        QWidget* widget = pages_[static_cast<int>(key.first)]->ControlById(key.second);
        const QSignalBlocker blocker(widget);
        widget->setEnabled(state.enabled);
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
            button->setChecked(state.checked);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->setCurrentIndex(state.selection);
        } else if (auto* text = qobject_cast<QLineEdit*>(widget)) {
            const QString shown = QString::fromStdString(state.text);
            if (text->text() != shown) {
                text->setText(shown);
            }
        }
    }
}

void CTabSettingDialog::LoadControls(const CSettings& record)
{
    model_.LoadControls(record);
    ShowControls();
    UpdatePreview();
    SetModified(1); // filling the text boxes counts as an edit
}

void CTabSettingDialog::StoreControls(CSettings& record)
{
    ReadControls();
    model_.StoreControls(record);
}

void CTabSettingDialog::OnPageNotify(int code)
{
    ReadControls();
    const bool preview = model_.RunNotificationRule(code);
    ShowControls();
    if (preview) {
        UpdatePreview();
    }
    SetModified(1);
}

void CTabSettingDialog::UpdatePreview()
{
    if (preview_ == nullptr) {
        const QRect client = previewFrame_->contentsRect();
        preview_ = std::make_unique<CPdfReportPreview>(QRect(0, 0, client.width(), client.height()), this);
    }
    preview_->SetOwnerWindow(this);
    preview_->SetFrame(previewFrame_);
    CSettings& record = preview_->Record();
    record.format = model_.Control(SettingsPage::Format, settings_ids::kFormatList).selection;
    for (int n = 1; n <= CSettings::kSectionCount; ++n) {
        record.sections[SettingsSectionByte(n)] = model_.Section(n).checked ? 1 : 0;
    }
    preview_->Draw();
}

bool CTabSettingDialog::RefuseUnusableSettings()
{
    CSettings probe = PresetInUse();
    StoreControls(probe);
    const auto refuse = [this](const QString& text, SettingsPage page) {
        showRefusal(this, text);
        tabs_->setCurrentIndex(static_cast<int>(page));
        return true;
    };
    const std::string name = probe.integratedFileName;
    if (probe.integrateReports == 1 &&
        (name.find_first_not_of(' ') == std::string::npos || !CFileFileGram::IsPlainFileName(name.c_str()))) {
        return refuse(QStringLiteral("Enter a name for the integrated report file: a plain file name, without a "
                                     "folder or the characters \\ / : * ? \" < > |."),
                      SettingsPage::File);
    }
    if (probe.useMakerLogo != 1) {
        if (const std::string why = CPdfPageManagerForAppli::DescribeLogoFile(probe.logoPath); !why.empty()) {
            return refuse(QStringLiteral("The logo file %1 cannot be used: %2.")
                              .arg(QString::fromStdString(probe.logoPath), QString::fromStdString(why)),
                          SettingsPage::Format);
        }
    }
    if (const std::string why = CheckPdfFolder(probe.pdfFolder); !why.empty()) {
        return refuse(QString::fromStdString(why) + QStringLiteral(" Choose a folder you can write to."),
                      SettingsPage::File);
    }
    return false;
}

void CTabSettingDialog::OnOk()
{
    if (RefuseUnusableSettings()) {
        return;
    }
    StoreControls(PresetInUse());
    accept();
}

void CTabSettingDialog::RestoreOpeningState()
{
    if (presets_ == nullptr) {
        return;
    }
    presets_[0] = openedPresets_[0];
    presets_[1] = openedPresets_[1];
    *currentPreset_ = openedCurrentPreset_;
    *autoDisplay_ = openedAutoDisplay_;
}

void CTabSettingDialog::done(int result)
{
    if (result == QDialog::Rejected) {
        RestoreOpeningState(); // nothing of a cancelled dialog stays
    }
    QDialog::done(result);
    preview_.reset(); // every opening builds a new preview
}

void CTabSettingDialog::OnApply()
{
    if (RefuseUnusableSettings()) {
        return;
    }
    SetModified(0);
    StoreControls(PresetInUse());
}

void CTabSettingDialog::OnRestoreDefault()
{
    const CSettings defaults;
    LoadControls(defaults);
    SetModified(1);
}

void CTabSettingDialog::OnSave()
{
    const QString path = chooseSaveFile(this);
    if (path.isEmpty()) {
        return;
    }
    StoreControls(PresetInUse());
    SetModified(0);
    if (!WritePresetHostFile(path.toStdString(), PresetInUse())) {
        reportFileError(this, path);
    }
}

void CTabSettingDialog::OnLoad()
{
    const QString path = chooseLoadFile(this);
    if (path.isEmpty()) {
        return;
    }
    switch (LoadUserPresetHostFile(path.toStdString(), PresetInUse())) {
    case PresetLoadResult::kLoaded:
        LoadControls(PresetInUse());
        break;
    case PresetLoadResult::kUnreadable:
        break; // a file that cannot be opened is ignored
    case PresetLoadResult::kNotAPreset:
        reportLoadRefused(this, QStringLiteral("\"%1\" is not a setting file. The settings were not changed.")
                                    .arg(QFileInfo(path).fileName()));
        break;
    }
}

void CTabSettingDialog::OnPresetChanged(int position)
{
    const int32_t old = *currentPreset_;
    if (modified_ == 1 && position != old) {
        const QMessageBox::StandardButton answer = askApplySettings(this);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            const QSignalBlocker blocker(presetList_);
            presetList_->setCurrentIndex(old);
            return;
        }
        *currentPreset_ = position;
        if (answer == QMessageBox::Yes) {
            StoreControls(presets_[old]);
        }
        LoadControls(presets_[position]);
        SetModified(0);
        return;
    }
    *currentPreset_ = position;
    LoadControls(presets_[position]);
    if (position != old) {
        SetModified(0);
    }
}

void CTabSettingDialog::OnNoAutoDisplayClicked(bool checked)
{
    *autoDisplay_ = checked ? 0 : 1;
}
