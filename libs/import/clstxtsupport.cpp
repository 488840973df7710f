// Dates and numbers are read with the data source's readers (the system's forms, then the user's
// locale), so the importer accepts what the screens accept, and written through the shared literal
// helpers in locale-free forms the server reads the same way on every machine.
#include "clstxtsupport.h"

#include "importrecords.h"

#include "mdlprocessformat.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <cmath>

namespace qv::import::detail {

namespace {

// The data server did not say why: a call answered -1 with no error left behind.
constexpr quint32 kNoServerReason = err::ComponentBase + 0x200u;
// The data proxies' "transaction lost with the connection" (DataHost 5885).
constexpr quint32 kTransactionCut = 0x80040385u;

// A field that the type's slot table does not list gets title index 0. The three types number
// their titles from 102, so index 0 belongs to no field of theirs.
int titleIndexOf(const QString& type, const char* field)
{
    const int slot = slotOf(type, field);
    return slot < 0 ? 0 : recordSlotsOf(type).at(slot).titleIndex;
}

ErrorInfo typeMismatch(const ImportSession& session, const char* field)
{
    const QString name = session.FieldTitles.value(titleIndexOf(session.CurrentImportType, field));
    return ErrorInfo::make(err::TypeMismatch, name + QStringLiteral("类型不匹配"), QStringLiteral("ZKPImpt"));
}

} // namespace

// Copies the record as it stands at construction, so a view does not follow later changes of
// CurrentRecordNo and a new one is needed for each record. The three record maps share one element
// type, which lets a single pointer choose among them. With any other import type, m_record stays
// as default-constructed.
RecordView::RecordView(const ImportSession& session) : m_type(session.CurrentImportType)
{
    const QMap<qint32, ImportRecord>* records = m_type == u"Contact"   ? &session.ContactRecords
                                                : m_type == u"Account" ? &session.AccountRecords
                                                : m_type == u"Product" ? &session.ProductRecords
                                                                       : nullptr;
    if (records)
        m_record = records->value(session.CurrentRecordNo);
}

Variant RecordView::value(const char* field) const
{
    // The size check covers a record that holds fewer slots than the type's table, as one that was
    // never filled may do; such a field reads as unmapped.
    const int slot = slotOf(m_type, field);
    return slot >= 0 && slot < m_record.size() ? m_record.at(slot) : Variant();
}

QString literal(const QString& text)
{
    return sqlliteral::quoteText(text);
}

QString equalsOrNull(const QString& column, const RecordView& record, const char* field)
{
    // In SQL a comparison "= NULL" matches no row, so a field without a value needs IS NULL to
    // find the rows that lack it too. Unmapped fields and blank cells both take this branch.
    if (!record.has(field))
        return column + QStringLiteral(" IS NULL");
    return column + QStringLiteral(" = ") + literal(record.text(field));
}

QString dateLiteral(double day, bool withTime)
{
    // The whole part of day counts days and the fraction is the time of day. With withTime set,
    // 45000.5 differs from its floor 45000 and is written with its time, 12:00:00, while 45000.0
    // gets the date alone. In the pattern, "nn" stands for minutes, because "mm" is the month.
    const bool timed = withTime && day != std::floor(day);
    return sqlliteral::sqlLiteral(Variant::fromDate(day), datasource::Enum_FieldType::F_Date,
                                  timed ? QStringLiteral("yyyy-mm-dd hh:nn:ss") : QStringLiteral("yyyy-mm-dd"));
}

QString numberLiteral(double number)
{
    return sqlliteral::sqlLiteral(Variant::fromDouble(number), datasource::Enum_FieldType::F_Numeral, {});
}

// Appends to lists without clearing them, so entries the caller put in beforehand stay in front. A
// mismatch returns in the middle of the loop, with the earlier fields already added; after a
// failure the lists are incomplete and must not go into a statement.
Status buildLists(const ImportSession& session, const RecordView& record, const QList<ListField>& fields,
                  BuiltLists& lists)
{
    for (const ListField& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        const Variant value = record.value(f.field);
        // Empty and Null must stay apart here. An unmapped field leaves its column alone when a
        // record is overwritten, while a mapped but blank cell clears it. Neither adds anything to
        // the insert lists, so an inserted row simply does not name the column.
        if (value.isEmpty())
            continue;
        if (value.isNull()) {
            if (f.overwritten)
                lists.sets << column + QStringLiteral(" = NULL");
            continue;
        }
        QString lit;
        switch (f.kind) {
        case FieldKind::Text:
            lit = literal(value.displayText());
            break;
        case FieldKind::Date:
        case FieldKind::DateTime: {
            // Reading goes through the display text whatever type the slot holds, so the same
            // reader decides for every value.
            const auto day = datasource::MdlProcess::readDate(value.displayText());
            if (!day)
                return typeMismatch(session, f.field);
            // A time of day is kept only where the column holds one.
            lit = dateLiteral(*day, f.kind == FieldKind::DateTime);
            break;
        }
        case FieldKind::Number: {
            const auto number = datasource::MdlProcess::readNumber(value.displayText());
            if (!number)
                return typeMismatch(session, f.field);
            lit = numberLiteral(*number);
            break;
        }
        }
        // Column and literal are added together, which keeps fields and values paired by position
        // when insert joins them. A field with inserted set and overwritten clear, say a number
        // 12, adds its column and its literal here and nothing to sets.
        if (f.inserted) {
            lists.fields << column;
            lists.values << lit;
        }
        if (f.overwritten)
            lists.sets << column + QStringLiteral(" = ") + lit;
    }
    return {};
}

ErrorInfo Server::lastError(const QString& call) const
{
    // The error is fetched right after the failing call. inTransaction depends on this: the
    // failure is already held in its own status before rollback makes another call to the server.
    ErrorInfo error = m_session.ImportDataCenter->ErrInfo().error();
    if (!error.isError())
        error = ErrorInfo::make(kNoServerReason, QStringLiteral("%1 failed.").arg(call), QStringLiteral("ZKPImpt"));
    return error;
}

Result<Recordset> Server::query(const QString& sql)
{
    if (!m_session.ImportDataCenter)
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("No data server session."), QStringLiteral("ZKPImpt"));
    Recordset rows;
    // A negative answer is the failure; a statement that finds no rows succeeds with an empty
    // record set, which firstValue turns into an empty text.
    if (m_session.ImportDataCenter->OpenRecordsetByString(rows, sql) < 0)
        return lastError(QStringLiteral("OpenRecordsetByString"));
    return rows;
}

