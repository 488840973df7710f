// An opportunity's products and competitors against a running data server: the rows follow the
// current opportunity, a product row and a competitor row are stored as typed (the opportunity's key
// and account taken by the controller), changed and removed; the threat shows by its name in the
// user's language; a user limited to his own records reads none of another user's opportunity's
// rows and may not add to them.
#include "opportunitiesfixture.h"

#include "clsopportunityrows.h"

#include "recordset.h"
#include "language.h"

namespace qv::opportunities::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using records::RecordController;
using ui::MessageAnswer;

// Both row controllers hang on the recordset of m_opportunity, so a test moves that recordset and
// then looks at the rows. The order matters: SetUp sets the host, openOn opens the opportunity and
// after it the rows, and TearDown closes the rows before the base takes the opportunity and the
// server down.
class OpportunityRowsTest : public OpportunitiesTest {
protected:
    // The flag goes straight to the base fixture. Tests in this class keep the default; the scope
    // test below passes true because it logs a second user in remotely.
    explicit OpportunityRowsTest(bool overTls = false) : OpportunitiesTest(overTls) {}
    void SetUp() override
    {
        OpportunitiesTest::SetUp();
        // A failed ASSERT in the base returns from the base's SetUp alone, so without this check
        // the inserts below would run against a host that never came up.
        if (HasFatalFailure())
            return;
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_rival = addAccount(QStringLiteral("Rival & Sons"), kRunner);
        m_pumps = addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        m_valves = addOpportunity(QStringLiteral("Valves"), kRunner, m_acme);
        // The specification is stored on the product alone. No test types it into a row, so seeing
        // it in a row shows that it was read from the product.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDSPEC) VALUES "
                                           "('P1', 'Centrifugal pump', 'CP-9'), ('P2', 'Seal kit', 'SK-1')")));
        // The host is set before anything is opened, as the rows take the opportunity's key and
        // account from its current record.
        for (ClsOpportunityRows* rows : {&m_products, &m_competitors})
            rows->setOpportunityHost(&m_opportunity.OpportunityRecordset);
    }
    void TearDown() override
    {
        // The rows still point at the opportunity's recordset here, so they are closed while it
        // and the server exist.
        m_products.MyCloseRecordset();
        m_competitors.MyCloseRecordset();
        OpportunitiesTest::TearDown();
    }
    void openOn(const QString& opportunity)
    {
        // The key has to be in IDValue before opening, since that decides which record becomes
        // current. The check on F_OPPID confirms it before the rows are read for that record. A
        // failed ASSERT leaves this helper but not the calling test.
        m_opportunity.IDValue = Variant::fromString(opportunity);
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        ASSERT_EQ(field("F_OPPID"), opportunity);
        ASSERT_EQ(m_products.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_competitors.MyOpenRecordset(1), 0);
    }
    // Row 0, the default, reads the current row, including one that is new and unsaved; stored
    // rows count from 1.
    static QString cell(ClsOpportunityRows& rows, const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(rows.RowsRecordset, QLatin1String(name), row).displayText();
    }
    // A product picked into a new row, as the picker writes it, then typed values.
    void addProduct(const char* key, const char* name, double count, const QString& note)
    {
        ClsRecordset& ds = m_products.RowsRecordset;
        ASSERT_FALSE(ds.NewRecord());
        // Read before anything is typed, so the 1 can only be the default of the new row. Both
        // sides go through displayText, which keeps the check independent of how a number is
        // formatted.
        EXPECT_EQ(cell(m_products, "F_PRDCOUNT"), Variant::fromDouble(1).displayText()) << "one piece unless typed";
        set("F_PRDID", Variant::fromString(QLatin1String(key)), &ds);
        set("F_PRDNAME", Variant::fromString(QLatin1String(name)), &ds);
        // Modify answers true when it refuses a value, hence ASSERT_FALSE; UpdateRecord is what
        // writes the row. The collected messages are printed on failure because they tell why a
        // save was refused.
        ASSERT_FALSE(ds.Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromDouble(count)));
        ASSERT_FALSE(ds.Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(note)));
        ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }

    ClsOpportunityRows m_products{ClsOpportunityRows::Kind::Products};
    ClsOpportunityRows m_competitors{ClsOpportunityRows::Kind::Competitors};
    QString m_acme, m_rival, m_pumps, m_valves;
};

