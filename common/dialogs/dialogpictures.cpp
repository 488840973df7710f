// Plain shapes and the product name; the colours are the system's blue and grey.
#include "dialogpictures.h"

#include "fontmap.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv::dialogs {

// Each of the three pictures is painted from scratch on its own pixmap with a local painter, so
// the methods share no state and can be called in any order. The splash and the icon have fixed
// coordinates, while the sign derives everything from the size asked for.
QPixmap DialogPictures::splash(const QString& title)
{
    QPixmap picture(400, 245);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 245);
    background.setColorAt(0, QColor(0x1F, 0x4E, 0x9A));
    background.setColorAt(1, QColor(0x0A, 0x23, 0x50));
    p.fillRect(picture.rect(), background);
    p.setPen(Qt::NoPen);
    // White at 40 of 255 only lightens the gradient. The circle reaches x = 450 and y = -80, so
    // the picture's edges cut it off.
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(330, 40), 120, 120);
    p.setPen(Qt::white);
    p.setFont(ui::mapFont(QStringLiteral("Arial"), 26, true));
    p.drawText(QRect(24, 70, 360, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUORVEL"));
    p.setFont(ui::mapFont(QStringLiteral("Arial"), 11));
    p.drawText(QRect(26, 120, 360, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    return picture;
}

QIcon DialogPictures::programIcon()
{
    QPixmap picture(32, 32);
    // A new pixmap's content is undefined; without this fill the area outside the rounded square
    // would show garbage.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1F, 0x4E, 0x9A));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(15, 15), 8, 8);
    // The ring crosses the diagonal near 20.7, so starting at 19 leaves no gap.
    p.drawLine(QPointF(19, 19), QPointF(26, 26));
    return QIcon(picture);
}

QPixmap DialogPictures::noAuthority(int sizePixels)
{
    const int s = qMax(8, sizePixels);
    QPixmap picture(s, s);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = s / 10.0;
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), pen));
    p.setBrush(Qt::white);
    // The stroke straddles the outline, so the inset keeps it inside the pixmap: for s = 100 the
    // ring spans 10 to 90 and its ink 5 to 95.
    const QRectF circle(pen, pen, s - 2 * pen, s - 2 * pen);
    p.drawEllipse(circle);
    p.drawLine(QPointF(circle.left() + s * 0.15, circle.top() + s * 0.15),
               QPointF(circle.right() - s * 0.15, circle.bottom() - s * 0.15));
    return picture;
}

} // namespace qv::dialogs