Result<QString> Server::newGuid()
{
    if (!m_session.ImportDataCenter)
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("No data server session."), QStringLiteral("ZKPImpt"));
    Result<QString> id = m_session.ImportDataCenter->NewGUID();
    // A call that succeeds with an empty id counts as a failure, so no caller goes on to write a
    // row under an empty key.
    if (id.ok() && id.value().isEmpty())
        return lastError(QStringLiteral("NewGUID"));
    return id;
}

// Expects a session that begin, query or newGuid has already found present. The two lists must
// have the same length and order, since the server receives them only as joined text.
Status Server::insert(const QString& table, const QStringList& fields, const QStringList& values, const QString& guid)
{
    if (m_session.ImportDataCenter->Insert(table, fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), guid) < 0)
        return lastError(QStringLiteral("Insert"));
    return {};
}

Status Server::update(const QString& table, const QString& setList, const QString& condition)
{
    if (m_session.ImportDataCenter->Update(table, setList, QString(), condition) < 0)
        return lastError(QStringLiteral("Update"));
    return {};
}

Status Server::remove(const QString& table, const QString& condition)
{
    if (m_session.ImportDataCenter->Delete(table, condition) < 0)
        return lastError(QStringLiteral("Delete"));
    return {};
}

Status Server::begin()
{
    if (!m_session.ImportDataCenter)
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("No data server session."), QStringLiteral("ZKPImpt"));
    if (m_session.ImportDataCenter->BeginTrans() < 0)
        return lastError(QStringLiteral("BeginTrans"));
    return {};
}

Status Server::commit()
{
    if (m_session.ImportDataCenter->CommitTrans() < 0)
        return lastError(QStringLiteral("CommitTrans"));
    return {};
}

void Server::rollback()
{
    // The result is dropped on purpose: the failure that led here is the one to report, and a
    // failed rollback must not replace it.
    if (m_session.ImportDataCenter)
        (void)m_session.ImportDataCenter->RollbackTrans();
}

// work may be called twice, so it has to build its lists and ids afresh on each call and keep
// nothing from the first run. A begin that fails returns at once, with no rollback and no second
// try.
Status Server::inTransaction(const std::function<Status()>& work)
{
    Status done;
    for (int run = 1; run <= 2; ++run) {
        if (const Status begun = begin(); !begun.ok())
            return begun;
        done = work();
        if (done.ok())
            done = commit();
        if (done.ok())
            return done;
        rollback();
        // The connection was lost under the record's transaction and the session taken up again:
        // the server rolled the transaction back, so the record is written once more, not twice.
        if (done.error().number != kTransactionCut)
            return done;
    }
    // Reached only when both runs ended with kTransactionCut; any other outcome returns inside the
    // loop.
    return done;
}

QString firstValue(const Recordset& rows, const char* column)
{
    // No rows, no such column and a NULL value all give the same empty text, so a caller cannot
    // tell them apart.
    if (rows.recordCount() < 1)
        return {};
    const int col = rows.fieldIndex(QString::fromLatin1(column));
    if (col < 0)
        return {};
    const Variant v = rows.value(0, col);
    return v.isMissing() ? QString() : v.displayText();
}

} // namespace qv::import::detail
