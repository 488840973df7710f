// ClientGuard: the data server's check of every SQL text a client sends (conditions, SELECT texts,
// SET lists, FROM sources, order and group lists, insert column and value lists) and the read
// policy its reads run under. Server-managed columns (creator and modifier stamps, the update
// count, audit and recycle state, the shared flag) can be read but never written through a client
// text; password columns can be neither named nor read. A refused text fails with the database
// layer's BadArgument error and the guard's reason.
#pragma once

#include "db/readpolicy.h"
#include "db/sqlcatalogue.h"
#include "sql/guard.h"

#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::db {
class Connection;
}

namespace qv::datahost {

class ClientGuard {
public:
    explicit ClientGuard(db::Connection& connection);

    // The columns no client may read or write, and those it may read but not write.
    [[nodiscard]] static sql::GuardRules rules();
    // What a client's read may see: password columns read as NULL.
    [[nodiscard]] static const db::ReadPolicy& readPolicy();
    // True for a column the server keeps itself (see rules()).
    [[nodiscard]] static bool isServerManaged(const QString& column);

    [[nodiscard]] Status condition(const QString& text) const;
    [[nodiscard]] Status select(const QString& text) const;
    [[nodiscard]] Status orderBy(const QString& text) const;
    [[nodiscard]] Status groupBy(const QString& text) const;
    // A SET list of an update of table; fromSource (may be empty) names the update's sources.
    [[nodiscard]] Status setList(const QString& text, const QString& table, const QString& fromSource) const;
    [[nodiscard]] Status fromSource(const QString& text) const;
    // The columns of an insert into table, upper-cased as the guard read them.
    [[nodiscard]] Result<QStringList> columnList(const QString& text, const QString& table) const;
    // The value list of an insert; each item's text when it is a string literal, a null QString
    // otherwise (so that the server can compare the record key with its argument).
    [[nodiscard]] Result<QStringList> valueLiterals(const QString& text) const;

private:
    db::SqlCatalogue m_catalogue;
    sql::Guard m_guard;
};

} // namespace qv::datahost
