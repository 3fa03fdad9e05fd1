#include "shell/qt/ToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kToolBarIconSizes[] = {16, 22, 32, 44};

void DrawToolBarPicture(QPainter& painter, ToolBarPicture picture, bool enabled)
{
    // Drawn on a 22-unit grid.
    const QColor ink = enabled ? QColor(0x30, 0x30, 0x30) : QColor(0xA8, 0xA8, 0xA8);
    const QColor paper = enabled ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE);
    const QColor accent = enabled ? QColor(0xC8, 0x2A, 0x2A) : QColor(0xC4, 0xC4, 0xC4);
    const QColor blue = enabled ? QColor(0x2F, 0x6C, 0xB5) : QColor(0xC4, 0xC4, 0xC4);
    painter.setPen(QPen(ink, 1.2));
    switch (picture) {
    case ToolBarPicture::kReport: {
        QPainterPath page;
        page.moveTo(4.5, 1.5);
        page.lineTo(13.5, 1.5);
        page.lineTo(18.5, 6.5);
        page.lineTo(18.5, 20.5);
        page.lineTo(4.5, 20.5);
        page.closeSubpath();
        painter.setBrush(paper);
        painter.drawPath(page);
        painter.drawLine(QPointF(13.5, 1.5), QPointF(13.5, 6.5));
        painter.drawLine(QPointF(13.5, 6.5), QPointF(18.5, 6.5));
        // A trace across the page and the PDF band.
        painter.setPen(QPen(blue, 1.4));
        painter.drawPolyline(QPolygonF({{6.5, 9}, {9, 10.5}, {10, 8.5}, {11, 12}, {16.5, 14}}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRect(QRectF(2.5, 15.5, 13, 4));
        break;
    }
    case ToolBarPicture::kPrinter:
        painter.setBrush(paper);
        painter.drawRect(QRectF(6.5, 2.5, 9, 6));
        painter.setBrush(enabled ? QColor(0x9A, 0x9A, 0x9A) : paper);
        painter.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
        painter.setBrush(paper);
        painter.drawRect(QRectF(6.5, 13.5, 9, 6.5));
        painter.setPen(QPen(ink, 1));
        painter.drawLine(QPointF(8, 16), QPointF(14, 16));
        painter.drawLine(QPointF(8, 18), QPointF(12.5, 18));
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? QColor(0x3A, 0xB0, 0x3A) : paper);
        painter.drawEllipse(QPointF(17, 11), 1, 1);
        break;
    case ToolBarPicture::kSettings:
        for (const auto& [y, knob] : {std::pair{5.0, 14.0}, std::pair{11.0, 7.0}, std::pair{17.0, 12.0}}) {
            // Mid grey tracks read on a light toolbar and on the Black look's dark one.
            painter.setPen(QPen(enabled ? QColor(0x80, 0x80, 0x80) : ink, 1.6));
            painter.drawLine(QPointF(3, y), QPointF(19, y));
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(enabled ? blue : paper);
            painter.drawRoundedRect(QRectF(knob - 2, y - 3, 4, 6), 1, 1);
        }
        break;
    case ToolBarPicture::kAbout:
        painter.setPen(Qt::NoPen);
        painter.setBrush(blue);
        painter.drawEllipse(QPointF(11, 11), 9, 9);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(11, 6.5), 1.5, 1.5);
        painter.drawRect(QRectF(9.8, 9.5, 2.4, 7.5));
        break;
    }
}

QPixmap ToolBarPixmap(ToolBarPicture picture, int size, bool enabled)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 22.0, size / 22.0);
    DrawToolBarPicture(painter, picture, enabled);
    return pixmap;
}

} // namespace

QIcon ToolBarIcon(ToolBarPicture picture)
{
    QIcon icon;
    for (const int size : kToolBarIconSizes) {
        icon.addPixmap(ToolBarPixmap(picture, size, true), QIcon::Normal);
        icon.addPixmap(ToolBarPixmap(picture, size, false), QIcon::Disabled);
    }
    return icon;
}
