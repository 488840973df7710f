// Colours stay the numbers the scheme holds; they become QColors only here, when painting, so that
// a system colour follows the desktop's palette.
#include "previewelement.h"

#include "fontmap.h"
#include "olecolor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace qv::appearance {

namespace {

// Draws one mock control from stored colour numbers, a text and an alignment, choosing the drawing
// by the kind fixed at construction. The setters only store their value and call update(), so
// several changes in a row end in a later paintEvent instead of painting each time. Text is
// measured and drawn with the widget's own font, which setElementFont keeps in step with the name
// and size it records.
constexpr qint32 kPreviewButtonFace = qint32(0x8000000Fu);
constexpr qint32 kWindow = qint32(0x80000005u);
constexpr qint32 kWindowText = qint32(0x80000008u);

QColor colourOf(qint32 number)
{
    const QColor c = qv::ui::oleToColor(quint32(number));
    // A number that converts to no valid colour is painted black.
    return c.isValid() ? c : QColor(Qt::black);
}

} // namespace

PreviewElement::PreviewElement(ElementKind kind, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_backColor(kind == ElementKind::OpaqueLabel || kind == ElementKind::TextBox ? kWindow : kPreviewButtonFace),
      m_foreColor(kWindowText),
      m_lineColor(kWindowText)
{
    if (kind == ElementKind::Line || kind == ElementKind::Shape)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreviewElement::setBackColor(qint32 color)
{
    m_backColor = color;
    update();
}

void PreviewElement::setForeColor(qint32 color)
{
    m_foreColor = color;
    update();
}

void PreviewElement::setLineColor(qint32 color)
{
    m_lineColor = color;
    update();
}

void PreviewElement::setText(const QString& text)
{
    m_text = text;
    update();
}

void PreviewElement::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void PreviewElement::setElementFont(const QString& name, double size)
{
    m_fontName = name;
    m_fontSize = size;
    // A size of 0 stays 0 in fontSize(), but the font itself is then mapped at size 1.
    setFont(qv::ui::mapFont(name, size > 0 ? size : 1));
    update();
}

QSize PreviewElement::textSize() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text), fm.height()};
}

void PreviewElement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    switch (m_kind) {
    case ElementKind::Picture:
    case ElementKind::Panel:
        p.fillRect(all, colourOf(m_backColor));
        if (m_kind == ElementKind::Panel) {
            p.setPen(palette().color(QPalette::Mid));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's
            // size, so without the shrinking by 1 they would fall outside the widget.
            p.drawRect(all.adjusted(0, 0, -1, -1));
        }
        return;
    case ElementKind::Line:
        p.fillRect(all, colourOf(m_lineColor));
        return;
    case ElementKind::Shape:
        p.setPen(colourOf(m_lineColor));
        p.drawRect(all.adjusted(0, 0, -1, -1));
        return;
    case ElementKind::Button: {
        QStyleOptionButton option;
        // The style paints the button from the widget's palette and font; m_backColor and
        // m_foreColor play no part.
        option.initFrom(this);
        option.text = m_text;
        option.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        return;
    }
    case ElementKind::TextBox: {
        p.fillRect(all, colourOf(m_backColor));
        QStyleOptionFrame option;
        option.initFrom(this);
        option.lineWidth = 1;
        option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &p, this);
        p.setPen(colourOf(m_foreColor));
        p.drawText(all.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        return;
    }
    case ElementKind::OpaqueLabel:
        p.fillRect(all, colourOf(m_backColor));
        // Both label kinds leave the switch to reach the shared text drawing below; the other
        // kinds have returned.
        break;
    case ElementKind::TransparentLabel:
        break;
    }
    p.setPen(colourOf(m_foreColor));
    p.drawText(all, int(m_alignment), m_text);
}

void PreviewElement::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed widget keeps receiving the mouse until the release, so the position can lie
    // outside; letting go there cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace qv::appearance
