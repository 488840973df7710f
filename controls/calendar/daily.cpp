// The day view lays itself out in twips like the other views: the caption band, then the agenda area
// centred in the height left, as many whole slot rows as fit, and a scroll bar over the rest of the
// day. The boxes' columns come from the one-pass layout of dayslots; their places are recomputed from
// the kept columns when the agenda scrolls.
//
// The data source is held by a local shared pointer wherever a handler of ours may let the view
// release it (a host answering an event by binding another one).
#include "daily.h"

#include "calendarmouse.h"
#include "calendarprocess.h"
#include "dayslots.h"
#include "everyday.h"
#include "storedvalue.h"

#include "clsfields.h"
#include "datevalue.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimer>

#include <algorithm>

#include <cmath>

namespace qv::calendar {

using qv::controls::storedValue;

using qv::datasource::ClsFields;
using qv::datasource::ClsRecordset;

namespace {

// The agenda area, the slot rows and the boxes are kept in twips and converted with this scale at
// the edge to Qt: widget geometry, mouse positions and painting.
const qv::ui::TwipsScale kDailyScale;
// The template box as designed for the day view: a description box.
constexpr int kDailyTemplateWidth = 2220;
constexpr int kDailyTemplateHeight = 420;
// The height of a slot row in pixels, whatever the slot interval; a shorter interval gives more
// rows to scroll, not lower ones.
constexpr int kSlotPixels = 30;
constexpr qint32 kDailyNoObject = 91;
constexpr qint32 kDivisionByZero = 11;

// Seconds after midnight of a time of day (the date part is ignored).
int secondsOf(double value)
{
    // A value that yields no valid time counts as midnight. Fractions of a second are cut off:
    // 0.375 gives 32400, which is 9:00.
    const QTime time = qv::dates::toTime(value);
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

// A time of day as a day number without a date part.
double timeOfDay(int minutes)
{
    // For example 720 minutes give 0.5, noon.
    return minutes / 1440.0;
}

// "h:nn", right-aligned to five characters by leading spaces.
QString slotLabel(int minutes)
{
    // For example 570 minutes give 9:30 with one space in front, and 1410 give 23:30 with none.
    const QString text = QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text.rightJustified(5, QLatin1Char(' '));
}

} // namespace

// Sets up what must exist before the first layout: the scroll bar, the timer, and the two
// templates. Entry 0 of m_rows and of m_boxes is a template and stands for no slot or appointment,
// so real rows and boxes count from 1.
Daily::Daily(QWidget* parent) : CalendarView(Kind::Daily, parent)
{
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VSC_Daily"));
    m_scroll->resize(m_scroll->sizeHint().width(), 100);
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(1);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the focus stays with the agenda area
    connect(m_scroll, &QScrollBar::valueChanged, this, &Daily::scrolled);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // With an interval of 0 the timer fires once control is back in the event loop. Starting it
    // again while it is still pending restarts it, so several picks in a row lead to one ListClick
    // with the entry that is current then.
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (CalendarViewListener* host = listener())
            host->ListClick(Cbo_UsersList()->currentText(), Cbo_UsersList()->currentIndex());
    });

    m_rows.push_back(SlotRow{});
    ElementListener* boxHost = this;
    auto templ = std::make_unique<Element>(0, boxHost);
    templ->Move(0, 0, kDailyTemplateWidth, kDailyTemplateHeight);
    templ->setStyle(-1);
    m_boxes.push_back(std::move(templ));
    // A starting area until RedrawOther computes one from the view's size.
    m_picDaily = QRect(45, 900, 6000, 3000);

    onMenuItem("Mnu_Addappointment", [this] { (void)NewRecordset(); });
    onMenuItem("Mnu_Modify", [this] { (void)ModifyAppointment(); });
    onMenuItem("Mnu_Delete", [this] { (void)DeleteAppointment(); });
    onMenuItem("Mnu_GoToToday", [this] { DayGoToDate(TodayDate()); });
}

// Virtual calls made from here still reach this class's overrides; from the base destructor they
// no longer would.
Daily::~Daily()
{
    // The boxes call back into the view; they go before it does.
    Teardown();
}

// The value is stored unchecked. RedrawOther stops before it makes rows when the interval is 0 or
// less.
void Daily::setTimeSlotInterval(qint32 minutes)
{
    m_timeSlotInterval = minutes;
    markChanged(QStringLiteral("TimeSlotInterval"));
}

void Daily::applyBackground()
{
    m_picDailyBackColor = Color_Background();
    update();
}

void Daily::loadKindProperties(const QVariantMap& stored)
{
    // The default of 30 must stay the same as the value saveKindProperties leaves out, or a view
    // saved with the default would come back with another interval.
    m_timeSlotInterval = storedValue(stored, "TimeSlotInterval", qint32(30)).toInt();
}

void Daily::saveKindProperties(QVariantMap& stored) const
{
    if (m_timeSlotInterval != 30)
        stored.insert(QStringLiteral("TimeSlotInterval"), m_timeSlotInterval);
}

