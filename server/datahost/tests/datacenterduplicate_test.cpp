// Copies of sales documents with their rows and a fresh number, status changes of documents that
// meet a condition, the upgrades of a sale from opportunity to quotation, contract or proposal,
// the merge of a quotation's lines into a contract, and an opportunity's products rebuilt from one
// of its documents; each refused case leaves the database as it was.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "upgradetype.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "db/serialnumbers.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The refusal numbers the tests compare with number(). They are kept unsigned because each exceeds
// the largest signed 32-bit value, so a session's error number has to be cast to quint32 before it
// can match one of them.
constexpr quint32 kNewRecordIdMissing = 0x80040280u;
constexpr quint32 kIncorrectEntity = 0x80040279u;
constexpr quint32 kRecordNotFound = 0x80040273u;
constexpr quint32 kImproperUpgrade = 0x8004027Au;
constexpr quint32 kDuplicatedProducts = 0x800402AFu;
constexpr quint32 kOpportunityNotUpdatable = 0x800402B3u;
constexpr quint32 kBlankCondition = 0x800402D0u;
constexpr quint32 kValueNotConvertible = 0x800402D1u;
constexpr quint32 kUpdateNotAllowed = 0x80040271u;

// The id of the source document in most tests. Further records of the same test take other endings
// (b2, c3, d4, e5), so that counts and conditions can tell them apart.
const QString kSrc = QStringLiteral("00000000-0000-0000-0000-0000000000a1");

// The test framework builds a new object for each test, so each starts from its own fixture and
// seeds. Source rows are mostly written straight through m_db, past the session's checks, while
// the calls under test go through m_alice or a session for Bob.
class DuplicateTest : public ::testing::Test {
protected:
    // The order matters: the rights are granted before Alice logs in, so that her session starts
    // with them, and the observator must exist before loggedIn() can use it.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Alice copies price lists and reports that are not hers; Bob reads her quotations (his
        // change of them is what the tests refuse).
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kAlice), QStringLiteral("8, 16"))));
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kBob))));
        m_observator = m_fixture.makeObservator();
        m_alice = loggedIn(QStringLiteral("alice"));
        m_db = m_fixture.connect();
        ASSERT_TRUE(m_db);
        // Product X is the one with F_ISEFFECTIVE 0. Copies and upgrades leave its lines out,
        // while the merge into a contract and the rebuilding of an opportunity keep them, so many
        // tests list it on purpose.
        sql("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('A', 'Apple', 1), ('B', 'Bean', 1), "
            "('X', 'Retired', 0)");
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }
    // Runs one statement with bound parameters on the direct connection. ASSERT_TRUE returns from
    // this helper only: after a failed seed the test is marked as failed but its body goes on.
    void sql(const char* text, const QList<Variant>& params = {})
    {
        auto done = m_db->execute(QString::fromUtf8(text), params);
        ASSERT_TRUE(done.ok()) << text << ": " << done.error().description.toStdString();
    }
    // The overloads with an id put it into the text at %1, quotes included in the text, so they
    // suit only ids without a quote character. A NULL result comes back as the text <null>.
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    QString scalar(const char* text, const QString& id) { return scalar(QString::fromUtf8(text).arg(id)); }
    // Gives the columns of a row joined by '/' and the rows joined by ',', which is the form of
    // the expected strings below.
    QString rows(const char* text, const QString& id) { return m_fixture.rows(QString::fromUtf8(text).arg(id)); }
    // toInt() gives 0 for text that is not a number, so a NULL result also counts as 0 here.
    int count(const char* text, const QString& id) { return scalar(text, id).toInt(); }
    QString newId()
    {
        auto id = m_alice->NewGUID();
        EXPECT_TRUE(id.ok());
        return id.value();
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    // Brings the signed error number into the unsigned form of the constants above; 0 means that
    // no error is set.
    static quint32 number(const DataCenter& s) { return quint32(s.ErrInfo()->Number()); }
    // The number a new document of that field gets for alice now.
    QString expectedNumber(const char* field)
    {
        // Peeping leaves the number for the document to come, so this has to be called before the
        // copy or upgrade whose number it predicts; afterwards it would tell the next one.
        auto next = db::SerialNumbers::peep(*m_db, kAlice, QString::fromLatin1(field));
        EXPECT_TRUE(next.ok());
        // The tail is filled with zeros to at least three digits and is not cut when longer: a
        // head of "Q" with tail 7 gives Q007, with tail 1234 it gives Q1234.
        return next.value().head.trimmed() + QStringLiteral("%1").arg(next.value().tail, 3, 10, QLatin1Char('0'));
    }
    // An opportunity of alice's (with her owner and forecast rows) listing the products given.
    QString opportunity(const QList<std::pair<const char*, int>>& products)
    {
        const QString id = newId();
        // The opportunity is inserted through the session and not through m_db, since that call
        // also creates the owner and forecast rows which the upgrade and UpdateOpp tests build on.
        EXPECT_EQ(m_alice->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                                  QStringLiteral("'%1', 'Big deal', 'ACC1'").arg(id), id),
                  0)
            << why(*m_alice);
        // Sets the description and currency 3, which are not in the insert above.
        // UpgradeOpportunityToEachDocument expects exactly these two values on the documents it
        // makes.
        auto done = m_db->execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPDESCRIPT = 'the deal', "
                                                 "F_OPPCURRIDX = 3 WHERE F_OPPID = ?1"),
                                  {Variant::fromString(id)});
        EXPECT_TRUE(done.ok());
        for (const auto& [product, amount] : products) {
            // Each row gets a fresh F_RECID, so the same product can be listed twice; the test of
            // repeated products depends on that.
            auto added = m_db->execute(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) "
                                                      "VALUES (?1, ?2, ?3, ?4)"),
                                       {Variant::fromString(newId()), Variant::fromString(id),
                                        Variant::fromString(QString::fromLatin1(product)), Variant::fromLong(amount)});
            EXPECT_TRUE(added.ok()) << added.error().description.toStdString();
        }
        return id;
    }
    // A document row of alice's with lines of the products given.
    void document(const char* table, const char* key, const QString& id, const QString& opp,
                  const QList<std::pair<const char*, int>>& lines)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound. An empty opp is stored as NULL, which makes a document
        // without an opportunity.
        auto done = m_db->execute(QStringLiteral("INSERT INTO %1 (%2, F_OPPID, F_ACCID, F_CNTCTID) VALUES (?1, ?2, "
                                                 "'ACC1', 'CNT1')")
                                      .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
                                  {Variant::fromString(id), opp.isEmpty() ? Variant::null() : Variant::fromString(opp)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
        // Makes user 1, Alice, the owner. The refusals of Bob rest on this row: the document is
        // hers whatever the test calls it.
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 1, 1)", {Variant::fromString(id)});
        int seq = 0;
        for (const auto& [product, amount] : lines) {
            // Each line has net price 9.5 in currency 2, so expected totals are 9.5 times the sum
            // of the amounts: one line of 2 gives 19. The sequence numbers start at 1 because seq
            // is raised before it is used.
            auto added = m_db->execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_SEQUENCENO, "
                                                      "F_DESCRIPT, F_NETPRICE, F_NETCURRIDX, F_PRDCOUNT) VALUES "
                                                      "(?1, ?2, ?3, 'line', 9.5, 2, ?4)"),
                                       {Variant::fromString(id), Variant::fromString(QString::fromLatin1(product)),
                                        Variant::fromLong(++seq), Variant::fromLong(amount)});
            ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
        }
    }
    QString lines(const QString& host)
    {
        // Sorting by product in the inner query makes the text comparable: A with 2 and B with 1
        // read "Ax2 Bx1". The cast drops the decimals of the amount. Without any line group_concat
        // gives NULL, so a document without lines reads <null>.
        return scalar("SELECT group_concat(F_PRDID || 'x' || CAST(F_PRDCOUNT AS INT), ' ') FROM (SELECT * FROM "
                      "TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_PRDID) AS T",
                      host);
    }

    // Members are destroyed in reverse order, so the direct connection, Alice's session and the
    // observator go before the fixture that owns the database. Keep the fixture first.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<db::Database> m_db;
};

