// The writes of DataCenter: Insert, Update, Delete and DeleteEx with the table rights, the stamps,
// the owner row of the access list and the forecast row of a new opportunity. Client fragments are
// checked by the guard as trees and then placed as sent; the one statement that carries them runs
// under the client rule set at the database. A write whose rights depend on its rows selects those
// rows once, inside its transaction, and checks and writes exactly them. Table and column names of
// the server's own statements come from the dictionary; record ids are quoted literals and user ids
// integers.
#include "datacenter.h"

#include "clientguard.h"
#include "conditionfilter.h"
#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "framequery.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/dialectstatements.h"
#include "logenums.h"
#include "tdbuser.h"
#include "tobservator.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAccessList = QStringLiteral("TBLACL");
const QString kActivity = QStringLiteral("TBLACTIVITY");
const QString kOpportunity = QStringLiteral("TBLOPPORTUNITY");
const QString kQuotationTemplate = QStringLiteral("TBLQTLTMPLT");
// Compared with the dictionary's EntityID in deleteCascade; a table whose entry matches also takes
// its quotation templates along when its rows are deleted.
constexpr qint32 kQuotationType = 12;
// Chains of records that refer to each other deeper than this are refused rather than followed.
constexpr int kMaxCascadeDepth = 16;

using detail::andFilter;
using detail::filterOf;
using detail::whereOf;

} // namespace