// Resizing to 1 keeps the row template, which boxGeometry reads. The focus and the press are
// dropped because they refer to rows and boxes by index.
void Daily::unloadElements()
{
    m_rows.resize(1);
    unloadBoxes();
    m_active = {};
    m_pressed = {};
}

// Removes the appointment boxes and keeps the template at index 0. A focused row stays focused, so
// a reload does not take the focus from the slot the user chose; only a focus on a box goes, since
// its index would otherwise point at a removed or different box.
void Daily::unloadBoxes()
{
    if (m_active.kind == Active::Box)
        m_active = {};
    m_pressed = {};
    while (m_boxes.size() > 1)
        m_boxes.pop_back();
    m_placed.clear();
}

// ---- slots

int Daily::slotCount() const
{
    return dayslots::slotCount(m_timeSlotInterval);
}

// At 15 twips per pixel a row is 30 * 15 = 450 twips high.
int Daily::slotHeight() const
{
    return kSlotPixels * kDailyScale.twipsPerPixelY();
}

int Daily::StartSlot(double time) const
{
    return dayslots::startSlot(secondsOf(time), m_timeSlotInterval);
}

int Daily::EndSlot(double time) const
{
    return dayslots::endSlot(secondsOf(time), m_timeSlotInterval);
}

bool Daily::OverlapsSlot(double start, double end, int slot) const
{
    return dayslots::overlapsSlot(secondsOf(start), secondsOf(end), slot, m_timeSlotInterval);
}

// Slots count from 1, so slot 19 at 30 minutes starts at 18 * 30 = 540 minutes, 0.375 or 9:00.
double Daily::slotStart(int k) const
{
    return timeOfDay((k - 1) * m_timeSlotInterval);
}

// ---- layout

bool Daily::layoutView()
{
    RedrawAll();
    return false;
}

// The order matters: the boxes take their width from the row template and their top from the
// scroll position, and both are settled by RedrawOther.
void Daily::RedrawAll()
{
    RedrawOther();
    (void)Refresh_Appointment();
}

void Daily::Action()
{
    RedrawOther();
    (void)Refresh_Appointment();
}

// Places the parts from top to bottom: caption, the line with the user list, date label, date
// picker and today button, then the agenda in the remaining height. The right-hand controls are
// placed from the right edge inwards, so the picker's position depends on the button's width and
// the list's width on the picker's position.
void Daily::RedrawOther()
{
    const layout::Metrics m = metrics();
    const int px = m.px;
    const int py = m.py;
    const int bw = m.border;
    const int W = kDailyScale.toTwipsX(width());
    const int H = kDailyScale.toTwipsY(height());

    // The caption keeps its own font (CaptionFont); it is measured in it.
    const QFontMetrics captionFont(CaptionFont());
    // The caption is measured with a space on each side.
    const int captionWidth = captionFont.horizontalAdvance(QLatin1Char(' ') + Caption() + QLatin1Char(' ')) * px;
    const int captionHeight = captionFont.height() * py + 3 * bw * py;
    const QRect caption(0, 3 * bw * py, captionWidth, captionHeight);
    const QRectF frame(bw / 2.0 * px, bw / 2.0 * py, W - bw / 2.0 * px, H - bw / 2.0 * py);
    placeCaption(caption, QRect(0, 0, captionWidth, 3 * bw * py), frame.toRect());

    const int usersTop = caption.top() + caption.height() + 3 * bw * py;
    Cbo_UsersList()->move(kDailyScale.toPixels(QPoint(6 * bw * px, usersTop)));
    // Centres the date label between the end of the caption and the right edge. With a view of
    // 9000 twips, a caption of 1500 and a label of 2000, its left is 1500 + 5500 / 2 = 4250.
    m_dateLabel.rect.moveTopLeft(
        QPoint(captionWidth + (W - captionWidth - m_dateLabel.rect.width()) / 2, caption.top() + 3 * bw * py));
    const int todayLeft = W - 6 * bw * px - kDailyScale.toTwipsX(Cmd_ToDay()->width());
    Cmd_ToDay()->move(kDailyScale.toPixels(QPoint(todayLeft, usersTop)));
    const int pickerLeft = todayLeft - 3 * bw * px - kDailyScale.toTwipsX(DTP_Mydate()->width());
    DTP_Mydate()->move(kDailyScale.toPixels(QPoint(pickerLeft, usersTop)));
    // In a narrow view the user list ends before the date picker rather than covering its date.
    constexpr int kUsersListWidth = 105; // pixels, as designed
    // The room from the list's left margin to a gap before the picker. The list takes at most its
    // designed width and at least 40 pixels, so in a very narrow view it can still reach the
    // picker.
    const int usersRoom = kDailyScale.toPixelsX(pickerLeft - 3 * bw * px - 6 * bw * px);
    Cbo_UsersList()->resize(std::clamp(usersRoom, 40, kUsersListWidth), Cbo_UsersList()->height());

    const int usersBottom = usersTop + kDailyScale.toTwipsY(Cbo_UsersList()->height());
    const int available = H - usersBottom - 6 * bw * py;
    const int n = slotCount();
    // Without a positive interval or any height left, the agenda area, the rows and the scroll
    // range stay as they were.
    if (m_timeSlotInterval <= 0 || available <= 0) {
        update();
        return;
    }
    const int rowHeight = slotHeight();
    // Only whole rows are counted and the remainder is split above and below. With 9200 twips
    // available and rows of 450, 20 rows fit and the area starts 100 twips lower.
    const int visible = std::min(n, available / rowHeight);
    const int scrollWidth = kDailyScale.toTwipsX(m_scroll->width());
    // The area is one pixel higher than its rows, which leaves room for the line under the last
    // one.
    m_picDaily = QRect(3 * bw * px, usersBottom + 3 * bw * py + (available - visible * rowHeight) / 2,
                       W - 6 * bw * px - scrollWidth, visible * rowHeight + py);
    const QRect area = kDailyScale.toPixels(m_picDaily);
    // The page step has to be set before the range: a smaller range can move the scroll value,
    // which runs scrolled and through it Draw_Time, and that reads the page step to know how many
    // rows to build.
    m_scroll->setGeometry(area.right() + 1, area.top(), m_scroll->width(), area.height());
    // Fewer than two whole rows of room still scroll a row at a time.
    m_scroll->setPageStep(std::max(1, visible - 1));
    // The scroll value is the number of slots above the first row. With 48 slots and 20 visible it
    // runs from 0 to 28, and at 28 the rows show slots 29 to 48.
    m_scroll->setRange(0, n - visible);
    m_scroll->setEnabled(visible < n);
    Draw_Time();
}