// Goes through the reasons for which Duplicate refuses before it copies anything, then checks that
// the refusals left no trace of the ids they were given.
TEST_F(DuplicateTest, RefusesShortIdUnknownTypeAndMissingSourceWithoutWriting)
{
    document("TBLQTLIST", "F_QTLID", kSrc, {}, {{"A", 1}});
    // Cutting the id to 35 characters makes it one shorter than an id of the form of kSrc, which
    // has 36.
    QString shortId = newId().left(35);
    EXPECT_EQ(m_alice->Duplicate(observa::ertQuotation, kSrc, shortId), -1);
    EXPECT_EQ(number(*m_alice), kNewRecordIdMissing);
    EXPECT_EQ(m_alice->ErrInfo()->Description(), QStringLiteral("The NewRecordID should be provided."));

    QString id = newId();
    // An account is a known record type but not one that can be copied. The source id exists, in
    // the quotation table, so the refusal is about the type.
    EXPECT_EQ(m_alice->Duplicate(observa::ertAccount, kSrc, id), -1);
    EXPECT_EQ(number(*m_alice), kIncorrectEntity);

    // Runs the eight copyable types with a source that is in none of their tables. A type that
    // skipped its look-up would return 0 or give another number here.
    for (const qint32 type : {observa::ertPriceList, observa::ertQuotation, observa::ertContract, observa::ertProposal,
                              observa::ertExpense, observa::ertQuotationTemplate, observa::ertContractTemplate,
                              observa::ertProposalTemplate}) {
        EXPECT_EQ(m_alice->Duplicate(type, QStringLiteral("no-such-record"), id), -1) << type;
        EXPECT_EQ(number(*m_alice), kRecordNotFound) << type;
    }
    // The same id went through nine refused calls. No access row may remain under it, the
    // quotation table still holds just the source, and no transaction may be left open in the
    // session.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1'", id), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTLIST"), QStringLiteral("1"));
    EXPECT_FALSE(m_alice->InTransaction());
}

