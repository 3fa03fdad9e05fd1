#include "shell/qt/AboutDlg.h"

#include "shell/qt/ToolBarIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QtGlobal>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), version_(new QLabel(QStringLiteral("0.0.0.0"), this))
{
    setWindowTitle(QStringLiteral("About Lumidoc"));
    version_->setObjectName(QStringLiteral("static%1").arg(kVersionId));
    auto* icon = new QLabel(this);
    icon->setPixmap(ToolBarIcon(ToolBarPicture::kReport).pixmap(44, 44));
    auto* title = new QLabel(QStringLiteral("<b>OTDR Lumidoc</b>"), this);
    auto* versionLine = new QHBoxLayout;
    // The style spaces two labels by next to nothing: a word space reads "Version 2.0.1.0".
    versionLine->setSpacing(fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    versionLine->addWidget(new QLabel(QStringLiteral("Version"), this));
    versionLine->addWidget(version_);
    versionLine->addStretch();
    auto* purpose =
        new QLabel(QStringLiteral("PDF reports of OTDR trace files (SOR files and FGM measurement sets)."), this);
    auto* licences = new QLabel(QStringLiteral("Built with Qt %1, used under the GNU LGPL version 3. The fonts "
                                               "embedded in reports (DejaVu Sans, Droid Sans Fallback, Nanum "
                                               "Gothic) keep their own licences.")
                                    .arg(QString::fromLatin1(qVersion())),
                                this);
    licences->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addLayout(versionLine, 1, 1);
    layout->addWidget(purpose, 2, 1);
    layout->addWidget(licences, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setHorizontalSpacing(16);
    setMinimumWidth(440);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    version_->setText(QStringLiteral("2.0.1.0"));
}
