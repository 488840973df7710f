// What the record importer's account, contact and product parts share: reading the current record
// by field name, the literals and conditions of its statements, the insert and SET lists built from a
// table of fields, and the DataCenter calls turned into Status with the server's error.
#pragma once

#include "importsession.h"

#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::import::detail {

// The current record of the session's import type, read by field name.
class RecordView {
public:
    explicit RecordView(const ImportSession& session);
    // The slot's value; Empty when the field was not mapped.
    [[nodiscard]] Variant value(const char* field) const;
    // Neither Empty nor Null.
    [[nodiscard]] bool has(const char* field) const { return !value(field).isMissing(); }
    // A column of the file is assigned to the field (its cell may be empty).
    [[nodiscard]] bool mapped(const char* field) const { return !value(field).isEmpty(); }
    [[nodiscard]] QString text(const char* field) const { return value(field).displayText(); }

private:
    QString m_type;
    ImportRecord m_record;
};

// A quoted text literal.
[[nodiscard]] QString literal(const QString& text);
// "column = 'value'", or "column IS NULL" when the field has no value.
[[nodiscard]] QString equalsOrNull(const QString& column, const RecordView& record, const char* field);

// The literal of a day number: the date alone, or with its time of day when withTime and the day
// has one.
[[nodiscard]] QString dateLiteral(double day, bool withTime);
// The literal of a number.
[[nodiscard]] QString numberLiteral(double number);

// How a field's value is written.
enum class FieldKind { Text, Date, DateTime, Number };
// One field of an insert and SET list: its record field, its column, its kind, and whether it is
// inserted and overwritten.
struct ListField {
    const char* field;
    const char* column;
    FieldKind kind;
    bool inserted;
    bool overwritten;
};
// A record field of an address and its column.
struct AddressField {
    const char* field;
    const char* column;
};
struct BuiltLists {
    QStringList fields;
    QStringList values;
    QStringList sets;
};
// Goes through fields in order: a field with a value is added to the insert lists and to the SET
// list; a mapped field without a value sets NULL; an unmapped field is left out of both. A date or
// number that does not read as one fails with error 13, described by the field's display name
// (title index from the record's slot table) followed by "类型不匹配".
[[nodiscard]] Status buildLists(const ImportSession& session, const RecordView& record, const QList<ListField>& fields,
                                BuiltLists& lists);

// DataCenter calls. Each failure carries the server's number, source and description.
class Server {
public:
    explicit Server(ImportSession& session) : m_session(session) {}
    [[nodiscard]] Result<Recordset> query(const QString& sql);
    [[nodiscard]] Result<QString> newGuid();
    [[nodiscard]] Status insert(const QString& table, const QStringList& fields, const QStringList& values,
                                const QString& guid);
    [[nodiscard]] Status update(const QString& table, const QString& setList, const QString& condition);
    [[nodiscard]] Status remove(const QString& table, const QString& condition);
    [[nodiscard]] Status begin();
    [[nodiscard]] Status commit();
    void rollback();
    // Runs work in one transaction: committed when work succeeds, rolled back when it or the commit
    // fails. Answers the first failure; a transaction cut by a lost connection (the session taken up
    // again, the transaction gone) is run once more.
    [[nodiscard]] Status inTransaction(const std::function<Status()>& work);

private:
    [[nodiscard]] ErrorInfo lastError(const QString& call) const;
    ImportSession& m_session;
};

// The text of column in the first row of rows; empty when there is none or it is NULL.
[[nodiscard]] QString firstValue(const Recordset& rows, const char* column);

} // namespace qv::import::detail
