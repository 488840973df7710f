// Per-pixel fading lines, as the look asks for a gradient that ends one step short of the background.
#include "columnlabelpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace qv::columnbar {

int textHeightPixels(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const double height = line.isValid() ? line.height() : 0.0;
    layout.endLayout();
    return qMax(QFontMetrics(font).height(), static_cast<int>(std::ceil(height)));
}

int evenLabelHeight(int textHeightPixels)
{
    const int h = textHeightPixels + 5;
    return h % 2 == 0 ? h : h + 1;
}

QColor fadeColor(const QColor& from, const QColor& to, int i, int steps)
{
    const auto channel = [&](int a, int b) { return nearestWhole(a + (b - a) * static_cast<double>(i - 1) / steps); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

void paintColumnLabel(QPainter& painter, int x, int y, int h, int lineLength, const QColor& fill, const QColor& fore,
                      const QColor& background, const QString& text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double radius = h / 2.0 - 1;
    const QPointF centre(x + h / 2.0, y + h / 2.0);
    painter.setPen(fill);
    painter.setBrush(fill);
    // Qt counts angles counter-clockwise from three o'clock in sixteenths of a degree.
    painter.drawPie(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 70 * 16, 180 * 16);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 1; i <= lineLength; ++i) {
        painter.setPen(fadeColor(fill, background, i, lineLength));
        const int px = x + h / 2 + i - 1;
        painter.drawPoint(px, y);
        painter.drawPoint(px, y + h - 1);
    }
    painter.setPen(fore);
    painter.setBrush(Qt::NoBrush);
    // Centred between the two edge lines: a line of text h - 5 pixels high starts 3 pixels down,
    // and captions drawn in a taller fallback font (Chinese) stay clear of the bottom line.
    painter.drawText(QRect(x + h / 2 + 5, y + 1, 10000, h - 2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace qv::columnbar
