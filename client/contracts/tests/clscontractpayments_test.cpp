// A contract's payments against a running data server, over the client's own field definitions:
// two payments typed in the grid reach the database as typed under the contract the list stands on,
// the contract then shows the paid amount the database sums, a changed and a removed payment move
// that sum, and an approved contract's payments take no new one and refuse every change of a stored
// one as it starts.
#include "accountsfixture.h"

#include "clscontractpayments.h"
#include "clssalesdocument.h"
#include "quotestexts.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "language.h"

#include <QDate>

#include <functional>
#include <tuple>

namespace qv::contracts::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

// Works on two contracts: First (C1) without payments and Second (C2) with one of 300. The
// payments follow the contract list throughout, so a test chooses its contract by moving that
// list.
class ClsContractPaymentsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.execute(
            datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7, 13"))));
        AccountsServerTest::SetUp();
        // No paid amount is written for either contract, so each F_TTPAYVALUE checked later is the
        // database's own sum.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_TTVALUE) VALUES ('C1', 'First', 5000), ('C2', 'Second', 800)"),
              QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', %1, 1), ('C2', %1, 1)").arg(kRunner),
              QStringLiteral("INSERT INTO TBLSCPAYMENT (F_SCPAYID, F_SCID, F_PAYAMOUNT, F_PAYNOTE) VALUES ('K2', 'C2', 300, 'Deposit')")})
            ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
        // The contracts open first, so that the payments find a current contract when they open.
        ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
        m_payments.setHost(&m_contracts.DocumentRecordset);
        ASSERT_EQ(m_payments.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        // The payments let go of the list before either one closes.
        m_payments.setHost(nullptr);
        m_payments.MyCloseRecordset();
        m_contracts.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }
    ClsRecordset& ds() { return m_payments.PaymentsRecordset; }
    QString field(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), QLatin1String(name), row).displayText();
    }
    QString contractField(const char* name)
    {
        return records::RecordController::valueOf(m_contracts.DocumentRecordset, QLatin1String(name)).displayText();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // Compares inside the database and returns "yes" or "no", so the expectations do not depend on
    // how it writes amounts and dates as text.
    QString holds(const QString& condition, const QString& table, const QString& row)
    {
        return scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 'yes' ELSE 'no' END FROM %2 WHERE %3").arg(condition, table, row));
    }
    // Moves the contract list to the named row, which the payments then follow. The last assertion
    // fails when no row has that name.
    void standOn(const char* name)
    {
        ClsRecordset& list = m_contracts.DocumentRecordset;
        for (qint32 row = 1; row <= list.Rows(); ++row) {
            if (records::RecordController::valueOf(list, QStringLiteral("F_SCNAME"), row).displayText() == QLatin1String(name))
                list.setAbsolutePosition(row);
        }
        ASSERT_EQ(contractField("F_SCNAME"), QLatin1String(name));
    }
    // Dates are passed as the number of days since 30 December 1899: 1 January 1900 is 2, and 1
    // March 2026 is 46082.
    static Variant day(int y, int m, int d) { return Variant::fromDate(double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)))); }
    // A new payment typed in the grid and saved.
    void typePayment(const Variant& date, double amount, const QString& note)
    {
        // The record calls answer true when they are refused, so each step asserts false; a
        // refusal ends the helper before anything is saved.
        ASSERT_FALSE(ds().NewRecord());
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_PAYDATE"), date));
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_PAYAMOUNT"), Variant::fromDouble(amount)));
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_PAYNOTE"), Variant::fromString(note)));
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }

    // Declared before m_payments, which follows its recordset, and so destroyed after it.
    proposals::ClsSalesDocument m_contracts{proposals::ClsSalesDocument::contracts()};
    ClsContractPayments m_payments;
};

