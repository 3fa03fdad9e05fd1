#include "shell/qt/ProgressDialog.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

CProgressDialog::CProgressDialog(QWidget* parent)
    : QDialog(parent), progressBar_(new QProgressBar(this)), cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Progress"));
    progressBar_->setObjectName(QStringLiteral("progress%1").arg(kProgressId));
    progressBar_->setTextVisible(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(progressBar_, 0, 0, 1, 2);
    layout->addWidget(cancel_, 1, 1);
    layout->setColumnStretch(0, 1);
    setMinimumWidth(393);
    connect(cancel_, &QPushButton::clicked, this, &CProgressDialog::reject);
    connect(this, &CProgressDialog::progressPosted, this, &CProgressDialog::OnProgress, Qt::QueuedConnection);
}

void CProgressDialog::SetFileTotal(int32_t total)
{
    fileTotal_ = total;
    progressBar_->setRange(0, total);
    progressBar_->setValue(0);
    cancelAsked_ = false;
    cancel_->setEnabled(true);
    cancel_->setText(QStringLiteral("Cancel"));
}

void CProgressDialog::reject()
{
    if (cancelAsked_) {
        return;
    }
    cancelAsked_ = true;
    cancel_->setEnabled(false);
    cancel_->setText(QStringLiteral("Stopping..."));
    emit cancelRequested();
}

void CProgressDialog::OnProgress(int code)
{
    if (code == 0) {
        progressBar_->setValue(progressBar_->value() + 1);
        if (progressBar_->value() == fileTotal_) {
            QTimer::singleShot(kCloseAtTotalMs, this, &QDialog::accept);
        }
    } else if (code == 1 || code == 2) {
        accept();
    }
}
