// clsImport: the entry of the import library. A caller makes one object per import, sets the
// dialog font, size and back colour, the import type and its local database connection, and calls
// ImportData with its DataCenter session; the whole import runs modally inside that call.
// ImportData answers 0 when the import is over (whatever the user did) and -1 when the own company
// cannot be read, the type is unknown or a price import fails; it never shows a message of its own.
// A price import ("Price") opens no window: it reads the exported price-list files and writes them;
// PriceSummary() then tells, for the caller to show, what it added, changed and refused.
#pragma once

#include "importpricelists.h"
#include "importsession.h"

#include "errorinfo.h"

#include <QString>

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::import {

class ClsImport {
public:
    // Sets the session's import type to "Contact"; nothing else.
    explicit ClsImport(ImportSession& session = processSession());

    // Runs the import through objDataCenter (kept in the session, not owned, not changed).
    [[nodiscard]] qint32 ImportData(proxy::DataCenter* objDataCenter);

    void setImportType(const QString& sType) { m_session.CurrentImportType = sType; }
    void setImportFontName(const QString& FontName) { m_session.DialogFontName = FontName; }
    void setImportFontSize(qint16 FontSize) { m_session.DialogFontSize = FontSize; }
    void setImportBackColor(qint32 FormBackColor) { m_session.DialogBackColor = FormBackColor; }
    // The caller's local database (field titles); owned by the caller.
    [[nodiscard]] db::Connection* conn() const { return m_conn; }
    void setConn(db::Connection* connection) { m_conn = connection; }

    [[nodiscard]] ImportSession& session() { return m_session; }
    // Why the last ImportData answered -1 (empty after 0).
    [[nodiscard]] const ErrorInfo& LastError() const { return m_lastError; }
    // The rows of the last price import, and their lines in the session's language ("Nothing was
    // imported." first when it failed); empty before a price import.
    [[nodiscard]] const PriceImportCounts& PriceCounts() const { return m_priceCounts; }
    [[nodiscard]] QString PriceSummary() const { return m_priceSummary; }

private:
    [[nodiscard]] bool readOwnCompany();

    ImportSession& m_session;
    db::Connection* m_conn = nullptr;
    ErrorInfo m_lastError;
    PriceImportCounts m_priceCounts;
    QString m_priceSummary;
};

} // namespace qv::import