TEST_F(OpportunityRowsTest, ProductsAreStoredAsTypedOnTheCurrentOpportunityAndFollowIt)
{
    openOn(m_pumps);
    EXPECT_EQ(m_products.RowsRecordset.Rows(), 0);
    // The quotes and the semicolon would break an SQL text that took the note unescaped; the
    // second note does the same check for text outside ASCII, and 12.5 for a count that isn't
    // whole.
    addProduct("P1", "Centrifugal pump", 3, QStringLiteral("Stainless; 'marine' grade"));
    addProduct("P2", "Seal kit", 12.5, QString::fromUtf8("\xe5\xa4\x87\xe4\xbb\xb6"));
    // F_ACCID is in no call of addProduct, so finding Acme's key in both rows shows that the
    // controller filled it from the opportunity. The %g prints 3 and 12.5 without trailing zeros,
    // and arg leaves it alone because no digit follows the percent sign.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PRDID, printf('%g', F_PRDCOUNT), F_DESCRIPT, F_ACCID FROM TBLOPPVSPRD WHERE F_OPPID = '%1' "
                                  "ORDER BY F_PRDID")
                       .arg(m_pumps)),
              QStringLiteral("P1/3/Stainless; 'marine' grade/%1,P2/12.5/%2/%1").arg(m_acme, QString::fromUtf8("\xe5\xa4\x87\xe4\xbb\xb6")));
    // A price and a changed quantity are written to the row itself.
    ClsRecordset& ds = m_products.RowsRecordset;
    // The order of the two products isn't assumed: whichever is first is changed, and its key
    // picks the stored row to compare.
    ds.setAbsolutePosition(1);
    const QString first = cell(m_products, "F_PRDID");
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromDouble(4)));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_REFPRICE"), Variant::fromDouble(199.5)));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT printf('%g/%g', F_PRDCOUNT, F_REFPRICE) FROM TBLOPPVSPRD WHERE F_OPPID = '%1' AND "
                                    "F_PRDID = '%2'")
                         .arg(m_pumps, first)),
              QStringLiteral("4/199.5"));
    // The other opportunity has none; back on the first, both are read with their names.
    m_opportunity.OpportunityRecordset.setAbsolutePosition(field("F_OPPID", 1) == m_pumps ? 2 : 1);
    // The line above goes to row 2 if Pumps is in row 1 and to row 1 otherwise, so it reaches
    // Valves in either order. The rows aren't reopened by the test; moving the opportunity is
    // enough to empty them.
    ASSERT_EQ(field("F_OPPID"), m_valves);
    EXPECT_EQ(ds.Rows(), 0);
    m_opportunity.OpportunityRecordset.setAbsolutePosition(field("F_OPPID", 1) == m_pumps ? 1 : 2);
    ASSERT_EQ(ds.Rows(), 2);
    QStringList names;
    for (qint32 row = 1; row <= 2; ++row)
        names << cell(m_products, "F_PRDNAME", row) + u'/' + cell(m_products, "F_PRDSPEC", row);
    // Sorted because the order of the rows isn't part of what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Centrifugal pump/CP-9"), QStringLiteral("Seal kit/SK-1")}));
    // Removing asks first; yes removes the row, the product stays.
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    // The answer is queued before the deletion starts, as nobody is there to press a button.
    // DeleteRecord alone doesn't finish the removal; the UpdateRecord after it does.
    ASSERT_FALSE(ds.DeleteRecord());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSPRD WHERE F_OPPID = '%1'").arg(m_pumps)), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT")), QStringLiteral("2"));
}

TEST_F(OpportunityRowsTest, ARowWithoutAProductIsNotStored)
{
    openOn(m_pumps);
    ClsRecordset& ds = m_products.RowsRecordset;
    ASSERT_FALSE(ds.NewRecord());
    // The note makes the row a changed one, so the refusal comes from the missing product and not
    // from there being nothing to save.
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("no product"))));
    EXPECT_NE(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSPRD")), QStringLiteral("0"));
}

