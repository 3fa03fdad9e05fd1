#pragma once
// "About Lumidoc": the program's version, what it does and the licences
// of what it is built with.

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kVersionId = 1067;
    explicit CAboutDlg(QWidget* parent = nullptr);
    QLabel* VersionLabel() const { return version_; }

private:
    QLabel* version_;
};
