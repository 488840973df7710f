// Sizes are twips as the host keeps them; a pixel is 15 twips at the 96 dpi the layouts assume, so
// that twips in the state and pixels on the screen stay in a fixed ratio. Texts are measured with the
// box's font at that resolution.
#include "element.h"

#include "calendardrag.h"
#include "storedvalue.h"

#include "datevalue.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace qv::calendar {

using qv::controls::storedValue;

namespace {

const qv::ui::TwipsScale kElementScale;

// "h:nn" on a 24-hour clock; a value that is no date shows nothing.
QString timeText(const qv::Variant& value)
{
    if (value.isMissing())
        return {};
    const qv::Result<double> day = value.toDate();
    if (!day)
        return {};
    const QTime time = qv::dates::toTime(day.value());
    if (!time.isValid())
        return {};
    return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

int textWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text) * kElementScale.twipsPerPixelX();
}

// The first line of a description: a box is one line high, and a description typed over several
// lines would otherwise run on as one, its breaks drawn as spaces.
QString firstLine(const qv::Variant& description)
{
    const QString text = description.displayText();
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    const auto end = std::find_if(text.cbegin(), text.cend(), isBreak);
    return text.left(end - text.cbegin());
}

} // namespace

qv::Variant contactOf(const qv::Variant& first, const qv::Variant& last)
{
    if (first.isNull() && last.isNull())
        return qv::Variant::null();
    // The two names with a blank between them ("Smith John", not "SmithJohn"); one alone as it is.
    const QString a = first.displayText();
    const QString b = last.displayText();
    return qv::Variant::fromString(a.isEmpty() || b.isEmpty() ? a + b : a + u' ' + b);
}

Element::Element(int index, ElementListener* host) : m_index(index), m_host(host)
{
    m_font = qv::ui::mapFont(m_fontName, m_fontSize);
}

std::unique_ptr<Element> Element::loadFrom(const Element& templ, int index, ElementListener* host)
{
    auto box = std::make_unique<Element>(index, host);
    box->m_rect = QRect(0, 0, templ.Width(), templ.Height());
    box->m_style = templ.m_style;
    box->m_fontName = templ.m_fontName;
    box->m_fontSize = templ.m_fontSize;
    box->m_font = templ.m_font;
    return box;
}

void Element::Move(int left, int top, int width, int height)
{
    m_rect = QRect(left, top, width, height);
}

void Element::setVisible(bool visible)
{
    m_visible = visible;
    if (m_host)
        m_host->Repaint(*this);
}

void Element::mark(const char* name)
{
    const QString property = QString::fromLatin1(name);
    if (!m_changed.contains(property))
        m_changed << property;
}

void Element::setStyle(qint32 style)
{
    m_style = style;
    mark("Style");
}

void Element::setFontName(const QString& name)
{
    m_fontName = name;
    if (!name.isEmpty())
        m_font.setFamilies(qv::ui::mappedFamilies(name));
    mark("FontName");
}

void Element::setFontSize(float size)
{
    m_fontSize = size;
    if (size != 0)
        m_font.setPointSizeF(size > 0 ? size : -size);
    mark("FontSize");
}

QVariantMap Element::saveProperties() const
{
    QVariantMap stored;
    if (m_style != 0)
        stored.insert(QStringLiteral("Style"), m_style);
    saveCellFont(stored, m_fontName, m_fontSize);
    return stored;
}

void Element::loadProperties(const QVariantMap& stored)
{
    m_style = storedValue(stored, "Style", qint32(0)).toInt();
    loadCellFont(stored, m_fontName, m_fontSize, m_font);
}

int Element::lineHeight() const
{
    return QFontMetrics(m_font).height() * kElementScale.twipsPerPixelY();
}

void Element::InitDisplay()
{
    draw();
}

int Element::placeMark(bool repeat, int x, int lineHeight)
{
    QPixmap picture;
    qint32 width = 0;
    qint32 height = 0;
    if (m_host) {
        if (repeat)
            m_host->GetRepeatPicture(*this, picture, width, height);
        else
            m_host->GetAlarmPicture(*this, picture, width, height);
    }
    if (picture.isNull())
        return 0;
    // The mark's bottom lines up with the bottom of the text line printed one pixel down.
    const int top = lineHeight - height + kElementScale.twipsPerPixelY();
    m_drawing.pictures.append({QRect(x, top, width, height), picture});
    return width;
}