TEST_F(OpportunityRowsTest, ACompetitorIsStoredWithItsThreatAndNoteChangedAndRemoved)
{
    openOn(m_pumps);
    ClsRecordset& ds = m_competitors.RowsRecordset;
    ASSERT_FALSE(ds.NewRecord());
    set("F_CPTTACCID", Variant::fromString(m_rival), &ds);
    set("F_ACCSNAME", Variant::fromString(QStringLiteral("Rival & Sons")), &ds);
    set("F_CPTTRANKIDX", Variant::fromLong(1), &ds);
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Cheaper by 5%, \"fast\""))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CPTTACCID, F_CPTTRANKIDX, F_DESCRIPT FROM TBLOPPCPTT WHERE F_OPPID = '%1'").arg(m_pumps)),
              m_rival + QStringLiteral("/1/Cheaper by 5%, \"fast\""));
    // Reopened so that the account's name and the threat's name come from the server and not from
    // what was typed above.
    ASSERT_EQ(m_competitors.MyOpenRecordset(1), 0);
    ASSERT_EQ(ds.Rows(), 1);
    EXPECT_EQ(cell(m_competitors, "F_ACCSNAME"), QStringLiteral("Rival & Sons"));
    EXPECT_EQ(cell(m_competitors, "CPTTRANK_NAME"), QStringLiteral("High"));
    // Another rank by its typed name, and the note changed: the same row.
    controls::Rect rect{};
    bool cancel = false;
    controls::User user{};
    QWidget* frm = nullptr;
    qint32 mode = 0;
    // In a grid the typed text raises TextEvents; here the test calls it itself after Modify. It
    // turns the name into the index: "low" ends up as 3 in F_CPTTRANKIDX, so case doesn't matter.
    // A cancel that stays false means the name was accepted.
    ASSERT_FALSE(ds.Modify(QStringLiteral("CPTTRANK_NAME"), Variant::fromString(QStringLiteral("low"))));
    m_competitors.TextEvents(nullptr, QStringLiteral("CPTTRANK_NAME"), QStringLiteral("low"), rect, cancel, user, frm, mode);
    EXPECT_FALSE(cancel);
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Lost their dealer"))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // One row comes back, with the same competitor, so the change was written in place and not as
    // a second row.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CPTTACCID, F_CPTTRANKIDX, F_DESCRIPT FROM TBLOPPCPTT WHERE F_OPPID = '%1'").arg(m_pumps)),
              m_rival + QStringLiteral("/3/Lost their dealer"));
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    ASSERT_FALSE(ds.DeleteRecord());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPCPTT")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(m_rival)), QStringLiteral("1"));
}

TEST_F(OpportunityRowsTest, TheThreatShowsByItsChineseNameUnderAChineseInterface)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID, F_CPTTRANKIDX) VALUES ('%1', '%2', 2)")
                            .arg(m_pumps, m_rival)));
    // Kept as an optional, so that having had no override is restored as well.
    const std::optional<text::Language> was = text::languageOverride();
    text::setLanguageOverride(text::Language::Chinese);
    openOn(m_pumps);
    // Put back before the first ASSERT, which could otherwise leave the whole test program in
    // Chinese. The name checked below is still the Chinese one, so it is fixed when the rows are
    // read and not when they are shown.
    text::setLanguageOverride(was);
    ASSERT_EQ(m_competitors.RowsRecordset.Rows(), 1);
    EXPECT_EQ(cell(m_competitors, "CPTTRANK_NAME"), QString::fromUtf8("\xe4\xb8\xad"));
}

