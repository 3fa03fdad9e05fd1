#include "shell/qt/PdfReportPreview.h"

#include <QLabel>

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

uint32_t PackPreviewCorner(int x, int y)
{
    return static_cast<uint32_t>(static_cast<uint16_t>(x)) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}

int16_t PreviewCornerX(uint32_t corner)
{
    return static_cast<int16_t>(corner & 0xFFFFu);
}

int16_t PreviewCornerY(uint32_t corner)
{
    return static_cast<int16_t>(corner >> 16);
}

} // namespace

CPdfReportPreview::CPdfReportPreview(const QRect& rect, QWidget* owner)
    : owner_(owner),
      leftTop_(PackPreviewCorner(rect.left(), rect.top())),
      rightBottom_(PackPreviewCorner(rect.left() + rect.width(), rect.top() + rect.height()))
{
}

void CPdfReportPreview::SetOwnerWindow(QWidget* owner)
{
    owner_ = owner;
}

void CPdfReportPreview::SetFrame(QLabel* frame)
{
    frame_ = frame;
}

int32_t CPdfReportPreview::GetScreenRect(uint32_t& leftTop, uint32_t& rightBottom) const
{
    leftTop = leftTop_;
    rightBottom = rightBottom_;
    return 0;
}

void CPdfReportPreview::SetArea(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    area_ = PreviewArea{left, top, right, bottom};
}

int32_t CPdfReportPreview::Draw()
{
    uint32_t leftTop = 0;
    uint32_t rightBottom = 0;
    GetScreenRect(leftTop, rightBottom);
    SetArea(PreviewCornerX(leftTop), PreviewCornerY(leftTop), PreviewCornerX(rightBottom),
            PreviewCornerY(rightBottom));
    boxes_ = CReportPreviewLayout::Layout(record_.format, record_.sections, area_);

    image_ = QImage(std::max(1, static_cast<int>(area_.right)), std::max(1, static_cast<int>(area_.bottom)),
                    QImage::Format_RGB32);
    image_.fill(Qt::white);
    {
        QPainter painter(&image_);
        painter_ = &painter;
        painter.setPen(QPen(Qt::black));
        painter.setBrush(QBrush(Qt::white));
        FillBackground();
        for (const PreviewBox& box : boxes_) {
            DrawBox(box.left, box.top, box.right, box.bottom);
            DrawLabel(box.left + CReportPreviewLayout::kLabelOffset, box.top + CReportPreviewLayout::kLabelOffset,
                      box.label.c_str());
        }
        painter_ = nullptr;
    }
    if (frame_ != nullptr) {
        frame_->setPixmap(QPixmap::fromImage(image_));
    }
    if (owner_ == nullptr) {
        return 0;
    }
    owner_->update();
    return 1;
}

void CPdfReportPreview::FillBackground()
{
    if (painter_ != nullptr) {
        painter_->fillRect(QRect(QPoint(area_.left, area_.top), QPoint(area_.right - 1, area_.bottom - 1)),
                           QColor(255, 255, 255));
    }
}

int32_t CPdfReportPreview::DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (painter_ != nullptr && right > left && bottom > top) {
        // A one-pixel pen strokes a rectangle of width w over w + 1 pixels:
        // the outline takes the columns left to right - 1 and the rows top to
        // bottom - 1, so a box at the area's edge stays inside the picture.
        painter_->drawRect(left, top, right - left - 1, bottom - top - 1);
    }
    return 0;
}

int32_t CPdfReportPreview::DrawLabel(int32_t x, int32_t y, const char* text)
{
    if (painter_ != nullptr) {
        painter_->drawText(QRect(x, y, 30, 20), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text));
    }
    return 0;
}