// Follows one quotation through the whole copy: header, stored file, lines, terms and owner. The
// source is given values that a plain copy of its row would carry over wrongly, such as number
// OLD, total 40 and file F1.
TEST_F(DuplicateTest, QuotationCopiesHeaderFileEffectiveLinesTermsAndOwner)
{
    document("TBLQTLIST", "F_QTLID", kSrc, {}, {{"A", 2}, {"X", 1}});
    sql("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES ('F1', 'offer', 'doc', 3, ?1)",
        {Variant::fromBinary(QByteArray::fromHex("010203"))});
    // The total of 40 is deliberately not the sum of the lines, so that a copied total can be told
    // from one worked out anew.
    sql("UPDATE TBLQTLIST SET F_FILEID = 'F1', F_QTLNAME = 'Offer', F_TTVALUE = 40, F_QTLNO = 'OLD' WHERE F_QTLID = ?1",
        {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLQTTERM (F_QTTMID, F_QTLID, F_SEQUENCENO, F_CONTENT) VALUES ('T1', ?1, 1, 'pay'), "
        "('T2', ?1, 2, 'ship')",
        {Variant::fromString(kSrc)});
    // Taken before Duplicate runs, since the copy uses this number up.
    const QString expected = expectedNumber("F_QTLNO");
    QString id = newId();
    const QString given = id;
    ASSERT_EQ(m_alice->Duplicate(observa::ertQuotation, kSrc, id), 0) << why(*m_alice);
    // The caller's id is still the one handed in, so the copy can be looked up under it.
    EXPECT_EQ(id, given);
    EXPECT_EQ(scalar("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = '%1'", id), expected);
    // The copy's total is its own lines' (the effective ones, 2 x 9.5), whatever the source's said.
    EXPECT_EQ(rows("SELECT F_QTLNAME, F_TTVALUE, F_CREATORID FROM TBLQTLIST WHERE F_QTLID = '%1'", id),
              QStringLiteral("Offer/19/1"));
    // The copy has a file row of its own with the same name, type and bytes. Sharing F1 would tie
    // two documents to one stored file.
    const QString file = scalar("SELECT F_FILEID FROM TBLQTLIST WHERE F_QTLID = '%1'", id);
    EXPECT_NE(file, QStringLiteral("F1"));
    EXPECT_EQ(scalar("SELECT F_FNAME || '.' || F_FTYPE || ':' || hex(F_FDATA) FROM TBLFILE WHERE F_FILEID = '%1'", file),
              QStringLiteral("offer.doc:010203"));
    // X is missing because it is not effective; only the line of A is copied, with its amount of
    // 2.
    EXPECT_EQ(lines(id), QStringLiteral("Ax2"));
    EXPECT_EQ(scalar("SELECT group_concat(F_CONTENT, ',') FROM (SELECT F_CONTENT FROM TBLQTTERM WHERE F_QTLID = '%1' "
                     "ORDER BY F_SEQUENCENO) AS T",
                     id),
              QStringLiteral("pay,ship"));
    // The terms have keys of their own. Their content and order match the source, but T1 and T2
    // still belong to the old quotation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLQTTERM WHERE F_QTLID = '%1' AND F_QTTMID IN ('T1', 'T2')", id), 0);
    EXPECT_EQ(scalar("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'", id), QStringLiteral("1/1"));
}

// With no file on the source, the copy's F_FILEID stays NULL and no empty file row is made for it.
TEST_F(DuplicateTest, QuotationWithoutFileGetsNone)
{
    document("TBLQTLIST", "F_QTLID", kSrc, {}, {});
    QString id = newId();
    ASSERT_EQ(m_alice->Duplicate(observa::ertQuotation, kSrc, id), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_FILEID FROM TBLQTLIST WHERE F_QTLID = '%1'", id), QStringLiteral("<null>"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLFILE"), QStringLiteral("0"));
}

