// A contract's products against a running data server, over the client's own field definitions:
// the lines follow the contract the list stands on, a product typed by name is taken with its key
// and saved with its quantity and price under the database's line number, a changed quantity and a
// removed line reach the database, an approved (locked) contract's lines refuse a new one, and the
// Reports menu's contract item prints the current contract.
#include "accountsfixture.h"

#include "clscontractproducts.h"
#include "clssalesdocument.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "mdprocessreport.h"
#include "quotestexts.h"

namespace qv::contracts::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

class ClsContractProductsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.execute(
            datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7, 13"))));
        AccountsServerTest::SetUp();
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Crane'), ('P2', 'Hoist')"),
              QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME) VALUES ('C1', 'First'), ('C2', 'Second')"),
              QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', %1, 1), ('C2', %1, 1)").arg(kRunner),
              QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE) VALUES ('C2', 'P2', 3, 50)")})
            ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
        ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
        m_lines.setContractHost(&m_contracts.DocumentRecordset);
        ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        m_lines.setContractHost(nullptr);
        m_lines.MyCloseRecordset();
        m_contracts.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }
    ClsRecordset& ds() { return m_lines.LinesRecordset; }
    QString field(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), QLatin1String(name), row).displayText();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // "yes" when condition holds for the row of table chosen, the same text on every back-end.
    QString holds(const QString& condition, const QString& table, const QString& row)
    {
        return scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 'yes' ELSE 'no' END FROM %2 WHERE %3").arg(condition, table, row));
    }
    // Stands the contract list on the contract named.
    void standOn(const char* name)
    {
        ClsRecordset& list = m_contracts.DocumentRecordset;
        for (qint32 row = 1; row <= list.Rows(); ++row) {
            if (records::RecordController::valueOf(list, QStringLiteral("F_SCNAME"), row).displayText() == QLatin1String(name))
                list.setAbsolutePosition(row);
        }
        ASSERT_EQ(records::RecordController::valueOf(list, QStringLiteral("F_SCNAME")).displayText(), QLatin1String(name));
    }
    void typeProduct(const char* text)
    {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        ASSERT_FALSE(ds().Modify(QStringLiteral("PRD_NAME"), Variant::fromString(QLatin1String(text))));
        m_lines.TextEvents(nullptr, QStringLiteral("PRD_NAME"), QLatin1String(text), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(frm, nullptr);
    }

    proposals::ClsSalesDocument m_contracts{proposals::ClsSalesDocument::contracts()};
    ClsContractProducts m_lines;
};

