// The value is built from the controls' numbers, never by writing and re-reading date text in the
// user's locale; a time of day lies on day zero and a date alone at midnight.
#include "frmpopdatetime.h"

#include "language.h"

#include "clsrecordset.h"
#include "mdlprocessformat.h"

#include "datevalue.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

#include <cmath>

namespace qv::popups {

using datasource::Enum_DateType;

// Edits one date or time field and turns what the controls show into a single date number.
// Form_Load fills the boxes, lays the window out for the field's date type and sets the start
// values. CommitValue is where the value is built and written; a day click, Enter, commitPending
// and queryUnload lead to it, and its true means that nothing was written and the window has to
// stay. m_clamping silences the boxes' change signal while code changes them, and m_IsKeyCode
// makes CommitValue finish without writing.
QString clampTimeBoxText(const QString& text, int bound)
{
    const auto number = datasource::MdlProcess::readNumber(text);
    if (number) {
        // Rounding goes down, not towards zero: 12.7 gives 12, while -0.5 gives -1 and so ends as
        // "0". With bound 59, 75 gives "59".
        double whole = std::floor(*number);
        if (whole > bound)
            whole = bound;
        if (whole >= 0)
            return QString::number(qint64(whole));
    }
    return QStringLiteral("0");
}

FrmPopDateTime::FrmPopDateTime(QWidget* parent) : PopupForm(Frame::Borderless, PopupBuild::Client, parent)
{
    setObjectName(QStringLiteral("FrmPopDateTime"));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MV_DataTime"));
    m_calendar->setDateRange(kFirstDay, kLastDay);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Month and weekday names in the user's language, whatever the machine's locale.
    m_calendar->setLocale(text::currentLanguage() == text::Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                                           : QLocale(QLocale::Chinese, QLocale::China));
    m_calendar->installEventFilter(this);
    // The calendar's inner table view holds the keyboard focus, so a filter on the calendar alone
    // would miss Esc pressed on a day.
    if (auto* view = m_calendar->findChild<QTableView*>())
        view->installEventFilter(this);
    connect(m_calendar, &QCalendarWidget::clicked, this, &FrmPopDateTime::dateClicked);
    // Enter (or a double click) on the selected day takes it as a click does.
    connect(m_calendar, &QCalendarWidget::activated, this, &FrmPopDateTime::dateClicked);
    // The first member is a reference to the class's own pointer, so the loop below creates each
    // combo box straight into m_hours, m_minutes or m_seconds.
    struct Box {
        QComboBox*& box;
        const char* name;
        int bound;
    };
    for (const Box& b : {Box{m_hours, "Cbo_H", 23}, Box{m_minutes, "Cbo_M", 59}, Box{m_seconds, "Cbo_S", 59}}) {
        b.box = new QComboBox(this);
        b.box->setObjectName(QLatin1String(b.name));
        // This has to come before the filter is put on lineEdit(), which is null while a combo box
        // is not editable.
        b.box->setEditable(true);
        b.box->setInsertPolicy(QComboBox::NoInsert);
        b.box->installEventFilter(this);
        b.box->lineEdit()->installEventFilter(this);
        // The lambda outlives the loop's temporary Box entries, so it captures plain copies of the
        // pointer and the bound.
        QComboBox* box = b.box;
        const int bound = b.bound;
        connect(box, &QComboBox::editTextChanged, this, [this, box, bound] { clampBox(box, bound); });
    }
    m_label1 = new QLabel(QStringLiteral(":"), this);
    m_label1->setObjectName(QStringLiteral("Lbl1"));
    m_label2 = new QLabel(QStringLiteral(":"), this);
    m_label2->setObjectName(QStringLiteral("Lbl2"));
}

// Gives -1 when there is no data source or no such field; layoutFor then falls back to a fixed
// size and CommitValue writes nothing.
Enum_DateType FrmPopDateTime::dateType() const
{
    if (m_DataSource) {
        if (datasource::ClsFields* field = m_DataSource->Item(m_FieldName))
            return field->DateType;
    }
    return Enum_DateType(-1);
}

void FrmPopDateTime::Form_Load()
{
    registerPopup();
    applyLook(dialogs::MdlProcessScreenStyle::DialogForm, nullptr, 0);
    for (QWidget* control :
         {static_cast<QWidget*>(m_calendar), static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_label2),
          static_cast<QWidget*>(m_hours), static_cast<QWidget*>(m_minutes), static_cast<QWidget*>(m_seconds)})
        dialogs::MdlProcessScreenStyle::SetScreenStyle(control, dialogs::MdlProcessScreenStyle::DialogControl);
    m_IsKeyCode = false;
    // A reused window follows the language in use at each opening.
    m_calendar->setLocale(QLocale());
    // Clearing and filling change the edit text, and without this guard clampBox would write into
    // a box that is still being filled.
    m_clamping = true;
    m_hours->clear();
    m_minutes->clear();
    m_seconds->clear();
    for (int h = 0; h <= 23; ++h)
        m_hours->addItem(QString::number(h));
    // The lists offer steps of five, 0 to 55; values between them can be typed, up to 59.
    for (int m = 0; m <= 55; m += 5) {
        m_minutes->addItem(QString::number(m));
        m_seconds->addItem(QString::number(m));
    }
    m_clamping = false;
    // The size is settled before the window is placed at its anchor. The start values come last,
    // once the lists that they are shown over are filled.
    layoutFor(int(dateType()));
    placeAtAnchor();
    setStartValues();
}

