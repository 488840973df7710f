// The competitors against a running data server: the list holds the companies that make products or
// stand against us on an opportunity (never our own company, never an account that does neither)
// with their counts; a competitor's products follow the current competitor and a product added there
// is the competitor's, stored as typed; the list screen and the products tab only show the company.
#include "accountsfixture.h"

#include "clscompetitor.h"

#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "recordsheet.h"

#include <QApplication>

namespace qv::competitors::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using records::RecordController;

// Sets up three companies that differ in one respect each: Rival & Sons has two products, Against
// Us Ltd stands on one opportunity, and Bystander has neither. The tests read the counts of the
// first two and rely on the third staying out of the list.
class CompetitorsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7"))));
        AccountsServerTest::SetUp();
        // A fatal assertion in the base's SetUp only leaves that function, so the failure has to
        // be looked for here before the database is used further.
        if (HasFatalFailure())
            return;
        m_rival = addAccount(QStringLiteral("Rival & Sons"), kRunner);
        // Gets no product and no opportunity below; its absence from the expected lists is what
        // proves the filter.
        m_other = addAccount(QStringLiteral("Bystander"), kRunner);
        m_against = addAccount(QStringLiteral("Against Us Ltd"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTEL = '+1 555 0100', F_ACCURL = 'rival.example' "
                                           "WHERE F_ACCID = '%1'")
                                .arg(m_rival)));
        // These two rows are the 2 in "Rival & Sons/2/0", and their names are read back when the
        // products follow the list.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ACCID, F_ISCOMPETITOR) VALUES "
                                           "('R1', 'Rival pump', '%1', 1), ('R2', 'Rival valve', '%1', 1)")
                                .arg(m_rival)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O1', 'Deal')")));
        // Makes the runner the owner of the opportunity, with the same kind of row by which the
        // test of a new competitor checks ownership.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', %1, 1)").arg(kRunner)));
        // The link that puts Against Us Ltd on the list although it makes nothing: no products,
        // one opportunity.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID) VALUES ('O1', '%1')").arg(m_against)));
        // The products are tied to the list before either is opened; the tests then open the list
        // first, so that there is a current company to follow.
        m_products.setCompetitorHost(&m_competitors.CompetitorsRecordset);
        popups::setPopupRights(&m_rights);
    }
    void TearDown() override
    {
        // Lets pending events run while the controllers and windows they may refer to still exist.
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        // The pointer set in SetUp leads to a member of this fixture, so it must not stay behind
        // when the fixture is destroyed.
        popups::setPopupRights(nullptr);
        // The products close before the list they follow.
        m_products.MyCloseRecordset();
        m_competitors.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }
    // Row 0 stands for the current row; the rows themselves count from 1.
    static QString cell(ClsRecordset& ds, const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(ds, QLatin1String(name), row).displayText();
    }
    // Gives one text per row, name/products/opportunities, such as "Rival & Sons/2/0", so that a
    // whole list compares in one expectation.
    QStringList competitors()
    {
        QStringList out;
        ClsRecordset& ds = m_competitors.CompetitorsRecordset;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            out << cell(ds, "F_ACCSNAME", row) + u'/' + cell(ds, "PRODUCT_COUNT", row) + u'/' + cell(ds, "OPPORTUNITY_COUNT", row);
        return out;
    }
    // Moves the list to the row with this key. The cells are read by row number, so moving the
    // position does not disturb the loop, and the closing assertion catches a company that is not
    // in the list.
    void landOn(const QString& company)
    {
        ClsRecordset& ds = m_competitors.CompetitorsRecordset;
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (cell(ds, "F_ACCID", row) == company)
                ds.setAbsolutePosition(row);
        }
        ASSERT_EQ(cell(ds, "F_ACCID"), company);
    }

    // Declared before m_products, which follows its recordset, and so destroyed after it.
    ClsCompetitor m_competitors;
    ClsCompetitorProducts m_products;
    QString m_rival, m_other, m_against;
    accounts::test::FakeRights m_rights;
};

TEST_F(CompetitorsTest, TheListHoldsTheCompaniesThatMakeProductsOrStandAgainstUs)
{
    ASSERT_EQ(m_competitors.MyOpenRecordset(2), 0);
    QStringList got = competitors();
    // Sorted because the order of the rows is not what this test is about.
    got.sort();
    // Two entries out of three added companies: Bystander must be missing.
    EXPECT_EQ(got, (QStringList{QStringLiteral("Against Us Ltd/0/1"), QStringLiteral("Rival & Sons/2/0")}))
        << shown.join(u'\n').toStdString();
    landOn(m_rival);
    EXPECT_EQ(cell(m_competitors.CompetitorsRecordset, "F_ACCTEL"), QStringLiteral("+1 555 0100"));
    EXPECT_EQ(cell(m_competitors.CompetitorsRecordset, "F_ACCURL"), QStringLiteral("rival.example"));
}

