// The column-set build's differences from the option library, as the dialog asks for them
// (OptionBuild), and the session wrapper that puts the named user in the signed-in user's place.
#pragma once

#include "optionbuild.h"
#include "optiondatacenter.h"

#include <functional>

namespace qv::options {

// The column-set build: caption text 2001 of its own table, the Start-up page first, the Expense,
// Start-up, Default query and Column loaders, only pages 4 to 6 usable, the column-set save.
[[nodiscard]] const OptionBuild& columnSetBuild();

// A session that answers the named user for MyInfo.UID, asked at every use; every other call goes
// to the caller's session.
class NamedUserSession : public OptionDataCenter {
public:
    NamedUserSession(OptionDataCenter& inner, std::function<qint32()> user) : m_inner(inner), m_user(std::move(user)) {}

    Result<qint32> MyInfoUID() override { return m_user(); }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& sql) override { return m_inner.OpenRecordsetByString(rs, sql); }
    qint32 Insert(const QString& table, const QString& fields, const QString& values) override
    {
        return m_inner.Insert(table, fields, values);
    }
    qint32 Update(const QString& table, const QString& set, const QString& from, const QString& condition) override
    {
        return m_inner.Update(table, set, from, condition);
    }
    qint32 Delete(const QString& table, const QString& condition) override { return m_inner.Delete(table, condition); }
    ErrorInfo ErrInfo() override { return m_inner.ErrInfo(); }
    bool InTransaction() override { return m_inner.InTransaction(); }
    qint32 BeginTrans() override { return m_inner.BeginTrans(); }
    qint32 CommitTrans() override { return m_inner.CommitTrans(); }
    qint32 RollbackTrans() override { return m_inner.RollbackTrans(); }

    [[nodiscard]] OptionDataCenter& inner() const { return m_inner; }

private:
    OptionDataCenter& m_inner;
    std::function<qint32()> m_user;
};

} // namespace qv::options