// Sets contracts and proposals against quotations: both get a number and an owner, but a
// contract's file reference is dropped instead of copied, and a proposal's lines are not copied at
// all.
TEST_F(DuplicateTest, ContractAndProposalGetNumberOwnerAndNoFile)
{
    document("TBLSLCNTRCT", "F_SCID", kSrc, {}, {{"A", 4}, {"B", 1}, {"X", 1}});
    sql("UPDATE TBLSLCNTRCT SET F_FILEID = 'F9', F_SCNAME = 'Deal' WHERE F_SCID = ?1", {Variant::fromString(kSrc)});
    const QString contractNo = expectedNumber("F_SCNO");
    QString contract = newId();
    ASSERT_EQ(m_alice->Duplicate(observa::ertContract, kSrc, contract), 0) << why(*m_alice);
    // IFNULL is needed because joining NULL with || makes the whole text NULL, which would hide
    // the number and the name as well.
    EXPECT_EQ(scalar("SELECT F_SCNO || '/' || F_SCNAME || '/' || IFNULL(F_FILEID, 'none') FROM TBLSLCNTRCT WHERE "
                     "F_SCID = '%1'",
                     contract),
              contractNo + QStringLiteral("/Deal/none"));
    // The lines of A and B come over with their amounts, the one of the retired product X does
    // not.
    EXPECT_EQ(lines(contract), QStringLiteral("Ax4 Bx1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_UID = 1 AND F_ISPRIMARY = 1", contract), 1);

    const QString proposalSrc = QStringLiteral("00000000-0000-0000-0000-0000000000b2");
    document("TBLPROPOSAL", "F_PPSID", proposalSrc, {}, {{"A", 1}});
    const QString proposalNo = expectedNumber("F_PPSNO");
    QString proposal = newId();
    ASSERT_EQ(m_alice->Duplicate(observa::ertProposal, proposalSrc, proposal), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_PPSNO FROM TBLPROPOSAL WHERE F_PPSID = '%1'", proposal), proposalNo);
    // The source proposal has a line of A, yet the copy has none, which lines() shows as <null>.
    EXPECT_EQ(lines(proposal), QStringLiteral("<null>"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_ISPRIMARY = 1", proposal), 1);
}

// A price list is spread over five tables: header, market sorts, price goals, price items and
// discounts. The test checks that each brings its rows to the new id.
TEST_F(DuplicateTest, PriceListCopiesItsRowsAndDropsStaleDiscountsOfTheNewId)
{
    sql("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX) VALUES (?1, 'Spring', 2)", {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLPLMKTORT (F_PLID, F_MKTORTIDX, F_ISPRIMARY) VALUES (?1, 1, 1), (?1, 2, 0)",
        {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLPLPRICEGOAL (F_PLID, F_PRZGOALIDX, F_ISPRIMARY) VALUES (?1, 3, 1)", {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE, F_LOWPRICE) VALUES (?1, 'A', 10, 8), (?1, 'B', 5, 4)",
        {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_DIUPRICE) VALUES "
        "('D1', ?1, 'A', 10, 9), ('D2', ?1, 'A', 100, 8)",
        {Variant::fromString(kSrc)});
    QString id = newId();
    ASSERT_EQ(m_alice->Duplicate(observa::ertPriceList, kSrc, id), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_PLNAME || '/' || F_PLCURRIDX || '/' || F_CREATORID FROM TBLPRICELIST WHERE F_PLID = '%1'",
                     id),
              QStringLiteral("Spring/2/1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLPLMKTORT WHERE F_PLID = '%1'", id), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLPLPRICEGOAL WHERE F_PLID = '%1'", id), 1);
    // The sum of 10 and 5 shows in one value that both price items came over with their prices.
    EXPECT_EQ(scalar("SELECT SUM(F_CATPRICE) FROM TBLPRICEITEM WHERE F_PLID = '%1'", id), QStringLiteral("15"));
    // Both discounts are for product A and differ only in begin point and price, so two rows under
    // new keys prove that neither replaced the other.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLDCTITEM WHERE F_PLID = '%1' AND F_DCTIID NOT IN ('D1', 'D2')", id), 2);
    // Unlike the sales documents above, a copied price list gets no access row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1'", id), 0);
}

// The copy has to renumber a tree: report to items, items to contacts and hotel nights, nights to
// their own contacts. Each level needs new keys, and its children must be tied to the new key of
// the right parent.
TEST_F(DuplicateTest, ExpenseReportCopiesItemsHotelNightsAndTheirContacts)
{
    sql("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID) VALUES (?1, 'Trip', 2)", {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT) VALUES ('I1', ?1, 10), ('I2', ?1, 20)",
        {Variant::fromString(kSrc)});
    sql("INSERT INTO TBLEPIVSCNTCT (F_EPIID, F_CNTCTID, F_ISPRIMARY) VALUES ('I1', 'C1', 1), ('I2', 'C2', 1)");
    // Both nights belong to I2, so I1 shows what happens to an item without nights: its amount of
    // 10 is kept.
    sql("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_ROOMRATE) VALUES ('H1', 'I2', 80), ('H2', 'I2', 90)");
    sql("INSERT INTO TBLHEPIVSCNTCT (F_HEPITEMID, F_CNTCTID) VALUES ('H1', 'C3'), ('H2', 'C4')");
    const QString expected = expectedNumber("F_EPNO");
    QString id = newId();
    ASSERT_EQ(m_alice->Duplicate(observa::ertExpense, kSrc, id), 0) << why(*m_alice);
    // The requester changes from user 2 on the source to user 1, the one who copies; the title is
    // kept.
    EXPECT_EQ(scalar("SELECT F_EPNO || '/' || F_EPTITLE || '/' || F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = '%1'", id),
              expected + QStringLiteral("/Trip/1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLEXPNSITEM WHERE F_EPID = '%1' AND F_EPIID NOT IN ('I1', 'I2') AND "
                    "F_CREATORID = 1",
                    id),
              2);
    // Each contact follows its own item and hotel night; the item with nights has their sum.
    EXPECT_EQ(scalar("SELECT group_concat(CAST(I.F_EPIAMOUNT AS INT) || C.F_CNTCTID, ',') FROM (SELECT * FROM TBLEXPNSITEM WHERE "
                     "F_EPID = '%1' ORDER BY F_EPIAMOUNT) AS I JOIN TBLEPIVSCNTCT AS C ON C.F_EPIID = I.F_EPIID",
                     id),
              QStringLiteral("10C1,170C2"));
    // The join runs from the new report down to the contacts of its nights. Rate 80 must still go
    // with C3 and 90 with C4; a mix-up of the new keys would swap or lose them.
    EXPECT_EQ(scalar("SELECT group_concat(CAST(H.F_ROOMRATE AS INT) || C.F_CNTCTID, ',') FROM (SELECT H.* FROM TBLHOTELEPI AS H JOIN "
                     "TBLEXPNSITEM AS I ON I.F_EPIID = H.F_EPIID WHERE I.F_EPID = '%1' ORDER BY H.F_ROOMRATE) AS H "
                     "JOIN TBLHEPIVSCNTCT AS C ON C.F_HEPITEMID = H.F_HEPITEMID",
                     id),
              QStringLiteral("80C3,90C4"));
    // Two nights of the source and two of the copy: the source keeps its own, and none is copied
    // twice.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLHOTELEPI"), QStringLiteral("4"));
}

// Each of the three template types is tried twice with the same ids, first refused and then
// allowed, so the only thing that changes between the calls is the right of the user.
TEST_F(DuplicateTest, TemplatesAreCopiedUnderTheirNewCellWithTheCopyingUserAsCreator)
{
    struct Case {
        qint32 type;
        const char* table;
        const char* key;
        const char* name;
    };
    for (const Case& c : {Case{observa::ertQuotationTemplate, "TBLQTLTMPLT", "F_QTLTMPLTID", "F_QTLTMPLTNAME"},
                          Case{observa::ertContractTemplate, "TBLSCTMPLT", "F_SCTID", "F_SCTNAME"},
                          Case{observa::ertProposalTemplate, "TBLPPSTMPLT", "F_PPSTID", "F_PPSTNAME"}}) {
        // The template is made under user 2, so that creator 1 on the copy can only come from the
        // copying user.
        auto done = m_db->execute(QStringLiteral("INSERT INTO %1 (%2, %3, F_CREATORID) VALUES (?1, 'Form', 2)")
                                      .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.key),
                                           QString::fromLatin1(c.name)),
                                  {Variant::fromString(kSrc)});
        ASSERT_TRUE(done.ok());
        QString id = newId();
        // A copy is a new template: the New cell of its type's public range makes it.
        EXPECT_EQ(m_alice->Duplicate(c.type, kSrc, id), -1) << c.table;
        // One row means that the refused call wrote nothing, which also leaves the id free for the
        // second attempt.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.table))), QStringLiteral("1"))
            << c.table;
        // The word is replaced, not added to: from here on Alice holds 512 alone for this type.
        ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 512 WHERE F_UID = 1 AND F_RECTYPEIDX = %1")
                                      .arg(c.type))
                        .ok());
        // Opens a new session after the grant, so that the next call runs under the changed
        // rights. The old session is released only once the new one has been made.
        m_alice = loggedInSession(m_observator, QStringLiteral("alice"));
        ASSERT_EQ(m_alice->Duplicate(c.type, kSrc, id), 0) << c.table << why(*m_alice);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 || '/' || F_CREATORID FROM %2 WHERE %3 = '%4'")
                             .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.table), QString::fromLatin1(c.key),
                                  id)),
                  QStringLiteral("Form/1"))
            << c.table;
    }
}

