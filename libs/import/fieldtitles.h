// The sales fields each import type offers, by title index, and their display names read from the
// local database table Titles (one row per field; ColumnID 42 contacts, 32 accounts, 90 products).
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace qv::db {
class Connection;
}

namespace qv::import {

struct TitleField {
    int index;         // title index in FieldTitles
    const char* name;  // Titles.Name
};

// The fields of "Contact", "Account" or "Product" in the order their titles are read; empty for
// any other type.
[[nodiscard]] QList<TitleField> titleFieldsOf(const QString& importType);
// Titles.ColumnID of the type; 0 for any other type.
[[nodiscard]] int titleColumnIdOf(const QString& importType);
// The first and last title index the type lists; {0, -1} for any other type.
[[nodiscard]] std::pair<int, int> titleRangeOf(const QString& importType);

// The display names of the type's fields from conn in the language in use, by title index. Every
// index of the type is present; a field without a row (or a table that cannot be read, or no
// connection) has an empty name, so the titles of an earlier import never remain.
[[nodiscard]] QMap<int, QString> loadFieldTitles(db::Connection* conn, const QString& importType);

} // namespace qv::import