void Element::draw()
{
    const int px = kElementScale.twipsPerPixelX();
    const int py = kElementScale.twipsPerPixelY();
    const int h = lineHeight();
    Drawing drawing;
    drawing.count = m_drawing.count + 1;
    drawing.backColor = m_selected ? Color_Row_Selection : Color_Background;
    m_drawing = drawing;

    if (m_style == -1) {
        int x = px;
        if (Repeat)
            x += placeMark(true, x, h);
        if (Alarm)
            x += placeMark(false, x, h);
        if (!Description.isMissing())
            m_drawing.texts.append({QPoint(x, py), fitted(firstLine(Description), x), Color_Normal_Text});
        m_drawing.frame = true;
    } else {
        const QString time = timeText(StartTime);
        if (!time.isEmpty())
            m_drawing.texts.append({QPoint(px, py), time, Color_Normal_Text});
        // A space's width apart from the time.
        int x = px + (time.isEmpty() ? 0 : textWidth(m_font, time + QLatin1Char(' ')));
        if (Repeat)
            x += placeMark(true, x, h);
        if (Alarm)
            x += placeMark(false, x, h);
        // Empty or Null is missing; an empty text is present (a contact "" still prints its colon).
        QString line;
        const bool noContact = Contact.isMissing();
        const bool noDescription = Description.isMissing();
        if (noContact && !noDescription)
            line = firstLine(Description);
        else if (!noContact && noDescription)
            line = Contact.displayText() + QLatin1Char(':');
        else if (!noContact && !noDescription)
            line = Contact.displayText() + QLatin1Char(':') + firstLine(Description);
        if (!line.isEmpty())
            m_drawing.texts.append({QPoint(x, py), fitted(line, x), Color_Normal_Text});
        const int fitted = qRound(1.5 * h);
        if (m_rect.height() != fitted)
            m_rect.setHeight(fitted);
    }
    if (m_host)
        m_host->Repaint(*this);
}

QString Element::fitted(const QString& text, int left) const
{
    // Drawn from left to the box's right edge; a box not placed yet cuts nothing.
    if (m_rect.width() <= 0)
        return text;
    const int room = kElementScale.toPixelsX(m_rect.width()) - kElementScale.toPixelsX(left);
    return QFontMetrics(m_font).elidedText(text, Qt::ElideRight, std::max(room, 0));
}

QString Element::shownText() const
{
    QStringList pieces;
    for (const DrawnText& text : m_drawing.texts)
        pieces << text.text;
    return pieces.join(QLatin1Char(' '));
}

void Element::ExitFocus()
{
    if (!m_selected)
        return;
    m_selected = false;
    draw();
    if (m_host)
        m_host->TextStatusChange(*this);
}

qint32 Element::GetControlStatus(const QString& StatusString) const
{
    // Every edit word needs the description editor, which is never open.
    Q_UNUSED(StatusString);
    return 0;
}

bool Element::TxtEdit(qint32 EditMode)
{
    Q_UNUSED(EditMode);
    return true;
}

bool Element::Save()
{
    return false;
}

void Element::OLEDrag(DragPort& port, const void* source)
{
    (void)port.startDrag(makeRowDragData(AbsolutePosition, source), Qt::CopyAction);
}

void Element::mousePress(qint16 button, qint16 shift, float x, float y)
{
    // The left button gives the box the focus by itself; the others have to ask for it.
    if (m_host)
        m_host->FocusRequested(*this);
    if (!m_selected) {
        m_selected = true;
        draw();
        if (m_host)
            m_host->TextStatusChange(*this);
    }
    if (m_host)
        m_host->MouseDown(*this, button, shift, x, y);
}

void Element::mouseMove(qint16 button, qint16 shift, float x, float y)
{
    if (m_host)
        m_host->MouseMove(*this, button, shift, x, y);
}

void Element::mouseRelease(qint16 button, qint16 shift, float x, float y)
{
    if (m_host)
        m_host->MouseUp(*this, button, shift, x, y);
}

void Element::click()
{
    if (m_host)
        m_host->Click(*this);
}

void Element::doubleClick()
{
    if (m_host)
        m_host->DblClick(*this);
}

void Element::paint(QPainter& painter, QPoint origin) const
{
    if (!m_visible)
        return;
    const QRect box = kElementScale.toPixels(m_rect).translated(origin);
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, qv::ui::oleToColor(m_drawing.backColor));
    for (const DrawnPicture& picture : m_drawing.pictures)
        painter.drawPixmap(kElementScale.toPixels(picture.at).translated(box.topLeft()), picture.picture);
    painter.setFont(m_font);
    for (const DrawnText& text : m_drawing.texts) {
        painter.setPen(qv::ui::oleToColor(text.color));
        const QPoint at = kElementScale.toPixels(text.at) + box.topLeft();
        painter.drawText(QRect(at, QSize(box.right() - at.x() + 1, box.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.text);
    }
    if (m_drawing.frame) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

} // namespace qv::calendar
