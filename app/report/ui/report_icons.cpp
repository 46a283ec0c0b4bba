/*
 * Paints the report window's button pictures in code instead of loading image files. reportIcon
 * sets up a transparent pixmap and a painter scaled so that both coordinates run from 0 to 48, and
 * draw picks the shapes for the icon asked for. Shapes go on back to front, a later one covering
 * what lies under it. Pen and brush carry over from one shape to the next.
 */
#include "app/report/ui/report_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lm::report {

namespace {

const QColor kBlue(0x1a, 0x3c, 0x8c);
const QColor kRed(0xb0, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);

// Leaves the painter with no pen and a green brush, so a caller that draws on must set its own.
void drawPrinter(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 4, 20, 14)); // the sheet going in
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    // The body starts at y 16 and covers the end of the sheet, which reaches 18, so the paper
    // seems to enter it.
    p.drawRoundedRect(QRectF(6, 16, 36, 16), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 27, 22, 15)); // the printed sheet
    p.setPen(QPen(kBlue, 1.5));
    for (int y : {32, 36})
        p.drawLine(QPointF(16, y), QPointF(32, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(37, 21), 2, 2);
}

void draw(QPainter &p, ReportIcon which)
{
    switch (which) {
    case ReportIcon::Printer:
        drawPrinter(p);
        break;
    case ReportIcon::PrinterDialog:
        // The shift makes room for the dialog box: the printer's body then ends at x 39, not 42.
        // Restoring the state keeps the shift off the box.
        p.save();
        p.translate(-3, 0);
        drawPrinter(p);
        p.restore();
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(0xff, 0xf3, 0xb0));
        p.drawRect(QRectF(30, 2, 16, 13));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(33, 6), QPointF(43, 6));
        p.drawLine(QPointF(33, 10), QPointF(40, 10));
        break;
    case ReportIcon::SaveEmf: {
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(kBlue);
        p.drawRect(QRectF(8, 4, 32, 36));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRect(QRectF(14, 4, 20, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 22, 24, 16));
        QFont f = p.font();
        // The size is in drawing units: 9 comes out as 18 pixels after the scaling.
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kRed);
        p.drawText(QRectF(12, 22, 24, 16), Qt::AlignCenter, QStringLiteral("EMF"));
        break;
    }
    case ReportIcon::Back: {
        QPainterPath path;
        path.moveTo(40, 38);
        path.lineTo(40, 22);
        path.quadTo(40, 14, 32, 14);
        path.lineTo(16, 14);
        p.setPen(QPen(kBlue, 5, Qt::SolidLine, Qt::FlatCap));
        // An open path is filled as if closed, so a brush would paint the inside of the bend.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The head's base at x 18 overlaps the shaft, which ends at 16, so no gap shows.
        p.drawPolygon(QPolygonF({QPointF(4, 14), QPointF(18, 4), QPointF(18, 24)}));
        break;
    }
    case ReportIcon::Header:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 3, 32, 42));
        p.setBrush(QColor(0xcf, 0xe0, 0xff));
        p.drawRect(QRectF(8, 3, 32, 11));
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(11, 7), QPointF(30, 7));
        p.drawLine(QPointF(11, 11), QPointF(24, 11));
        p.setPen(QPen(Qt::gray, 1.5));
        for (int y = 20; y <= 40; y += 5)
            p.drawLine(QPointF(12, y), QPointF(36, y));
        break;
    case ReportIcon::Exit:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(0xd9, 0xb3, 0x8c));
        p.drawRect(QRectF(8, 4, 20, 40));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(24, 25), 1.6, 1.6);
        p.setPen(QPen(kRed, 3));
        p.drawLine(QPointF(30, 24), QPointF(42, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(46, 24), QPointF(38, 18), QPointF(38, 30)}));
        break;
    case ReportIcon::ClearLine:
        p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(36, 36));
        p.drawLine(QPointF(36, 12), QPointF(12, 36));
        break;
    case ReportIcon::Confirm:
        p.setPen(QPen(kGreen, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(8, 26), QPointF(20, 38), QPointF(42, 10)}));
        break;
    }
}

} // namespace

QIcon reportIcon(ReportIcon which)
{
    // Drawn on a 48-pixel square at twice the size, for a sharp picture on any screen.
    QPixmap pixmap(96, 96);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    draw(p, which);
    p.end();
    return QIcon(pixmap);
}

} // namespace lm::report
