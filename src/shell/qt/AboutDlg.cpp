#include "shell/qt/AboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), version_(new QLabel(QStringLiteral("0.0.0.0"), this))
{
    setWindowTitle(QStringLiteral("Version Information Lumidoc"));
    version_->setObjectName(QStringLiteral("static%1").arg(kVersionId));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("OTDR Lumidoc, Version"), this), 0, 1);
    layout->addWidget(version_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("PDF reports of OTDR trace files"), this), 1, 1, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    version_->setText(QStringLiteral("2.0.1.0"));
}
