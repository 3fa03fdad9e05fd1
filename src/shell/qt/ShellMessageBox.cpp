#include "shell/qt/ShellMessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

QStyle::StandardPixmap ShellMessageIconPixmap(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// The first line stays above the scrolling rest, as a box's main text.
QMessageBox::StandardButton ShowLongShellMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, QMessageBox::StandardButtons buttons)
{
    QDialog box(parent);
    box.setWindowTitle(title);
    auto* picture = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(ShellMessageIconPixmap(icon), nullptr, &box).pixmap(iconSize));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    auto* head = new QLabel(lineEnd < 0 ? QString() : text.left(lineEnd), &box);
    head->setWordWrap(true);
    head->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->setVisible(lineEnd >= 0);
    auto* rest = new QPlainTextEdit(text.mid(lineEnd + 1), &box);
    rest->setReadOnly(true);
    rest->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* choices = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(buttons)), &box);
    QMessageBox::StandardButton chosen = QMessageBox::NoButton;
    QObject::connect(choices, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* button) {
        chosen = static_cast<QMessageBox::StandardButton>(choices->standardButton(button));
        box.accept();
    });
    auto* layout = new QGridLayout(&box);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(head, 0, 1);
    layout->addWidget(rest, 1, 1);
    layout->addWidget(choices, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    // At most four fifths of the screen the box opens on; the text scrolls.
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                           : QGuiApplication::primaryScreen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics metrics = rest->fontMetrics();
    const int width = std::min(room.width() * 4 / 5, metrics.averageCharWidth() * 100 + iconSize * 2);
    const int height = std::min(room.height() * 4 / 5, metrics.lineSpacing() * 30 + iconSize * 3);
    box.resize(width, height);
    box.setMaximumSize(room.size());
    box.exec();
    if (chosen == QMessageBox::NoButton) {
        // Escape: the box's cancel or close button, as QMessageBox answers.
        for (const QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::Close, QMessageBox::No,
                                                         QMessageBox::Ok}) {
            if ((buttons & escape) != 0) {
                return escape;
            }
        }
    }
    return chosen;
}

} // namespace

QMessageBox::StandardButton ShowShellMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons)
{
    if (text.count(QLatin1Char('\n')) >= kShellMessageMaxLines || text.size() > kShellMessageMaxChars) {
        return ShowLongShellMessage(parent, icon, title, text, buttons);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
