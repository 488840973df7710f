// The owner in the select and in every write is the session's user id, a number; a member's id
// goes into SQL text only as a number read from the row.
#include "clscalendarsharedmembers.h"

#include "clsfields.h"
#include "mdldatacenter.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"

#include <exception>
#include <optional>

namespace qv::calendar {

using records::Failed;
using records::Saved;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {

const QString kSharedMembersView = QStringLiteral("CalendarSharedMembers");
const QString kSharedMembersTable = QStringLiteral("TBLCLNDSHARE");
const QString kSharedMembersKey = QStringLiteral("F_UID");
const QString kDuty = QStringLiteral("F_UDUTY");
const QString kSharedMembersSaveSource = QStringLiteral("m_SaveCalendarSharedMembersToDB");
const QString kFetchSource = QStringLiteral("EventCalendarSharedMembersRecordset_DataSourceInitUser");

std::optional<qint64> idOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    bool ok = false;
    const qint64 id = value.displayText().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

class ClsCalendarSharedMembers::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCalendarSharedMembers& owner) : m_owner(owner) {}
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveCalendarSharedMembersToDB());
    }
    // Whether the new row came from the picker is known when it is made: a later pick that the
    // picker refuses (a member listed already) clears its marker while this row is still pending.
    void NewRecordAfter() override
    {
        m_owner.m_newRowPicked = m_owner.CalendarSharedMembersRecordset.Tag == QLatin1String("AddRecord");
    }

private:
    ClsCalendarSharedMembers& m_owner;
};

ClsCalendarSharedMembers::ClsCalendarSharedMembers() : m_events(std::make_unique<Events>(*this))
{
    // The members are read by a select of their own (memberSelect), not by a list id.
    declare({.sources = {{&CalendarSharedMembersRecordset, {}, {}}},
             .keyField = kSharedMembersKey,
             .scopes = {{0, kSharedMembersView, true, 0}},
             .fetchSource = kFetchSource,
             .remembersRow = false});
    CalendarSharedMembersRecordset.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsCalendarSharedMembers::~ClsCalendarSharedMembers()
{
    MyCloseRecordset();
    CalendarSharedMembersRecordset.removeListener(m_events.get());
}

qint16 ClsCalendarSharedMembers::MyOpenRecordset(std::optional<qint32>)
{
    try {
        State = 0;
        if (prepare(CalendarSharedMembersRecordset, kSharedMembersView))
            return -1;
        // The picker writes a chosen member's key; the grid shows no column of it to type into.
        if (datasource::ClsFields* key = fieldOf(CalendarSharedMembersRecordset, kSharedMembersKey))
            key->Edit = true;
        (void)initScreenQuery(CalendarSharedMembersRecordset);
        (void)CalendarSharedMembersRecordset.InitDataSource();
        if (!IDValue.isMissing() && !IDValue.displayText().isEmpty())
            (void)landOn(CalendarSharedMembersRecordset, kSharedMembersKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCalendarSharedMembers::MyCloseRecordset()
{
    closeSources();
}

QString ClsCalendarSharedMembers::memberSelect(qint32 owner, const QString& condition, const QString& orderBy)
{
    QString select = QStringLiteral("Select * from VW_USER Where F_UID in (Select F_SHARERID from TBLCLNDSHARE "
                                    "where F_OWNERID=")
        + QString::number(owner) + u')';
    if (!condition.isEmpty())
        select += QStringLiteral(" and ") + condition;
    if (!orderBy.isEmpty())
        select += QStringLiteral(" Order by ") + orderBy;
    return select;
}

void ClsCalendarSharedMembers::fetchRows(const QString& condition, const QString& orderBy)
{
    client::MdlDataCenter* dc = session();
    if (!dc) {
        showNoRows();
        return;
    }
    (void)fetchText(CalendarSharedMembersRecordset, memberSelect(dc->UserID, condition, orderBy), kFetchSource);
}

void ClsCalendarSharedMembers::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    ButtonEvents(fieldName, rect, form, nullptr);
}

void ClsCalendarSharedMembers::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                                            ClsRecordset* ds)
{
    try {
        if (fieldName != kDuty)
            return;
        ClsRecordset* rows = ds ? ds : &CalendarSharedMembersRecordset;
        (void)screens::ShowPopText(form, screens::popRectOf(rect), rows, kDuty, valueOf(*rows, kDuty));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

qint32 ClsCalendarSharedMembers::m_SaveCalendarSharedMembersToDB()
{
    ClsRecordset& ds = CalendarSharedMembersRecordset;
    const Enum_EditStatus status = ds.EditStatus();
    const bool picked =
        status == Enum_EditStatus::E_AddNew && (m_newRowPicked || ds.Tag == QLatin1String("AddRecord"));
    const bool removed = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    // A changed row (its duty text) and a new row that did not come from the picker are no share.
    if (!picked && !removed)
        return Saved;
    auto save = SaveTransaction::open(kSharedMembersSaveSource);
    if (!save)
        return Failed;
    const QString owner = QString::number(save->session().UserID);
    return save->run([&]() -> qint32 {
        proxy::DataCenter& server = save->server();
        const std::optional<qint64> member =
            idOf(picked ? valueOf(ds, kSharedMembersKey) : ds.GetDeleteValue(kSharedMembersKey));
        if (!member)
            return save->fail(Failed);
        const qint32 answer = picked ? server.Insert(kSharedMembersTable, QStringLiteral("F_OWNERID,F_SHARERID"),
                                                     owner + u',' + QString::number(*member), QString())
                                     : server.Delete(kSharedMembersTable,
                                                     QStringLiteral("F_SHARERID=") + QString::number(*member)
                                                         + QStringLiteral(" And F_OWNERID=") + owner);
        if (answer < 0)
            return save->failCall();
        return save->commit();
    });
}

} // namespace qv::calendar
