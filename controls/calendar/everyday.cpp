// Twips as in Element: 15 to the pixel, texts measured with the cell's font at 96 dpi. Box events
// may redraw the cell (the view answers them), so boxes are looked up again by index after every
// event rather than held across one.
#include "everyday.h"

#include "calendardrag.h"
#include "calendarprocess.h"
#include "calendartexts.h"

#include "datevalue.h"
#include "errorinfo.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QFontMetrics>
#include <QPainter>

namespace qv::calendar {

using qv::datasource::ClsFields;
using qv::datasource::ClsRecordset;

namespace {

const qv::ui::TwipsScale kCellScale;
// The template box as designed for a day cell.
constexpr int kCellTemplateWidth = 1770;
// Width and height in twips, 118 by 19 pixels. Each new box copies them through Element::loadFrom;
// Redraw then replaces the width with the cell's own and keeps the height as the distance from one
// box to the next.
constexpr int kCellTemplateHeight = 285;
// Error number of a column that the data source does not hold (no column object to read).
constexpr qint32 kCellNoObject = 91;

// Falls back to 0 when the current date cannot be converted.
double today()
{
    return qv::dates::fromDateTime(QDate::currentDate(), QTime()).valueOr(0);
}

// Drops the time part, so that a stored date-time and MyDate can be compared as days.
QDate dayOf(double day)
{
    return qv::dates::toDate(day);
}

} // namespace

// Puts the template at index 0 of m_boxes, so appointment boxes are numbered from 1 and a box
// index of 0 can stand for "no box".
EveryDay::EveryDay(int index, EveryDayListener* view) : m_index(index), m_view(view)
{
    MyDate = today();
    m_font = qv::ui::mapFont(m_fontName, m_fontSize);
    ElementListener* boxHost = this;
    auto templ = std::make_unique<Element>(0, boxHost);
    templ->Move(0, 0, kCellTemplateWidth, kCellTemplateHeight);
    m_boxes.push_back(std::move(templ));
}

EveryDay::~EveryDay() = default;

// Answers null for the template's index 0 as well as for an index past the end. Mouse handling
// relies on this: a box index kept across an event may no longer exist after a redraw.
Element* EveryDay::box(int index) const
{
    return index >= 1 && index < int(m_boxes.size()) ? m_boxes[size_t(index)].get() : nullptr;
}

Element* EveryDay::focusedBox() const
{
    return box(m_focusBox);
}

void EveryDay::setVisible(bool visible)
{
    m_visible = visible;
    repaint();
}

// An empty name is stored and marked as changed, but leaves the families of m_font as they were.
// Existing boxes keep their font; Redraw hands the name to the boxes it makes.
void EveryDay::setFontName(const QString& name)
{
    m_fontName = name;
    if (!name.isEmpty())
        m_font.setFamilies(qv::ui::mappedFamilies(name));
    if (!m_changed.contains(QStringLiteral("FontName")))
        m_changed << QStringLiteral("FontName");
}

// A negative size sets the font by its magnitude, and 0 is stored without touching m_font. Redraw
// passes the stored size to new boxes just when it is above 0.
void EveryDay::setFontSize(float size)
{
    m_fontSize = size;
    if (size != 0)
        m_font.setPointSizeF(size > 0 ? size : -size);
    if (!m_changed.contains(QStringLiteral("FontSize")))
        m_changed << QStringLiteral("FontSize");
}

QVariantMap EveryDay::saveProperties() const
{
    QVariantMap stored;
    saveCellFont(stored, m_fontName, m_fontSize);
    return stored;
}

void EveryDay::loadProperties(const QVariantMap& stored)
{
    loadCellFont(stored, m_fontName, m_fontSize, m_font);
}

// The title band is 1.2 line heights: a font 15 pixels high gives 1.2 * 15 * 15 = 270 twips. The
// result is not rounded here; callers round once they have added their own offsets.
double EveryDay::bandHeight() const
{
    return 1.2 * QFontMetrics(m_font).height() * kCellScale.twipsPerPixelY();
}

// Takes QDate's numbering, 1 for Monday to 7 for Sunday. An invalid date has day 0 there and so
// gives an empty name.
QString EveryDay::weekdayName(int dayOfWeek)
{
    static const char* const english[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const chinese[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromUtf8(calendarChinese() ? chinese[dayOfWeek - 1] : english[dayOfWeek - 1]);
}

void EveryDay::repaint()
{
    if (m_view)
        m_view->Repaint(*this);
}

bool EveryDay::InitDisplay()
{
    Redraw();
    return false;
}

// Changes the header's look and nothing else; the keyboard focus and the focused box are tracked
// apart from it, in m_hasKeyboardFocus and m_focusBox.
void EveryDay::EnterFocus()
{
    m_focus = true;
    drawHeader();
}

void EveryDay::ExitFocus()
{
    m_focus = false;
    drawHeader();
}

// Rebuilds the header as data from MyDate, Style, the colors and m_focus; paint shows this stored
// copy. A change to one of those values therefore needs another call before it can be seen.
void EveryDay::drawHeader()
{
    const int px = kCellScale.twipsPerPixelX();
    const int py = kCellScale.twipsPerPixelY();
    Header header;
    header.count = m_header.count + 1;
    header.fillColor = m_focus ? Color_Title_Selection : Color_Title;
    header.textColor = m_focus ? 0x00FFFFFFu : 0u;
    // One pixel short of the cell, because a one-pixel pen makes drawRect cover one pixel more
    // than the rectangle's width.
    header.band = QRect(0, 0, Width() - px, qRound(bandHeight()));
    const QDate day = dayOf(MyDate);
    const QString number = QString::number(day.day()) + QLatin1Char(' ');
    header.text = Style == 0 ? number : weekdayName(day.dayOfWeek()) + QStringLiteral("  ") + number;
    const int width = QFontMetrics(m_font).horizontalAdvance(header.text) * px;
    // Right-aligned by measuring: in a cell 1500 twips wide, a text of 20 pixels (300 twips)
    // starts at 1200. The blank at the end of the text keeps the number off the right edge.
    header.textAt = QPoint(Width() - width, py);
    m_header = header;
    repaint();
}

// Destroys all boxes but the template, so an Element pointer taken earlier is dangling afterwards.
// The focus index is cleared without ExitFocus, hence the view gets no DayStatusChange for a
// selected box that goes away here.
void EveryDay::unloadBoxes()
{
    while (m_boxes.size() > 1)
        m_boxes.pop_back();
    m_focusBox = 0;
}

// Rebuilds the cell from the data source: old boxes go, the header is drawn, then one pass over
// the rows makes a box for each appointment of MyDate from number m_firstShown on, until the next
// would not fit. The outcome of that pass decides the arrows.
void EveryDay::Redraw()
{
    const int px = kCellScale.twipsPerPixelX();
    const int py = kCellScale.twipsPerPixelY();
    m_backColor = Color_Background;
    unloadBoxes();
    drawHeader();
    const double band = bandHeight();
    // With a band of 270 twips the cell must be wider than 270 and higher than 45 + 270 = 315 to
    // hold boxes; a smaller cell, or one with no data source, gets its header alone.
    if (!(Width() > 18 * px && Height() > 3 * py + band && CalendarRecordset))
        return;

    // The view's handlers may unbind the data source while the boxes are built.
    const std::shared_ptr<ClsRecordset> keep = CalendarRecordset;
    ClsRecordset& rs = *keep;
    MdlProcess::FirstErrorReport report(QStringLiteral("Redraw"));
    // Columns are looked up when first needed; one the data source does not hold ends the redraw,
    // as every row would fail on it.
    QHash<QString, ClsFields*> columns;
    bool columnMissing = false;
    // A failed lookup is cached too, so its message appears once per redraw. The columnMissing
    // flag lets several columns be fetched in a row and tested together afterwards.
    const auto column = [&](const QString& name) -> ClsFields* {
        if (auto found = columns.constFind(name); found != columns.constEnd())
            return *found;
        ClsFields* field = rs.Item(name);
        if (!field) {
            columnMissing = true;
            MdlProcess::ShowErrMessage(QStringLiteral("Redraw"), kCellNoObject,
                                       QStringLiteral("Object variable or With block variable not set"));
        }
        columns.insert(name, field);
        return field;
    };
    // A missing value counts as off without an error; one that cannot be read as a boolean also
    // counts as off, but is added to the report, and the row is still shown.
    const auto flag = [&](const qv::Variant& value) {
        if (value.isMissing())
            return false;
        const qv::Result<bool> on = value.toBoolean();
        if (!on) {
            report.add(on.error());
            return false;
        }
        return on.value();
    };

    const QDate day = dayOf(MyDate);
    const int pitch = appointmentTemplate().Height();
    int shown = 0;
    // Number, from 1, of the next row that falls on this day. With m_firstShown at 3 the first two
    // such rows are just counted, and the third becomes the top box.
    qint32 match = 1;
    bool allRowsSeen = true;
    const qint32 rows = rs.Rows();
    for (qint32 row = 1; row <= rows; ++row) {
        // Looked up inside the loop, so a data source with no rows reports no missing column.
        ClsFields* startDate = column(FieldStartDate);
        if (!startDate)
            return;
        const qv::Variant start = startDate->GetValue(row);
        // A row with no start date belongs to no day and is passed over silently; one whose date
        // cannot be read is reported and passed over.
        if (start.isMissing())
            continue;
        const qv::Result<double> startDay = start.toDate();
        if (!startDay) {
            report.add(startDay.error());
            continue;
        }
        if (dayOf(startDay.value()) != day)
            continue;
        if (match >= m_firstShown) {
            ++shown;
            // Tests whether the box about to be made still fits. With a height of 1500 and a band
            // of 270, 1500 - 45 - 270 = 1185 twips are free: four boxes of 285 take 1140, the
            // fifth would need 1425, so the loop stops there and the down arrow is called for.
            if (Height() - (3 * py + band) < double(shown) * pitch) {
                allRowsSeen = false;
                break;
            }
            ClsFields* alarm = column(FieldAlarm);
            ClsFields* repeat = column(FieldRepeat);
            ClsFields* first = column(FieldContactFirstName);
            ClsFields* last = column(FieldContactLastName);
            ClsFields* description = column(FieldDescription);
            ClsFields* startTime = column(FieldStartTime);
            if (columnMissing)
                return;

            ElementListener* boxHost = this;
            auto box = Element::loadFrom(appointmentTemplate(), int(m_boxes.size()), boxHost);
            if (!m_fontName.isEmpty())
                box->setFontName(m_fontName);
            if (m_fontSize > 0)
                box->setFontSize(m_fontSize);
            box->Color_Background = Color_Background;
            box->Color_Normal_Text = Color_Normal_Text;
            box->Color_Row_Selection = Color_Row_Selection;
            // The box's link back to its row: clicks, presses and drags report this number, not
            // the box's index.
            box->AbsolutePosition = row;
            box->Alarm = flag(alarm->GetValue(row));
            box->Repeat = flag(repeat->GetValue(row));
            box->Contact = contactOf(first->GetValue(row), last->GetValue(row));
            box->Description = description->GetValue(row);
            const qv::Variant time = startTime->GetValue(row);
            // A missing or unreadable time leaves StartTime empty, and the box is shown without a
            // time.
            if (!time.isMissing()) {
                const qv::Result<double> at = time.toDate();
                if (at)
                    box->StartTime = qv::Variant::fromDate(at.value());
                else
                    report.add(at.error());
            }
            // With a band of 270 the first box starts at 30 + 270 = 300 and the second at 585,
            // each one pixel in from both sides.
            box->Move(px, qRound((shown - 1) * pitch + 2 * py + band), Width() - 2 * px, pitch);
            box->Locked = !(description->Edit && rs.GetEdit(row));
            // Taken before the move, which leaves box null. The element itself stays put when the
            // vector grows, since the vector holds pointers. It has to be in m_boxes before
            // InitDisplay, which calls back into this cell for pictures and a repaint.
            Element& placed = *box;
            m_boxes.push_back(std::move(box));
            placed.InitDisplay();
            placed.setVisible(true);
        }
        ++match;
    }
    placeArrows(allRowsSeen);
}

// The up arrow depends on m_firstShown being above 1, the down arrow on the row loop having
// stopped early. An arrow is as large as the picture the view supplies; with no picture it has no
// area and hit cannot find it.
void EveryDay::placeArrows(bool allRowsSeen)
{
    const int px = kCellScale.twipsPerPixelX();
    const int py = kCellScale.twipsPerPixelY();
    const auto arrow = [&](bool up) {
        QPixmap picture;
        if (m_view) {
            if (up)
                m_view->GetUpPicture(*this, picture);
            else
                m_view->GetDownPicture(*this, picture);
        }
        Arrow placed;
        placed.picture = picture;
        const QSize size = kCellScale.toTwips(picture.size());
        const int top = up ? qRound(2 * py + bandHeight()) : Height() - size.height() - py;
        placed.rect = QRect(QPoint(Width() - px - size.width(), top), size);
        return placed;
    };
    if (m_firstShown <= 1)
        m_up.reset();
    else
        m_up = arrow(true);
    if (allRowsSeen)
        m_down.reset();
    else
        m_down = arrow(false);
    repaint();
}

// Lets go of the data source as well as the boxes. From then on Redraw draws the header alone,
// GetControlStatus answers 2 and drop does nothing.
void EveryDay::Teardown()
{
    CalendarRecordset.reset();
    unloadBoxes();
}

// A mode of 0 or more marks an edit word, which goes to the focused box; with none focused the
// answer is false. Any other word is shown as unsupported and answered with true.
bool EveryDay::ControlCommand(const QString& CommandString)
{
    const int mode = MdlProcess::EditMode(CommandString);
    if (mode >= 0) {
        Element* focused = focusedBox();
        return focused ? focused->TxtEdit(mode) : false;
    }
    MdlProcess::ShowUnsupportedCommand(CommandString);
    return true;
}

qint32 EveryDay::GetControlStatus(const QString& StatusString)
{
    // Comes before every other test, so without a data source even "Focus" answers 2.
    if (!CalendarRecordset)
        return 2;
    if (MdlProcess::EditMode(StatusString) >= 0) {
        const Element* focused = focusedBox();
        return focused ? focused->GetControlStatus(StatusString) : 0;
    }
    if (StatusString == QLatin1String("Focus"))
        return m_focus ? 1 : 0;
    if (StatusString == QLatin1String("Add New Record"))
        return 1;
    if (StatusString == QLatin1String("Delete Record") || StatusString == QLatin1String("Modify Record"))
        return focusedBox() ? 1 : 0;
    return 0;
}

bool EveryDay::Save()
{
    bool answer = false;
    // Starts at 1 to pass over the template. The last box's answer counts, and since Element::Save
    // answers false, so does this.
    for (size_t i = 1; i < m_boxes.size(); ++i)
        answer = m_boxes[i]->Save();
    return answer;
}

// ---- mouse and focus

EveryDay::Target EveryDay::hit(float x, float y) const
{
    // Tests in the reverse of the painting order, arrows first and then boxes from last to first,
    // so that where things overlap the one on top gets the mouse.
    const QPointF at(x, y);
    if (m_up && QRectF(m_up->rect).contains(at))
        return {Target::Up, 0};
    if (m_down && QRectF(m_down->rect).contains(at))
        return {Target::Down, 0};
    for (int i = boxCount(); i >= 1; --i) {
        const Element* b = box(i);
        if (b->Visible() && QRectF(b->rect()).contains(at))
            return {Target::Box, i};
    }
    if (QRectF(0, 0, Width(), Height()).contains(at))
        return {Target::Cell, 0};
    return {};
}

// Moves the focus to a box, or with 0 to the cell itself. The new index is stored before the old
// box's ExitFocus, because that raises DayStatusChange, and a view that asks for the focused box
// there must get the new one.
void EveryDay::focusOn(int index)
{
    if (m_focusBox != index) {
        Element* previous = focusedBox();
        m_focusBox = index;
        if (previous)
            previous->ExitFocus();
    }
    keyboardFocusIn();
    if (m_view)
        m_view->FocusRequested(*this);
}

void EveryDay::keyboardFocusIn()
{
    if (m_hasKeyboardFocus)
        return;
    m_hasKeyboardFocus = true;
    m_focus = true;
    drawHeader();
}

// Deselects the focused box but leaves m_focus alone: the header keeps its selection colors until
// ExitFocus.
void EveryDay::keyboardFocusOut()
{
    if (!m_hasKeyboardFocus)
        return;
    m_hasKeyboardFocus = false;
    Element* previous = focusedBox();
    m_focusBox = 0;
    if (previous)
        previous->ExitFocus();
}

void EveryDay::mousePress(qint16 button, qint16 shift, float x, float y)
{
    // Remembered until the release, which makes a click out of the two if it lands on the same
    // target.
    m_pressed = hit(x, y);
    switch (m_pressed.kind) {
    case Target::Box: {
        Element* b = box(m_pressed.box);
        // Coordinates change from cell to box here. The call runs focus, selection and press
        // events in turn, any of which may rebuild the boxes, so b is not used after it.
        b->mousePress(button, shift, x - b->Left(), y - b->Top());
        return;
    }
    case Target::Up:
    case Target::Down:
    case Target::Cell:
        focusOn(0);
        if (m_view)
            m_view->MouseDown(*this, button, shift, x, y, 0);
        return;
    case Target::None:
        return;
    }
}

void EveryDay::mouseMove(qint16 button, qint16 shift, float x, float y)
{
    // While a button is held the moves go to the pressed box, even when the pointer has left it.
    const Target target = button != 0 ? m_pressed : hit(x, y);
    if (target.kind != Target::Box)
        return;
    if (Element* b = box(target.box))
        b->mouseMove(button, shift, x - b->Left(), y - b->Top());
}

void EveryDay::mouseRelease(qint16 button, qint16 shift, float x, float y)
{
    // Cleared before any event goes out, so a handler that redraws or starts something new finds
    // nothing pressed.
    const Target pressed = std::exchange(m_pressed, Target());
    if (pressed.kind == Target::Box) {
        if (Element* b = box(pressed.box))
            b->mouseRelease(button, shift, x - b->Left(), y - b->Top());
    }
    // The target is looked up again after the release event, which may have changed the boxes.
    // Pressing on box 2 and releasing on box 3 gives box 2 its release but no click.
    if (pressed.kind == Target::None || hit(x, y) != pressed)
        return;
    switch (pressed.kind) {
    case Target::Box:
        if (Element* b = box(pressed.box))
            b->click();
        return;
    case Target::Up:
    case Target::Down:
        // One click scrolls by one appointment. The redraw comes before the Click event, so the
        // view's handler finds the boxes already rebuilt.
        m_firstShown += pressed.kind == Target::Up ? -1 : 1;
        Redraw();
        if (m_view)
            m_view->Click(*this, 0);
        return;
    case Target::Cell:
        if (m_view)
            m_view->Click(*this, 0);
        return;
    case Target::None:
        return;
    }
}

void EveryDay::doubleClick(float x, float y)
{
    const Target target = hit(x, y);
    if (target.kind == Target::Box) {
        if (Element* b = box(target.box))
            b->doubleClick();
    } else if (target.kind == Target::Cell && m_view) {
        m_view->DblClick(*this, 0);
    }
}

// ---- the boxes' events

void EveryDay::MouseDown(Element& b, qint16& Button, qint16& Shift, float& X, float& Y)
{
    // Makes the pressed row the cell's current one, which a drag then carries. Element::mousePress
    // raises the focus request and the selection change earlier, so during DayStatusChange this
    // still holds the previous value. X and Y go on relative to the box, unlike those of a press
    // on the cell.
    AbsolutePosition = b.AbsolutePosition;
    if (m_view)
        m_view->MouseDown(*this, Button, Shift, X, Y, b.AbsolutePosition);
}

void EveryDay::MouseMove(Element& b, qint16& Button, qint16& Shift, float& X, float& Y)
{
    // The first move with button 1 down starts the drag; no distance is required.
    if (Button != 1)
        return;
    AbsolutePosition = b.AbsolutePosition;
    startDrag();
}

void EveryDay::Click(Element& b)
{
    if (m_view)
        m_view->Click(*this, b.AbsolutePosition);
}

void EveryDay::DblClick(Element& b)
{
    if (m_view)
        m_view->DblClick(*this, b.AbsolutePosition);
}

void EveryDay::TextStatusChange(Element&)
{
    // Comes for a deselected box as well as a selected one: pressing box 2 while box 1 is selected
    // raises it twice, first from box 1's ExitFocus, then from box 2.
    if (m_view)
        m_view->DayStatusChange(*this);
}

void EveryDay::GetRepeatPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    if (m_view)
        m_view->GetRepeatPicture(*this, Picture, Width, Height);
}

void EveryDay::GetAlarmPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    if (m_view)
        m_view->GetAlarmPicture(*this, Picture, Width, Height);
}

void EveryDay::FocusRequested(Element& b)
{
    focusOn(b.index());
}

void EveryDay::Repaint(Element&)
{
    repaint();
}

// ---- drag and drop

void EveryDay::startDrag()
{
    if (!m_dragPort)
        return;
    // The drag swallows the release, so nothing stays pressed afterwards.
    m_pressed = Target();
    // The row is put into the data before OLEStartDrag runs. The data source's pointer goes with
    // it, and drop passes its own to rowFromDragData.
    QMimeData* data = makeRowDragData(AbsolutePosition, CalendarRecordset.get());
    if (m_view)
        m_view->OLEStartDrag(*this);
    (void)m_dragPort->startDrag(data, Qt::CopyAction);
    if (m_view)
        m_view->OLECompleteDrag(*this);
}

bool EveryDay::dragEnter(const QMimeData* data)
{
    if (m_dropMode != 1 || !isRowDragData(data))
        return false;
    // Borrows the focus colors to show the cell as a drop target, without taking the keyboard
    // focus; dragLeave undoes it.
    m_focus = true;
    drawHeader();
    return true;
}

void EveryDay::dragLeave()
{
    ExitFocus();
}

void EveryDay::drop(const QMimeData* data)
{
    if (m_dropMode != 1 || !CalendarRecordset)
        return;
    // Holds the data source for the whole drop, as changing the record may lead to the cell being
    // unbound.
    const std::shared_ptr<ClsRecordset> keep = CalendarRecordset;
    ClsRecordset& rs = *keep;
    const std::optional<qint32> row = rowFromDragData(data, keep.get());
    if (!row || *row > rs.Rows())
        return;
    rs.setAbsolutePosition(*row);
    // The move to the row may not have taken effect. The calls below pass row 0 instead of the
    // dropped row's number, so they must not run unless the position is right.
    if (rs.AbsolutePosition() != *row)
        return;
    ClsFields* startDate = rs.Item(FieldStartDate);
    if (!startDate)
        return;
    const qv::Variant current = startDate->GetValue(0);
    if (!current.isMissing()) {
        const qv::Result<double> at = current.toDate();
        // Compares the whole value, time part included, whereas Redraw compares days: a start date
        // equal to MyDate is left unwritten.
        if (at && at.value() == MyDate)
            return;
    }
    // A true answer ends the drop before UpdateRecord. The boxes are not rebuilt here; a moved
    // appointment shows up with the next Redraw.
    if (rs.Modify(FieldStartDate, qv::Variant::fromDate(MyDate), 0))
        return;
    (void)rs.UpdateRecord();
}

// ---- painting

void EveryDay::paint(QPainter& painter, QPoint origin) const
{
    // Paints what the last Redraw and drawHeader stored and reads no data source, so it can run at
    // any time between them.
    if (!m_visible)
        return;
    const int px = kCellScale.twipsPerPixelX();
    const int py = kCellScale.twipsPerPixelY();
    const QRect cell = kCellScale.toPixels(m_rect).translated(origin);
    painter.save();
    painter.setClipRect(cell);
    painter.fillRect(cell, qv::ui::oleToColor(m_backColor));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(cell.topLeft(), kCellScale.toPixels(QSize(Width() - px, Height() - py))));
    const QRect band = kCellScale.toPixels(m_header.band).translated(cell.topLeft());
    painter.fillRect(band, qv::ui::oleToColor(m_header.fillColor));
    painter.drawRect(band);
    painter.setFont(m_font);
    painter.setPen(qv::ui::oleToColor(m_header.textColor));
    const QPoint textAt = kCellScale.toPixels(m_header.textAt) + cell.topLeft();
    // The 1 is added because QRect::right() is the last column inside the rectangle, not the one
    // after it.
    painter.drawText(QRect(textAt, QSize(cell.right() - textAt.x() + 1, band.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_header.text);
    for (size_t i = 1; i < m_boxes.size(); ++i)
        m_boxes[i]->paint(painter, cell.topLeft());
    // Arrows come after the boxes and so lie on top of them, the order that hit relies on.
    for (const auto* arrow : {&m_up, &m_down}) {
        if (*arrow)
            painter.drawPixmap(kCellScale.toPixels((*arrow)->rect).translated(cell.topLeft()), (*arrow)->picture);
    }
    painter.restore();
}

} // namespace qv::calendar