// The texts are checked and completed before the transaction opens, so a refusal there has nothing
// to undo. After that the client's row goes in first and the server's own statements build on it.
// Each early return leaves before commit(), so the row is not committed without its stamps and
// side rows.
qint32 DataCenter::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                          const QString& GUID)
{
    return write([&]() -> Status {
        // The name is looked up as passed: a name with blanks around it is not a table.
        auto found = tableInfo(TableName);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        if (!entry.allows(observa::opNew, memberOfAdmins()))
            return makeError(errors::InsertNotAllowed);
        const QString table = TableName.trimmed().toUpper();
        if (ClientGuard::isServerOnlyTable(table))
            return makeError(errors::ServerManagedTable);
        // Column names are folded to upper case so that the key can be found by its upper-case
        // name below. The values keep their case, because they are data.
        QString fields = FieldsList.toUpper();
        QString values = ValuesList;
        QString recordId = GUID;

        auto columns = m_guard->columnList(fields, table);
        if (!columns.ok())
            return columns.error();
        auto literals = m_guard->valueLiterals(values);
        if (!literals.ok())
            return literals.error();

        // The server binds the record key: the id it stamps and lists is the key the row gets.
        const bool needsId = entry.TRACECREATING || entry.SHARECTRL || table == kOpportunity;
        // The id is needed by three later statements: the creator stamp, the access row and the
        // forecast row. A table that has none of them may be inserted without the server knowing
        // its key.
        if (!entry.RecIDField.isEmpty()) {
            // Columns and literals are matched by position: with the fields "F_NAME, F_ID" and the
            // key F_ID, keyAt is 1 and the second literal is the key. A position past the end of
            // the literals gives a null string instead of failing.
            const qsizetype keyAt = columns.value().indexOf(entry.RecIDField.toUpper());
            if (keyAt >= 0) {
                const QString keyValue = literals.value().value(keyAt);
                // A client that passes both a GUID and a key column has to give the same id in
                // both, upper and lower case aside. Otherwise the stamp and the access row would
                // name a different record from the one inserted.
                if (!recordId.isEmpty() && keyValue.compare(recordId, Qt::CaseInsensitive) != 0)
                    return makeError(errors::KeyMismatch);
                if (recordId.isEmpty() && needsId) {
                    // Without a literal for the key its value is unknown here, and the later
                    // statements could not address the row.
                    if (keyValue.isNull())
                        return makeError(errors::KeyMismatch);
                    recordId = keyValue;
                }
            } else if (recordId.isEmpty() && needsId) {
                // Reached only when the client gave neither a GUID nor a key column and a later
                // statement needs the id.
                auto fresh = NewGUID();
                if (!fresh.ok())
                    return fresh.error();
                recordId = fresh.value();
            }
            // The key goes to the end of both lists, which keeps columns and values aligned. The
            // fields "F_NAME" and values "'A'" with the id G1 become "F_NAME, F_ID" and "'A',
            // 'G1'". This serves an id passed by the caller as well as a fresh one.
            if (keyAt < 0 && !recordId.isEmpty()) {
                fields += QStringLiteral(", ") + entry.RecIDField.toUpper();
                values += QStringLiteral(", ") + FrameQuery::quoted(recordId);
            }
        }

        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        if (const Status s = executeClient(QStringLiteral("INSERT ") + table + QStringLiteral(" WITH( ROWLOCK ) ( ") + fields
                                               + QStringLiteral(" )") + kCrLf + QStringLiteral("VALUES( ") + values
                                               + QStringLiteral(" )"),
                                           {table, db::WriteTarget::Action::Insert});
            !s.ok())
            return s;
        // Addresses the new row by its rowid, which works even where the table has no single key
        // or the id is not known; row 57 gives "( TABLE.rowid IN ( 57 ) )". It has to be taken
        // right after the client's insert, because the inserts into the access list and the
        // forecast table below would change the last rowid.
        const QString inserted = QStringLiteral("( ") + table + QStringLiteral(".rowid IN ( ")
                                 + QString::number(m_connection->lastInsertRowId()) + QStringLiteral(" ) )");
        const QString idLiteral = FrameQuery::quoted(recordId);
        const QString user = QString::number(uid());
        // A personal row belongs to its writer: the creator of a private note or attachment is the
        // session's user, whatever the table's tracing says.
        if (!entry.TRACECREATING && m_guard->rowRule(table, uid()).contains(QStringLiteral("F_CREATORID"))) {
            // The stamp comes before checkRowRule because the rule for such a table tests
            // F_CREATORID. It also replaces a creator that the client may have put in its own
            // values.
            if (const Status s = execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_CREATORID = ") + user
                                         + QStringLiteral(" WHERE ") + inserted);
                !s.ok())
                return s;
        }
        // An insert has no earlier row to test, so the rule is applied to the row as it now
        // stands. A failure returns before the commit.
        if (const Status s = checkRowRule(table, inserted); !s.ok())
            return s;
        // The row is found by its id here, which the needsId branch above made sure of for a table
        // with a key field.
        if (entry.TRACECREATING) {
            if (const Status s = execute(QStringLiteral("UPDATE ") + entry.TBLNAME + kCrLf
                                         + QStringLiteral("WITH( ROWLOCK )") + kCrLf
                                         + QStringLiteral("SET F_CREATORID = ") + user + kCrLf
                                         + QStringLiteral("WHERE ") + entry.RecIDField + QStringLiteral(" = ")
                                         + idLiteral);
                !s.ok())
                return s;
        }
        // The writer becomes the primary member of the record. checkUpdatable later asks for a row
        // of this list and checkDeletable for one with F_ISPRIMARY = 1, so without it a writer who
        // is no administrator could not change the record, and could not delete it.
        if (entry.SHARECTRL) {
            if (const Status s = execute(QStringLiteral("INSERT TBLACL(F_RECID, F_UID, F_ISPRIMARY)") + kCrLf
                                         + QStringLiteral("VALUES( ") + idLiteral + QStringLiteral(", ") + user
                                         + QStringLiteral(", 1 )"));
                !s.ok())
                return s;
        }
        if (table == kOpportunity) {
            if (const Status s = execute(QStringLiteral("INSERT TBLOPPFORECAST(F_OPPID, F_UID)") + kCrLf
                                         + QStringLiteral("VALUES( ") + idLiteral + QStringLiteral(", ") + user
                                         + QStringLiteral(" )"));
                !s.ok())
                return s;
        }
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        // Logged after the commit, so a refused or failed insert leaves no entry here. The lists
        // are logged with the key column if the server added one.
        logCall(observa::dcInsert, {table, fields, values, recordId});
        return {};
    });
}

