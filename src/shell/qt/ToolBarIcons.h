#pragma once
// The toolbar's pictures, drawn by the program so that they read the same on
// every desktop: a report page, a printer, sliders and an information mark,
// each with a greyed form for a command that is not available.

#include <QIcon>

enum class ToolBarPicture { kReport, kPrinter, kSettings, kAbout };

QIcon ToolBarIcon(ToolBarPicture picture);