// Rebuilds the time column and the slot rows for the current scroll position. The rows are made
// anew each time, so whatever must outlast a scroll, such as the drop mode and the focused row, is
// put back from the members.
void Daily::Draw_Time()
{
    const int px = kDailyScale.twipsPerPixelX();
    const int py = kDailyScale.twipsPerPixelY();
    const int rowHeight = slotHeight();
    TimeColumn column;
    column.count = m_timeColumn.count + 1;
    // Measured in the agenda's font before it takes the view's, as drawn last time.
    const QFont previous = qv::ui::mapFont(m_picDailyFontName, m_picDailyFontSize);
    column.width = QFontMetrics(previous).horizontalAdvance(QStringLiteral("     ")) * px + 30 * px;
    m_picDailyFontName = FontName();
    m_picDailyFontSize = FontSize();
    const QFont font = qv::ui::mapFont(m_picDailyFontName, m_picDailyFontSize);
    const int textHeight = QFontMetrics(font).height() * py;
    // The column is at least as wide as its widest label, from its left margin, in the font the
    // labels are drawn in: five spaces of another font can be narrower than "23:30" (Chinese).
    int widest = 0;
    // The step is at least 1, so an interval of 0 cannot keep the loop from ending.
    for (int minutes = 0; minutes < 24 * 60; minutes += std::max(1, int(m_timeSlotInterval)))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(slotLabel(minutes)));
    column.width = std::max(column.width, 15 * px + widest * px + 2 * px);

    // Remembered before the rows are rebuilt, because the new rows start out in the normal
    // background colour.
    const bool rowFocused = m_active.kind == Active::Row;
    m_rows.resize(1);
    const int rowLeft = column.width + px;
    const int rowWidth = m_picDaily.width() - column.width - px;
    // The template carries the left edge and width that boxGeometry divides among the columns.
    m_rows[0].rect = QRect(rowLeft, 0, rowWidth, rowHeight - py);

    const int value = m_scroll->value();
    const int n = slotCount();
    // The page step is one less than the number of whole rows, so one is added back; near the end
    // of the day the slots that are left set the limit.
    const int shown = std::min(m_scroll->pageStep() + 1, n - value);
    for (int i = 1; i <= shown; ++i) {
        const int top = (i - 1) * rowHeight;
        column.labels.append({QPoint(15 * px, top + (rowHeight - textHeight) / 2),
                              slotLabel((value + i - 1) * m_timeSlotInterval)});
        column.lineTops.append(i * rowHeight);
        SlotRow row;
        row.index = i;
        // The row starts one pixel below the line that separates it from the one above, so that
        // line and the time column belong to no row when rowAt looks for one.
        row.rect = QRect(rowLeft, top + py, rowWidth, rowHeight - py);
        row.backColor = Color_Background();
        // The tag holds the slot number, which differs from the row index once the view is
        // scrolled. At scroll value 16, row 3 shows slot 19, labelled 9:00 at 30 minutes; commands
        // and drops read the slot from here.
        row.Tag = QString::number(value + i);
        row.visible = true;
        row.dropMode = m_dropMode;
        m_rows.push_back(row);
    }
    m_timeColumn = column;
    // A focused row keeps the focus on its place, now showing another slot.
    if (rowFocused) {
        if (m_active.index <= rowCount())
            m_rows[size_t(m_active.index)].backColor = Color_Row_Selection();
        else
            m_active = {};
    }
    update();
}

