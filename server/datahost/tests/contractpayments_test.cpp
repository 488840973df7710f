// A contract's payments on the server: the contract's paid amount is the sum of its payments
// whatever is added, changed or removed (and the contract payment report reads that sum), an
// approved contract refuses a new or changed payment, and a user who cannot read a contract reads
// none of its payments and writes none to it.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "qstringprint.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Each test acts through logged-in sessions and then checks the outcome twice over: as a session
// reads it, and as the tables hold it when read through the fixture. State that a test needs but
// does not want to test, such as rights or a lock, is written straight to the database with exec.
// SetUp has to finish first, because every login goes through the observator it makes. The reading
// helpers flatten a result into one string, so a single comparison covers both the values and the
// number of rows.
class ContractPaymentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(DataHostFixture::everyRight(QStringLiteral("1, 2")));
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour Works')"));
        m_observator = m_fixture.makeObservator();
    }

    // The assertion leaves only this helper, not the calling test, so a failed statement is
    // reported and the test still runs on.
    void exec(const QString& sql)
    {
        ASSERT_TRUE(m_fixture.execute(sql)) << sql.toStdString() << ": " << m_fixture.error().description.toStdString();
    }
    // Uses whichever observator is current, so a login after the member is replaced belongs to the
    // new one.
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    // Columns come back joined by '/' and rows by ','. Queries that expect several rows carry
    // their own ORDER BY.
    QString rows(const QString& sql) { return m_fixture.rows(sql); }
    // A contract of the user's, its account A1 and its value 1000.
    void contractOf(DataCenter& s, const char* id)
    {
        ASSERT_EQ(s.Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID, F_TTVALUE"),
                           QStringLiteral("'%1', 'Cranes', 'A1', 1000").arg(QString::fromLatin1(id)), QString::fromLatin1(id)),
                  0)
            << why(s);
    }
    // Returns the insert's code instead of asserting on it, because some tests need the payment to
    // be refused. The amount goes into the SQL unquoted, as a number literal.
    static qint32 pay(DataCenter& s, const char* id, const char* contract, const char* amount)
    {
        return s.Insert(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID, F_SCID, F_PAYDATE, F_PAYAMOUNT, F_PAYNOTE"),
                        QStringLiteral("'%1', '%2', '2026-03-01 00:00:00', %3, 'Transfer'")
                            .arg(QString::fromLatin1(id), QString::fromLatin1(contract), QString::fromLatin1(amount)),
                        QString::fromLatin1(id));
    }
    // Reads the first column only. A failed open gives "refused", while an opened result without
    // rows gives an empty string, so the two cannot be confused.
    static QString read(DataCenter& s, const QString& text)
    {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, text) != 0)
            return QStringLiteral("refused");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, 0).displayText();
        // Sorted as text, so the expected string does not depend on the order of the rows.
        out.sort();
        return out.join(u',');
    }
    static QString frame(DataCenter& s, const QString& name, const QString& column, const QString& master)
    {
        Recordset rs;
        if (s.OpenRecordset(rs, name, master, {}) != 0)
            return QStringLiteral("refused");
        const int at = rs.fieldIndex(column);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, at).displayText();
        out.sort();
        return out.join(u',');
    }

    DataHostFixture m_fixture;
    // Declared after the fixture, so this reference is released before the fixture is destroyed.
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(ContractPaymentsTest, TheContractsPaidAmountIsTheSumOfItsPayments)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    contractOf(*alice, "C1");
    contractOf(*alice, "C2");
    // COALESCE lets a contract without payments read as 0 whether the column holds null or zero.
    const QString paid = QStringLiteral("SELECT F_SCID, COALESCE(F_TTPAYVALUE, 0) FROM TBLSLCNTRCT ORDER BY F_SCID");
    EXPECT_EQ(rows(paid), QStringLiteral("C1/0,C2/0"));
    ASSERT_EQ(pay(*alice, "P1", "C1", "250.5"), 0) << why(*alice);
    ASSERT_EQ(pay(*alice, "P2", "C1", "100"), 0) << why(*alice);
    ASSERT_EQ(pay(*alice, "P3", "C2", "40"), 0) << why(*alice);
    EXPECT_EQ(rows(paid), QStringLiteral("C1/350.5,C2/40"));
    // A changed amount, a payment moved to the other contract, a removed one.
    ASSERT_EQ(alice->Update(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_PAYAMOUNT = 300"), {}, QStringLiteral("F_SCPAYID = 'P1'")), 0)
        << why(*alice);
    EXPECT_EQ(rows(paid), QStringLiteral("C1/400,C2/40"));
    // Moving P2 has to correct both contracts: C1 falls from 400 to 300 and C2 rises from 40 to
    // 140.
    ASSERT_EQ(alice->Update(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCID = 'C2'"), {}, QStringLiteral("F_SCPAYID = 'P2'")), 0)
        << why(*alice);
    EXPECT_EQ(rows(paid), QStringLiteral("C1/300,C2/140"));
    ASSERT_EQ(alice->Delete(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID = 'P1'")), 0) << why(*alice);
    // P1 was the last payment of C1, so its sum must drop to 0 and not stay at 300.
    EXPECT_EQ(rows(paid), QStringLiteral("C1/0,C2/140"));
    // The payments tab's frame lists the contract's payments as typed.
    EXPECT_EQ(frame(*alice, QStringLiteral("ContractPayment"), QStringLiteral("F_PAYNOTE"), QStringLiteral("C2")),
              QStringLiteral("Transfer,Transfer"));
    // Empty means the frame opened and listed nothing; a refusal would read "refused".
    EXPECT_EQ(frame(*alice, QStringLiteral("ContractPayment"), QStringLiteral("F_SCPAYID"), QStringLiteral("C1")), QString());

    // What the contract payment report reads of each contract is that sum.
    EXPECT_EQ(read(*alice, QStringLiteral("SELECT F_TTPAYVALUE FROM TBLSLCNTRCT WHERE F_SCID = 'C2'")), QStringLiteral("140"));
}

TEST_F(ContractPaymentsTest, AnApprovedContractRefusesAPaymentAndKeepsItsOwn)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    contractOf(*alice, "C1");
    ASSERT_EQ(pay(*alice, "P1", "C1", "100"), 0) << why(*alice);
    // Locked only after P1 is stored, since the changes below need an existing payment to act on.
    exec(QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1 WHERE F_SCID = 'C1'"));
    EXPECT_NE(pay(*alice, "P2", "C1", "50"), 0);
    EXPECT_NE(alice->Update(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_PAYAMOUNT = 1"), {}, QStringLiteral("F_SCPAYID = 'P1'")), 0);
    EXPECT_NE(alice->Delete(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID = 'P1'")), 0);
    // One row proves all three refusals: P2 was not stored, and P1 was neither changed to 1 nor
    // deleted.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SCPAYID, F_PAYAMOUNT FROM TBLSCPAYMENT")), QStringLiteral("P1/100"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_TTPAYVALUE FROM TBLSLCNTRCT WHERE F_SCID = 'C1'")), QStringLiteral("100"));
}

TEST_F(ContractPaymentsTest, AUserWhoCannotReadTheContractNeitherReadsNorWritesItsPayments)
{
    auto bob = loggedIn(QStringLiteral("bob"));
    contractOf(*bob, "CB");
    ASSERT_EQ(pay(*bob, "PB", "CB", "70"), 0) << why(*bob);
    // Narrowed only after bob's contract and payment exist; the new observator is made before
    // alice logs in.
    exec(DataHostFixture::ownRangeRights(QStringLiteral("1")));
    m_observator = m_fixture.makeObservator();
    auto alice = loggedIn(QStringLiteral("alice"));
    contractOf(*alice, "CA");
    ASSERT_EQ(pay(*alice, "PA", "CA", "30"), 0) << why(*alice);

    EXPECT_EQ(read(*alice, QStringLiteral("SELECT F_SCPAYID FROM TBLSCPAYMENT")), QStringLiteral("PA"));
    EXPECT_EQ(frame(*alice, QStringLiteral("ContractPayment"), QStringLiteral("F_SCPAYID"), QStringLiteral("CB")), QString());
    EXPECT_EQ(pay(*alice, "PX", "CB", "1"), -1);
    // Unlike the insert, this update reports success, so only the table check below, with PB still
    // at 70, shows that nothing was written.
    EXPECT_EQ(alice->Update(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_PAYAMOUNT = 1"), {}, QStringLiteral("F_SCPAYID = 'PB'")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SCPAYID, F_PAYAMOUNT FROM TBLSCPAYMENT ORDER BY F_SCPAYID")),
              QStringLiteral("PA/30,PB/70"));
    // Bob still sees both payments, so alice's shorter list comes from her rights and not from
    // missing rows.
    EXPECT_EQ(read(*bob, QStringLiteral("SELECT F_SCPAYID FROM TBLSCPAYMENT")), QStringLiteral("PA,PB"));
}

} // namespace
