// Sizes are measured in twips and pixels as the stored look expects; the text is always measured and
// printed with one trailing blank.
#include "sflabel.h"

#include "columnlabelpainter.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv::columnbar {
namespace {

// Combines the buttons held with the button that caused the event: a release no longer lists its
// own button in buttons(), and a move has none in button(). Releasing left while right is held
// gives 1 | 2 = 3.
int mouseButtons(const QMouseEvent* e)
{
    int mask = 0;
    if (e->buttons() & Qt::LeftButton || e->button() == Qt::LeftButton)
        mask |= 1;
    if (e->buttons() & Qt::RightButton || e->button() == Qt::RightButton)
        mask |= 2;
    if (e->buttons() & Qt::MiddleButton || e->button() == Qt::MiddleButton)
        mask |= 4;
    return mask;
}

// Modifiers add up in the same way: Shift with Alt gives 1 + 4 = 5.
int shiftMask(const QMouseEvent* e)
{
    int mask = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        mask |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        mask |= 2;
    if (e->modifiers() & Qt::AltModifier)
        mask |= 4;
    return mask;
}

// The position is relative to the label, so a drag that leaves it can give negative values or
// values past its size.
double twipsX(const QWidget* w, const QMouseEvent* e)
{
    return e->position().x() * qv::ui::TwipsScale::forDevice(w).twipsPerPixelX();
}

double twipsY(const QWidget* w, const QMouseEvent* e)
{
    return e->position().y() * qv::ui::TwipsScale::forDevice(w).twipsPerPixelY();
}

} // namespace

SFLabel::SFLabel(QWidget* parent) : QWidget(parent), m_picture(1, 1)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    // Starts at 290 by 54 pixels. Nothing is measured here, so m_h and m_w stay 0 until a
    // measuring setter or loadProperties() runs.
    resize(4350 / 15, 810 / 15);
    m_picture.fill(qv::ui::oleToColor(m_backColor));
    fitPicture();
}

QFont SFLabel::labelFont() const
{
    return qv::ui::mapFont(m_fontName, m_fontSize, m_fontBold);
}

void SFLabel::setAlignMent(int value)
{
    m_alignMent = value;
    measure();
}

void SFLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    measure();
}

void SFLabel::setFontName(const QString& name)
{
    m_fontName = name;
    measure();
}

void SFLabel::setFontSize(double points)
{
    m_fontSize = points;
    measure();
}

void SFLabel::setFontBold(bool bold)
{
    m_fontBold = bold;
    measure();
}

void SFLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    measure();
}

// Derives the pixel size from font and caption. With a font height of 14 and a text advance of 50,
// 14 + 5 = 19 is raised to m_h = 20, and m_w = 50 + 20 + 5 = 75. Without auto size the widget
// keeps its own size and only the two fields change.
void SFLabel::measure()
{
    const QFontMetrics fm(labelFont());
    const QString text = m_caption + QLatin1Char(' ');
    m_h = fm.height() + 5;
    if (m_h % 2 != 0)
        ++m_h;
    m_w = fm.horizontalAdvance(text) + m_h + 5;
    if (m_autoSize)
        resize(m_w, m_h);
    // A hidden widget hears of its new size only when shown; the picture follows at once.
    fitPicture();
}

int SFLabel::getWidth() const
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const QFontMetrics fm(labelFont());
    return (fm.horizontalAdvance(m_caption + QLatin1Char(' ')) + m_h + 5) * scale.twipsPerPixelX();
}

// Not raised to an even number, so it can be one pixel's worth of twips below measuredHeight().
int SFLabel::getHeight() const
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const QFontMetrics fm(labelFont());
    return (fm.height() + 5) * scale.twipsPerPixelY();
}