// UpdateEx takes its values as text: status, date and a third value. Two contracts differ only in
// id, so the second one shows whether the condition limits the change.
TEST_F(DuplicateTest, UpdateExSetsTypedValuesOnMatchingDocumentsOnly)
{
    const QString other = QStringLiteral("00000000-0000-0000-0000-0000000000c3");
    document("TBLSLCNTRCT", "F_SCID", kSrc, {}, {});
    document("TBLSLCNTRCT", "F_SCID", other, {}, {});
    const QString condition = QStringLiteral("F_SCID = '%1'").arg(kSrc);
    // The paid amount is the payments' sum, whatever the third value says.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLSCPAYMENT (F_SCPAYID, F_SCID, F_PAYAMOUNT) VALUES ('PAY', ?1, 12.5)"),
                              {Variant::fromString(kSrc)})
                    .ok());
    // The date is left empty and so F_SCSDATE stays NULL. The third value of 999999 has no effect:
    // the paid amount reads 12.5, the one payment made above.
    ASSERT_EQ(m_alice->UpdateEx(observa::ertContract, condition, QStringLiteral("2"), {}, QStringLiteral("999999")), 0)
        << why(*m_alice);
    EXPECT_EQ(rows("SELECT F_SCSTATUSIDX, F_TTPAYVALUE, F_SCSDATE FROM TBLSLCNTRCT WHERE F_SCID = '%1'", kSrc),
              QStringLiteral("2/12.5/<null>"));
    EXPECT_EQ(scalar("SELECT IFNULL(F_SCSTATUSIDX, '-') FROM TBLSLCNTRCT WHERE F_SCID = '%1'", other), QStringLiteral("-"));

    ASSERT_EQ(m_alice->UpdateEx(observa::ertContract, condition, QStringLiteral("3"), QStringLiteral("2026-05-01")), 0)
        << why(*m_alice);
    // date() drops the time of day, so the comparison does not depend on how the day is stored.
    // The paid amount is still 12.5 after a call without a third value.
    EXPECT_EQ(rows("SELECT F_SCSTATUSIDX || '/' || date(F_SCSDATE), F_TTPAYVALUE FROM TBLSLCNTRCT WHERE F_SCID = '%1'",
                   kSrc),
              QStringLiteral("3/2026-05-01/12.5"));

    // Types other than the three documents change nothing.
    EXPECT_EQ(m_alice->UpdateEx(observa::ertAccount, condition, QStringLiteral("1")), 0);
}

