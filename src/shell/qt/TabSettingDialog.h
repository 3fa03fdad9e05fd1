#pragma once
// The settings dialog ("Settings"): the two report presets, one at a time, in
// five pages behind tabs, the report format preview, the preset selector,
// Restore Default, Save..., Load..., Apply, OK, Cancel and the box that stops
// the dialog from opening by itself at start.
//
// The pages' states live in a CSettingsPageModel; the widgets mirror it. A
// page notification reads the widgets into the model, runs the rule of its
// code there and shows the result.

#include "shell/SettingsPageModel.h"
#include "shell/Settings.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CPdfReportPreview;
class CSettingTabDialog;
class CFormatTab;
class CFileTab;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class CTabSettingDialog : public QDialog {
    Q_OBJECT
public:
    // Ids of the dialog's own controls.
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdCancel = 2;
    static constexpr int32_t kIdNoAutoDisplay = 1058;
    static constexpr int32_t kIdRestoreDefault = 1059;
    static constexpr int32_t kIdPresetList = 1060;
    static constexpr int32_t kIdSave = 1061;
    static constexpr int32_t kIdLoad = 1062;
    static constexpr int32_t kIdApply = 1063;
    static constexpr int32_t kIdTabs = 1065;
    static constexpr int32_t kIdPreviewFrame = 1066;
    static constexpr int kPageCount = 5;

    explicit CTabSettingDialog(QWidget* parent = nullptr);
    ~CTabSettingDialog() override;

    // Edits both presets (the second right after the first), the index of the
    // preset in use and the auto-display flag; runs the dialog modally and
    // returns QDialog::Accepted or QDialog::Rejected.
    virtual int EditPresets(CSettings* firstPreset, int32_t* currentPreset, uint8_t* autoDisplay);
    // What EditPresets does before it runs the dialog: takes the addresses,
    // keeps what they hold for Cancel and fills the dialog.
    void Open(CSettings* firstPreset, int32_t* currentPreset, uint8_t* autoDisplay);

    // Shows a record in the pages (and marks the dialog modified, as filling
    // the text boxes is an edit), or stores the pages into one.
    void LoadControls(const CSettings& record);
    void StoreControls(CSettings& record);
    // Copies the pages' format and sections into the preview and draws it.
    void UpdatePreview();

    CSettingTabDialog* Page(int position) const { return pages_[position]; }
    QWidget* DialogControl(int32_t id) const;
    CPdfReportPreview* Preview() const { return preview_.get(); }
    uint8_t Modified() const { return modified_; }

    // The questions and choices the dialog asks of the user.
    std::function<QMessageBox::StandardButton(QWidget*)> askApplySettings;
    std::function<QString(QWidget*)> chooseSaveFile;
    std::function<QString(QWidget*)> chooseLoadFile;
    std::function<void(QWidget*, const QString&)> reportFileError;
    // Tells why OK or Apply kept the dialog open.
    std::function<void(QWidget*, const QString&)> showRefusal;
    // Tells why a chosen setting file was not loaded.
    std::function<void(QWidget*, const QString&)> reportLoadRefused;

public slots:
    // A page's notification: the rule of its code, then modified.
    void OnPageNotify(int code);
    void done(int result) override;

private:
    void OnInitDialog();
    void SetTexts();
    void ShowPage(int position);
    void SetModified(uint8_t modified);
    CSettings& PresetInUse();
    // True (with a message, the page shown) when reports are to be
    // integrated under an empty name or one that is no plain file name, the
    // logo file can not be used, or reports can not go into the PDF folder.
    bool RefuseUnusableSettings();
    void OnOk();
    void OnApply();
    void OnRestoreDefault();
    void OnSave();
    void OnLoad();
    void OnPresetChanged(int position);
    void OnNoAutoDisplayClicked(bool checked);
    // The widgets into the model, and the model into the widgets (without
    // notifications).
    void ReadControls();
    void ShowControls();
    // Cancel: both presets, the preset in use and the auto-display flag as
    // the dialog opened with them.
    void RestoreOpeningState();

    std::array<CSettingTabDialog*, kPageCount> pages_{};
    CSettings* presets_ = nullptr;
    int32_t* currentPreset_ = nullptr;
    uint8_t modified_ = 0;
    uint8_t* autoDisplay_ = nullptr;
    std::array<CSettings, 2> openedPresets_;
    int32_t openedCurrentPreset_ = 0;
    uint8_t openedAutoDisplay_ = 1;
    std::unique_ptr<CPdfReportPreview> preview_;
    CSettingsPageModel model_;

    QTabWidget* tabs_;
    QLabel* previewFrame_;
    QPushButton* apply_;
    QCheckBox* noAutoDisplay_;
    QComboBox* presetList_;
    QPushButton* restoreDefault_;
    QPushButton* save_;
    QPushButton* load_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