// The client texts are checked first, then the matching rows are selected, checked, written,
// stamped and checked again in one transaction. The order matters: the checks speak for the
// selected rows only, so every later statement is limited by the same keys.
qint32 DataCenter::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                          const QString& Condition)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        const QString filter = filterOf(Condition);
        auto found = tableInfo(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        if (ClientGuard::isServerOnlyTable(table))
            return makeError(errors::ServerManagedTable);
        if (const Status s = m_guard->setList(SetList, table, FromSrc); !s.ok())
            return s;
        // An empty filter means that no condition was sent, so there is nothing for the guard to
        // parse. The guard gets the text as sent, not the prepared filter.
        if (!filter.isEmpty()) {
            if (const Status s = m_guard->condition(Condition); !s.ok())
                return s;
        }
        const QString user = QString::number(uid());

        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        // The rows are fixed before anything is written, because the update may change the very
        // columns the condition tests. With the condition F_STATE = 1 and the set list F_STATE =
        // 2, the condition would match none of these rows afterwards, and the stamp and the second
        // rule check would miss them.
        auto rows = matchingRows(table, FromSrc, Condition);
        if (!rows.ok())
            return rows.error();
        const QString keys = rows.value();
        if (const Status s = checkUpdatable(table, entry, QStringLiteral("FROM ") + table, keys); !s.ok())
            return s;
        // The rule is tested before the update as well as after it. With the later test alone, a
        // set list that writes the user's own id into someone else's personal row would pass.
        if (const Status s = checkRowRule(table, keys); !s.ok())
            return s;
        // With a source the condition joins the sources again; the keys keep the rows to those checked.
        const bool joined = !FromSrc.trimmed().isEmpty();
        // Without a source the keys alone select the rows. With one, the set list may read columns
        // of the joined tables, so the client's condition is added to the keys to pick the right
        // partner rows again.
        if (const Status s = executeClient(QStringLiteral("UPDATE ") + table + kCrLf + QStringLiteral("WITH( ROWLOCK )")
                                               + kCrLf + QStringLiteral("SET ") + SetList + kCrLf + QStringLiteral("FROM ")
                                               + (joined ? FromSrc : table) + kCrLf + QStringLiteral("WHERE ") + keys
                                               + (joined ? andFilter(filter) : QString()),
                                           {table, db::WriteTarget::Action::Update});
            !s.ok())
            return s;
        // The stamp runs after the client's statement, so F_MRMPSNID and F_MRMTIME end with the
        // server's values even if the set list names them.
        if (entry.TRACEUPDATING) {
            if (const Status s = execute(QStringLiteral("UPDATE ") + entry.TBLNAME + kCrLf
                                         + QStringLiteral("WITH( ROWLOCK )") + kCrLf + QStringLiteral("SET F_MRMPSNID = ")
                                         + user + QStringLiteral(", F_MRMTIME = GETDATE(), F_MDFCOUNT = F_MDFCOUNT + 1")
                                         + kCrLf + QStringLiteral("WHERE ") + keys);
                !s.ok())
                return s;
        }
        // A personal row stays its user's: it cannot be handed to someone else by the update.
        if (const Status s = checkRowRule(table, keys); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcUpdate, {table, SetList, FromSrc, filter});
        return {};
    });
}

// Each probe looks for one row that speaks against the update, and a single hit refuses the whole
// update instead of leaving that row out. A filter that matches no rows therefore passes the
// probes, though the right to the table is still asked where it applies.
Status DataCenter::checkUpdatable(const QString& table, const observa::TTableInfo& entry, const QString& from,
                                  const QString& filter)
{
    const QString user = QString::number(uid());
    // Which right counts depends on the table. An unshared table asks for the update right, except
    // activities, which go by their actor. A shared table does not ask for the update right:
    // administrators pass, and others need an access row for each record.
    if (!entry.SHARECTRL) {
        // Administrators get no exception here: one selected activity with another actor refuses
        // the update for them too.
        if (table == kActivity) {
            auto other = probe(QStringLiteral("SELECT TOP 1 NULL FROM TBLACTIVITY WHERE F_ACTORID != ") + user
                               + andFilter(filter));
            if (!other.ok())
                return other.error();
            if (other.value())
                return makeError(errors::ActivityNotYours);
        } else if (!entry.allows(observa::opUpdate, memberOfAdmins())) {
            return makeError(errors::UpdateNotAllowed);
        }
    } else if (!memberOfAdmins() && !entry.RecIDField.isEmpty()) {
        // Shared records change only through their members.
        auto foreign = probe(QStringLiteral("SELECT TOP 1 NULL") + kCrLf + from + kCrLf
                             + QStringLiteral("WHERE NOT EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ")
                             + table + u'.' + entry.RecIDField + QStringLiteral(" AND TBLACL.F_UID = ") + user
                             + QStringLiteral(" )") + andFilter(filter));
        if (!foreign.ok())
            return foreign.error();
        if (foreign.value())
            return makeError(errors::UpdateNotAllowed);
    }
    // The lock is tested whichever branch was taken above, so it also stops administrators and
    // members of a shared record.
    if (entry.CANBELOCKED) {
        auto locked = probe(QStringLiteral("SELECT TOP 1 NULL") + kCrLf + from + kCrLf + QStringLiteral("WHERE ")
                            + table + QStringLiteral(".F_LOCKED = 1") + andFilter(filter));
        if (!locked.ok())
            return locked.error();
        if (locked.value())
            return makeError(errors::LockedNotModifiable);
    }
    return {};
}