void FrmPopDateTime::layoutFor(int type)
{
    // Relies on D_YMDHNS being the lowest and D_HN the highest of the date types; a new type
    // outside these ends would get the fixed size and keep the controls as they stand.
    const bool known = type >= int(Enum_DateType::D_YMDHNS) && type <= int(Enum_DateType::D_HN);
    if (!known) {
        const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
        resize(s.toPixelsX(4620), s.toPixelsY(3960));
        return;
    }
    const auto t = Enum_DateType(type);
    const bool calendarShown = t == Enum_DateType::D_YMDHNS || t == Enum_DateType::D_YMDHN || t == Enum_DateType::D_YMD;
    // Decides the hour box and the first colon as well as the minutes: the three are shown
    // together for each type except the date alone.
    const bool minutesShown = t != Enum_DateType::D_YMD;
    const bool secondsShown = t == Enum_DateType::D_YMDHNS || t == Enum_DateType::D_HNS;

    m_calendar->setVisible(calendarShown);
    m_hours->setVisible(minutesShown);
    m_label1->setVisible(minutesShown);
    m_minutes->setVisible(minutesShown);
    m_label2->setVisible(secondsShown);
    m_seconds->setVisible(secondsShown);

    const QSize calendar = m_calendar->sizeHint();
    m_calendar->setGeometry(3, 3, calendar.width(), calendar.height());
    const QSize box = m_hours->sizeHint();
    // Margins are 3 pixels and the gap below the calendar is 2. With a calendar 180 high the row
    // starts at 185; a box 22 high then ends at 207, and the bottom margin gives the 210 that
    // calendar + box + 8 yields below.
    const int rowTop = calendarShown ? 3 + calendar.height() + 2 : 3;
    m_label1->adjustSize();
    m_label2->adjustSize();
    const int labelTop = rowTop + (box.height() - m_label1->height()) / 2;
    m_hours->setGeometry(3, rowTop, box.width(), box.height());
    m_label1->move(m_hours->x() + m_hours->width() + 2, labelTop);
    m_minutes->setGeometry(m_label1->x() + m_label1->width() + 2, rowTop, box.width(), box.height());
    m_label2->move(m_minutes->x() + m_minutes->width() + 2, labelTop);
    m_seconds->setGeometry(m_label2->x() + m_label2->width() + 2, rowTop, box.width(), box.height());

    switch (t) {
    case Enum_DateType::D_YMDHNS:
    case Enum_DateType::D_YMDHN:
        resize(calendar.width() + 6, calendar.height() + box.height() + 8);
        break;
    case Enum_DateType::D_YMD:
        resize(calendar.width() + 6, calendar.height() + 6);
        break;
    // Without the calendar the width follows the last box shown, so the boxes must have been
    // placed before this switch.
    case Enum_DateType::D_HNS:
        resize(m_seconds->x() + m_seconds->width() + 3, box.height() + 6);
        break;
    case Enum_DateType::D_HN:
        resize(m_minutes->x() + m_minutes->width() + 3, box.height() + 6);
        break;
    }
}

// A value that is neither a date nor a readable date text starts at today's date from this machine
// and the time of day from the server, or midnight when the server gives none.
void FrmPopDateTime::setStartValues()
{
    std::optional<double> day;
    if (m_Value.type() == VarType::Date)
        day = m_Value.toDate().valueOr(0);
    else if (m_Value.isString())
        day = datasource::MdlProcess::readDate(m_Value.stringRef());
    QTime time;
    if (day) {
        // A day outside the calendar's range is replaced by today, but the time of day is still
        // taken from the value.
        const QDate date = dates::toDate(*day);
        m_calendar->setSelectedDate(date >= kFirstDay && date <= kLastDay ? date : QDate::currentDate());
        time = dates::toTime(*day);
    } else {
        m_calendar->setSelectedDate(QDate::currentDate());
        const Variant now = serverTimeOfDay();
        time = now.type() == VarType::Date ? dates::toTime(now.toDate().valueOr(0)) : QTime(0, 0);
    }
    // Read back from the calendar, so commitPending compares with the day really selected and not
    // with the one asked for.
    m_startDate = m_calendar->selectedDate();
    m_hours->setEditText(QString::number(time.hour()));
    m_minutes->setEditText(QString::number(time.minute()));
    m_seconds->setEditText(QString::number(time.second()));
}