TEST_F(CompetitorsTest, TheHighestThreatOfACompetitorShowsInTheUsersLanguage)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O2', 'Other deal')")));
    // At this point the table holds only the link from SetUp, so the update needs no condition.
    // With the next insert the company stands at rank 3 on O1 and rank 2 on O2, and the list has
    // to settle on one name.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPCPTT SET F_CPTTRANKIDX = 3")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID, F_CPTTRANKIDX) VALUES ('O2', '%1', 2)")
                            .arg(m_against)));
    for (const auto& [language, expected] : {std::pair{text::Language::English, "Medium"},
                                             std::pair{text::Language::Chinese, "\xe4\xb8\xad"}}) {
        const std::optional<text::Language> was = text::languageOverride();
        // Set before the list opens, because the controller's listener picks the name column when
        // the source is initialised. The earlier override is put back before the expectations are
        // checked.
        text::setLanguageOverride(language);
        ASSERT_EQ(m_competitors.MyOpenRecordset(2), 0);
        landOn(m_against);
        text::setLanguageOverride(was);
        EXPECT_EQ(cell(m_competitors.CompetitorsRecordset, "CPTTRANK_NAME"), QString::fromUtf8(expected));
        // Both opportunities count, although only one threat is shown.
        EXPECT_EQ(cell(m_competitors.CompetitorsRecordset, "OPPORTUNITY_COUNT"), QStringLiteral("2"));
        // The next round must start closed: MyOpenRecordset prepares the definitions only then,
        // and the language has to be taken up anew.
        m_competitors.MyCloseRecordset();
    }
}

TEST_F(CompetitorsTest, AProductAddedToACompetitorIsItsOwnAndStoredAsTyped)
{
    ASSERT_EQ(m_competitors.MyOpenRecordset(2), 0);
    // Against Us Ltd has no products yet, so the row added below is the only one in its list.
    landOn(m_against);
    ASSERT_EQ(m_products.MyOpenRecordset(1), 0);
    ClsRecordset& ds = m_products.ProductsRecordset;
    EXPECT_EQ(ds.Rows(), 0);
    // NewRecord and Modify answer true when the change is not taken, hence the negative
    // assertions.
    ASSERT_FALSE(ds.NewRecord());
    // The quotes and the character outside ASCII would show a mistake in quoting or encoding on
    // the way to the database.
    const QString typed = QString::fromUtf8("Copy pump 'X' \xe5\x9e\x8b");
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_PRDNAME"), Variant::fromString(typed)));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_PRDSPEC"), Variant::fromString(QStringLiteral("CP-X"))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The key was not typed; it is read from the current row after the save.
    const QString key = cell(ds, "F_PRDID");
    // The company and the competitor's flag were not typed either: the first comes from the list
    // the products follow, the second from newCells.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDNAME || '|' || F_PRDSPEC || '|' || F_ACCID || '|' || F_ISCOMPETITOR || '|' || "
                                    "F_ISEFFECTIVE FROM TBLPRODUCT WHERE F_PRDID = '%1'")
                         .arg(key)),
              typed + QStringLiteral("|CP-X|") + m_against + QStringLiteral("|1|1"));
    // The other competitor's products are its own.
    landOn(m_rival);
    // The products were not opened again after the move; their rows changed because the controller
    // follows the list.
    QStringList names;
    for (qint32 row = 1; row <= ds.Rows(); ++row)
        names << cell(ds, "F_PRDNAME", row);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Rival pump"), QStringLiteral("Rival valve")}));
}

// New on the competitors list follows the right to make accounts (module 1, own range); Copy and
// Delete are not offered there (a competitor is an account).
TEST_F(CompetitorsTest, TheListOffersNewByTheAccountsCreateRightOnly)
{
    const accounts::FrmAccountsList::Kind* kind = accounts::FrmAccountsList::kindOf(QStringLiteral("FrmCompetitorsCompetitors"));
    ASSERT_NE(kind, nullptr);
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "may make accounts" : "may not make accounts");
        // An empty list denies nothing, so this one entry is the whole difference between the two
        // rounds.
        m_rights.denied = allowed ? QStringList() : QStringList{QStringLiteral("1,1,2")};
        accounts::FrmAccountsList list(*kind, &m_competitors);
        accounts::test::showLoaded(list, QSize(900, 620));
        // The rows are listed in both rounds; the right governs only New.
        EXPECT_EQ(m_competitors.CompetitorsRecordset.Rows(), 2);
        ASSERT_NE(list.Sheet(), nullptr);
        EXPECT_EQ(list.Grid1()->EditAddNew(), allowed);
        EXPECT_EQ(list.Sheet()->EditAddNew(), allowed);
        // Expected false in both rounds, so Copy and Delete do not depend on the right.
        EXPECT_FALSE(list.Grid1()->EditCopy());
        EXPECT_FALSE(list.Sheet()->EditCopy());
        EXPECT_FALSE(list.Grid1()->EditDelete());
        EXPECT_FALSE(list.Sheet()->EditDelete());
        list.Form_Unload();
        // Closes the shared controller so that the second round loads it afresh under the other
        // rights.
        m_competitors.MyCloseRecordset();
    }
}