// The right to the table is asked first, since it needs no query. The row probes follow, each with
// its own error, so the caller learns which reason stopped the deletion. As in checkUpdatable, one
// offending row refuses them all.
Status DataCenter::checkDeletable(const QString& table, const observa::TTableInfo& entry, const QString& filter)
{
    const QString user = QString::number(uid());
    if (!entry.allows(observa::opDelete, memberOfAdmins()))
        return makeError(errors::DeleteNotAllowed);
    // Turns a probe around: a hit is the refusal and no hit is success. A probe that fails itself
    // returns its own error, so a database failure is not taken for "nothing found".
    const auto refuseWhen = [this](const QString& text, DataHostError error) -> Status {
        auto hit = probe(text);
        if (!hit.ok())
            return hit.error();
        return hit.value() ? Status(makeError(error)) : Status();
    };
    const QString base = QStringLiteral("SELECT TOP 1 NULL FROM ") + table + QStringLiteral(" WHERE ");
    // Only the values 1 and 2 block the deletion; a row with another value or NULL is not matched.
    if (entry.AUDITCTRL) {
        if (const Status s = refuseWhen(base + QStringLiteral("F_AUDITSTIDX IN ( 1, 2 )") + andFilter(filter),
                                        errors::AuditedNotDeletable);
            !s.ok())
            return s;
    }
    if (entry.CANBELOCKED) {
        if (const Status s = refuseWhen(base + QStringLiteral("F_LOCKED = 1") + andFilter(filter),
                                        errors::LockedNotDeletable);
            !s.ok())
            return s;
    }
    // Stricter than the update: an access row alone is not enough, it must be the primary one, and
    // administrators are not exempt. If user 7 is a plain member of a single selected record, none
    // of the records are deleted.
    if (entry.SHARECTRL && !entry.RecIDField.isEmpty()) {
        // Only the owner deletes a shared record.
        if (const Status s = refuseWhen(base + QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ")
                                            + table + u'.' + entry.RecIDField + QStringLiteral(" AND TBLACL.F_UID = ")
                                            + user + QStringLiteral(" AND TBLACL.F_ISPRIMARY = 1 )")
                                            + andFilter(filter),
                                        errors::RecordsNotDeletable);
            !s.ok())
            return s;
    }
    if (table == kActivity) {
        // The type decides whose activity it is: the creator's for 1 and 3, the actor's for 2;
        // other types are not stopped here. For user 7, a row of type 2 with F_ACTORID 9 is
        // refused. ISNULL makes a missing creator count as 0, so such a row is refused as well; a
        // plain comparison with NULL would not match it.
        if (const Status s = refuseWhen(
                base + QStringLiteral("( ( F_ACTASSTYPEIDX = 3 AND ISNULL( F_CREATORID, 0 ) <> ") + user
                    + QStringLiteral(" ) OR ( F_ACTASSTYPEIDX = 2 AND F_ACTORID <> ") + user
                    + QStringLiteral(" ) OR ( F_ACTASSTYPEIDX = 1 AND ISNULL( F_CREATORID, 0 ) <> ") + user
                    + QStringLiteral(" ) )") + andFilter(filter),
                errors::ActivityNotDeletable);
            !s.ok())
            return s;
    }
    return {};
}

// Removes the selected rows and nothing that hangs on them; DeleteEx is the one that follows
// notes, files and references. In return it also works for tables without a single key field.
qint32 DataCenter::Delete(const QString& TableName, const QString& Condition)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        const QString filter = filterOf(Condition);
        auto found = tableInfo(table);
        if (!found.ok())
            return found.error();
        if (ClientGuard::isServerOnlyTable(table))
            return makeError(errors::ServerManagedTable);
        if (!filter.isEmpty()) {
            if (const Status s = m_guard->condition(Condition); !s.ok())
                return s;
        }
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto keys = matchingRows(table, {}, Condition);
        if (!keys.ok())
            return keys.error();
        if (const Status s = checkDeletable(table, *found.value(), keys.value()); !s.ok())
            return s;
        if (const Status s = checkRowRule(table, keys.value()); !s.ok())
            return s;
        // The statement is built from the keys and not from Condition, so it goes through execute
        // and not executeClient.
        if (const Status s = execute(QStringLiteral("DELETE ") + table + kCrLf + whereOf(keys.value())); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcDelete, {table, filter});
        return {};
    });
}

