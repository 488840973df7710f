// Owner mode: the data source asks its owner for the rows (DataSourceInitUser) and the owner hands
// them over as a detached recordset, as the client's controllers do with the server's answer.
#include "calendarfixture.h"

#include "clsfields.h"
#include "datevalue.h"
#include "recordset.h"

namespace qv::calendar::fixture {

using qv::datasource::ClsFields;
using qv::datasource::Enum_DateType;
using qv::datasource::Enum_EditRecord;
using qv::datasource::Enum_FieldType;

namespace {

// Each entry serves both descriptions of a column: the constructor turns type and dateType into
// the data source's fields, and DataSourceInitUser turns varType into the fields of the recordset
// it hands over.
struct Column {
    const char* name;
    Enum_FieldType type;
    Enum_DateType dateType;
    qv::VarType varType;
};

// The order is binding: DataSourceInitUser appends row values by position, so a column added or
// moved here needs the same change in its value list.
const Column kColumns[] = {
    {kStartDate, Enum_FieldType::F_Date, Enum_DateType::D_YMDHNS, qv::VarType::Date},
    {kStartTime, Enum_FieldType::F_Date, Enum_DateType::D_HN, qv::VarType::Date},
    {kEndTime, Enum_FieldType::F_Date, Enum_DateType::D_HN, qv::VarType::Date},
    {kDescription, Enum_FieldType::F_Text, Enum_DateType::D_YMDHNS, qv::VarType::String},
    {kAlarm, Enum_FieldType::F_Boolean, Enum_DateType::D_YMDHNS, qv::VarType::Boolean},
    {kRepeat, Enum_FieldType::F_Boolean, Enum_DateType::D_YMDHNS, qv::VarType::Boolean},
    {kFirstName, Enum_FieldType::F_Text, Enum_DateType::D_YMDHNS, qv::VarType::String},
    {kLastName, Enum_FieldType::F_Text, Enum_DateType::D_YMDHNS, qv::VarType::String},
};

} // namespace

qv::Variant day(int year, int month, int dayOfMonth)
{
    // The null QTime() means no time of day. The result is unwrapped without a test, so the
    // arguments have to form a date that converts.
    return qv::Variant::fromDate(qv::dates::fromDateTime(QDate(year, month, dayOfMonth), QTime()).value());
}

double dayNumber(int year, int month, int dayOfMonth)
{
    // Goes through day() so that the number equals the one stored in the rows for the same date.
    return day(year, month, dayOfMonth).toDate().value();
}

qv::Variant dayAt(int year, int month, int dayOfMonth, int hour, int minute)
{
    return qv::Variant::fromDate(
        qv::dates::fromDateTime(QDate(year, month, dayOfMonth), QTime(hour, minute)).value());
}

qv::Variant time(int hour, int minute)
{
    // The null QDate() makes this a time alone, the counterpart of day().
    return qv::Variant::fromDate(qv::dates::fromDateTime(QDate(), QTime(hour, minute)).value());
}

qv::Variant text(const char* utf8)
{
    return qv::Variant::fromString(QString::fromUtf8(utf8));
}

CalendarFixture::CalendarFixture() : m_source(std::make_shared<qv::datasource::ClsRecordset>())
{
    m_source->UserOpenMode = qv::datasource::Enum_UserMode::U_User;
    for (const Column& column : kColumns) {
        ClsFields* field = m_source->Add(QString::fromLatin1(column.name));
        field->FieldType = column.type;
        field->DateType = column.dateType;
        field->DefinedSize = column.type == Enum_FieldType::F_Text ? 100 : 8;
        field->SaveToDB = true;
    }
    // The source gets a plain pointer to this object, which is why the destructor takes it back:
    // source() shares ownership, so the data source may outlive the fixture.
    m_source->addListener(this);
}

CalendarFixture::~CalendarFixture()
{
    m_source->removeListener(this);
}

void CalendarFixture::load(const QList<Appointment>& rows)
{
    // The rows have to be stored before InitDataSource runs, because that call comes back to
    // DataSourceInitUser, which reads m_rows.
    m_rows = rows;
    (void)m_source->InitDataSource();
}

void CalendarFixture::DataSourceInitUser(const QString&, const QString&)
{
    QList<qv::FieldInfo> fields;
    for (const Column& column : kColumns)
        fields.append({QString::fromLatin1(column.name), column.varType, 8, true});
    // Built anew from m_rows on each request. Saves never change m_rows, so a moved appointment is
    // back on its loaded date after a refresh.
    qv::Recordset rows(fields);
    for (const Appointment& a : m_rows) {
        (void)rows.appendRow({a.startDate, a.startTime, a.endTime, a.description, a.alarm, a.repeat,
                              a.firstName, a.lastName});
    }
    m_source->SFRecordset = rows;
}

void CalendarFixture::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    // Both conditions go unused on either path: the rows come unfiltered and in load order.
    DataSourceInitUser(OutCondition, OutOrderBy);
}

void CalendarFixture::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    const qint32 row = m_source->AbsolutePosition();
    const qv::Variant start = m_source->Item(QString::fromLatin1(kStartDate))->GetValue(row);
    const qv::Result<double> at = start.toDate();
    // A start date that doesn't convert, such as Null, is logged by its display text instead of
    // ending in an unwrapped error.
    writes << QStringLiteral("save row %1: %2=%3")
                  .arg(row)
                  .arg(QString::fromLatin1(kStartDate), at ? qv::dates::toIsoText(at.value()) : start.displayText());
    // The write is logged whatever the answer is, so a refused save also shows up in writes.
    Update_Succeed = saveAnswer;
}

} // namespace qv::calendar::fixture
