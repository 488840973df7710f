// The rights on stored files, which are their hosts': the rows that name a file by F_FILEID (the
// tables the dictionary marks as holding files, a product's picture links) decide who reads and
// writes it. Reads follow the file table's read scope, which is declared by those rows (every row
// that names the file must be readable); writes need every such row to be the session's to change,
// as a change of the row itself would, and a node's document as well. A file no row names yet
// follows the stored files' own flags. Names are the dictionary's or fixed here; file ids are
// written as literals, which the renderer binds.
#include "recordrights.h"

#include "filelinks.h"

#include "readscope.h"
#include "sessioncontext.h"

#include "authorityenums.h"
#include "sql/renderer.h"
#include "tobservator.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kFileTable = QStringLiteral("TBLFILE");
const QString kNodes = QStringLiteral("TBLCDNODE");
// The documents whose F_NODEID names the root of a node's tree.
constexpr const char* kNodeDocuments[] = {"TBLSLCNTRCT", "TBLPROPOSAL", "TBLSCTMPLT", "TBLPPSTMPLT"};
QString idList(const QStringList& ids)
{
    QStringList literals;
    literals.reserve(ids.size());
    for (const QString& id : ids)
        literals << sql::textLiteral(id);
    return literals.join(QStringLiteral(", "));
}

} // namespace

bool RecordRights::isFileTable(const QString& table)
{
    return table.compare(kFileTable, Qt::CaseInsensitive) == 0;
}

Result<QStringList> RecordRights::fileIds(const RowSelection& files)
{
    auto rows = m_session.rows(QStringLiteral("SELECT TBLFILE.F_FILEID FROM TBLFILE")
                                   + (files.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + files.filter),
                               files.params);
    if (!rows.ok())
        return rows.error();
    QStringList ids;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        ids << rows.value().value(row, 0).displayText();
    return ids;
}