TEST_F(ClsContractPaymentsTest, TwoPaymentsTypedAreStoredAsTypedAndTheContractShowsTheirSum)
{
    standOn("Second");
    // The payments hold C2's single row without being opened again, which shows that they follow
    // the list.
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field("F_PAYNOTE", 1), QStringLiteral("Deposit"));
    standOn("First");
    EXPECT_EQ(ds().Rows(), 0);

    typePayment(day(2026, 3, 1), 1250.5, QStringLiteral("Wire; 'first' half"));
    // Taken right after the save, while the new payment is still the current row; the next payment
    // moves on from it.
    const QString first = field("F_SCPAYID");
    typePayment(day(2026, 4, 15), 749.5, QStringLiteral("支票 second"));
    const QString second = field("F_SCPAYID");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    // F_SCID was not typed: it comes from the contract the list stands on.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SCID || '|' || F_PAYNOTE FROM TBLSCPAYMENT WHERE F_SCPAYID = '%1'").arg(first)),
              QStringLiteral("C1|Wire; 'first' half"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SCID || '|' || F_PAYNOTE FROM TBLSCPAYMENT WHERE F_SCPAYID = '%1'").arg(second)),
              QStringLiteral("C1|支票 second"));
    // The date is tested as a range of one day from midnight to midnight, so a time of day stored
    // with it would not matter.
    EXPECT_EQ(holds(QStringLiteral("F_PAYAMOUNT = 1250.5 AND F_PAYDATE >= '2026-03-01' AND F_PAYDATE < '2026-03-02'"),
                    QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID = '%1'").arg(first)),
              QStringLiteral("yes"));
    EXPECT_EQ(holds(QStringLiteral("F_PAYAMOUNT = 749.5 AND F_PAYDATE >= '2026-04-15' AND F_PAYDATE < '2026-04-16'"),
                    QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID = '%1'").arg(second)),
              QStringLiteral("yes"));
    // The contract, in the database and on the screen, has 2000 paid.
    EXPECT_EQ(holds(QStringLiteral("F_TTPAYVALUE = 2000"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")),
              QStringLiteral("yes"));
    // The contract list was not read again by the test; its row shows the new sum because the save
    // brought it up to date.
    EXPECT_EQ(contractField("F_TTPAYVALUE"), QStringLiteral("2000"));
    EXPECT_EQ(m_payments.paidAmount(), QStringLiteral("2000"));

    // A changed amount and a removed payment move the sum; the other contract keeps its own.
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_PAYAMOUNT"), Variant::fromDouble(700)));
    // The second payment is still current: 749.5 becomes 700, and 1250.5 + 700 gives 1950.5.
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(contractField("F_TTPAYVALUE"), QStringLiteral("1950.5"));
    // Deleting asks first, so the answer has to be waiting before the deletion starts.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord());
    // DeleteRecord only begins the deletion; this call carries it out.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSCPAYMENT WHERE F_SCID = 'C1'")), QStringLiteral("1"));
    // Only the first payment is left, so the sum falls back to its 1250.5.
    EXPECT_EQ(holds(QStringLiteral("F_TTPAYVALUE = 1250.5"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")),
              QStringLiteral("yes"));
    EXPECT_EQ(contractField("F_TTPAYVALUE"), QStringLiteral("1250.5"));
    // C2 was never edited, so its sum is still its one payment.
    EXPECT_EQ(holds(QStringLiteral("F_TTPAYVALUE = 300"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C2'")),
              QStringLiteral("yes"));
}

TEST_F(ClsContractPaymentsTest, AnApprovedContractTakesNoNewPayment)
{
    // The lock is written straight to the database, so the contracts must be opened again before
    // the client can know of it.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1 WHERE F_SCID = 'C1'")));
    ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
    standOn("First");
    // Refused on the screen before the server is asked; nothing reaches the database.
    (void)ds().NewRecord();
    EXPECT_FALSE(m_boxes->records().isEmpty());
    // The return value is ignored above; what counts is that a message was shown and no new row
    // was begun.
    EXPECT_NE(ds().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSCPAYMENT WHERE F_SCID = 'C1'")), QStringLiteral("0"));
}

// A stored payment of an approved contract: the payments open read-only (a cell takes nothing);
// a new, copied or deleted payment is refused as it starts, said once with the contract's lock text
// and no delete question; nothing reaches the database.
TEST_F(ClsContractPaymentsTest, AnApprovedContractsStoredPaymentRefusesEveryChangeAsItStarts)
{
    // C2 is used here because it already has a payment that can be changed, copied or deleted.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1 WHERE F_SCID = 'C2'")));
    ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
    standOn("Second");
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_TRUE(ds().Locked());
    // The cell flag marks the one change made inside a cell, which is judged by its return value
    // instead of by the message text.
    const struct {
        const char* change;
        std::function<bool()> attempt;
        bool cell;
    } changes[] = {
        {"a new payment", [&] { return ds().NewRecord(); }, false},
        {"a copy", [&] { return ds().CopyRecord(); }, false},
        {"a changed note", [&] { return ds().Modify(QStringLiteral("F_PAYNOTE"), Variant::fromString(QStringLiteral("Changed"))); },
         true},
        {"a deletion", [&] { return ds().DeleteRecord(); }, false},
    };
    // Each kind's lock names that kind, in both languages.
    for (const auto& [language, contract, quote] :
         {std::tuple{text::Language::English, "contract", "quote"}, std::tuple{text::Language::Chinese, "合同", "报价"}}) {
        text::setLanguageOverride(language);
        EXPECT_TRUE(quotes::QuotesTexts::text(quotes::QuotesTexts::ContractLocked).contains(QString::fromUtf8(contract)));
        EXPECT_FALSE(quotes::QuotesTexts::text(quotes::QuotesTexts::ContractLocked).contains(QString::fromUtf8(quote)));
        EXPECT_TRUE(quotes::QuotesTexts::text(quotes::QuotesTexts::Locked).contains(QString::fromUtf8(quote)));
    }
    // Lifted before the expected text is fetched, so that it and the messages below are in the
    // same language.
    text::setLanguageOverride(std::nullopt);
    const QString contractLocked = quotes::QuotesTexts::text(quotes::QuotesTexts::ContractLocked);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // Emptied before each attempt, so that the count of one message covers this attempt alone.
        m_boxes->clear();
        const bool notTaken = c.attempt();
        // Exactly one message: a delete question on top of the refusal would make it two.
        ASSERT_EQ(m_boxes->records().size(), 1);
        if (c.cell)
            EXPECT_TRUE(notTaken) << "a read-only cell takes no value";
        else
            EXPECT_EQ(m_boxes->records().first().request.text, contractLocked);
        // The refusal must leave no edit open, or the next attempt would start from a different
        // state.
        EXPECT_EQ(ds().EditStatus(), datasource::Enum_EditStatus::E_Default);
        EXPECT_EQ(field("F_PAYNOTE"), QStringLiteral("Deposit"));
    }
    // MAX lets the note stand beside the count in a single row; "1|Deposit" means that nothing was
    // added, removed or changed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '|' || MAX(F_PAYNOTE) FROM TBLSCPAYMENT WHERE F_SCID = 'C2'")),
              QStringLiteral("1|Deposit"));
}

} // namespace
} // namespace qv::contracts::test