TEST_F(OpportunityRowsTest, ACompetitorRowShowsTheCompetitorsProductsReadOnly)
{
    const QString other = addAccount(QStringLiteral("Other Works"), kRunner);
    // R1 has a specification, R2 an empty one and O1 a NULL. The list below puts it in parentheses
    // for R1 and leaves the parentheses out for the other two. It is ordered by name, as the motor
    // comes first although the pump was inserted first.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_ACCID, F_PRDNAME, F_PRDSPEC, F_ISCOMPETITOR) VALUES "
                                       "('R1', '%1', 'Rival pump', 'RP-2', 1), ('R2', '%1', 'Rival motor', '', 1), "
                                       "('O1', '%2', 'Other valve', NULL, 1)")
                            .arg(m_rival, other)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID) VALUES ('%1', '%2')").arg(m_pumps, m_rival)));
    openOn(m_pumps);
    ClsRecordset& ds = m_competitors.RowsRecordset;
    ASSERT_EQ(ds.Rows(), 1);
    EXPECT_EQ(cell(m_competitors, "CPTT_PRODUCTS"), QStringLiteral("Rival motor, Rival pump (RP-2)")) << shown.join(u'\n').toStdString();
    // The column is shown, never typed into nor saved.
    const datasource::ClsFields* products = RecordController::fieldOf(ds, QStringLiteral("CPTT_PRODUCTS"));
    ASSERT_NE(products, nullptr);
    EXPECT_FALSE(products->Edit);
    EXPECT_FALSE(products->SaveToDB);
    // A second competitor without products shows none; changing the first to another competitor
    // shows the other's products once stored.
    ASSERT_FALSE(ds.NewRecord());
    set("F_CPTTACCID", Variant::fromString(m_acme), &ds);
    set("F_ACCSNAME", Variant::fromString(QStringLiteral("Acme")), &ds);
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(cell(m_competitors, "CPTT_PRODUCTS"), QString());
    // Just the key is changed here. The products follow after the save without reopening, and the
    // count of 2 below shows that the row was changed and none added.
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_CPTTACCID"), Variant::fromString(other)));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(cell(m_competitors, "CPTT_PRODUCTS"), QStringLiteral("Other valve"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPCPTT WHERE F_OPPID = '%1'").arg(m_pumps)), QStringLiteral("2"));
    // Another opportunity without competitors has no rows and nothing shown.
    m_opportunity.OpportunityRecordset.setAbsolutePosition(field("F_OPPID", 1) == m_pumps ? 2 : 1);
    EXPECT_EQ(ds.Rows(), 0);
}

// A user limited to his own records: the runner's opportunity is not his.
class OpportunityRowsScopeTest : public OpportunityRowsTest {
protected:
    OpportunityRowsScopeTest() : OpportunityRowsTest(true) {}
    void SetUp() override
    {
        // The remote log-in needs TLS, so a host that reports an openssl problem skips the test.
        // This comes before the first statement on the database.
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        // 7 is 0x1 + 0x2 + 0x4: select, create and update on the user's own opportunities, with no
        // team or all range. It must be stored before the base SetUp, because the server reads the
        // rights at its first log-in.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 7 WHERE F_UID = %1 AND F_RECTYPEIDX = 3")
                                .arg(kCarol)));
        OpportunityRowsTest::SetUp();
    }
};

TEST_F(OpportunityRowsScopeTest, AnotherUsersOpportunityGivesNeitherItsRowsNorAPlaceForNewOnes)
{
    // The rows are written straight into the tables, so they exist whatever the controllers or the
    // server would allow.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('R1', '%1', "
                                       "'P1', 2)")
                            .arg(m_pumps)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID) VALUES ('%1', '%2')").arg(m_pumps, m_rival)));
    const QString carolsOwn = addOpportunity(QStringLiteral("Carol's"), kCarol);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('R2', '%1', "
                                       "'P2', 1)")
                            .arg(carolsOwn)));
    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword, kCarol);
    ASSERT_TRUE(carol);
    // 2203: the products of the opportunity's competitors.
    for (const auto& [list, opportunity, expected] : {std::tuple{109, m_pumps, 0}, std::tuple{110, m_pumps, 0},
                                                      std::tuple{2203, m_pumps, 0}, std::tuple{109, carolsOwn, 1}}) {
        Recordset rs;
        // Opening still answers 0 for an opportunity that isn't Carol's; the rows are left out
        // without an error. The 1 for list 109 on her own opportunity shows that the list does
        // return rows to her, so the zeros come from her range.
        ASSERT_EQ(carol->DCenterOpenRecordsetByID(rs, list, {}, {}, {}, opportunity), 0) << list;
        EXPECT_EQ(rs.recordCount(), expected) << list << ' ' << opportunity.toStdString();
    }
    // Two by now, R1 and R2. The answers of the two inserts are dropped on purpose: what counts is
    // that the tables hold the same number of rows afterwards.
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSPRD"));
    (void)carol->DataCenter().Insert(QStringLiteral("TBLOPPVSPRD"), QStringLiteral("F_RECID, F_OPPID, F_PRDID"),
                                     QStringLiteral("'R3', '%1', 'P2'").arg(m_pumps), QStringLiteral("R3"));
    (void)carol->DataCenter().Insert(QStringLiteral("TBLOPPCPTT"), QStringLiteral("F_OPPID, F_CPTTACCID"),
                                     QStringLiteral("'%1', '%2'").arg(m_pumps, m_acme));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSPRD")), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPCPTT")), QStringLiteral("1"));
}

} // namespace
} // namespace qv::opportunities::test
