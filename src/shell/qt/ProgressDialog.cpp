#include "shell/qt/ProgressDialog.h"

#include "shell/ReportJobs.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

CProgressDialog::CProgressDialog(QWidget* parent)
    : QDialog(parent),
      state_(new QLabel(this)),
      progressBar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Making Reports"));
    progressBar_->setObjectName(QStringLiteral("progress%1").arg(kProgressId));
    progressBar_->setTextVisible(true);
    progressBar_->setFormat(QStringLiteral("%v of %m"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(state_, 0, 0, 1, 2);
    layout->addWidget(progressBar_, 1, 0, 1, 2);
    layout->addWidget(cancel_, 2, 1);
    layout->setColumnStretch(0, 1);
    setMinimumWidth(420);
    connect(cancel_, &QPushButton::clicked, this, &CProgressDialog::reject);
    connect(this, &CProgressDialog::progressPosted, this, &CProgressDialog::OnProgress, Qt::QueuedConnection);
}

void CProgressDialog::SetFileTotal(int32_t total)
{
    fileTotal_ = total;
    printTotal_ = 0;
    progressBar_->setRange(0, total);
    progressBar_->setValue(0);
    progressBar_->setFormat(QStringLiteral("%v of %m"));
    cancelAsked_ = false;
    cancel_->setEnabled(true);
    cancel_->setText(QStringLiteral("Cancel"));
    ShowMaking();
}

void CProgressDialog::SetJobKind(bool print)
{
    print_ = print;
    setWindowTitle(print ? QStringLiteral("Printing Reports") : QStringLiteral("Making Reports"));
    ShowMaking();
}

void CProgressDialog::ShowMaking(const QString& traceName)
{
    const int next = progressBar_->value() + 1;
    if (next > fileTotal_) {
        state_->setText(QStringLiteral("Finishing..."));
        return;
    }
    ShowState(QStringLiteral("Making report %1 of %2").arg(next).arg(fileTotal_), traceName);
}

void CProgressDialog::ShowState(const QString& text, const QString& name)
{
    if (name.isEmpty()) {
        state_->setText(text + QStringLiteral("..."));
        return;
    }
    // A long name is cut in its middle rather than widening the window: the
    // line has the window's least width (less its margins) before it shows.
    const QString head = text + QStringLiteral(": ");
    const QMargins margins = layout()->contentsMargins();
    const int width = std::max(state_->width(), minimumWidth() - margins.left() - margins.right());
    const QFontMetrics metrics = state_->fontMetrics();
    state_->setText(head + metrics.elidedText(name, Qt::ElideMiddle, width - metrics.horizontalAdvance(head)));
}

void CProgressDialog::reject()
{
    if (cancelAsked_) {
        return;
    }
    cancelAsked_ = true;
    cancel_->setEnabled(false);
    cancel_->setText(QStringLiteral("Stopping..."));
    state_->setText(printTotal_ > 0 ? QStringLiteral("Stopping after the report being sent to the printer...")
                                    : QStringLiteral("Stopping after the report in progress..."));
    emit cancelRequested();
}

void CProgressDialog::OnProgress(int code, unsigned counter, const QString& name)
{
    switch (code) {
    case CReportJobs::kProgressStart:
        if (!cancelAsked_) {
            ShowMaking(name);
        }
        break;
    case CReportJobs::kProgressStep:
        // The next report's name follows when it starts.
        progressBar_->setValue(progressBar_->value() + 1);
        if (!cancelAsked_) {
            ShowMaking();
        }
        break;
    case CReportJobs::kProgressPrintTotal:
        printTotal_ = counter;
        progressBar_->setRange(0, static_cast<int>(counter));
        progressBar_->setValue(0);
        break;
    case CReportJobs::kProgressPrint:
        progressBar_->setValue(static_cast<int>(counter) - 1);
        if (!cancelAsked_) {
            ShowState(QStringLiteral("Sending report %1 of %2 to the printer").arg(counter).arg(printTotal_), name);
        }
        break;
    case CReportJobs::kProgressEnd:
    case CReportJobs::kProgressClose:
        accept();
        break;
    default:
        break;
    }
}