// The first four cases fail on their arguments and the last call on the right to change the
// record. The status of the quotation must still be unset after all of them.
TEST_F(DuplicateTest, UpdateExRefusesBlankConditionBadValuesAndOthersRecords)
{
    document("TBLQTLIST", "F_QTLID", kSrc, {}, {});
    struct Case {
        const char* name;
        QString condition;
        QString p1, p2, p3;
        quint32 error;
    };
    const QString mine = QStringLiteral("F_QTLID = '%1'").arg(kSrc);
    // The second status begins with a digit, but the whole text has to convert, so nothing after
    // the 1 can reach the statement. The blank condition is refused and not taken as "every row",
    // unlike in Abandon.
    for (const Case& c : {Case{"blank", QStringLiteral("  "), QStringLiteral("1"), {}, {}, kBlankCondition},
                          Case{"empty status", mine, {}, {}, {}, kValueNotConvertible},
                          Case{"status not a number", mine, QStringLiteral("1; DROP TABLE TBLUSER"), {}, {},
                               kValueNotConvertible},
                          Case{"bad date", mine, QStringLiteral("1"), QStringLiteral("someday"), {},
                               kValueNotConvertible}}) {
        EXPECT_EQ(m_alice->UpdateEx(observa::ertQuotation, c.condition, c.p1, c.p2, c.p3), -1) << c.name;
        EXPECT_EQ(number(*m_alice), c.error) << c.name;
    }
    // Bob may read the quotation, so this refusal concerns changing it and not finding it.
    auto bob = loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(bob->UpdateEx(observa::ertQuotation, mine, QStringLiteral("5")), -1);
    EXPECT_EQ(number(*bob), kUpdateNotAllowed);
    EXPECT_EQ(scalar("SELECT IFNULL(F_QTLSTATUSIDX, '-') FROM TBLQTLIST WHERE F_QTLID = '%1'", kSrc), QStringLiteral("-"));
}

// Upgrades one opportunity three times in a row. An upgrade leaves the opportunity usable, and
// each kind of document takes over its own selection of fields and lines.
TEST_F(DuplicateTest, UpgradeOpportunityToEachDocument)
{
    const QString opp = opportunity({{"A", 2}, {"B", 1}, {"X", 5}});
    QString quotation = newId();
    const QString quotationNo = expectedNumber("F_QTLNO");
    ASSERT_EQ(m_alice->Upgrade(utOpportunityToQuotation, opp, quotation), 0) << why(*m_alice);
    // Name, description, currency 3, account and opportunity id come from the opportunity, the
    // revision starts at 1, and the contact stays NULL. IFNULL keeps that NULL from blanking the
    // joined text.
    EXPECT_EQ(scalar("SELECT F_QTLNO || '/' || F_QTLNAME || '/' || F_DESCRIPT || '/' || F_REVISION || '/' || "
                     "F_QTLCURRIDX || '/' || F_ACCID || '/' || IFNULL(F_CNTCTID, '-') || '/' || F_OPPID FROM TBLQTLIST "
                     "WHERE F_QTLID = '%1'",
                     quotation),
              quotationNo + QStringLiteral("/Big deal/the deal/1/3/ACC1/-/") + opp);
    EXPECT_EQ(lines(quotation), QStringLiteral("Ax2 Bx1"));
    // The lines take the currency of the opportunity for both the catalogue and the net price. Two
    // rows match: A and B, without the retired X.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = '%1' AND F_CATCURRIDX = 3 AND F_NETCURRIDX = 3",
                    quotation),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_ISPRIMARY = 1", quotation), 1);

    QString contract = newId();
    ASSERT_EQ(m_alice->Upgrade(utOpportunityToContract, opp, contract), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_SCNAME || '/' || F_SCCURRIDX FROM TBLSLCNTRCT WHERE F_SCID = '%1'", contract),
              QStringLiteral("Big deal/3"));
    EXPECT_EQ(lines(contract), QStringLiteral("Ax2 Bx1"));

    QString proposal = newId();
    ASSERT_EQ(m_alice->Upgrade(utOpportunityToProposal, opp, proposal), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_PPSNAME || '/' || F_REVISION FROM TBLPROPOSAL WHERE F_PPSID = '%1'", proposal),
              QStringLiteral("Big deal/1"));
    // A proposal gets the header only, so the products of the opportunity do not appear on it.
    EXPECT_EQ(lines(proposal), QStringLiteral("<null>"));
}