// Makes the same checks as Delete and then hands the rows to deleteCascade. The checks are made on
// the rows of the named table; records reached by reference go with them, while quotation
// templates get a check of their own.
qint32 DataCenter::DeleteEx(const QString& TableName, const QString& Condition)
{
    return write([&]() -> Status {
        const QString table = TableName.trimmed().toUpper();
        const QString filter = filterOf(Condition);
        auto found = tableInfo(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        // The cascade finds dependent rows through one id column, so a table without such a column
        // is turned away before a transaction is opened.
        if (entry.RecIDField.isEmpty())
            return makeError(errors::CompositeKey);
        if (ClientGuard::isServerOnlyTable(table))
            return makeError(errors::ServerManagedTable);
        if (!filter.isEmpty()) {
            if (const Status s = m_guard->condition(Condition); !s.ok())
                return s;
        }
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        auto keys = matchingRows(table, {}, Condition);
        if (!keys.ok())
            return keys.error();
        if (const Status s = checkDeletable(table, entry, keys.value()); !s.ok())
            return s;
        if (const Status s = checkRowRule(table, keys.value()); !s.ok())
            return s;
        if (const Status s = deleteCascade(entry, keys.value(), 0); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        logCall(observa::dcDeleteEx, {table, filter});
        return {};
    });
}

// A catalogue lookup that fails counts as a missing table, so callers get a plain yes or no.
bool DataCenter::tableExists(const QString& name) const
{
    const auto found = m_connection->catalogue().findTable(name);
    return found.ok() && found.value().has_value();
}

// Works from the outside in: first the rows that hang on the records, then the records one by one
// through deleteRecordCascade, which calls back here for child tables. An error can come after
// several deletes have run, so the caller must hold a transaction and not commit it on failure.
Status DataCenter::deleteCascade(const observa::TTableInfo& entry, const QString& filter, int depth)
{
    // The first call has depth 0 and each level of references adds one, so depth 16 still runs and
    // 17 is refused. Records that require each other in a circle end here too.
    if (depth > kMaxCascadeDepth)
        return db::layerError(db::err::BadArgument,
                              QStringLiteral("The records refer to each other too deeply to be deleted together."));
    const QString table = entry.TBLNAME;
    const QString where = whereOf(filter);
    // This text is a subselect that each statement below evaluates anew. The records themselves
    // must therefore stay until all hanging rows are gone, or the subselect would find nothing.
    const QString keys = QStringLiteral("SELECT ") + entry.RecIDField + QStringLiteral(" FROM ") + table + u' ' + where;
    // Rows that hang on the records by their host id; a table that does not exist holds none.
    const auto clear = [&](bool wanted, const QString& hanging, const QString& column) -> Status {
        if (!wanted || !tableExists(hanging))
            return {};
        return execute(QStringLiteral("DELETE ") + hanging + QStringLiteral(" WHERE ") + column + QStringLiteral(" IN ( ")
                       + keys + QStringLiteral(" )"));
    };
    const QString file = QStringLiteral("TBLFILE");
    // The file ids are read from the records themselves, so this too has to run while the records
    // exist.
    if (entry.HASFILE && tableExists(file)) {
        if (const Status s = execute(QStringLiteral("DELETE TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM ") + table
                                     + u' ' + where + QStringLiteral(" )"));
            !s.ok())
            return s;
    }
    if (const Status s = clear(entry.ATTNOTE, QStringLiteral("TBLNOTE"), QStringLiteral("F_HOSTRECID")); !s.ok())
        return s;
    // The files of the attachments go before the attachments. In the other order the rows that
    // hold F_FILEID would be gone and the files would stay behind.
    if (entry.ATTATTACH && tableExists(QStringLiteral("TBLATTACHMENT")) && tableExists(file)) {
        if (const Status s = execute(QStringLiteral("DELETE TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM "
                                                    "TBLATTACHMENT WHERE F_HOSTRECID IN ( ")
                                     + keys + QStringLiteral(" ) )"));
            !s.ok())
            return s;
    }
    if (const Status s = clear(entry.ATTATTACH, QStringLiteral("TBLATTACHMENT"), QStringLiteral("F_HOSTRECID")); !s.ok())
        return s;
    if (const Status s = clear(entry.CATEGORY, QStringLiteral("TBLRECCAT"), QStringLiteral("F_HOSTRECID")); !s.ok())
        return s;
    if (const Status s = clear(entry.ATTQUOTE, QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID")); !s.ok())
        return s;
    if (const Status s = clear(entry.AUDITCTRL, QStringLiteral("TBLAOPNODE"), QStringLiteral("F_RECID")); !s.ok())
        return s;
    // Needs the records' F_NODEID, and may still refuse the deletion when the coordinator objects.
    if (entry.ATTCDNODE) {
        if (const Status s = deleteCombinedDocuments(entry, filter); !s.ok())
            return s;
    }
    // The owner check reads these rows, so it has to be done before the cascade starts; after this
    // statement the records have no owner.
    if (const Status s = clear(entry.SHARECTRL, kAccessList, QStringLiteral("F_RECID")); !s.ok())
        return s;
    // The templates are found through the quotations, so they are dealt with while the quotations
    // still exist.
    if (entry.EntityID == kQuotationType) {
        if (const Status s = deleteQuotationTemplates(entry, filter, depth); !s.ok())
            return s;
    }

    // The ids are read before the loop starts, because the loop changes what the filter matches.
    // For templates the filter looks through F_QTLTMPLTID of the quotations, a reference that
    // deleteRecordCascade may itself set to NULL.
    auto rows = db::DialectStatements::query(*m_connection, keys);
    if (!rows.ok())
        return rows.error();
    const Recordset& found = rows.value();
    for (int row = 0; row < found.recordCount(); ++row) {
        if (const Status s = deleteRecordCascade(entry, found.value(row, 0).displayText(), depth); !s.ok())
            return s;
    }
    return {};
}

// Settles every column that refers to the record and deletes the record last, so no reference is
// left pointing at a missing row.
Status DataCenter::deleteRecordCascade(const observa::TTableInfo& entry, const QString& key, int depth)
{
    const QString literal = FrameQuery::quoted(key);
    auto referencing = m_connection->catalogue().referencingColumns(entry.TBLNAME, entry.RecIDField);
    if (!referencing.ok())
        return referencing.error();
    // A reference that may be NULL is cut and its row lives on. One that may not be NULL cannot
    // outlive the record, so its row is deleted too.
    for (const db::ReferencingColumn& ref : referencing.value()) {
        // Names come from the catalogue; the key is a literal.
        if (ref.nullable) {
            if (const Status s = execute(QStringLiteral("UPDATE ") + ref.table + QStringLiteral(" WITH( ROWLOCK ) SET ")
                                         + ref.column + QStringLiteral(" = NULL WHERE ") + ref.column
                                         + QStringLiteral(" = ") + literal);
                !s.ok())
                return s;
            continue;
        }
        // A child table whose dictionary entry cannot be had stops the deletion, since its hanging
        // rows and key would be unknown.
        auto child = tableInfo(ref.table);
        if (!child.ok())
            return child.error();
        const QString condition = QStringLiteral("( ") + ref.column + QStringLiteral(" = ") + literal + QStringLiteral(" )");
        // A child with its own id may have dependents, so it goes through the full cascade one
        // level deeper: for record A at depth 0 the condition is "( COLUMN = 'A' )" at depth 1. A
        // child without a single id field cannot be followed further and is deleted directly.
        if (!child.value()->RecIDField.isEmpty()) {
            if (const Status s = deleteCascade(*child.value(), condition, depth + 1); !s.ok())
                return s;
        } else if (const Status s = execute(QStringLiteral("DELETE ") + ref.table + QStringLiteral(" WHERE ") + condition);
                   !s.ok()) {
            return s;
        }
    }
    return execute(QStringLiteral("DELETE ") + entry.TBLNAME + QStringLiteral(" WHERE ") + entry.RecIDField
                   + QStringLiteral(" = ") + literal);
}

// For each record with a document tree the coordinator is asked first, then the tree is deleted
// unless something else uses it, and last the coordinator drops the record. Records with a NULL
// F_NODEID are not selected, so the coordinator is not asked about them.
Status DataCenter::deleteCombinedDocuments(const observa::TTableInfo& entry, const QString& filter)
{
    auto hosts = db::DialectStatements::query(*m_connection, QStringLiteral("SELECT ") + entry.RecIDField
                                                                 + QStringLiteral(", F_NODEID FROM ") + entry.TBLNAME
                                                                 + QStringLiteral(" WHERE F_NODEID IS NOT NULL")
                                                                 + andFilter(filter));
    if (!hosts.ok())
        return hosts.error();
    DocBundleCoordinator& bundle = DocBundle();
    for (int row = 0; row < hosts.value().recordCount(); ++row) {
        const QString key = hosts.value().value(row, 0).displayText();
        // Destroying from the recycle bin tells the coordinator, it does not ask.
        if (!m_destroying) {
            if (const Status s = bundle.checkDeletion(entry.EntityID, key); !s.ok())
                return s;
        }
        const QString root = hosts.value().value(row, 1).displayText();
        auto shared = treeNamedElsewhere(entry, filter, root);
        if (!shared.ok())
            return shared.error();
        // A tree that another record still names stays with that record.
        if (!shared.value()) {
            // Two records of the same deletion may name the same tree. Neither keeps it, so the
            // first one deletes it; for the second the statements find no nodes and succeed.
            if (const Status s = deleteDocNode(root); !s.ok())
                return s;
        }
        // Done whether the tree was deleted or stays with another record, because the record
        // itself goes in both cases.
        if (const Status s = bundle.forget(key); !s.ok())
            return s;
    }
    return {};
}

// Probes the four tables in turn and stops at the first record that names the node. A failed
// lookup or probe is returned as an error and not as "no", because the caller deletes the tree on
// "no".
Result<bool> DataCenter::treeNamedElsewhere(const observa::TTableInfo& entry, const QString& filter,
                                            const QString& nodeId)
{
    for (const QString& name : {QStringLiteral("TBLSLCNTRCT"), QStringLiteral("TBLPROPOSAL"), QStringLiteral("TBLSCTMPLT"),
                                QStringLiteral("TBLPPSTMPLT")}) {
        auto host = tableInfo(name);
        if (!host.ok())
            return host.error();
        const observa::TTableInfo& table = *host.value();
        QString text = QStringLiteral("SELECT TOP 1 NULL FROM ") + table.TBLNAME + QStringLiteral(" WHERE F_NODEID = ")
            + FrameQuery::quoted(nodeId);
        // The rows deleted together with this one do not keep the tree.
        if (table.TBLNAME.compare(entry.TBLNAME, Qt::CaseInsensitive) == 0) {
            // If A and B both name the tree and only A is deleted, B is found and the tree stays.
            // If both are deleted, both are left out and the tree is free to go. Without this part
            // each record would find itself and no tree would be deleted.
            text += QStringLiteral(" AND ") + table.RecIDField + QStringLiteral(" NOT IN ( SELECT ") + table.RecIDField
                + QStringLiteral(" FROM ") + table.TBLNAME + u' ' + whereOf(filter) + QStringLiteral(" )");
        }
        auto hit = probe(text);
        if (!hit.ok())
            return hit.error();
        if (hit.value())
            return true;
    }
    return false;
}

// Three statements walk the same sub-tree from the root: the loop test, the files, then the nodes.
// The nodes must come last, since both the walk and the file ids are read from TBLCDNODE.
Status DataCenter::deleteDocNode(const QString& nodeId)
{
    // The sub-tree is found in one walk that visits each node once, so a parent chain that loops
    // cannot make it run on; a loop through the root itself is refused rather than half deleted. A
    // file that a node of another tree also shows stays for that tree.
    static const QString subTree = QStringLiteral(
        "WITH RECURSIVE SUBTREE(ID) AS ( SELECT ?1 UNION SELECT N.F_NODEID FROM TBLCDNODE AS N "
        "JOIN SUBTREE ON N.F_PNODEID = SUBTREE.ID ) ");
    // One bound value serves every ?1 in the text, in the walk and in the loop test alike.
    const QList<Variant> root{Variant::fromString(nodeId)};
    // Counts the root if its own parent lies inside its sub-tree. With B under A and A under B,
    // deleting A walks A and B, finds A's parent B among them and gives 1. A root with no parent,
    // or with one outside the sub-tree, gives 0.
    auto looped = m_connection->queryValue(
        subTree + QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_NODEID = ?1 AND F_PNODEID IN SUBTREE"), root);
    if (!looped.ok())
        return looped.error();
    if (looped.value().toLong().valueOr(0) > 0)
        return makeError(errors::DocumentNodesLoop);
    // The IS NOT NULL in the second subselect is essential: NOT IN is not true for any value
    // missing from a list that contains NULL, so one outside node without a file would keep all
    // the files from being deleted.
    auto files = m_connection->execute(
        subTree
            + QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM TBLCDNODE WHERE F_NODEID IN "
                             "SUBTREE AND F_FILEID IS NOT NULL ) AND F_FILEID NOT IN ( SELECT F_FILEID FROM TBLCDNODE "
                             "WHERE F_FILEID IS NOT NULL AND F_NODEID NOT IN SUBTREE )"),
        root);
    if (!files.ok())
        return files.error();
    auto nodes = m_connection->execute(subTree + QStringLiteral("DELETE FROM TBLCDNODE WHERE F_NODEID IN SUBTREE"), root);
    if (!nodes.ok())
        return nodes.error();
    return {};
}

// Must run before the quotations are deleted, because the templates are known only through their
// F_QTLTMPLTID. A template that is used elsewhere is not left behind quietly: it refuses the whole
// deletion with TemplateInUse.
Status DataCenter::deleteQuotationTemplates(const observa::TTableInfo& entry, const QString& filter, int depth)
{
    const QString used = QStringLiteral("SELECT F_QTLTMPLTID FROM ") + entry.TBLNAME
        + QStringLiteral(" WHERE F_QTLTMPLTID IS NOT NULL") + andFilter(filter);
    // Quotations without a template leave here. Otherwise the check of the right to delete
    // templates further down would also stop users who have no template to delete.
    auto any = probe(QStringLiteral("SELECT TOP 1 NULL FROM ") + entry.TBLNAME + QStringLiteral(" WHERE F_QTLTMPLTID IS NOT NULL")
                     + andFilter(filter));
    if (!any.ok())
        return any.error();
    if (!any.value())
        return {};
    auto found = tableInfo(kQuotationTemplate);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& templates = *found.value();
    const QString condition = QStringLiteral("( F_QTLTMPLTID IN ( ") + used + QStringLiteral(" ) )");

    // A template goes with the quotations only when nothing else uses it: not another quotation, nor
    // a row of any table that refers to it.
    const auto refuseWhenUsed = [this](const QString& text) -> Status {
        auto hit = probe(text);
        if (!hit.ok())
            return hit.error();
        return hit.value() ? Status(makeError(errors::TemplateInUse)) : Status();
    };
    // Without a filter all quotations go, so none can be left using a template, and the text below
    // would end in an empty WHERE. With one, the remaining quotations are searched: if Q1 and Q2
    // share a template, deleting Q1 alone is refused, deleting both is not.
    if (!filter.isEmpty()) {
        if (const Status s = refuseWhenUsed(QStringLiteral("SELECT TOP 1 NULL FROM ") + entry.TBLNAME
                                            + QStringLiteral(" WHERE F_QTLTMPLTID IN ( ") + used
                                            + QStringLiteral(" ) AND ") + entry.RecIDField
                                            + QStringLiteral(" NOT IN ( SELECT ") + entry.RecIDField
                                            + QStringLiteral(" FROM ") + entry.TBLNAME + QStringLiteral(" WHERE ")
                                            + filter + QStringLiteral(" )"));
            !s.ok())
            return s;
    }
    auto referencing = m_connection->catalogue().referencingColumns(templates.TBLNAME, templates.RecIDField);
    if (!referencing.ok())
        return referencing.error();
    for (const db::ReferencingColumn& ref : referencing.value()) {
        // The quotations being deleted still refer to their templates, so probing this table here
        // would find them and refuse every time.
        if (ref.table.compare(entry.TBLNAME, Qt::CaseInsensitive) == 0)
            continue; // the quotations themselves were checked above
        if (const Status s = refuseWhenUsed(QStringLiteral("SELECT TOP 1 NULL FROM ") + ref.table + QStringLiteral(" WHERE ")
                                            + ref.column + QStringLiteral(" IN ( ") + used + QStringLiteral(" )"));
            !s.ok())
            return s;
    }
    // The templates are deleted under the session's own rights to them.
    if (const Status s = checkDeletable(templates.TBLNAME, templates, condition); !s.ok())
        return s;
    // The quotations still exist at this point. If the catalogue lists their template column as a
    // nullable reference, deleteRecordCascade sets it to NULL before each template goes, and the
    // calling deleteCascade removes the quotations afterwards.
    return deleteCascade(templates, condition, depth + 1);
}

} // namespace qv::datahost