// Computes a box's rectangle within the agenda area from its kept slots and column. The row width
// is shared by the columns of the box's start slot, with a gap of 3 pixels before each. With a
// width of 5000 twips, 15 twips per pixel and 2 columns, a box is (5000 - 90) / 2 = 2455 wide and
// column 2 begins 2500 after column 1.
QRectF Daily::boxGeometry(const Placed& placed) const
{
    const int px = kDailyScale.twipsPerPixelX();
    const int rowHeight = slotHeight();
    const int c = std::max(1, m_slotColumns.at(size_t(placed.startSlot)));
    const SlotRow& templ = m_rows.front();
    // Negative for a box that starts above the first visible row; paintEvent clips it and hit
    // ignores points outside the area.
    const double top = double(placed.startSlot - m_scroll->value() - 1) * rowHeight;
    double height = double(placed.endSlot - placed.startSlot + 1) * rowHeight;
    // An end slot that lies before the start slot still gives a box one row high.
    if (height <= 0)
        height = rowHeight;
    const double boxWidth = (templ.rect.width() - 3.0 * px * c) / c;
    const double left = std::round(templ.rect.left() + 3.0 * px + (placed.column - 1) * (boxWidth + 3.0 * px));
    return {left, top, boxWidth, height};
}

// Reads the data source and builds the boxes anew. True means that an error was shown; an empty or
// absent data source gives False and an agenda without boxes. All spans are read before any box is
// placed, because a box's width depends on the other appointments of its slot.
bool Daily::Refresh_Appointment()
{
    unloadBoxes();
    const std::shared_ptr<ClsRecordset> keep = CalendarRecordset();
    if (!keep || keep->Rows() <= 0) {
        update();
        return false;
    }
    ClsRecordset& rs = *keep;
    const QString title = QStringLiteral("Refresh_Appointment");
    // Checked before the columns are worked out, which need at least one slot.
    if (slotCount() == 0) {
        MdlProcess::ShowErrMessage(title, kDivisionByZero, QStringLiteral("Division by zero"));
        return true;
    }
    ClsFields* start = rs.Item(FieldStartTime);
    ClsFields* end = rs.Item(FieldEndTime);
    ClsFields* alarm = rs.Item(FieldAlarm);
    ClsFields* repeat = rs.Item(FieldRepeat);
    ClsFields* first = rs.Item(FieldContactFirstName);
    ClsFields* last = rs.Item(FieldContactLastName);
    ClsFields* description = rs.Item(FieldDescription);
    if (!start || !end || !alarm || !repeat || !first || !last || !description) {
        MdlProcess::ShowErrMessage(title, kDailyNoObject,
                                   QStringLiteral("Object variable or With block variable not set"));
        return true;
    }

    // A row without a readable start or end gets no box; unreadable flags read False. The first bad
    // value is reported once and the build goes on.
    MdlProcess::FirstErrorReport report(title);
    // A missing value gives no time and is not reported; a value that cannot be read as a date is.
    const auto timeOf = [&](ClsFields* field, qint32 row) -> std::optional<double> {
        const qv::Variant value = field->GetValue(row);
        if (value.isMissing())
            return std::nullopt;
        const qv::Result<double> at = value.toDate();
        if (!at) {
            report.add(at.error());
            return std::nullopt;
        }
        return at.value();
    };
    const auto flag = [&](ClsFields* field, qint32 row) {
        const qv::Variant value = field->GetValue(row);
        if (value.isMissing())
            return false;
        const qv::Result<bool> on = value.toBoolean();
        if (!on)
            report.add(on.error());
        return on && on.value();
    };

    const qint32 rows = rs.Rows();
    // One entry for each data row, in row order, so entry r - 1 belongs to row r. Rows without a
    // usable time keep an empty entry, which holds the numbering together.
    std::vector<std::optional<dayslots::Span>> spans(static_cast<size_t>(rows));
    std::vector<std::optional<double>> starts(static_cast<size_t>(rows));
    for (qint32 r = 1; r <= rows; ++r) {
        const std::optional<double> s = timeOf(start, r);
        const std::optional<double> e = timeOf(end, r);
        starts[size_t(r) - 1] = s;
        if (s && e)
            spans[size_t(r) - 1] = dayslots::normalized(secondsOf(*s), secondsOf(*e));
    }
    // Must be set before the first call of boxGeometry, which looks up the column count by start
    // slot.
    m_slotColumns = dayslots::slotColumns(spans, m_timeSlotInterval);
    const std::vector<int> columns = dayslots::assignColumns(spans, m_timeSlotInterval);
    // The slots and columns are kept so that scrolling can place the boxes again without reading
    // the data source.
    m_placed.assign(size_t(rows), Placed{});
    for (size_t i = 0; i < spans.size(); ++i) {
        if (!spans[i])
            continue;
        m_placed[i] = {true, dayslots::startSlot(spans[i]->start, m_timeSlotInterval),
                       dayslots::endSlot(spans[i]->end, m_timeSlotInterval), columns[i]};
    }

    const int narrowest = 3 * kDailyScale.twipsPerPixelX();
    for (qint32 r = 1; r <= rows; ++r) {
        ElementListener* boxHost = this;
        // A box is added even for a row that will not be shown, so the box index stays equal to
        // the row number, which Display_Appointment relies on.
        m_boxes.push_back(Element::loadFrom(*m_boxes.front(), r, boxHost));
        const Placed& placed = m_placed[size_t(r) - 1];
        if (!placed.read)
            continue;
        const QRectF at = boxGeometry(placed);
        // With very many overlaps no room is left for a box. A row width of 3000 twips at 15 per
        // pixel and 40 columns gives (3000 - 1800) / 40 = 30, under the limit of 45, and the box
        // is not shown.
        if (at.width() <= narrowest)
            continue;
        Element& box = *m_boxes.back();
        if (!FontName().isEmpty())
            box.setFontName(FontName());
        if (FontSize() > 0)
            box.setFontSize(FontSize());
        box.Color_Background = Color_Background();
        box.Color_Normal_Text = Color_Normal_Text();
        box.Color_Row_Selection = Color_Row_Selection();
        box.AbsolutePosition = r;
        box.Alarm = flag(alarm, r);
        box.Repeat = flag(repeat, r);
        box.Contact = contactOf(first->GetValue(r), last->GetValue(r));
        box.Description = description->GetValue(r);
        // The start exists here: a placed entry is marked as read only when both times were.
        box.StartTime = qv::Variant::fromDate(*starts[size_t(r) - 1]);
        box.Move(int(at.left()), int(at.top()), int(at.width()), int(at.height()));
        box.InitDisplay();
        box.setVisible(true);
    }
    update();
    return false;
}

