// CascadeService: deletes records with everything that hangs on them, for DeleteEx and for the
// recycle bin's Destroy. What hangs on the records by their host id goes first (stored files, the
// files linked to them (a product's pictures),
// notes, attachments, categories, document lines, audit trails, combined documents, access lists,
// the quotation templates only they use), then each record with the rows that refer to it:
// nullable references are cleared, others deleted in turn, to a bounded depth.
#pragma once

#include "recordrights.h"

#include "result.h"

#include <QString>

namespace qv::observa {
struct TTableInfo;
}

namespace qv::datahost {

class SessionContext;

class CascadeService {
public:
    CascadeService(SessionContext& session, RecordRights& rights) : m_session(session), m_rights(rights) {}

    // Deletes the rows of entry's table that rows selects, with everything attached. Destroying
    // (from the recycle bin) tells the combined documents' coordinator instead of asking it.
    [[nodiscard]] Status deleteRecords(const observa::TTableInfo& entry, const RowSelection& rows, bool destroying);
    // The stored files that the rows keep through a link table (a product's pictures), deleted with
    // them in the caller's transaction; a file that a row outside them still links stays. Plain
    // deletes call it as well as the cascade, so no delete of such a record leaves its files behind.
    [[nodiscard]] Status deleteLinkedFiles(const observa::TTableInfo& entry, const RowSelection& rows);
    // True only while a destroying cascade runs.
    [[nodiscard]] bool destroying() const { return m_destroying; }

private:
    Status deleteCascade(const observa::TTableInfo& entry, const RowSelection& rows, int depth);
    Status deleteRecordCascade(const observa::TTableInfo& entry, const QString& key, int depth);
    // The stored files of the rows (HASFILE), but for those another request or template still names.
    Status deleteOwnFiles(const observa::TTableInfo& entry, const RowSelection& rows);
    // Each host asked first unless destroying, its tree and the trees' files deleted, its status
    // row dropped.
    Status deleteCombinedDocuments(const observa::TTableInfo& entry, const RowSelection& rows);
    Status deleteDocNode(const QString& nodeId);
    // True when a host record outside the deleted ones names the same tree.
    Result<bool> treeNamedElsewhere(const observa::TTableInfo& entry, const RowSelection& rows, const QString& nodeId);
    // The quotation templates the deleted quotations use (refused while anything else uses them).
    Status deleteQuotationTemplates(const observa::TTableInfo& entry, const RowSelection& rows, int depth);

    SessionContext& m_session;
    RecordRights& m_rights;
    bool m_destroying = false;
};

} // namespace qv::datahost
