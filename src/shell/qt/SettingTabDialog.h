#pragma once
// One page of the settings dialog: its controls by id, its localised texts
// and the notifications it sends to the dialog that owns it.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

class CTabSettingDialog;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class CSettingTabDialog : public QWidget {
    Q_OBJECT
public:
    explicit CSettingTabDialog(QWidget* parent = nullptr);

    // The dialog that receives the page's notifications (none until set).
    void SetOwner(CTabSettingDialog* owner);
    CTabSettingDialog* Owner() const { return owner_; }
    // Sets the visible texts from the message catalogue.
    virtual void SetTexts() = 0;
    // The control with a resource id of this page (null when the page has none).
    QWidget* ControlById(int32_t id) const;
    const std::map<int32_t, QWidget*>& Controls() const { return controls_; }

    // Tells why a file or folder chosen with "..." was not taken
    // (replaceable by tests).
    std::function<void(QWidget*, const QString&)> refuseChoice;

signals:
    // A control's value changed (the page notification codes 0 to 12).
    void pageNotify(int code);

protected:
    // Sends a notification, only while an owner is set.
    void Notify(int code);
    QGridLayout* Grid() const { return grid_; }
    // Adds controls in a row of the page's grid and records them by id. A
    // text box takes at most maxBytes bytes of UTF-8 (0: any), what its
    // field in the preset holds: a longer text is not taken.
    QLabel* AddLabel(int32_t id, int row, int column);
    QAbstractButton* AddCheckBox(int32_t id, int row, int column, int code, int columnSpan = 1);
    QComboBox* AddList(int32_t id, int row, int column, int code, QComboBox* list = nullptr);
    QLineEdit* AddTextBox(int32_t id, int row, int column, int code, int maxBytes = 0, int columnSpan = 1);
    QAbstractButton* AddBrowseButton(int32_t id, int row, int column);

private:
    CTabSettingDialog* owner_ = nullptr;
    QGridLayout* grid_;
    std::map<int32_t, QWidget*> controls_;
};