// Moves the boxes after a scroll, using the places kept by Refresh_Appointment. All boxes are
// hidden first, then those with a place and enough width are shown at their new position.
bool Daily::Display_Appointment()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source || boxCount() == 0 || source->Rows() <= 0)
        return false;
    const int narrowest = 3 * kDailyScale.twipsPerPixelX();
    for (int r = boxCount(); r >= 1; --r)
        m_boxes[size_t(r)]->setVisible(false);
    for (int r = 1; r <= boxCount() && r <= int(m_placed.size()); ++r) {
        const Placed& placed = m_placed[size_t(r) - 1];
        if (!placed.read)
            continue;
        const QRectF at = boxGeometry(placed);
        if (at.width() <= narrowest)
            continue;
        Element& box = *m_boxes[size_t(r)];
        box.Move(int(at.left()), int(at.top()), int(at.width()), int(at.height()));
        box.setVisible(true);
    }
    update();
    return false;
}

void Daily::wheelEvent(QWheelEvent* event)
{
    // When the whole day is visible there is nothing to scroll, and the ignored event can go on to
    // the parent widget.
    if (!m_scroll->isEnabled()) {
        event->ignore();
        return;
    }
    // A notch (120) moves the desktop's lines per notch, a row each; a fine wheel adds up to it.
    m_wheelRest += event->angleDelta().y();
    // The division cuts towards zero and the rest keeps its sign, so small steps add up in both
    // directions. A delta of 150 gives one notch and leaves 30; three deltas of 40 give one notch
    // at the third. Turning the wheel up lowers the scroll value.
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    if (notches != 0)
        m_scroll->setValue(m_scroll->value() - notches * std::max(1, QApplication::wheelScrollLines()));
    event->accept();
}

// The rows come first because Draw_Time refreshes the template that the boxes' places are computed
// from.
void Daily::scrolled()
{
    Draw_Time();
    (void)Display_Appointment();
}

// ---- the date

void Daily::DayGoToDate(double D)
{
    // The time part is dropped, so 45000.75 and 45000 are the same day.
    const double day = std::floor(D);
    if (day != CalendarDate()) {
        setSelectedDate(day);
        ShowDayLabel();
        if (CalendarViewListener* host = listener())
            host->DateChange();
    }
    // The picker is set even when the day stayed the same, which puts it back in step with the
    // selected date. Its signals are blocked meanwhile, so this change is not taken for one made
    // by the user. The date is read again here because the host may have chosen another one in
    // DateChange.
    const QSignalBlocker block(DTP_Mydate());
    DTP_Mydate()->setDate(qv::dates::toDate(CalendarDate()));
}

QString Daily::DayName(double date)
{
    return EveryDay::weekdayName(qv::dates::toDate(date).dayOfWeek());
}

void Daily::ShowDayLabel()
{
    setDateLabel(DayName(CalendarDate()));
}

void Daily::userListPicked(int)
{
    // ListClick follows once the list has finished with the click.
    m_timer->start();
}

// ---- commands

void Daily::InitDisplay(qint32 ListIndex)
{
    setUsersListTag(QStringLiteral("Set"));
    // An index outside the list leaves the current entry.
    if (ListIndex >= 0 && ListIndex <= Cbo_UsersList()->count() - 1)
        Cbo_UsersList()->setCurrentIndex(ListIndex);
    setUsersListTag(QString());
    Action();
    const int s = StartSlot(StartDayTime);
    // Scrolling to s - 1 puts slot s in the first row: slot 19 needs the value 18. Where that lies
    // outside the range, as when the whole day is visible, the position is left alone.
    if (m_scroll->minimum() <= s - 1 && s - 1 <= m_scroll->maximum())
        m_scroll->setValue(s - 1);
}