// Product A is on the opportunity twice. That blocks the kinds that turn products into lines,
// while a proposal, which takes no lines, goes through.
TEST_F(DuplicateTest, UpgradeRefusesRepeatedProductsUnknownKindAndMissingSource)
{
    const QString opp = opportunity({{"A", 2}, {"A", 1}});
    for (const qint32 kind : {qint32(utOpportunityToQuotation), qint32(utOpportunityToContract)}) {
        QString id = newId();
        EXPECT_EQ(m_alice->Upgrade(kind, opp, id), -1);
        EXPECT_EQ(number(*m_alice), kDuplicatedProducts);
    }
    // The two counts are joined as text, not added, so no document in either table reads "00".
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTLIST") + scalar("SELECT COUNT(*) FROM TBLSLCNTRCT"), QStringLiteral("00"));
    QString proposal = newId();
    EXPECT_EQ(m_alice->Upgrade(utOpportunityToProposal, opp, proposal), 0) << why(*m_alice);

    QString id = newId();
    // 0 is none of the upgrade kinds, and it is refused as such although the opportunity exists.
    EXPECT_EQ(m_alice->Upgrade(0, opp, id), -1);
    EXPECT_EQ(number(*m_alice), kImproperUpgrade);
    EXPECT_EQ(m_alice->Upgrade(utQuotationToContract, QStringLiteral("missing"), id), -1);
    EXPECT_EQ(number(*m_alice), kRecordNotFound);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLSLCNTRCT"), QStringLiteral("0"));
}

// Covers both ways from a quotation to a contract: making a new one, which filters the lines by
// effective product, and merging into an existing one, which does not.
TEST_F(DuplicateTest, QuotationBecomesContractAndMergesIntoAnExistingOne)
{
    const QString opp = opportunity({});
    document("TBLQTLIST", "F_QTLID", kSrc, opp, {{"A", 3}, {"B", 1}, {"X", 1}});
    sql("UPDATE TBLQTLIST SET F_QTLNAME = 'Offer', F_QTPAYMETHOD = 'cash', F_QTLCURRIDX = 4 "
        "WHERE F_QTLID = ?1",
        {Variant::fromString(kSrc)});
    QString made = newId();
    ASSERT_EQ(m_alice->Upgrade(utQuotationToContract, kSrc, made), 0) << why(*m_alice);
    // The test never sets the quotation's total. 47.5 is 9.5 times 3 + 1 + 1, so it includes the
    // line of X, although X is not among the contract's own lines below.
    EXPECT_EQ(rows("SELECT F_SCNAME, F_CNTRCTPAYMETHOD, F_SCCURRIDX, F_TTVALUE, F_CNTCTID FROM TBLSLCNTRCT WHERE F_SCID = '%1'",
                   made),
              QStringLiteral("Offer/cash/4/47.5/CNT1"));
    EXPECT_EQ(lines(made), QStringLiteral("Ax3 Bx1"));

    const QString existing = QStringLiteral("00000000-0000-0000-0000-0000000000d4");
    // The existing contract lists A with 2, so the merge meets both a product it has and products
    // it lacks: A becomes 2 + 3 = 5, while B and X are added with 1 each.
    document("TBLSLCNTRCT", "F_SCID", existing, opp, {{"A", 2}});
    QString target = existing;
    ASSERT_EQ(m_alice->Upgrade(utContractFromQuotation, kSrc, target), 0) << why(*m_alice);
    // Merging adds amounts of products both list and new lines for the rest (no effective filter).
    EXPECT_EQ(lines(existing), QStringLiteral("Ax5 Bx1 Xx1"));

    // Bob may not change Alice's contract. The lines must be the same after his call; a second
    // merge would have made A 8.
    auto bob = loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(bob->Upgrade(utContractFromQuotation, kSrc, target), -1);
    EXPECT_EQ(number(*bob), kUpdateNotAllowed);
    EXPECT_EQ(lines(existing), QStringLiteral("Ax5 Bx1 Xx1"));
}

