// The texts come from the alarm's string table in the user's language; the dates are written in
// the user's regional forms, except the planned start, which keeps its fixed month/day/year form.
#include "clsmainalert.h"

#include "alerttexts.h"
#include "frmmainalert.h"

#include "datevalue.h"

#include <QLocale>

namespace qv::alerts {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Finds the column by name, ignoring case, on each call. A list without that column gives null, so
// the line keeps its label and shows no value.
Variant cell(datasource::ClsRecordset& list, const char* name, qint32 row)
{
    const QString wanted = QString::fromLatin1(name);
    for (datasource::ClsFields* field : list.NewEnum()) {
        if (field->Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return field->GetValue(row);
    }
    return Variant::null();
}

QString textOf(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

// No value for a missing cell or one that does not convert to a date, which lets blockOf choose
// between its two start lines.
std::optional<double> alertDayOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<double> day = value.toDate();
    return day.ok() ? std::optional<double>(day.value()) : std::nullopt;
}

} // namespace

// A null window is replaced by the real one, so m_window is set from here on and the other methods
// use it without a test.
ClsMainAlert::ClsMainAlert(std::unique_ptr<AlertWindow> window)
    : m_window(window ? std::move(window) : std::make_unique<FrmMainAlertWindow>())
{
}

ClsMainAlert::~ClsMainAlert() = default;

QString ClsMainAlert::generalDateTime(double day)
{
    const QDateTime moment = dates::toQDateTime(day);
    if (!moment.isValid())
        return {};
    const QLocale locale;
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime time = moment.time();
    // Milliseconds are not looked at, so a moment less than one second after midnight also shows
    // the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    // The long time without a zone name: the server's time has none.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // In a Qt time format t stands for the time zone; trimming below removes the space it leaves
    // behind.
    format.remove(QLatin1Char('t'));
    return date + QLatin1Char(' ') + locale.toString(QTime(time.hour(), time.minute(), time.second()), format.trimmed());
}

QString ClsMainAlert::blockOf(datasource::ClsRecordset& list, qint32 row, double alarmTime)
{
    QString block;
    block += AlertTexts::text(AlertTexts::Account) + textOf(cell(list, "ACC_SNAME", row)) + kLineEnd;
    const Variant surname = cell(list, "CONTACT_SURNAME", row);
    // The given name depends on the surname: without a surname the contact stays blank even when a
    // given name is there.
    const QString contact =
        surname.isMissing() ? QString() : surname.displayText() + QLatin1Char(' ') + textOf(cell(list, "CONTACT_GIVENNAME", row));
    block += AlertTexts::text(AlertTexts::Contact) + contact + kLineEnd;
    block += AlertTexts::text(AlertTexts::Task) + textOf(cell(list, "F_ACTNAME", row)) + kLineEnd;
    const auto startDate = alertDayOf(cell(list, "F_ACTESDATE", row));
    const auto startTime = alertDayOf(cell(list, "F_ACTESTIME", row));
    // Both cells must be readable; if one is missing or does not convert, the block shows the
    // planned start instead.
    if (startDate && startTime) {
        const QTime time = dates::toTime(*startTime);
        // The day comes from one cell and the time from the other, with seconds dropped: 14:30:20
        // is shown as 14:30:00.
        const Result<double> start = dates::fromDateTime(dates::toDate(*startDate), QTime(time.hour(), time.minute()));
        block += AlertTexts::text(AlertTexts::StartTime) + (start.ok() ? generalDateTime(start.value()) : QString()) + kLineEnd;
    } else {
        const auto planned = alertDayOf(cell(list, "F_ACTPSTIME", row));
        QString text;
        if (planned) {
            const QDateTime moment = dates::toQDateTime(*planned);
            // The closing 00 is literal text, so 14:30:45 also reads 14:30:00, and the pattern
            // does not follow the regional settings.
            text = moment.toString(QStringLiteral("MM/dd/yyyy HH:mm:00"));
        }
        block += AlertTexts::text(AlertTexts::PlannedStart) + text + kLineEnd;
    }
    // The second line end makes the empty line that separates this block from the next one.
    block += AlertTexts::text(AlertTexts::AlarmTime) + generalDateTime(alarmTime) + QLatin1Char(' ') + kLineEnd + kLineEnd;
    return block;
}

void ClsMainAlert::SetAlert(datasource::ClsRecordset& dueList, double alarmTime)
{
    const qint32 rows = dueList.Rows();
    if (rows <= 0)
        return;
    (void)dueList.MoveFirst();
    QString text;
    // Rows count from 1, and all blocks are joined first so that one check opens at most one
    // window.
    for (qint32 row = 1; row <= rows; ++row)
        text += blockOf(dueList, row, alarmTime);
    // With no window open this returns only once the user has closed the new one, so the caller's
    // list has to live that long.
    ShowAlert(*m_window, AlertTexts::text(AlertTexts::Alarm), text);
}

QString ClsMainAlert::FontName() const
{
    return m_window->fontName();
}

void ClsMainAlert::setFontName(const QString& name)
{
    // The window takes name and size together, so the current size is passed back to keep it.
    m_window->setFont(name, m_window->fontSize());
}

float ClsMainAlert::FontSize() const
{
    return m_window->fontSize();
}

void ClsMainAlert::setFontSize(float size)
{
    // Here the name is the part that is kept.
    m_window->setFont(m_window->fontName(), size);
}

} // namespace qv::alerts