// Setting the text raises editTextChanged again, and m_clamping stops that second call. A text
// that is already right is left alone, which keeps the cursor where the user is typing.
void FrmPopDateTime::clampBox(QComboBox* box, int bound)
{
    if (m_clamping)
        return;
    const QString kept = clampTimeBoxText(box->currentText(), bound);
    if (kept == box->currentText())
        return;
    m_clamping = true;
    box->setEditText(kept);
    m_clamping = false;
}

bool FrmPopDateTime::timeBoxesShown() const
{
    // isHidden tells whether the box itself was hidden by layoutFor; isVisible would also be false
    // whenever the whole window is not on screen.
    return !m_hours->isHidden() || !m_minutes->isHidden() || !m_seconds->isHidden();
}

bool FrmPopDateTime::CommitValue()
{
    if (!m_DataSource)
        return true;
    bool okH = false;
    bool okM = false;
    bool okS = false;
    // All three boxes are read whatever the type; the switch then sets the ok flag of each part
    // the type does not use, so that a hidden box cannot block the write.
    const int h = m_hours->currentText().toInt(&okH);
    const int m = m_minutes->currentText().toInt(&okM);
    const int s = m_seconds->currentText().toInt(&okS);
    const QDate date = m_calendar->selectedDate();
    QDate onDay;
    QTime at;
    switch (dateType()) {
    case Enum_DateType::D_HN:
        // On day zero just the fraction of the day remains: 13:30 becomes 0.5625.
        onDay = dates::epoch();
        at = QTime(h, m, 0);
        okS = true;
        break;
    case Enum_DateType::D_HNS:
        onDay = dates::epoch();
        at = QTime(h, m, s);
        break;
    case Enum_DateType::D_YMD:
        onDay = date;
        at = QTime(0, 0);
        okH = okM = okS = true;
        break;
    case Enum_DateType::D_YMDHN:
        onDay = date;
        at = QTime(h, m, 0);
        okS = true;
        break;
    case Enum_DateType::D_YMDHNS:
        onDay = date;
        at = QTime(h, m, s);
        break;
    default:
        return true;
    }
    // Catches a box text that is no whole number and an hour, minute or second out of range,
    // before anything reaches the data source.
    if (!okH || !okM || !okS || !at.isValid() || !onDay.isValid())
        return true;
    const Result<double> day = dates::fromDateTime(onDay, at);
    if (!day.ok())
        return true;
    // After Esc in the calendar the answer is "done" with nothing written, so the close goes on.
    if (m_IsKeyCode)
        return false;
    // Modify answers true when it fails; the pop-up then takes the focus back.
    if (m_DataSource->Modify(m_FieldName, Variant::fromDate(day.value()))) {
        takeFocus();
        return true;
    }
    return false;
}

void FrmPopDateTime::dateClicked(const QDate&)
{
    if (!CommitValue())
        closeSelf();
}

bool FrmPopDateTime::commitPending()
{
    if (!isVisible())
        return true;
    // With the date alone only a day chosen since the opening is the user's.
    const bool pending = timeBoxesShown() || m_calendar->selectedDate() != m_startDate;
    // With the date alone and the day unchanged, the window closes without a write. Opened on the
    // 5th and moved to the 8th by the keys, it writes the 8th first.
    if (pending && CommitValue())
        return false;
    closeSelf();
    return true;
}

bool FrmPopDateTime::queryUnload(bool)
{
    // The date alone is not written here. The return value depends on the child pop-ups, not on
    // whether CommitValue succeeded.
    if (timeBoxesShown() && !CommitValue())
        leaveRegister();
    return !childPopupsClosed();
}

bool FrmPopDateTime::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The filter sits on each combo box and on its line edit, and the key may arrive at
        // either, so both are compared.
        const bool inBox = watched == m_hours || watched == m_minutes || watched == m_seconds
            || watched == m_hours->lineEdit() || watched == m_minutes->lineEdit() || watched == m_seconds->lineEdit();
        if (!inBox)
            m_IsKeyCode = true; // Esc in the calendar: nothing is written
        // m_IsKeyCode must be set before this call, because the close can reach CommitValue
        // through queryUnload.
        closeSelf();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool inBox = watched == m_hours->lineEdit() || watched == m_minutes->lineEdit()
            || watched == m_seconds->lineEdit() || watched == m_hours || watched == m_minutes || watched == m_seconds;
        // Enter in the calendar is not taken here; it comes back through the calendar's activated
        // signal to dateClicked.
        if (inBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The close writes the value the boxes show; a refused one keeps the pop-up open.
            if (!CommitValue())
                closeSelf();
            return true;
        }
    }
    return PopupForm::eventFilter(watched, event);
}

} // namespace qv::popups