// A contract is made from a quotation only by a user who may create contracts and reads the
// quotation: Bob reads Alice's quotations but creates no contract; refused, nothing is written.
TEST_F(DuplicateTest, AContractFromAQuotationNeedsTheContractCreateRight)
{
    document("TBLQTLIST", "F_QTLID", kSrc, opportunity({}), {{"A", 3}});
    // Bob browses contracts in every range and creates none.
    ASSERT_TRUE(m_fixture.execute(
        QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 65793 WHERE F_RECTYPEIDX = 13 AND F_UID = %1").arg(kBob)));
    // Bob logs in only after the update, so his session has the reduced word. 65793 is 0x010101,
    // one browse bit in each of the three ranges and nothing else.
    auto bob = loggedIn(QStringLiteral("bob"));
    QString made = newId();
    EXPECT_EQ(bob->Upgrade(utQuotationToContract, kSrc, made), -1);
    EXPECT_NE(number(*bob), 0u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLSLCNTRCT"), QStringLiteral("0"));
    // Looks for lines under any other host than the source, which would also find lines written
    // before their contract was refused.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID <> '%1'", kSrc), QStringLiteral("0"));
    // Alice succeeds with the very id that Bob was refused, so it was the right that stopped him,
    // and his attempt left nothing in the way.
    ASSERT_EQ(m_alice->Upgrade(utQuotationToContract, kSrc, made), 0) << why(*m_alice);
    EXPECT_EQ(lines(made), QStringLiteral("Ax3"));
}

// UpdateOpp goes the other way: the opportunity's products are replaced by the lines of the
// document, and the caller's forecast takes the document's total, currency and rate.
TEST_F(DuplicateTest, UpdateOppRebuildsProductsAndOnlyTheCallersForecast)
{
    const QString opp = opportunity({{"A", 7}});
    // A forecast of user 2 on the same opportunity. It has to keep its revenue of 1 when Alice
    // rebuilds hers.
    sql("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE) VALUES (?1, 2, 1)", {Variant::fromString(opp)});
    document("TBLQTLIST", "F_QTLID", kSrc, opp, {{"B", 2}, {"X", 1}});
    // The quotation's total is its lines' (3 x 9.5).
    sql("UPDATE TBLQTLIST SET F_QTLCURRIDX = 6, F_QTLCURREXRT = 1.5 WHERE F_QTLID = ?1",
        {Variant::fromString(kSrc)});
    ASSERT_EQ(m_alice->UpdateOpp(observa::ertQuotation, kSrc), 0) << why(*m_alice);
    // A with 7 is gone, so the list is replaced and not merged. Contact and account come from the
    // header of the quotation, price 9.5 and currency 2 from its lines, and X stays in although it
    // is not effective.
    EXPECT_EQ(rows("SELECT F_PRDID, F_PRDCOUNT, F_CNTCTID, F_ACCID, F_REFPRICE, F_REFCURRID FROM TBLOPPVSPRD "
                   "WHERE F_OPPID = '%1' ORDER BY F_PRDID",
                   opp),
              QStringLiteral("B/2/CNT1/ACC1/9.5/2,X/1/CNT1/ACC1/9.5/2"));
    // The revenue is 9.5 times 2 + 1 = 28.5. Currency 6 and rate 1.5 are those of the quotation's
    // header, not currency 2 of its lines.
    EXPECT_EQ(rows("SELECT F_OFCREVENUE, F_OFCCURRIDX, F_OFCEXRATE FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = 1",
                   opp),
              QStringLiteral("28.5/6/1.5"));
    EXPECT_EQ(scalar("SELECT F_OFCREVENUE FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = 2", opp),
              QStringLiteral("1"));
    // A document of the same product twice is carried over as it is; upgrading then finds the repeat.
    EXPECT_EQ(m_alice->UpdateOpp(observa::ertProposal, kSrc), 0);
}

// Three outcomes side by side: a missing contract is an error, a contract without an opportunity
// succeeds with nothing to rebuild, and an opportunity the caller may not change is refused.
TEST_F(DuplicateTest, UpdateOppRefusesMissingDocumentAndOthersOpportunity)
{
    EXPECT_EQ(m_alice->UpdateOpp(observa::ertContract, QStringLiteral("missing")), -1);
    EXPECT_EQ(number(*m_alice), kRecordNotFound);

    document("TBLSLCNTRCT", "F_SCID", kSrc, {}, {{"A", 1}});
    EXPECT_EQ(m_alice->UpdateOpp(observa::ertContract, kSrc), 0) << why(*m_alice);

    const QString opp = opportunity({{"A", 7}});
    const QString bobs = QStringLiteral("00000000-0000-0000-0000-0000000000e5");
    document("TBLQTLIST", "F_QTLID", bobs, opp, {{"B", 1}});
    auto bob = loggedIn(QStringLiteral("bob"));
    // The quotation is one that Bob can read. What stops him is the opportunity behind it, which
    // has an error number of its own.
    EXPECT_EQ(bob->UpdateOpp(observa::ertQuotation, bobs), -1);
    EXPECT_EQ(number(*bob), kOpportunityNotUpdatable);
    // Product A is still the only one: the old list was not removed before the refusal.
    EXPECT_EQ(scalar("SELECT group_concat(F_PRDID) FROM TBLOPPVSPRD WHERE F_OPPID = '%1'", opp), QStringLiteral("A"));
}

} // namespace
