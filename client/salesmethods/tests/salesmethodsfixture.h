// What the sales method tests share: the account tests' data server and session, the signed-in user
// (the runner, 5, team 1) given the sales-method cells and a quota-management right before he logs
// in, the two controllers over that session, and small helpers to edit and read back rows.
#pragma once

#include "accountsfixture.h"

#include "clssalesmethods.h"
#include "clssalesstages.h"

namespace qv::salesmethods::test {

using records::RecordController;
using datasource::Enum_EditRecord;

class SalesMethodsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 18 AND "
                                                  "F_UID = 5")
                                       .arg(methodCells)));
        if (!quotaRight.isEmpty()) {
            ASSERT_TRUE(m_host.execute(
                QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) VALUES %1")
                    .arg(quotaRight)));
        }
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_stages.setMethods(&m_methods);
    }
    void TearDown() override
    {
        m_stages.MyCloseRecordset();
        m_methods.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    datasource::ClsRecordset& methods() { return m_methods.SalesMethodsRecordset; }
    datasource::ClsRecordset& stages() { return m_stages.SalesStagesRecordset; }
    static bool set(datasource::ClsRecordset& ds, const char* field, const Variant& value)
    {
        return !ds.Modify(QString::fromLatin1(field), value);
    }
    // Adds a method of that name (primary or not) and saves it.
    Enum_EditRecord addMethod(const QString& name, bool primary = false)
    {
        EXPECT_FALSE(methods().NewRecord());
        EXPECT_TRUE(set(methods(), "F_SMETHODNAME", Variant::fromString(name)));
        if (primary) {
            EXPECT_TRUE(set(methods(), "F_ISPRIMARY", Variant::fromBoolean(true)));
        }
        return methods().UpdateRecord();
    }
    Enum_EditRecord addStage(const QString& name, qint32 order, const Variant& quota = {})
    {
        EXPECT_FALSE(stages().NewRecord());
        EXPECT_TRUE(set(stages(), "SSTAGE_ORDER", Variant::fromLong(order)));
        EXPECT_TRUE(set(stages(), "SSTAGE_NAME", Variant::fromString(name)));
        if (!quota.isMissing()) {
            EXPECT_TRUE(set(stages(), "F_QUOTA", quota));
        }
        return stages().UpdateRecord();
    }
    // Takes a pending change back completely (each undo takes one step).
    static void discard(datasource::ClsRecordset& ds)
    {
        for (int step = 0; step < 8 && ds.EditStatus() != datasource::Enum_EditStatus::E_Default; ++step)
            (void)ds.UndoRecord();
    }
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }
    QString methodRows()
    {
        return rows(QStringLiteral("SELECT F_SMETHODNAME, F_ISPRIMARY FROM TBLSALEMETHOD ORDER BY F_SMETHODIDX"));
    }
    // The member whose mode and id are given; -1 when the list has none.
    qint32 memberOf(qint32 mode, qint32 id) const
    {
        for (qint32 i = 0; i < m_stages.MemberCount(); ++i) {
            if (m_stages.GetUserMode(i) == mode && m_stages.GetMemberID(i) == id)
                return i;
        }
        return -1;
    }

    // New 0x200, Update 0x400, Delete 0x800 of record type 18.
    qint32 methodCells = 0xE00;
    // Rows of TBLSLQTAUTH for the runner ("(5, -1, 1, 1)"); empty: none.
    QString quotaRight = QStringLiteral("(5, -1, 1, 1)");
    ClsSalesMethods m_methods;
    ClsSalesStages m_stages;
};

} // namespace qv::salesmethods::test
