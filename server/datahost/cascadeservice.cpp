// The delete cascade. Table and column names come from the dictionary and the database's catalogue;
// keys and ids are bound, and the filters handed down are the server's own (row numbers a client
// condition met, or a key with its value bound). Chains deeper than kMaxCascadeDepth are refused
// rather than followed.
#include "cascadeservice.h"

#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "filelinks.h"
#include "sessioncontext.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "flagscope.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

constexpr qint32 kQuotationType = 12;
constexpr int kMaxCascadeDepth = 16;
const QString kQuotationTemplate = QStringLiteral("TBLQTLTMPLT");

QString whereOf(const RowSelection& rows)
{
    return rows.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows.filter;
}

QString andOf(const RowSelection& rows)
{
    return rows.filter.isEmpty() ? QString() : QStringLiteral(" AND ") + rows.filter;
}


// The tables whose rows may name one stored file between them: the correspondence requests and
// templates (a request copies its template's document when it is saved, a copied template may keep
// its source's).
constexpr const char* kFileHolders[] = {"TBLCRSPD", "TBLCRSPDTMPLT"};

} // namespace

Status CascadeService::deleteRecords(const observa::TTableInfo& entry, const RowSelection& rows, bool destroying)
{
    if (!destroying)
        return deleteCascade(entry, rows, 0);
    const FlagScope scope(m_destroying);
    return deleteCascade(entry, rows, 0);
}

Status CascadeService::deleteLinkedFiles(const observa::TTableInfo& entry, const RowSelection& rows)
{
    for (const FileLink& l : kFileLinks) {
        if (entry.TBLNAME.compare(QLatin1String(l.host), Qt::CaseInsensitive) != 0)
            continue;
        const QString link = QLatin1String(l.link);
        if (!m_session.tableExists(link) || !m_session.tableExists(QStringLiteral("TBLFILE")))
            return {};
        const QString keys = QStringLiteral("SELECT ") + entry.RecIDField + QStringLiteral(" FROM ") + entry.TBLNAME
                             + whereOf(rows);
        const QString column = QLatin1String(l.hostColumn);
        // The links go with the files (their reference cascades), or with the rows after them.
        if (const Status s = m_session.run(QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM ") + link
                                               + QStringLiteral(" WHERE ") + column + QStringLiteral(" IN ( ") + keys
                                               + QStringLiteral(" ) ) AND F_FILEID NOT IN ( SELECT F_FILEID FROM ") + link
                                               + QStringLiteral(" WHERE ") + column + QStringLiteral(" NOT IN ( ") + keys
                                               + QStringLiteral(" ) )"),
                                           rows.params + rows.params);
            !s.ok())
            return s;
    }
    return {};
}

