#pragma once
// "Progress": the bar of a report job, one step per finished report, and a
// line that says what the job does ("Making report 3 of 12: A003.SOR",
// "Sending report 2 of 3 to the printer: A002.PDF"). The steps come from the composer's
// callback and the worker on other threads as a queued signal. The dialog
// closes when the job ends or at once after a failed run. Cancel (the
// button, Escape or the window's close) asks the job to stop and leaves the
// bar live until the job's end closes the dialog.

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 313;
    static constexpr int kProgressId = 1037;

    explicit CProgressDialog(QWidget* parent = nullptr);

    // The number of checked files: the bar's range and the end position.
    void SetFileTotal(int32_t total);
    // A print job's dialog goes on to the printing after the reports.
    void SetJobKind(bool print);
    int32_t FileTotal() const { return fileTotal_; }
    QProgressBar* ProgressBar() const { return progressBar_; }
    QLabel* StateLabel() const { return state_; }

    // Asks the job to stop once; the job's end then closes the dialog.
    void reject() override;
    bool CancelAsked() const { return cancelAsked_; }

signals:
    // Safe to emit from any thread: the job's progress codes
    // (CReportJobs::kProgressStep ... kProgressStart) with their counter and
    // the file name of kProgressStart and kProgressPrint.
    void progressPosted(int code, unsigned counter, const QString& name = QString());
    void cancelRequested();

public slots:
    void OnProgress(int code, unsigned counter, const QString& name = QString());

private:
    // The count of the report in hand, with its trace file's name once known.
    void ShowMaking(const QString& traceName = QString());
    // The state line: a text, then a file name cut in its middle so that
    // the line keeps the window's width.
    void ShowState(const QString& text, const QString& name);

    QLabel* state_;
    QProgressBar* progressBar_;
    QPushButton* cancel_;
    int32_t fileTotal_ = 0;
    uint32_t printTotal_ = 0;
    bool print_ = false;
    bool cancelAsked_ = false;
};