bool Daily::Save()
{
    bool answer = false;
    for (int r = 1; r <= boxCount(); ++r)
        answer = m_boxes[size_t(r)]->Save();
    return answer;
}

// The mode is also kept in m_dropMode, because Draw_Time makes new rows on each scroll and gives
// it to them.
void Daily::SetOleDropMode(qint32 Mode)
{
    m_dropMode = Mode;
    for (size_t i = 1; i < m_rows.size(); ++i)
        m_rows[i].dropMode = Mode;
}

// Adds an appointment for the selected date and needs a focused row or box. From a row it also
// takes the slot's start time; from a box only the date is set.
qint16 Daily::NewRecordset()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source || m_active.kind == Active::None)
        return 0;
    // A copy from before NewRecord, since a reload set off by it can change m_active; the slot
    // meant is the one focused when the command came.
    const Active on = m_active;
    // NewRecord also answers False when it added nothing (a pending change that did not save): the
    // host hears only of a row that is there, and only such a row takes the slot's start.
    const qint32 before = source->Rows();
    const bool refused = source->NewRecord(FieldStartDate, qv::Variant::fromDate(CalendarDate()));
    if (refused || source->Rows() <= before)
        return 0;
    if (on.kind == Active::Row && on.index <= rowCount()) {
        // Read only after the index was checked against the rows there are now.
        const int k = Pic_Time(on.index).Tag.toInt();
        (void)source->Modify(FieldStartTime, qv::Variant::fromDate(slotStart(k)));
    }
    if (CalendarViewListener* host = listener())
        host->NewRecord();
    return 0;
}

qint16 Daily::ModifyAppointment()
{
    // The host is not sent to another row than the box's when the move was refused.
    if (m_active.kind != Active::Box || !moveToRow(Ele_Appointment(m_active.index).AbsolutePosition))
        return 0;
    if (CalendarViewListener* host = listener())
        host->ModifyRecord();
    return 0;
}

qint16 Daily::DeleteAppointment()
{
    if (m_active.kind != Active::Box)
        return 0;
    // The data source has to stand on the box's row first, because DeleteRecord is given no row
    // number.
    const std::shared_ptr<ClsRecordset> source = moveToRow(Ele_Appointment(m_active.index).AbsolutePosition);
    if (!source)
        return 0; // the move was cancelled or the previous row could not be saved
    if (!source->DeleteRecord())
        (void)source->UpdateRecord(); // the deletion is saved at once
    return 0;
}

// Answers 2 without a data source, otherwise 1 or 0 for the view's own entries; an edit command is
// answered by the focused box, or with 0 when no box has the focus.
qint32 Daily::GetControlStatus(const QString& StatusString)
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return 2;
    const bool onBox = m_active.kind == Active::Box;
    // 1 while the data source has an edit pending.
    if (StatusString == QLatin1String("Refresh"))
        return source->EditStatus() != qv::datasource::Enum_EditStatus::E_Nothing ? 1 : 0;
    if (MdlProcess::EditMode(StatusString) >= 0)
        return onBox ? Ele_Appointment(m_active.index).GetControlStatus(StatusString) : 0;
    if (StatusString == QLatin1String("Focus"))
        return hasViewFocus() ? 1 : 0;
    if (StatusString == QLatin1String("Add New Record"))
        return 1;
    if (StatusString == QLatin1String("Delete Record") || StatusString == QLatin1String("Modify Record"))
        return onBox ? 1 : 0;
    return 0;
}

bool Daily::ControlCommand(const QString& CommandString)
{
    if (CommandString == QLatin1String("Add New Record"))
        return NewRecordset() == -1;
    if (CommandString == QLatin1String("Delete Record"))
        return DeleteAppointment() == -1;
    if (CommandString == QLatin1String("Modify Record"))
        return ModifyAppointment() == -1;
    if (CommandString == QLatin1String("Refresh")) {
        // The boxes save what they hold before the reload; when Save answers True, the data source
        // is not read again.
        if (!Save()) {
            const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
            if (source)
                (void)source->RefreshDataSource();
        }
        return false;
    }
    // Undo, Redo, Cut, Copy, Paste and Delete in that order are the edit modes 3, 4, 1, 0, 2, 5.
    const int mode = MdlProcess::EditMode(CommandString);
    if (mode >= 0)
        return m_active.kind == Active::Box ? Ele_Appointment(m_active.index).TxtEdit(mode) : false;
    MdlProcess::ShowUnsupportedCommand(CommandString);
    return true;
}

// ---- drops

