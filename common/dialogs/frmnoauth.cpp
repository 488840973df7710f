// The layout works in twips like the rest of the system's windows; the label's natural width (its
// text on one line) decides whether it fits beside the picture.
#include "frmnoauth.h"

#include "dialogpictures.h"
#include "dialogtexts.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QEvent>
#include <QLabel>

namespace qv::dialogs {

// The page keeps itself fitted to its parent: an event filter on the parent copies each new size
// to the page, whose own resize event then runs layOut. A new message runs layOut too, so that
// method alone decides where the picture and the label stand.
frmNoAuth::frmNoAuth(QWidget* mainArea) : QWidget(mainArea)
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    m_image = new QLabel(this);
    m_image->resize(scale.toPixels(QSize(480, 480)));
    m_image->setPixmap(DialogPictures::noAuthority(m_image->width()));
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setText(DialogTexts::text(144));
    // Styled before the first layOut, which measures the message with the label's font.
    MdlProcessScreenStyle::SetScreenStyle(this, MdlProcessScreenStyle::ChildWindow);
    MdlProcessScreenStyle::SetScreenStyle(m_label, MdlProcessScreenStyle::DialogControl);
    if (mainArea) {
        setGeometry(mainArea->rect());
        mainArea->installEventFilter(this);
    }
    layOut();
}

void frmNoAuth::Title(const QString& text)
{
    m_label->setText(text);
    layOut();
}

void frmNoAuth::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool frmNoAuth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the main area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void frmNoAuth::layOut()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int p = scale.twipsPerPixelX();
    const int W = scale.toTwipsX(width());
    const int H = scale.toTwipsY(height());
    const int imageW = scale.toTwipsX(m_image->width());
    const int imageH = scale.toTwipsY(m_image->height());
    // The 45 pixels are three gaps of 15: left edge, between picture and label, right edge. With W
    // = 6000, p = 15 and a picture of 480, the room is 4845.
    const int room = W - imageW - 45 * p;
    const QFontMetrics metrics(m_label->font());
    const QSize natural = metrics.size(0, m_label->text());
    const int naturalW = scale.toTwipsX(natural.width() + 2);

    int imageLeft = 0;
    int labelW = 0;
    int labelH = 0;
    // In that example a message 3000 wide puts the picture at 1147 and the label from 1852 to
    // 4852, leaving equal margins.
    if (naturalW <= room) {
        m_label->setWordWrap(false);
        labelW = naturalW;
        labelH = scale.toTwipsY(natural.height());
        imageLeft = (W - imageW - 15 * p - labelW) / 2;
    } else {
        // A very narrow page makes the room negative; the floor of 50 keeps the width positive.
        labelW = qMax(room, 50);
        // An earlier pass may have switched wrapping off, and the height would then ignore the
        // width.
        m_label->setWordWrap(true);
        labelH = scale.toTwipsY(m_label->heightForWidth(scale.toPixelsX(labelW)));
        imageLeft = 15 * p;
    }
    m_image->move(scale.toPixels(QPoint(imageLeft, (H - imageH) / 2)));
    m_label->setGeometry(scale.toPixels(QRect(imageLeft + imageW + 15 * p, (H - labelH) / 2, labelW, labelH)));
}

} // namespace qv::dialogs
