// The conflict rules, common to the three import types; the type-specific lookups and writes live in
// clstxtaccount.cpp, clstxtcontact.cpp and clstxtproduct.cpp.
#include "clstxt.h"

#include "clserror.h"
#include "clstxtsupport.h"
#include "importlog.h"
#include "importtexts.h"

namespace qv::import {

using detail::RecordView;

void ClsTXT::ImportReject()
{
    importRecord(Rule::Reject);
}

void ClsTXT::ImportOverwrite()
{
    importRecord(Rule::Overwrite);
}

void ClsTXT::ImportCreate()
{
    importRecord(Rule::Create);
}

// Takes one record through its checks, lookup and write. Each way out after the type check either
// writes the record or logs it as failed once.
void ClsTXT::importRecord(Rule rule)
{
    const QString& type = m_session.CurrentImportType;
    // The helpers below treat every type other than Contact and Account as a product, so an
    // unknown type has to stop here; it is neither logged nor counted.
    if (type != u"Contact" && type != u"Account" && type != u"Product")
        return;
    if (!hasRequiredValues())
        return;
    Status done;
    if (rule == Rule::Create) {
        done = insert();
    } else {
        // A failed lookup ends the record. Going on would read an unknown result as "no duplicate"
        // and could insert a second copy.
        if (const Status looked = find(); !looked.ok()) {
            failed(looked.error());
            return;
        }
        if (!found().isEmpty()) {
            if (rule == Rule::Reject) {
                m_session.CurrentRecordLabel = m_session.recordLabel();
                logFailed(m_session.CurrentRecordLabel + importText(151));
                return;
            }
            done = update();
        } else {
            done = insert();
        }
    }
    if (!done.ok())
        failed(done.error());
}

bool ClsTXT::hasRequiredValues()
{
    const RecordView record(m_session);
    const QString& type = m_session.CurrentImportType;
    int missing = 0;
    // Only the first missing value is named: a contact lacking both names reports 102, not 103.
    // The number is a key into FieldTitles, which is loaded per type, so 102 can serve all three
    // types.
    if (type == u"Contact")
        missing = !record.has("F_SURNAME") ? 102 : !record.has("F_GIVENNAME") ? 103 : 0;
    else if (type == u"Account")
        missing = !record.has("F_ACCSNAME") ? 102 : 0;
    else
        missing = !record.has("F_PRDNAME") ? 102 : 0;
    if (missing == 0)
        return true;
    m_session.CurrentRecordLabel = m_session.recordLabel();
    logFailed(m_session.CurrentRecordLabel + QLatin1Char('\'') + m_session.FieldTitles.value(missing) + QLatin1Char('\'')
              + importText(190));
    return false;
}

Status ClsTXT::find()
{
    const QString& type = m_session.CurrentImportType;
    if (type == u"Contact")
        return FindContact();
    if (type == u"Account")
        return FindAccount();
    return FindProduct();
}

// Answers from the member that the last lookup filled, so find() must have succeeded for the same
// record first.
QString ClsTXT::found() const
{
    const QString& type = m_session.CurrentImportType;
    if (type == u"Contact")
        return FoundContactID;
    if (type == u"Account")
        return FoundAccountID;
    return FoundProductID;
}

Status ClsTXT::update()
{
    const QString& type = m_session.CurrentImportType;
    if (type == u"Contact")
        return UpdateContact();
    if (type == u"Account")
        return UpdateAccount();
    return UpdateProduct();
}

Status ClsTXT::insert()
{
    const QString& type = m_session.CurrentImportType;
    if (type == u"Contact")
        return InsertContact();
    if (type == u"Account")
        return InsertAccount();
    return InsertProduct();
}

void ClsTXT::failed(const ErrorInfo& error)
{
    // Number 0 sends the text to the information box, and an empty description shows no box at
    // all; the record is logged and counted either way.
    m_session.ErrorDisplay().ShowError(importText(181), 0, error.description);
    m_session.CurrentRecordLabel = m_session.recordLabel();
    logFailed(m_session.CurrentRecordLabel + error.description);
}

// Adds one to FailedCount per call, so it may run only once for a record.
void ClsTXT::logFailed(const QString& key)
{
    WriteImportLog(m_session, m_session.ImportLogFile, importText(180), key, m_session.CurrentRecordText);
    ++m_session.FailedCount;
}

// Field and value lists run in parallel: the entry at a position in one belongs to the same
// position in the other. Keys are put in first and never enter the SET items; with two keys, both
// insert lists start with those two entries.
Status ClsTXT::buildRecordLists(std::initializer_list<const char*> keys, const QList<detail::ListField>& fields,
                                QString& fieldList, QString& valueList)
{
    const RecordView record(m_session);
    detail::BuiltLists lists;
    for (const char* key : keys) {
        lists.fields << QString::fromLatin1(key);
        lists.values << detail::literal(record.text(key));
    }
    const Status built = detail::buildLists(m_session, record, fields, lists);
    // The lists are taken over even when building failed, so a caller must check the returned
    // status before using them.
    m_setItems = lists.sets;
    m_fields = lists.fields;
    m_values = lists.values;
    SetList = m_setItems.join(QStringLiteral(", "));
    fieldList = m_fields.join(QStringLiteral(", "));
    valueList = m_values.join(QStringLiteral(", "));
    return built;
}

Status ClsTXT::overwriteFound(const QString& table, const QString& keyColumn, const QString& id)
{
    // An UPDATE with an empty SET list would not be valid SQL, so it is skipped; the record still
    // counts as overwritten.
    if (!m_setItems.isEmpty()) {
        detail::Server server(m_session);
        const Status done = server.inTransaction(
            [&] { return server.update(table, SetList, keyColumn + QStringLiteral(" = ") + detail::literal(id)); });
        // Returns before the count, since importRecord then counts the record as failed and it
        // would otherwise appear twice.
        if (!done.ok())
            return done;
    }
    ++m_session.OverwrittenCount;
    return {};
}

// An incomplete record raises IncompleteCount alone, neither ImportedCount nor FailedCount, and
// its log entry carries text 182 where a failed one carries 180.
void ClsTXT::countAdded(bool incomplete)
{
    if (!incomplete) {
        ++m_session.ImportedCount;
        return;
    }
    ++m_session.IncompleteCount;
    m_session.CurrentRecordLabel = m_session.recordLabel();
    WriteImportLog(m_session, m_session.ImportLogFile, importText(182), m_session.CurrentRecordLabel,
                   m_session.CurrentRecordText);
}

} // namespace qv::import