Result<bool> RecordRights::filesInScope(const QString& in)
{
    if (!m_session.hasReadScope() || !m_session.readScope().rule(kFileTable))
        return true;
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE TBLFILE.F_FILEID IN ( ") + in
                          + QStringLiteral(" )");
    auto all = m_session.rows(count);
    if (!all.ok())
        return all.error();
    auto seen = m_session.clientRead(count);
    if (!seen.ok())
        return seen.error();
    const auto countOf = [](const Recordset& r) {
        return r.recordCount() > 0 ? r.value(0, 0).displayText().toLongLong() : 0;
    };
    return countOf(seen.value()) >= countOf(all.value());
}

Status RecordRights::checkFiles(const QStringList& ids, qint32 operation)
{
    if (ids.isEmpty())
        return {};
    const bool reading = operation == observa::opSelect;
    const DataHostError refusal = reading ? errors::FileNotReadable : errors::UpdateNotAllowed;
    const bool admin = m_session.memberOfAdmins();
    const QString in = idList(ids);
    const Variant user = Variant::fromLong(m_session.uid());
    // Every row that names the file must let it be read: the file table's rule says so.
    auto inScope = filesInScope(in);
    if (!inScope.ok())
        return inScope.error();
    if (!inScope.value())
        return makeError(refusal);

    bool held = false;
    observa::TObservator& dictionary = m_session.observator();
    const qint32 count = dictionary.TableInfoCount();
    for (qint32 index = 1; index <= count; ++index) { // the dictionary counts from 1
        auto info = dictionary.TableInfoByIndex(index);
        if (!info.ok())
            return info.error();
        const observa::TTableInfo& host = *info.value();
        if (!host.HASFILE || host.RecIDField.isEmpty() || !m_session.tableExists(host.TBLNAME))
            continue;
        const QString table = host.TBLNAME.trimmed().toUpper();
        const RowSelection rows{table + QStringLiteral(".F_FILEID IN ( ") + in + QStringLiteral(" )"), {}};
        auto any = m_session.exists(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + rows.filter);
        if (!any.ok())
            return any.error();
        if (!any.value())
            continue;
        held = true;
        const qint32 hostOperation = reading ? qint32(observa::opSelect) : qint32(observa::opUpdate);
        if (!host.allows(hostOperation, admin))
            return makeError(refusal);
        // A host the read scope does not govern is read by its access list, where it keeps one.
        const bool governed = m_session.hasReadScope() && m_session.readScope().governs(table);
        if (!governed && host.SHARECTRL && !admin)
            if (const Status s = refuseWhen(table, QStringLiteral("NOT ") + memberOf(table, host), {user}, rows, refusal);
                !s.ok())
                return s;
        if (reading)
            continue;
        // Writing the file changes the row that holds it: the row's own change rules.
        if (const Status s = checkUpdatable(table, host, rows); !s.ok())
            return s;
        if (const Status s = checkRowRules(table, host, observa::opUpdate, rows.filter); !s.ok())
            return s;
        if (table == kNodes) {
            // A node's file is its document's content.
            for (const char* name : kNodeDocuments) {
                const QString document = QLatin1String(name);
                if (!m_session.tableExists(document))
                    continue;
                auto entry = m_session.tableInfo(document);
                if (!entry.ok())
                    return entry.error();
                const RowSelection documents{document + QStringLiteral(".F_NODEID IN ( SELECT TBLCDNODE.F_CDROOTID FROM "
                                                                       "TBLCDNODE WHERE TBLCDNODE.F_FILEID IN ( ")
                                                 + in + QStringLiteral(" ) )"),
                                             {}};
                if (const Status s = checkUpdatable(document, *entry.value(), documents); !s.ok())
                    return s;
            }
        }
    }
    for (const FileLink& l : kFileLinks) {
        const QString link = QLatin1String(l.link);
        const QString record = QLatin1String(l.host);
        if (!m_session.tableExists(link) || !m_session.tableExists(record))
            continue;
        const QString key = QLatin1String(l.hostColumn);
        const RowSelection records{record + u'.' + key + QStringLiteral(" IN ( SELECT ") + link + u'.' + key
                                       + QStringLiteral(" FROM ") + link + QStringLiteral(" WHERE ") + link
                                       + QStringLiteral(".F_FILEID IN ( ") + in + QStringLiteral(" ) )"),
                                   {}};
        auto any = m_session.exists(QStringLiteral("SELECT 1 FROM ") + record + QStringLiteral(" WHERE ") + records.filter);
        if (!any.ok())
            return any.error();
        if (!any.value())
            continue;
        held = true;
        if (reading)
            continue;
        auto entry = m_session.tableInfo(record);
        if (!entry.ok())
            return entry.error();
        if (const Status s = checkUpdatable(record, *entry.value(), records); !s.ok())
            return s;
    }
    if (held)
        return {};
    auto own = m_session.tableInfo(kFileTable);
    if (!own.ok())
        return own.error();
    const qint32 ownOperation = reading || operation == observa::opDelete ? operation : qint32(observa::opUpdate);
    return own.value()->allows(ownOperation, admin) ? Status() : Status(makeError(refusal));
}

bool RecordRights::namesFiles(const QString& table, const observa::TTableInfo& entry)
{
    if (entry.HASFILE)
        return true;
    for (const FileLink& l : kFileLinks)
        if (table.compare(QLatin1String(l.link), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Status RecordRights::checkNamedFiles(const QString& table, const QString& rows, const DataHostError& error)
{
    auto named = m_session.rows(QStringLiteral("SELECT DISTINCT ") + table + QStringLiteral(".F_FILEID FROM ") + table
                                + QStringLiteral(" WHERE ") + rows + QStringLiteral(" AND ") + table
                                + QStringLiteral(".F_FILEID IS NOT NULL"));
    if (!named.ok())
        return named.error();
    QStringList ids;
    for (int row = 0; row < named.value().recordCount(); ++row)
        ids << named.value().value(row, 0).displayText();
    if (ids.isEmpty())
        return {};
    auto inScope = filesInScope(idList(ids));
    if (!inScope.ok())
        return inScope.error();
    return inScope.value() ? Status() : Status(makeError(error));
}

Status RecordRights::checkFileRows(const RowSelection& files, qint32 operation)
{
    auto ids = fileIds(files);
    if (!ids.ok())
        return ids.error();
    return checkFiles(ids.value(), operation);
}

} // namespace qv::datahost
