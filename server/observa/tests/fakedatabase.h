// A stand-in for the state object's database in unit tests: answers queries from tables of rows
// given by the test, keyed by the exact query text, and records every statement it was asked to
// run. Tests of the loaders use it to feed rows the real schema would refuse (Nulls, record types
// outside 1..25) and to fail a chosen query.
#pragma once

#include "observadatabase.h"

#include <QHash>
#include <QStringList>

namespace qv::observa::testing {

class FakeDatabase : public ObservaDatabase {
public:
    // The answer to one query text: the recordset, or the error.
    void answer(const QString& sql, const Recordset& rows) { m_answers.insert(sql, rows); }
    void fail(const QString& sql, const ErrorInfo& error) { m_failures.insert(sql, error); }

    Status ExecuteNoRecords(const QString& CmdStr) override
    {
        m_executed << CmdStr;
        if (m_failures.contains(CmdStr))
            return m_failures.value(CmdStr);
        return {};
    }

    Result<Recordset> OpenReadOnlyRecordset(const QString& SelectText) override
    {
        m_queried << SelectText;
        if (m_failures.contains(SelectText))
            return m_failures.value(SelectText);
        if (!m_answers.contains(SelectText))
            return ErrorInfo{0x80040E37u, QStringLiteral("Fake database"), QStringLiteral("No table for: ") + SelectText};
        return m_answers.value(SelectText);
    }

    [[nodiscard]] const QStringList& executed() const { return m_executed; }
    [[nodiscard]] const QStringList& queried() const { return m_queried; }

private:
    QHash<QString, Recordset> m_answers;
    QHash<QString, ErrorInfo> m_failures;
    QStringList m_executed;
    QStringList m_queried;
};

// A recordset with these columns and rows (the values keep their own types).
Recordset makeRows(const QStringList& columns, const QList<QList<Variant>>& rows);

} // namespace qv::observa::testing