void Daily::dropOnRow(int index, const QMimeData* data)
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source || index < 1 || index > rowCount())
        return; // nothing sound to do without a data source
    const int k = Pic_Time(index).Tag.toInt();
    if (const std::optional<qint32> row = rowFromDragData(data, source.get())) {
        // An appointment of this view moves to the slot's start; only its start time changes.
        if (*row < 1 || *row > source->Rows() || !moveToRow(*row))
            return;
        const qv::Variant newStart = qv::Variant::fromDate(slotStart(k));
        ClsFields* startField = source->Item(FieldStartTime);
        const qv::Variant current = startField ? startField->GetValue(*row) : qv::Variant::null();
        const qv::Result<double> was = current.toDate();
        // The times are compared in whole seconds without their date part, so an appointment
        // dropped on a slot whose start it already has is not written. A start that cannot be read
        // as a date is overwritten.
        if (was && secondsOf(was.value()) == secondsOf(slotStart(k)))
            return;
        if (!source->Modify(FieldStartTime, newStart))
            (void)source->UpdateRecord();
        return;
    }
    bool cancel = false;
    // The end of slot k is k intervals after midnight: slot 19 at 30 minutes runs from 540 to 570
    // minutes, 9:00 to 9:30.
    if (CalendarViewListener* host = listener())
        host->OLEDragDrop(slotStart(k), timeOfDay(k * m_timeSlotInterval), data, cancel);
    if (!cancel) {
        // The data source is fetched again, since the host may have bound another one while it
        // handled the drop.
        if (const std::shared_ptr<ClsRecordset> again = CalendarRecordset())
            (void)again->RefreshDataSource();
    }
}

// ---- focus and the boxes' events

void Daily::setActive(Active active)
{
    if (m_active == active)
        return;
    if (m_active.kind == Active::Row && m_active.index <= rowCount())
        m_rows[size_t(m_active.index)].backColor = Color_Background();
    if (m_active.kind == Active::Box && m_active.index <= boxCount())
        Ele_Appointment(m_active.index).ExitFocus();
    m_active = active;
    if (active.kind == Active::Row)
        m_rows[size_t(active.index)].backColor = Color_Row_Selection();
    update();
}

void Daily::focusRow(int index)
{
    if (index < 1 || index > rowCount())
        return;
    setFocus(Qt::MouseFocusReason);
    setActive({Active::Row, index});
}

// Sends the box a left press and release, so it takes the focus the way it does from a click.
void Daily::focusBox(int index)
{
    if (index < 1 || index > boxCount())
        return;
    Ele_Appointment(index).mousePress(1, 0, 0, 0);
    Ele_Appointment(index).mouseRelease(1, 0, 0, 0);
}

void Daily::FocusRequested(Element& box)
{
    setFocus(Qt::MouseFocusReason);
    setActive({Active::Box, box.index()});
}

void Daily::MouseDown(Element&, qint16& Button, qint16&, float&, float&)
{
    // True opens the menu for a box; a right press on an empty row opens it with False.
    if (Button == 2)
        popUpMenu(true);
}

// Starts a drag once a box is moved with only the left button held. The drag runs its own event
// handling until it ends, so m_dragging keeps further moves from starting a second one.
void Daily::MouseMove(Element& box, qint16& Button, qint16&, float&, float&)
{
    if (Button != 1 || m_dragging)
        return;
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return;
    // The rows take drops only while one of our boxes is dragged (unless the host switched them on).
    const qint32 before = m_dropMode;
    m_dragging = true;
    SetOleDropMode(1);
    // A drag port that was set takes the place of the view itself.
    DragPort& port = m_dragPort ? *m_dragPort : static_cast<DragPort&>(*this);
    box.OLEDrag(port, source.get());
    SetOleDropMode(before == 1 ? 1 : 0);
    m_dragging = false;
    // The release that ends a drag arrives as a drop, not as a mouse release, so the press is
    // cleared here.
    m_pressed = {};
}

void Daily::DblClick(Element&)
{
    (void)ModifyAppointment();
}

// Writes to the row the box names, which need not be the current one, and saves at once.
void Daily::UpdateDescriptionValue(Element&, const qv::Variant& DescriptionValue, qint32 AbsolutePosition)
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return;
    (void)source->Modify(FieldDescription, DescriptionValue, AbsolutePosition);
    (void)source->UpdateRecord();
}

void Daily::TextStatusChange(Element&)
{
    if (CalendarViewListener* host = listener())
        host->CalendarStatusChange();
}

void Daily::GetRepeatPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    markPicture(true, Picture, Width, Height);
}

void Daily::GetAlarmPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height)
{
    markPicture(false, Picture, Width, Height);
}

void Daily::Repaint(Element&)
{
    update();
}

// ---- the painted surface

Daily::Active Daily::hit(QPoint twips) const
{
    if (!m_picDaily.contains(twips))
        return {};
    const QPoint inArea = twips - m_picDaily.topLeft();
    for (int r = boxCount(); r >= 1; --r) {
        const Element& box = *m_boxes[size_t(r)];
        if (box.Visible() && box.rect().contains(inArea))
            return {Active::Box, r};
    }
    const int row = rowAt(twips);
    return row > 0 ? Active{Active::Row, row} : Active{};
}

// Looks at the rows alone; a drag over a box therefore finds the slot beneath it.
int Daily::rowAt(QPoint twips) const
{
    const QPoint inArea = twips - m_picDaily.topLeft();
    for (int i = 1; i <= rowCount(); ++i) {
        if (m_rows[size_t(i)].visible && m_rows[size_t(i)].rect.contains(inArea))
            return i;
    }
    return 0;
}

