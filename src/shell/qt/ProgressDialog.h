#pragma once
// "Progress": the bar of a report job, one step per finished report. The
// steps come from the composer's callback on another thread as a queued
// signal. The dialog closes when the bar reaches the number of checked
// files (after 500 ms) or at once on a close code. Cancel (the button, Escape
// or the window's close) asks the job to stop and leaves the bar live until
// the job's end closes the dialog.

#include <QDialog>

#include <cstdint>

class QProgressBar;
class QPushButton;

class CProgressDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 313;
    static constexpr int kProgressId = 1037;
    static constexpr int kCloseAtTotalMs = 500;

    explicit CProgressDialog(QWidget* parent = nullptr);

    // The number of checked files: the bar's range and the end position.
    void SetFileTotal(int32_t total);
    int32_t FileTotal() const { return fileTotal_; }
    QProgressBar* ProgressBar() const { return progressBar_; }

    // Asks the job to stop once; the job's end then closes the dialog.
    void reject() override;
    bool CancelAsked() const { return cancelAsked_; }

signals:
    // Safe to emit from any thread: 0 one more report, 1 or 2 close now.
    void progressPosted(int code, unsigned counter);
    void cancelRequested();

public slots:
    void OnProgress(int code);

private:
    QProgressBar* progressBar_;
    QPushButton* cancel_;
    int32_t fileTotal_ = 0;
    bool cancelAsked_ = false;
};