// A competitor made on the list is an account marked as one, stored as typed with its information
// row and the user as its owner; it stays listed without products or opportunities.
TEST_F(CompetitorsTest, ANewCompetitorIsAnAccountStoredAsTypedAndListed)
{
    ASSERT_EQ(m_competitors.MyOpenRecordset(2), 0);
    ClsRecordset& ds = m_competitors.CompetitorsRecordset;
    ASSERT_FALSE(ds.NewRecord());
    // One table drives both the typing and the check, so that each value typed is compared with
    // its own column in the database.
    const struct {
        const char* name;
        const char* value;
    } typed[] = {{"F_ACCSNAME", "Neue Pumpen 'AG' \xe6\xb3\xb5\xe4\xb8\x9a"}, {"F_ACCTEL", "+49 30 1234"},
                 {"F_ACCFAX", "+49 30 1235"}, {"F_ACCURL", "pumpen.example"}, {"F_ACCDESCRIPT", "Makes pumps; cheaper"}};
    for (const auto& t : typed)
        ASSERT_FALSE(ds.Modify(QString::fromLatin1(t.name), Variant::fromString(QString::fromUtf8(t.value)))) << t.name;
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = cell(ds, "F_ACCID");
    ASSERT_FALSE(key.isEmpty());
    // Reads each column straight from the database, past the client's own copy of the row.
    for (const auto& t : typed)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM TBLACCOUNT WHERE F_ACCID = '%2'").arg(QLatin1String(t.name), key)),
                  QString::fromUtf8(t.value))
            << t.name;
    // F_ACCNAME was never typed. The save filled it from the short name, which has no outer spaces
    // here, so trimming leaves it equal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ISCOMPETITOR || '|' || F_ACCNAME FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(key)),
              QStringLiteral("1|") + QString::fromUtf8(typed[0].value));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = '%1' AND F_ISPRIMARY = 1").arg(key)),
              QString::number(kRunner));
    // Exactly one information row: the save adds it in the same transaction as the account.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFO WHERE F_ACCID = '%1'").arg(key)), QStringLiteral("1"));
    // Read again, it is among the competitors.
    m_competitors.MyCloseRecordset();
    ASSERT_EQ(m_competitors.MyOpenRecordset(2), 0);
    // The new company has neither products nor opportunities, just like Bystander, yet it is
    // listed with "/0/0" because it carries the competitor's flag.
    QStringList got = competitors();
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("Against Us Ltd/0/1"), QString::fromUtf8(typed[0].value) + QStringLiteral("/0/0"),
                                QStringLiteral("Rival & Sons/2/0")}));
    // A competitor without a name is not stored.
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT"));
    // Nothing is typed into this record, so the save starts without a short name.
    ASSERT_FALSE(ds.NewRecord());
    EXPECT_NE(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The unchanged count shows that the failed save left no account behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")), before);
}

TEST_F(CompetitorsTest, TheListAndTheProductsTabOnlyShowTheCompany)
{
    const accounts::FrmAccountTab::Kind* tab = accounts::FrmAccountTab::kindOf(QStringLiteral("FrmCompetitorProducts"));
    ASSERT_NE(tab, nullptr);
    // The tab shows the competitor the list stood on.
    m_competitors.MyCloseRecordset();
    // Set while the list is closed, so that the next opening lands on this company; the check of
    // F_ACCID below confirms it.
    m_competitors.IDValue = Variant::fromString(m_rival);
    accounts::FrmAccountTab form(*tab, &m_competitors, &m_products);
    accounts::test::showLoaded(form, QSize(900, 620));
    ASSERT_NE(form.Sheet(), nullptr);
    EXPECT_EQ(cell(m_competitors.CompetitorsRecordset, "F_ACCID"), m_rival);
    // The company's sheet offers no editing in this tab, whereas the product grid below it does
    // offer New.
    EXPECT_FALSE(form.Sheet()->EditAddNew());
    EXPECT_FALSE(form.Sheet()->EditCopy());
    EXPECT_FALSE(form.Sheet()->EditModify());
    EXPECT_FALSE(form.Sheet()->EditDelete());
    EXPECT_EQ(m_products.ProductsRecordset.Rows(), 2);
    EXPECT_TRUE(form.Grid1()->EditAddNew());
    form.Form_Unload();
}

} // namespace
} // namespace qv::competitors::test
