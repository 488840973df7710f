// Twips are kept as fractions, as the box's sizes are (292.5 is a size the box can have); pixels are
// rounded only when the widget is placed.
#include "valuelabel.h"

#include "olecolor.h"
#include "twipsscale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace qv::charts {

namespace {

// A text's lines may end in CR LF, as the controls compose them; both mark one line break.
QString shownText(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

ValueLabelGeometry valueLabelGeometry(double textWidth, double textHeight)
{
    ValueLabelGeometry g;
    g.boxWidth = textWidth + 150;
    g.boxHeight = textHeight * 1.5;
    g.textLeft = 75;
    g.textTop = g.boxHeight / 2 - textHeight / 2;
    return g;
}

ValueLabel::ValueLabel(QWidget* parent) : QWidget(parent)
{
    // The box opens at the pointer: presses must reach what lies below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    resizeToText();
}

void ValueLabel::setCaption(const QString& text)
{
    m_caption = text;
    resizeToText();
    if (text.isEmpty())
        hide();
    update();
}

void ValueLabel::resizeToText()
{
    const auto scale = qv::ui::TwipsScale::forDevice(this);
    const QSize px = m_caption.isEmpty()
        ? QSize(0, fontMetrics().height())
        : fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextExpandTabs, shownText(m_caption)).size();
    m_textSize = QSizeF(scale.toTwipsX(px.width()), scale.toTwipsY(px.height()));
    m_geometry = valueLabelGeometry(m_textSize.width(), m_textSize.height());
    resize(std::max(1, int(std::lround(m_geometry.boxWidth / scale.twipsPerPixelX()))),
           std::max(1, int(std::lround(m_geometry.boxHeight / scale.twipsPerPixelY()))));
}

void ValueLabel::moveTo(double left, double top)
{
    m_position = QPointF(left, top);
    const auto scale = qv::ui::TwipsScale::forDevice(this);
    move(int(std::lround(left / scale.twipsPerPixelX())), int(std::lround(top / scale.twipsPerPixelY())));
}

void ValueLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        resizeToText();
    QWidget::changeEvent(event);
}

void ValueLabel::paintEvent(QPaintEvent*)
{
    const auto scale = qv::ui::TwipsScale::forDevice(this);
    QPainter painter(this);
    painter.fillRect(rect(), qv::ui::oleToColor(qv::ui::syscolor::WindowBackground, palette()));
    painter.setPen(qv::ui::oleToColor(qv::ui::syscolor::WindowFrame, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(qv::ui::oleToColor(qv::ui::syscolor::WindowText, palette()));
    const QPointF at(m_geometry.textLeft / scale.twipsPerPixelX(), m_geometry.textTop / scale.twipsPerPixelY());
    painter.drawText(QRectF(at, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, shownText(m_caption));
}

} // namespace qv::charts