// Goes from view pixels to twips, then takes off the area's origin and the box's own origin within
// the area.
QPoint Daily::inBox(const Element& box, QPointF pixels) const
{
    return kDailyScale.toTwips(pixels.toPoint()) - m_picDaily.topLeft() - box.rect().topLeft();
}

void Daily::paintEvent(QPaintEvent* event)
{
    // The base class paints with a painter of its own, which has ended when this returns; only
    // then may a second one be opened on the widget.
    CalendarView::paintEvent(event);
    QPainter painter(this);
    const QRect area = kDailyScale.toPixels(m_picDaily);
    // Keeps boxes that are partly scrolled out from painting over the caption or the frame.
    painter.setClipRect(area);
    painter.fillRect(area, qv::ui::oleToColor(m_picDailyBackColor, palette()));
    for (int i = 1; i <= rowCount(); ++i) {
        const SlotRow& row = m_rows[size_t(i)];
        if (row.visible)
            painter.fillRect(kDailyScale.toPixels(row.rect).translated(area.topLeft()),
                             qv::ui::oleToColor(row.backColor, palette()));
    }
    const QColor lines = qv::ui::oleToColor(Color_Normal_Text(), palette());
    painter.setPen(lines);
    const int columnX = area.left() + kDailyScale.toPixelsX(m_timeColumn.width);
    painter.drawLine(columnX, area.top(), columnX, area.bottom());
    painter.drawLine(area.left(), area.top(), area.right(), area.top());
    for (int top : m_timeColumn.lineTops) {
        const int y = area.top() + kDailyScale.toPixelsY(top);
        painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.setFont(qv::ui::mapFont(m_picDailyFontName, m_picDailyFontSize));
    painter.setPen(palette().color(QPalette::WindowText));
    for (const TimeLabel& label : m_timeColumn.labels) {
        const QPoint at = kDailyScale.toPixels(label.at) + area.topLeft();
        painter.drawText(QRect(at, QSize(columnX - at.x(), kDailyScale.toPixelsY(slotHeight()))),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.text);
    }
    // Painted last, so the boxes lie over the rows and the slot lines.
    for (int r = 1; r <= boxCount(); ++r)
        m_boxes[size_t(r)]->paint(painter, area.topLeft());
}

void Daily::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = kDailyScale.toTwips(event->position().toPoint());
    // Kept until the release, so moves go to the box where the press began, even when the pointer
    // has left it.
    m_pressed = hit(at);
    if (m_pressed.kind == Active::Box) {
        Element& box = Ele_Appointment(m_pressed.index);
        const QPoint local = inBox(box, event->position());
        box.mousePress(buttonOf(event->button()), shiftOf(event->modifiers()), float(local.x()), float(local.y()));
    } else if (m_pressed.kind == Active::Row) {
        // The row takes the focus before the menu opens, because the menu's command to add an
        // appointment needs a focused row or box.
        focusRow(m_pressed.index);
        if (event->button() == Qt::RightButton)
            popUpMenu(false);
    }
}

void Daily::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed.kind != Active::Box || m_pressed.index > boxCount())
        return;
    Element& box = Ele_Appointment(m_pressed.index);
    const QPoint local = inBox(box, event->position());
    box.mouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()), float(local.x()), float(local.y()));
}

void Daily::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is cleared before the box is told, so a handler that runs from here finds no press
    // under way.
    const Active pressed = std::exchange(m_pressed, Active{});
    if (pressed.kind != Active::Box || pressed.index > boxCount())
        return;
    Element& box = Ele_Appointment(pressed.index);
    const QPoint local = inBox(box, event->position());
    box.mouseRelease(buttonOf(event->button()), shiftOf(event->modifiers()), float(local.x()), float(local.y()));
    box.click();
}

void Daily::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Active target = hit(kDailyScale.toTwips(event->position().toPoint()));
    if (target.kind == Active::Box)
        Ele_Appointment(target.index).doubleClick();
    else if (target.kind == Active::Row)
        (void)NewRecordset(); // the row has the focus from its press
}

void Daily::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted whatever the data is, because Qt sends the moves that follow only after an accepted
    // enter; dragMoveEvent then decides row by row.
    event->acceptProposedAction();
}

void Daily::dragMoveEvent(QDragMoveEvent* event)
{
    const int row = rowAt(kDailyScale.toTwips(event->position().toPoint()));
    // Row 0 stands for no target. Only a row whose drop mode is 1 takes the drop, and dropEvent
    // uses the row found by the last move.
    m_dragRow = row > 0 && Pic_Time(row).dropMode == 1 ? row : 0;
    if (m_dragRow > 0) {
        focusRow(m_dragRow); // the row under a drag shows in the selection colour
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void Daily::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragRow = 0;
}

void Daily::dropEvent(QDropEvent* event)
{
    const int row = std::exchange(m_dragRow, 0);
    if (row == 0)
        return;
    event->acceptProposedAction();
    dropOnRow(row, event->mimeData());
}

} // namespace qv::calendar