Status CascadeService::deleteCascade(const observa::TTableInfo& entry, const RowSelection& rows, int depth)
{
    if (depth > kMaxCascadeDepth)
        return db::layerError(db::err::BadArgument,
                              QStringLiteral("The records refer to each other too deeply to be deleted together."));
    const QString table = entry.TBLNAME;
    const QString keys = QStringLiteral("SELECT ") + entry.RecIDField + QStringLiteral(" FROM ") + table + whereOf(rows);
    // Rows that hang on the records by their host id; a table that does not exist holds none.
    const auto clear = [&](bool wanted, const QString& hanging, const QString& column) -> Status {
        if (!wanted || !m_session.tableExists(hanging))
            return {};
        return m_session.run(QStringLiteral("DELETE FROM ") + hanging + QStringLiteral(" WHERE ") + column
                                 + QStringLiteral(" IN ( ") + keys + QStringLiteral(" )"),
                             rows.params);
    };
    if (const Status s = deleteLinkedFiles(entry, rows); !s.ok())
        return s;
    const QString file = QStringLiteral("TBLFILE");
    if (entry.HASFILE && m_session.tableExists(file)) {
        if (const Status s = deleteOwnFiles(entry, rows); !s.ok())
            return s;
    }
    if (const Status s = clear(entry.ATTNOTE, QStringLiteral("TBLNOTE"), QStringLiteral("F_HOSTRECID")); !s.ok())
        return s;
    if (entry.ATTATTACH && m_session.tableExists(QStringLiteral("TBLATTACHMENT")) && m_session.tableExists(file)) {
        if (const Status s = m_session.run(QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM "
                                                          "TBLATTACHMENT WHERE F_HOSTRECID IN ( ")
                                               + keys + QStringLiteral(" ) )"),
                                           rows.params);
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
    if (entry.ATTCDNODE) {
        if (const Status s = deleteCombinedDocuments(entry, rows); !s.ok())
            return s;
    }
    if (const Status s = clear(entry.SHARECTRL, QStringLiteral("TBLACL"), QStringLiteral("F_RECID")); !s.ok())
        return s;
    if (entry.EntityID == kQuotationType) {
        if (const Status s = deleteQuotationTemplates(entry, rows, depth); !s.ok())
            return s;
    }

    auto found = m_session.rows(keys, rows.params);
    if (!found.ok())
        return found.error();
    for (int row = 0; row < found.value().recordCount(); ++row) {
        if (const Status s = deleteRecordCascade(entry, found.value().value(row, 0).displayText(), depth); !s.ok())
            return s;
    }
    return {};
}

Status CascadeService::deleteOwnFiles(const observa::TTableInfo& entry, const RowSelection& rows)
{
    QString sql = QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM ") + entry.TBLNAME
                  + whereOf(rows) + QStringLiteral(" )");
    QList<Variant> params = rows.params;
    // A file row that a record outside the deleted ones still names (a request made from a template
    // before it had its own copy, a copied template) stays with that record.
    for (const char* name : kFileHolders) {
        const QString holder = QLatin1String(name);
        if (!m_session.tableExists(holder))
            continue;
        auto found = m_session.tableInfo(holder);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& other = *found.value();
        sql += QStringLiteral(" AND F_FILEID NOT IN ( SELECT F_FILEID FROM ") + other.TBLNAME
               + QStringLiteral(" WHERE F_FILEID IS NOT NULL");
        if (other.TBLNAME.compare(entry.TBLNAME, Qt::CaseInsensitive) == 0) {
            sql += QStringLiteral(" AND ") + other.RecIDField + QStringLiteral(" NOT IN ( SELECT ") + other.RecIDField
                   + QStringLiteral(" FROM ") + other.TBLNAME + whereOf(rows) + QStringLiteral(" )");
            params += rows.params;
        }
        sql += QStringLiteral(" )");
    }
    return m_session.run(sql, params);
}

Status CascadeService::deleteRecordCascade(const observa::TTableInfo& entry, const QString& key, int depth)
{
    const QList<Variant> bound{Variant::fromString(key)};
    auto referencing = m_session.connection().catalogue().referencingColumns(entry.TBLNAME, entry.RecIDField);
    if (!referencing.ok())
        return referencing.error();
    for (const db::ReferencingColumn& ref : referencing.value()) {
        // Names come from the catalogue; the key is bound.
        if (ref.nullable) {
            if (const Status s = m_session.run(QStringLiteral("UPDATE ") + ref.table + QStringLiteral(" SET ") + ref.column
                                                   + QStringLiteral(" = NULL WHERE ") + ref.column + QStringLiteral(" = ?"),
                                               bound);
                !s.ok())
                return s;
            continue;
        }
        auto child = m_session.tableInfo(ref.table);
        if (!child.ok())
            return child.error();
        const RowSelection referring{QStringLiteral("( ") + ref.column + QStringLiteral(" = ? )"), bound};
        if (!child.value()->RecIDField.isEmpty()) {
            if (const Status s = deleteCascade(*child.value(), referring, depth + 1); !s.ok())
                return s;
        } else if (const Status s = m_session.run(QStringLiteral("DELETE FROM ") + ref.table + whereOf(referring), bound);
                   !s.ok()) {
            return s;
        }
    }
    return m_session.run(QStringLiteral("DELETE FROM ") + entry.TBLNAME + QStringLiteral(" WHERE ") + entry.RecIDField
                             + QStringLiteral(" = ?"),
                         bound);
}

Status CascadeService::deleteCombinedDocuments(const observa::TTableInfo& entry, const RowSelection& rows)
{
    auto hosts = m_session.rows(QStringLiteral("SELECT ") + entry.RecIDField + QStringLiteral(", F_NODEID FROM ")
                                    + entry.TBLNAME + QStringLiteral(" WHERE F_NODEID IS NOT NULL") + andOf(rows),
                                rows.params);
    if (!hosts.ok())
        return hosts.error();
    DocBundleCoordinator& bundle = m_session.docBundle();
    for (int row = 0; row < hosts.value().recordCount(); ++row) {
        const QString key = hosts.value().value(row, 0).displayText();
        // Destroying from the recycle bin tells the coordinator, it does not ask.
        if (!m_destroying) {
            if (const Status s = bundle.checkDeletion(entry.EntityID, key); !s.ok())
                return s;
        }
        const QString root = hosts.value().value(row, 1).displayText();
        auto shared = treeNamedElsewhere(entry, rows, root);
        if (!shared.ok())
            return shared.error();
        // A tree that another record still names stays with that record.
        if (!shared.value()) {
            if (const Status s = deleteDocNode(root); !s.ok())
                return s;
        }
        if (const Status s = bundle.forget(key); !s.ok())
            return s;
    }
    return {};
}

Result<bool> CascadeService::treeNamedElsewhere(const observa::TTableInfo& entry, const RowSelection& rows,
                                                const QString& nodeId)
{
    for (const QString& name : {QStringLiteral("TBLSLCNTRCT"), QStringLiteral("TBLPROPOSAL"), QStringLiteral("TBLSCTMPLT"),
                                QStringLiteral("TBLPPSTMPLT")}) {
        auto host = m_session.tableInfo(name);
        if (!host.ok())
            return host.error();
        const observa::TTableInfo& table = *host.value();
        QString sql = QStringLiteral("SELECT 1 FROM ") + table.TBLNAME + QStringLiteral(" WHERE F_NODEID = ?");
        QList<Variant> params{Variant::fromString(nodeId)};
        // The rows deleted together with this one do not keep the tree.
        if (table.TBLNAME.compare(entry.TBLNAME, Qt::CaseInsensitive) == 0) {
            sql += QStringLiteral(" AND ") + table.RecIDField + QStringLiteral(" NOT IN ( SELECT ") + table.RecIDField
                   + QStringLiteral(" FROM ") + table.TBLNAME + whereOf(rows) + QStringLiteral(" )");
            params += rows.params;
        }
        auto hit = m_session.exists(sql, params);
        if (!hit.ok())
            return hit.error();
        if (hit.value())
            return true;
    }
    return false;
}

Status CascadeService::deleteDocNode(const QString& nodeId)
{
    // The sub-tree is found in one walk that visits each node once, so a parent chain that loops
    // cannot make it run on; a loop through the root itself is refused rather than half deleted. A
    // file that a node of another tree also shows stays for that tree. The walk starts from the root's
    // row rather than from the bound id, so that both of its terms have the column's own type (which
    // PostgreSQL asks of a recursive query), and its rows are named by a sub-select on both back-ends.
    static const QString subTree = QStringLiteral(
        "WITH RECURSIVE SUBTREE(ID) AS ( SELECT F_NODEID FROM TBLCDNODE WHERE F_NODEID = ?1 UNION "
        "SELECT N.F_NODEID FROM TBLCDNODE AS N JOIN SUBTREE ON N.F_PNODEID = SUBTREE.ID ) ");
    static const QString inSubTree = QStringLiteral(" IN ( SELECT ID FROM SUBTREE )");
    const QList<Variant> root{Variant::fromString(nodeId)};
    auto looped = m_session.connection().queryValue(
        subTree + QStringLiteral("SELECT COUNT(*) FROM TBLCDNODE WHERE F_NODEID = ?1 AND F_PNODEID") + inSubTree, root);
    if (!looped.ok())
        return looped.error();
    if (looped.value().toLong().valueOr(0) > 0)
        return makeError(errors::DocumentNodesLoop);
    if (const Status s = m_session.run(
            subTree + QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN ( SELECT F_FILEID FROM TBLCDNODE WHERE F_NODEID")
                + inSubTree
                + QStringLiteral(" AND F_FILEID IS NOT NULL ) AND F_FILEID NOT IN ( SELECT F_FILEID FROM TBLCDNODE "
                                 "WHERE F_FILEID IS NOT NULL AND F_NODEID NOT")
                + inSubTree + QStringLiteral(" )"),
            root);
        !s.ok())
        return s;
    return m_session.run(subTree + QStringLiteral("DELETE FROM TBLCDNODE WHERE F_NODEID") + inSubTree, root);
}

Status CascadeService::deleteQuotationTemplates(const observa::TTableInfo& entry, const RowSelection& rows, int depth)
{
    const QString used = QStringLiteral("SELECT F_QTLTMPLTID FROM ") + entry.TBLNAME
                         + QStringLiteral(" WHERE F_QTLTMPLTID IS NOT NULL") + andOf(rows);
    auto any = m_session.exists(used, rows.params);
    if (!any.ok())
        return any.error();
    if (!any.value())
        return {};
    auto found = m_session.tableInfo(kQuotationTemplate);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& templates = *found.value();
    const RowSelection chosen{QStringLiteral("( F_QTLTMPLTID IN ( ") + used + QStringLiteral(" ) )"), rows.params};

    // A template goes with the quotations only when nothing else uses it: not another quotation, nor
    // a row of any table that refers to it.
    const auto refuseWhenUsed = [this](const QString& sql, const QList<Variant>& params) -> Status {
        auto hit = m_session.exists(sql, params);
        if (!hit.ok())
            return hit.error();
        return hit.value() ? Status(makeError(errors::TemplateInUse)) : Status();
    };
    if (!rows.filter.isEmpty()) {
        if (const Status s = refuseWhenUsed(QStringLiteral("SELECT 1 FROM ") + entry.TBLNAME
                                                + QStringLiteral(" WHERE F_QTLTMPLTID IN ( ") + used
                                                + QStringLiteral(" ) AND ") + entry.RecIDField
                                                + QStringLiteral(" NOT IN ( SELECT ") + entry.RecIDField
                                                + QStringLiteral(" FROM ") + entry.TBLNAME + whereOf(rows)
                                                + QStringLiteral(" )"),
                                            rows.params + rows.params);
            !s.ok())
            return s;
    }
    auto referencing = m_session.connection().catalogue().referencingColumns(templates.TBLNAME, templates.RecIDField);
    if (!referencing.ok())
        return referencing.error();
    for (const db::ReferencingColumn& ref : referencing.value()) {
        if (ref.table.compare(entry.TBLNAME, Qt::CaseInsensitive) == 0)
            continue; // the quotations themselves were checked above
        if (const Status s = refuseWhenUsed(QStringLiteral("SELECT 1 FROM ") + ref.table + QStringLiteral(" WHERE ")
                                                + ref.column + QStringLiteral(" IN ( ") + used + QStringLiteral(" )"),
                                            rows.params);
            !s.ok())
            return s;
    }
    // The templates are deleted under the session's own rights to them.
    if (const Status s = m_rights.checkDeletable(templates.TBLNAME, templates, chosen); !s.ok())
        return s;
    return deleteCascade(templates, chosen, depth + 1);
}

} // namespace qv::datahost
