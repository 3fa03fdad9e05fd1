#pragma once
// The report previews of the "Report Setup" and "Report Format" dialogs:
// static texts that read the report settings (File area) each time they
// paint and draw a schematic of what the report will hold - the page layout
// with the sections' icons, the two-trace page format, the event table's
// column heads and the file-list page. None keeps state; Close clears the
// preview's rectangle. The report-format dialog's previews follow the traces
// per page: its layout preview draws only for one trace, the other three
// only for two, leaving what was there otherwise.

#include "report/layout/PreviewLayout.h"
#include "widgets/controls/StaticText.h"

#include <cstdint>

class TPdfReportPreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void DrawSelected() override;
    void Close() override;

protected:
    // The layout area with its row cursor and row height.
    PreviewLayout layout_;
};

class TPdfReportFormatPreview : public TPdfReportPreview {
public:
    using TPdfReportPreview::TPdfReportPreview;

    void Draw() override;
};

class TPdfFormatPreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void DrawSelected() override;
    void Close() override;
};

class TPdfEventListPreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void DrawSelected() override;
    void Close() override;
};

class TPdfFileListPreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void DrawSelected() override;
    void Close() override;
};
