// The day's condition is built from the calendar's own values only (a date and a user number), so
// nothing typed reaches it; the list's own condition follows in brackets.
#include "clscalendaractivitylist.h"

#include "clsfields.h"
#include "datevalue.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QList>

#include <utility>

#include <exception>

namespace qv::activities {

using datasource::ClsRecordset;

namespace {
const QString kCalendarListInitSource = QStringLiteral("EventCalendarActivityListRecordset_DataSourceInitUser");
constexpr qint32 kShownUser = -1;
} // namespace

ClsCalendarActivityList::ClsCalendarActivityList(QObject* parent)
    : QObject(parent), ActivityController(CalendarActivityListRecordset, Kind::AgendaList)
{
    declare({.sources = {{&CalendarActivityListRecordset, {}, {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("ActivityMyActivities"), true, 1205}},
             .fetchSource = kCalendarListInitSource,
             .remembersRow = false,
             .serverClock = true});
    listen();
}

ClsCalendarActivityList::~ClsCalendarActivityList()
{
    MyCloseRecordset();
    stopListening();
}

qint16 ClsCalendarActivityList::MyOpenRecordset(std::optional<qint32>)
{
    try {
        // The definitions are read at every opening: the shown user or day may have changed.
        if (prepare(CalendarActivityListRecordset, scopes().first().fields))
            return -1;
        State = 1;
        (void)initScreenQuery(CalendarActivityListRecordset);
        (void)CalendarActivityListRecordset.InitDataSource();
        (void)landOn(CalendarActivityListRecordset, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCalendarActivityList::MyCloseRecordset()
{
    closeSources();
}

QString ClsCalendarActivityList::dayCondition() const
{
    if (!HostCalendarRecorset)
        return {};
    const Result<double> day = HostCalendarRecorset->CalendarDate().toDate();
    if (!day.ok())
        return {};
    const QDate first = dates::toDate(day.value());
    const QString from = first.toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = first.addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    return QStringLiteral("(F_ACTESDATE>='") + from + QStringLiteral(" 0:0:0' and F_ACTESDATE<'") + to
        + QStringLiteral(" 0:0:0') and F_ACTORID=") + QString::number(HostCalendarRecorset->GetUserID(kShownUser));
}

void ClsCalendarActivityList::fetchRows(const QString& condition, const QString& orderBy)
{
    const QString day = dayCondition();
    if (day.isEmpty()) {
        // No calendar to follow: no rows, nothing asked of the server.
        showNoRows();
        return;
    }
    (void)fetchDeclared(condition.isEmpty() ? day : day + QStringLiteral(" and (") + condition + u')', orderBy);
}

void ClsCalendarActivityList::afterFetch()
{
    // A new activity belongs to the shown user on the shown day; its creator is the signed-in user.
    if (HostCalendarRecorset) {
        setDefault(QStringLiteral("F_ACTORID"), Variant::fromLong(HostCalendarRecorset->GetUserID(kShownUser)));
        setDefault(QStringLiteral("ACTOR_LOGINNAME"),
                   Variant::fromString(HostCalendarRecorset->GetLoginName(kShownUser)));
        const Result<double> day = HostCalendarRecorset->CalendarDate().toDate();
        const Result<double> midnight =
            day.ok() ? dates::fromDateTime(dates::toDate(day.value()), QTime(0, 0)) : Result<double>(day.error());
        if (midnight.ok())
            setDefault(QStringLiteral("F_ACTESDATE"), Variant::fromDate(midnight.value()));
    }
    if (client::MdlDataCenter* dc = session()) {
        setDefault(QStringLiteral("F_CREATORID"), Variant::fromLong(dc->UserID));
        setDefault(QStringLiteral("CREATOR_LOGINNAME"), Variant::fromString(dc->UserLoginName));
    }
    formatWorkAmounts();
}

qint16 ClsCalendarActivityList::DragOut(double startTime, double endStartTime)
{
    using datasource::Enum_EditStatus;
    ClsRecordset& ds = CalendarActivityListRecordset;
    if (!HostCalendarRecorset || ds.Rows() == 0 || isQueryOrNothing(ds))
        return -1;
    auto save = SaveTransaction::open(QStringLiteral("DragOut"));
    if (!save)
        return -1;
    // The rows, last first, so that the numbers still to be visited stay valid while rows go.
    QList<qint32> moved;
    if (ds.SelectState() != datasource::Enum_SelectState::S_None) {
        for (qint32 n = ds.Rows(); n >= 1; --n) {
            if (ds.GetSelectRow(n))
                moved << n;
        }
    } else {
        moved << ds.AbsolutePosition();
    }
    if (moved.isEmpty())
        return 0;
    const QString start = sqlliteral::formatDateValue(Variant::fromDate(startTime), QStringLiteral("hh:nn:ss"));
    const QString end = sqlliteral::formatDateValue(Variant::fromDate(endStartTime), QStringLiteral("hh:nn:ss"));
    if (start.isEmpty() || end.isEmpty())
        return -1;
    const qint32 answer = save->run([&]() -> qint32 {
        proxy::DataCenter& server = save->server();
        for (const qint32 n : moved) {
            const QString day =
                sqlliteral::formatDateValue(HostCalendarRecorset->CalendarDate(), QStringLiteral("mm/dd/yyyy"));
            const QString key = valueOf(ds, kKey, n).displayText();
            if (day.isEmpty() || key.isEmpty())
                return save->fail(records::Failed);
            const QString set = QStringLiteral("F_ACTESDATE=") + sqlliteral::quoteText(day)
                + QStringLiteral(",F_ACTESTIME=") + sqlliteral::quoteText(start) + QStringLiteral(",F_ACTEETIME=")
                + sqlliteral::quoteText(end);
            if (server.Update(QStringLiteral("TBLACTIVITY"), set, QString(), kKey + u'=' + sqlliteral::quoteText(key))
                < 0)
                return save->failCall();
        }
        return save->commit();
    });
    if (answer != records::Saved)
        return -1;
    // Stored: the rows leave the list; the dropped pending delete never reaches the server, and
    // no delete question is asked for what is no deletion.
    const bool mayDelete = std::exchange(ds.EditDelete, true);
    m_takingOut = true;
    for (const qint32 n : moved) {
        if (n < 1 || n > ds.Rows())
            continue;
        ds.setAbsolutePosition(n);
        if (ds.AbsolutePosition() != n)
            continue;
        if (!ds.DeleteRecord())
            ds.setEditStatus(Enum_EditStatus::E_Default);
    }
    m_takingOut = false;
    ds.EditDelete = mayDelete;
    return 0;
}

void ClsCalendarActivityList::insertAssignment(QString& columns, QString& values) const
{
    const qint32 me = userId();
    const qint32 shown = HostCalendarRecorset ? HostCalendarRecorset->GetUserID(kShownUser) : me;
    if (shown != me) {
        // Assigned by the signed-in user to the calendar's owner, its actor by default.
        columns += QStringLiteral(",F_ACTASSTYPEIDX,F_ACTASSPSNID");
        values += QStringLiteral(",3,") + QString::number(me);
    } else {
        columns += QStringLiteral(",F_ACTASSTYPEIDX");
        values += QStringLiteral(",1");
    }
}

} // namespace qv::activities