TEST_F(ClsContractProductsTest, LinesFollowTheContractAndReachTheDatabaseAsTyped)
{
    standOn("Second");
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field("PRD_NAME", 1), QStringLiteral("Hoist"));
    EXPECT_EQ(field("SMALL_TOTAL", 1), QStringLiteral("150"));
    standOn("First");
    EXPECT_EQ(ds().Rows(), 0);

    ASSERT_FALSE(ds().NewRecord());
    typeProduct("crane");
    // A typed name takes the catalogue's own spelling with the key.
    EXPECT_EQ(field("PRD_NAME"), QStringLiteral("Crane"));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromDouble(2)));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_NETPRICE"), Variant::fromDouble(1250.5)));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Two; 'tower' type"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString line = field("F_QTITEMIDX");
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_HOSTRECID || '|' || F_PRDID || '|' || F_DESCRIPT FROM TBLQTITEM WHERE F_QTITEMIDX = %1")
                         .arg(line)),
              QStringLiteral("C1|P1|Two; 'tower' type"));
    EXPECT_EQ(holds(QStringLiteral("F_PRDCOUNT = 2 AND F_NETPRICE = 1250.5"), QStringLiteral("TBLQTITEM"),
                    QStringLiteral("F_QTITEMIDX = ") + line),
              QStringLiteral("yes"));
    // The database keeps the contract's item total with its lines.
    EXPECT_EQ(holds(QStringLiteral("F_TTPRICE = 2501"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")), QStringLiteral("yes"));

    ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromDouble(4)));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(holds(QStringLiteral("F_PRDCOUNT = 4"), QStringLiteral("TBLQTITEM"), QStringLiteral("F_QTITEMIDX = ") + line),
              QStringLiteral("yes"));
    EXPECT_EQ(holds(QStringLiteral("F_TTPRICE = 5002"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")), QStringLiteral("yes"));
    // Removed after the question.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = 'C1'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = 'C2'")), QStringLiteral("1"));
    EXPECT_EQ(holds(QStringLiteral("F_TTPRICE = 0"), QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")), QStringLiteral("yes"));
}

// A contract locked since the lines were read: the server refuses a new line. Read again, the locked
// contract's lines open read-only, and a new line that starts all the same is refused at once in the
// contract's words.
TEST_F(ClsContractProductsTest, ALockedContractTakesNoNewLine)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1 WHERE F_SCID = 'C1'")));
    standOn("First");
    ASSERT_FALSE(ds().NewRecord());
    typeProduct("Crane");
    EXPECT_NE(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = 'C1'")), QStringLiteral("0"));
    EXPECT_FALSE(shown.isEmpty());
    (void)ds().UndoRecord();

    ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
    standOn("First");
    EXPECT_TRUE(ds().Locked());
    m_boxes->clear();
    (void)ds().NewRecord();
    EXPECT_NE(ds().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, quotes::QuotesTexts::text(quotes::QuotesTexts::ContractLocked));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = 'C1'")), QStringLiteral("0"));
}

// The Reports menu's contract item prints the current contract through the frame of the list it
// stands in; an empty list prints nothing.
TEST_F(ClsContractProductsTest, TheContractPrintItemNamesTheCurrentContract)
{
    analysis::MdProcessReport::Sources sources;
    sources.contract = &m_contracts;
    standOn("Second");
    const auto prepared = analysis::MdProcessReport::prepare(441, {}, sources);
    ASSERT_TRUE(prepared.ok());
    ASSERT_TRUE(prepared.value());
    EXPECT_EQ(prepared.value()->reportName, QStringLiteral("ContractList"));
    EXPECT_EQ(prepared.value()->frameName, QStringLiteral("ContractMyContract"));
    EXPECT_EQ(prepared.value()->condition, QStringLiteral("C2"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID IN ('C1', 'C2')")));
    ASSERT_EQ(m_contracts.MyOpenRecordset(2), 0);
    ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_contracts.DocumentRecordset.Rows(), 0);
    const auto none = analysis::MdProcessReport::prepare(441, {}, sources);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value());
}

// The Reports menu's contract payments report reads the contracts of the list's scope through its
// frame, with no condition of the list.
TEST_F(ClsContractProductsTest, TheContractPaymentsItemReadsTheListsScope)
{
    analysis::MdProcessReport::Sources sources;
    sources.contract = &m_contracts;
    const auto prepared = analysis::MdProcessReport::prepare(442, {}, sources);
    ASSERT_TRUE(prepared.ok());
    ASSERT_TRUE(prepared.value());
    EXPECT_EQ(prepared.value()->reportName, QStringLiteral("ContractPay"));
    EXPECT_EQ(prepared.value()->frameName, QStringLiteral("ContractMyContract"));
    EXPECT_TRUE(prepared.value()->condition.isEmpty());
}

// The Reports menu's agreement item prints an agreement of the current contract's account: none is
// told to the user and prints nothing, the one it has is printed, of several the one the user picks
// (another account's never offered), none when he picks none.
TEST_F(ClsContractProductsTest, TheAgreementPrintItemNamesAnAgreementOfTheContractsAccount)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    const QString other = addAccount(QStringLiteral("Other"), kRunner);
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_ACCID = '%1' WHERE F_SCID = 'C2'").arg(acme)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLAGREEMENT (F_AGRID, F_AGRNO, F_ACCID) VALUES ('G9', 'AG-9', '%1')")
                                   .arg(other)));
    ASSERT_EQ(m_contracts.MyOpenRecordset(1), 0);
    standOn("Second");
    QStringList offered;
    int pick = 1;
    analysis::MdProcessReport::Sources sources;
    sources.contract = &m_contracts;
    sources.agreementOf = analysis::MdProcessReport::agreementFinder(*m_dc, [&](const QStringList& labels) {
        offered = labels;
        return pick;
    });
    const auto printed = [&]() -> QString {
        const auto prepared = analysis::MdProcessReport::prepare(443, {}, sources);
        EXPECT_TRUE(prepared.ok());
        if (!prepared.ok() || !prepared.value())
            return QStringLiteral("<none>");
        EXPECT_EQ(prepared.value()->reportName, QStringLiteral("AgreementList"));
        EXPECT_EQ(prepared.value()->frameName, QStringLiteral("AgreementHead"));
        return prepared.value()->condition;
    };

    m_boxes->clear();
    EXPECT_EQ(printed(), QStringLiteral("<none>"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().front().request.text, QStringLiteral("The contract's account has no agreement."));

    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLAGREEMENT (F_AGRID, F_AGRNO, F_ACCID, F_AGRTYPEIDX, "
                                              "F_AGRSTARTTIME, F_AGRENDTIME) VALUES ('G1', 'AG-1', '%1', 1, "
                                              "'2027-01-01', '2027-12-31')")
                                   .arg(acme)));
    EXPECT_EQ(printed(), QStringLiteral("G1"));
    EXPECT_TRUE(offered.isEmpty()) << "one agreement is printed without a choice";

    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLAGREEMENT (F_AGRID, F_AGRNO, F_ACCID) VALUES ('G2', 'AG-2', '%1')").arg(acme)));
    EXPECT_EQ(printed(), QStringLiteral("G2"));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.at(0).startsWith(QStringLiteral("AG-1  Maintenance  2027-01-01 - 2027-12-31"))) << offered.at(0).toStdString();
    EXPECT_EQ(offered.at(1), QStringLiteral("AG-2"));
    pick = -1;
    EXPECT_EQ(printed(), QStringLiteral("<none>"));
    EXPECT_EQ(m_boxes->records().size(), 1) << "a choice given up is not an error";
}

} // namespace
} // namespace qv::contracts::test
