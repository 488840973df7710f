// The check reads the server's clock first: the minutes it examines, and so the window, come from
// the server, never from this machine's clock, so every client of one server alarms alike.
#include "mdlprocessalert.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

namespace qv::alerts {
namespace {

constexpr const char* kTitle = "GetNowClsRstAlert";

// The cast keeps the bits of the error number, so one with its top bit set arrives negative:
// 0x80040210 becomes -2147220976.
void showThroughReporter(const QString& title, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

} // namespace

// An empty showError is replaced by the client's reporter here, so fail can call m_showError
// without testing it; calling an empty std::function would throw. leadTime gets no default and is
// tested where it is used.
MdlProcessAlert::MdlProcessAlert(AlarmSource& source, std::function<QTime()> leadTime, ErrorShower showError)
    : m_source(source)
    , m_leadTime(std::move(leadTime))
    , m_showError(showError ? std::move(showError) : ErrorShower(showThroughReporter))
{
}

QString MdlProcessAlert::singleCondition(qint32 userId)
{
    return QStringLiteral("F_ACTORID=%1 And F_ACTNEEDALRM<>0 And F_ACTNEEDREPT=0 And F_ACTCOMPLETED =0").arg(userId);
}

// Differs from singleCondition only in the test of F_ACTNEEDREPT, so no activity can match both
// conditions.
QString MdlProcessAlert::seriesCondition(qint32 userId)
{
    return QStringLiteral("F_ACTORID=%1 And F_ACTNEEDALRM<>0 And F_ACTNEEDREPT<>0 And F_ACTCOMPLETED =0").arg(userId);
}

// Counts from the clock reading the last check kept, not from the moment of the call, so it is
// meant to be asked right after a check. With 10:03:58 kept it gives 2,500: two seconds to the
// minute and half a second beyond it. Without any reading it waits a full minute.
int MdlProcessAlert::nextTickMs() const
{
    return m_serverTime ? msToNextMinute(*m_serverTime) : 60'000;
}

// One flag covers failures of every kind: when a frame fails and the clock fails at the next tick,
// the second error stays quiet although it is a different one. Only GetNowClsRstAlert lowers the
// flag.
void MdlProcessAlert::fail(const ErrorInfo& error)
{
    // A server that stays down would otherwise put the same box up every minute.
    if (!m_failing)
        m_showError(QString::fromLatin1(kTitle), error);
    m_failing = true;
}

Result<Recordset> MdlProcessAlert::dueRows(const Recordset& singles, const Recordset& series, const AlarmWindow& window)
{
    // A negative index means the frame lacks the column. The columns are looked up before any row
    // is read, so a frame without them is an error even when it has no rows.
    const int date = singles.fieldIndex(u"F_ACTESDATE");
    const int time = singles.fieldIndex(u"F_ACTESTIME");
    const int planned = singles.fieldIndex(u"F_ACTPSTIME");
    if (date < 0 || time < 0 || planned < 0)
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The frame %1 answers no start columns.").arg(QString::fromLatin1(kSingleFrame)));
    // A row that yields no start is left out without an error. The filtered set keeps the columns
    // of singles, and these become the columns of the whole answer.
    Recordset due = singles.filtered([&](const Recordset& rows, int row) {
        const auto start = singleStart(rows.value(row, date), rows.value(row, time), rows.value(row, planned));
        return start && window.contains(*start);
    });
    const int code = series.fieldIndex(u"F_ACTREPTIDX");
    const int first = series.fieldIndex(u"F_ACTESDATE");
    const int at = series.fieldIndex(u"F_ACTESTIME");
    const int last = series.fieldIndex(u"F_ACTREPTEDATE");
    if (code < 0 || first < 0 || at < 0 || last < 0)
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The frame %1 answers no repeat columns.").arg(QString::fromLatin1(kSeriesFrame)));
    // The two frames answer the same columns in the same order; a series row fills as many of them
    // as it has.
    const int columns = qMin(due.fieldCount(), series.fieldCount());
    for (int row = 0; row < series.recordCount(); ++row) {
        if (!seriesDue(series.value(row, code), series.value(row, first), series.value(row, at), series.value(row, last),
                       window))
            continue;
        QList<Variant> values;
        values.reserve(due.fieldCount());
        // The row is built to the width of due, whatever the series frame answered. With 14
        // columns in due and 12 in series the last two become null; with 16 in series the last two
        // are dropped.
        for (int col = 0; col < due.fieldCount(); ++col)
            values.append(col < columns ? series.value(row, col) : Variant::null());
        if (const Status added = due.appendRow(values); !added.ok())
            return added.error();
    }
    return due;
}

std::unique_ptr<datasource::ClsRecordset> MdlProcessAlert::GetNowClsRstAlert()
{
    const Result<double> now = m_source.serverTime();
    if (!now.ok()) {
        fail(now.error());
        return nullptr;
    }
    const std::optional<Minute> minute = minuteOfDay(now.value());
    if (!minute) {
        fail(ErrorInfo::make(err::BadFormat, QStringLiteral("The server's clock gave no date.")));
        return nullptr;
    }
    // Kept before the minutes are tested, so nextTickMs has a fresh reading even after a check
    // that finds its minute examined already.
    m_serverTime = now.value();
    const auto span = m_tracker.toExamine(*minute);
    if (!span)
        return nullptr; // this minute was examined already
    const qint32 user = m_source.userId();
    Result<Recordset> singles = m_source.openFrame(QString::fromLatin1(kSingleFrame), singleCondition(user));
    if (!singles.ok()) {
        fail(singles.error());
        return nullptr;
    }
    Result<Recordset> series = m_source.openFrame(QString::fromLatin1(kSeriesFrame), seriesCondition(user));
    if (!series.ok()) {
        fail(series.error());
        return nullptr;
    }
    // The lead time moves the window ahead of the clock: examining minute 10:01 with a lead of 29
    // minutes finds the starts at 10:30. It is read for this check alone, and one lead applies to
    // every minute of the span.
    const Minute lead = leadMinutes(m_leadTime ? m_leadTime() : QTime());
    Result<Recordset> due = dueRows(singles.value(), series.value(), windowOf(span->first, span->last, lead));
    if (!due.ok()) {
        fail(due.error());
        return nullptr;
    }
    // The tracker moves only after both frames were read and filtered. Moving it earlier would
    // lose the minutes of a failed read: after failures at 10:01 and 10:02, the check at 10:03
    // must still cover all three minutes.
    m_tracker.examined(*minute);
    m_failing = false;

    auto list = makeDueList(due.value());
    if (!list)
        fail(ErrorInfo::make(err::BadFormat, QStringLiteral("The due list could not be made.")));
    return list;
}

std::unique_ptr<datasource::ClsRecordset> MdlProcessAlert::makeDueList(const Recordset& rows)
{
    // The list's owner hands over the rows when the list asks for them, and is done after that.
    class Owner : public datasource::ClsRecordsetListener {
    public:
        Owner(datasource::ClsRecordset& list, const Recordset& rows) : m_list(list), m_rows(rows) {}
        void DataSourceInitUser(const QString&, const QString&) override { m_list.SFRecordset = m_rows; }

    private:
        datasource::ClsRecordset& m_list;
        const Recordset& m_rows;
    };
    auto list = std::make_unique<datasource::ClsRecordset>();
    for (int col = 0; col < rows.fieldCount(); ++col) {
        // The fields are made from the columns of rows before the data source is initialised, so
        // an answer without rows still has its columns.
        datasource::ClsFields* field = list->Add(rows.field(col).name);
        if (!field)
            return nullptr;
        field->IsData = true;
    }
    list->UserOpenMode = datasource::Enum_UserMode::U_User;
    Owner owner(*list, rows);
    // The owner must be listening before InitDataSource runs, because the rows are handed over
    // during that call. It lives on this stack and refers to rows, so it is removed before the
    // result is looked at; otherwise either way out would leave the list with a dangling listener.
    list->addListener(&owner);
    // InitDataSource answers true for failure.
    const bool failed = list->InitDataSource();
    list->removeListener(&owner);
    if (failed)
        return nullptr;
    return list;
}

} // namespace qv::alerts