// Relies on m_h from the last measure(), but spans the widget's actual width, which differs from
// m_w when auto size is off.
bool SFLabel::draw()
{
    const QColor background = qv::ui::oleToColor(m_backColor);
    const QColor border = qv::ui::oleToColor(m_borderColor);
    m_picture = QPixmap(qMax(1, width()), qMax(1, height()));
    m_picture.fill(background);
    QPainter painter(&m_picture);
    painter.setFont(labelFont());
    const QFontMetrics fm(painter.font());
    const QString text = m_caption + QLatin1Char(' ');
    const int H = m_h;
    // Runs from the cap's centre column to the right edge: width 75 and H 20 give 65. A widget
    // narrower than half the cap would go negative, hence the clamp to 0 below.
    const int lineLength = nearestWhole(width() - H / 2.0);
    // The cap and lines without text; the text is placed by the alignment below.
    paintColumnLabel(painter, 0, 0, H, qMax(0, lineLength), border, border, background, QString());
    const int textWidth = fm.horizontalAdvance(text);
    const int capRight = H / 2 + 5;
    QPoint at;
    // With width 75, H 20 and text width 50, capRight is 15 and the text starts at x = 15 (left),
    // 20 (centred) or 25 (right). Text wider than the room moves left over the cap when centred or
    // right-aligned.
    switch (m_alignMent) {
    case 0:
        at = QPoint(capRight, 3);
        break;
    case 2:
        at = QPoint(capRight + (width() - capRight - textWidth) / 2, 3);
        break;
    case 1:
        at = QPoint(width() - textWidth, 3);
        break;
    default:
        at = QPoint(H / 2, H / 2);
        break;
    }
    painter.setPen(qv::ui::oleToColor(m_foreColor));
    painter.drawText(QRect(at, QSize(textWidth + 1, fm.height())), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();
    update();
    return false;
}

QVariantMap SFLabel::saveProperties() const
{
    return {{QStringLiteral("FontName"), m_fontName},   {QStringLiteral("FontSize"), m_fontSize},
            {QStringLiteral("FontBold"), m_fontBold},   {QStringLiteral("BackColor"), m_backColor},
            {QStringLiteral("Caption"), m_caption},     {QStringLiteral("ForeColor"), m_foreColor},
            {QStringLiteral("BorderColor"), m_borderColor}, {QStringLiteral("AlignMent"), m_alignMent},
            {QStringLiteral("AutoSize"), m_autoSize}};
}

// The fallback's type also sets the type a stored value is converted to: a FontSize of "9.5" loads
// as 9.5, while "abc" gives 8.0. Fields are written directly, so measuring happens once, after all
// are set.
void SFLabel::loadProperties(const QVariantMap& stored)
{
    const auto read = [&stored](const char* name, const QVariant& fallback) {
        QVariant v = stored.value(QString::fromLatin1(name));
        return v.isValid() && v.convert(fallback.metaType()) ? v : fallback;
    };
    m_fontName = read("FontName", QStringLiteral("MS Sans Serif")).toString();
    m_fontSize = read("FontSize", 8.0).toDouble();
    m_fontBold = read("FontBold", true).toBool();
    m_backColor = read("BackColor", 0x005F1020u).toUInt();
    m_caption = read("Caption", QStringLiteral("SFLabel")).toString();
    m_foreColor = read("ForeColor", 0x00B06840u).toUInt();
    // This default differs from the 0 a new label starts with, so loading an empty map changes the
    // border colour.
    m_borderColor = read("BorderColor", 0x00BF7770u).toUInt();
    m_alignMent = read("AlignMent", 0).toInt();
    m_autoSize = read("AutoSize", true).toBool();
    // Must precede draw(), which uses the measured height and the resized widget.
    measure();
    draw();
}

void SFLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void SFLabel::resizeEvent(QResizeEvent*)
{
    fitPicture();
}

void SFLabel::fitPicture()
{
    // The picture keeps what was drawn until the next draw().
    if (m_picture.size() == size())
        return;
    // At least one pixel each way, since a painter cannot open on an empty pixmap. Growing adds
    // plain background at the right and bottom; shrinking cuts there.
    QPixmap next(qMax(1, width()), qMax(1, height()));
    next.fill(qv::ui::oleToColor(m_backColor));
    QPainter p(&next);
    p.drawPixmap(0, 0, m_picture);
    p.end();
    m_picture = next;
}

void SFLabel::mousePressEvent(QMouseEvent* e)
{
    emit mouseDown(mouseButtons(e), shiftMask(e), twipsX(this, e), twipsY(this, e));
}

// mouseUp comes before clicked, and any button can click. Releasing outside the label gives
// mouseUp alone.
void SFLabel::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseUp(mouseButtons(e), shiftMask(e), twipsX(this, e), twipsY(this, e));
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

// Qt sends this in place of the second press, so a double click gives mouseDown, mouseUp, clicked,
// doubleClicked, mouseUp, clicked.
void SFLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

void SFLabel::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved(mouseButtons(e), shiftMask(e), twipsX(this, e), twipsY(this, e));
}

void SFLabel::leaveEvent(QEvent*)
{
    emit mouseLeave();
}

} // namespace qv::columnbar
