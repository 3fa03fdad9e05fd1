#pragma once
// The schematic of one report page beside the settings dialog's pages: the
// boxes of CReportPreviewLayout, outlined and labelled with QPainter on a
// white area, shown in the dialog's preview frame (1066). The frame keeps the
// last drawing when it repaints itself; a new drawing follows each update of
// the preview's record.

#include "shell/ReportPreviewLayout.h"
#include "shell/Settings.h"

#include <QImage>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <vector>

class QLabel;
class QPainter;
class QWidget;

class CPdfReportPreview {
public:
    // The rectangle is the preview area in the frame's client coordinates.
    CPdfReportPreview(const QRect& rect, QWidget* owner);

    void SetOwnerWindow(QWidget* owner);
    void SetFrame(QLabel* frame);
    // The preview's own record; only `format` and `sections` are read.
    CSettings& Record() { return record_; }

    // Draws the schematic into the frame and asks the dialog to repaint; 1
    // when it was asked.
    int32_t Draw();
    // Fills the preview area with white while a drawing is under way.
    void FillBackground();
    // The two corners kept at construction, each x in the low and y in the
    // high 16 bits; returns 0.
    int32_t GetScreenRect(uint32_t& leftTop, uint32_t& rightBottom) const;
    void SetArea(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Outlines a box with the black pen over a white brush, on the pixels
    // from (left, top) to (right - 1, bottom - 1); returns 0.
    int32_t DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Draws a text top-left aligned in the 30 by 20 rectangle at (x, y); returns 0.
    int32_t DrawLabel(int32_t x, int32_t y, const char* text);

    // The boxes and the picture of the last drawing.
    const std::vector<PreviewBox>& Boxes() const { return boxes_; }
    const QImage& Image() const { return image_; }

private:
    QPointer<QWidget> owner_;
    QPointer<QLabel> frame_;
    CSettings record_;
    uint32_t leftTop_;
    uint32_t rightBottom_;
    PreviewArea area_;
    QPainter* painter_ = nullptr; // the drawing context, only while drawing
    QImage image_;
    std::vector<PreviewBox> boxes_;
};
