#pragma once
// The window's message boxes. A short text shows in the desktop's own box;
// a long one (a job's result over hundreds of files) scrolls inside a box
// that fits the screen, so its buttons are always in reach.

#include <QMessageBox>
#include <QString>

// Lines or characters beyond which a text scrolls.
inline constexpr int kShellMessageMaxLines = 24;
inline constexpr int kShellMessageMaxChars = 2400;

// Runs the box modally and gives the button that closed it (Escape or the
// window's close: the box's escape button, else NoButton).
QMessageBox::StandardButton ShowShellMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons);
