#include "shell/qt/SettingTabDialog.h"

#include "shell/qt/TabSettingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

namespace {

// A text of at most so many bytes in UTF-8, as the preset stores it.
class CUtf8LengthValidator : public QValidator {
public:
    CUtf8LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
    State validate(QString& input, int&) const override
    {
        return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
    }

private:
    int maxBytes_;
};

} // namespace

CSettingTabDialog::CSettingTabDialog(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    grid_->setColumnStretch(2, 1);
    refuseChoice = [](QWidget* page, const QString& text) {
        QMessageBox::warning(page, QStringLiteral("Settings"), text);
    };
}

void CSettingTabDialog::SetOwner(CTabSettingDialog* owner)
{
    if (owner_ != nullptr) {
        disconnect(this, &CSettingTabDialog::pageNotify, owner_, nullptr);
    }
    owner_ = owner;
    if (owner_ != nullptr) {
        connect(this, &CSettingTabDialog::pageNotify, owner_, &CTabSettingDialog::OnPageNotify);
    }
}

QWidget* CSettingTabDialog::ControlById(int32_t id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void CSettingTabDialog::Notify(int code)
{
    if (owner_ != nullptr) {
        emit pageNotify(code);
    }
}

QLabel* CSettingTabDialog::AddLabel(int32_t id, int row, int column)
{
    auto* label = new QLabel(this);
    grid_->addWidget(label, row, column);
    if (id >= 0) {
        controls_[id] = label;
    }
    return label;
}

QAbstractButton* CSettingTabDialog::AddCheckBox(int32_t id, int row, int column, int code, int columnSpan)
{
    auto* box = new QCheckBox(this);
    grid_->addWidget(box, row, column, 1, columnSpan);
    controls_[id] = box;
    connect(box, &QCheckBox::clicked, this, [this, code] { Notify(code); });
    return box;
}

QComboBox* CSettingTabDialog::AddList(int32_t id, int row, int column, int code, QComboBox* list)
{
    if (list == nullptr) {
        list = new QComboBox(this);
    }
    grid_->addWidget(list, row, column);
    controls_[id] = list;
    connect(list, &QComboBox::currentIndexChanged, this, [this, code] { Notify(code); });
    return list;
}

QLineEdit* CSettingTabDialog::AddTextBox(int32_t id, int row, int column, int code, int maxBytes, int columnSpan)
{
    auto* box = new QLineEdit(this);
    if (maxBytes > 0) {
        box->setValidator(new CUtf8LengthValidator(maxBytes, box));
    }
    grid_->addWidget(box, row, column, 1, columnSpan);
    controls_[id] = box;
    connect(box, &QLineEdit::textChanged, this, [this, code] { Notify(code); });
    return box;
}

QAbstractButton* CSettingTabDialog::AddBrowseButton(int32_t id, int row, int column)
{
    auto* button = new QPushButton(QStringLiteral("..."), this);
    grid_->addWidget(button, row, column);
    controls_[id] = button;
    return button;
}
