// The rows that belong to one record (a document's lines, an opportunity's products, competitors,
// contacts and forecasts, an account's addresses, industries and assets, notes and attachments) are
// written only by who may change that record, asked of the server alone: Bob, who reads Alice's
// records (the browse cell of every range) but may not change them, and Bob again without the
// browse cells, try an insert, an update and a delete of each and change nothing; Alice, the
// records' owner, then writes each, so the refusal is the right's. A row is not moved onto a record
// its writer may not change either. The tables come from the database (the read scope's hanging
// rows and every table naming its record by F_HOSTRECID): one with no case here fails the test.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "qstringprint.h"

#include "db/connection.h"
#include "db/schemacatalogue.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Alice's records (she alone is on their access lists), one of each kind the parts hang on, and one
// part of each seeded on them.
const char* const kSeed[] = {
    "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Alice client'), ('RIVAL', 'Rival')",
    "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID) VALUES ('C1', 'A1'), ('C2', 'A1')",
    "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O1', 'Pumps'), ('O2', 'Bob deal')",
    "INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME) VALUES ('Q1', 'Offer')",
    "INSERT INTO TBLSLCNTRCT (F_SCID) VALUES ('SC1')",
    "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID) VALUES ('ACT1', 'Visit', 1, 1)",
    "INSERT INTO TBLPROPOSAL (F_PPSID) VALUES ('PP1')",
    "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', 1, 1), ('RIVAL', 1, 1), ('C1', 1, 1), ('C2', 1, 1), ('O1', 1, 1), "
    "('Q1', 1, 1), ('SC1', 1, 1), ('PP1', 1, 1), ('O2', 2, 1)",
    "INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pump', 'pcs')",
    "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID) VALUES ('P1', 'Pump 100', 'T1')",
    "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID) VALUES ('OP1', 'O1', 'P1'), ('OP2', 'O2', 'P1')",
    "INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID) VALUES ('O1', 'RIVAL')",
    "INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('O1', 'C1')",
    "INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('O1', 1)",
    "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRCITY) VALUES ('AD1', 'A1', 'Oslo')",
    "INSERT INTO TBLACCIND (F_ACCID, F_INDIDX) VALUES ('A1', 1)",
    "INSERT INTO TBLACCASSET (F_ASSETID, F_ACCID, F_ASSETNAME) VALUES ('AS1', 'A1', 'Boiler')",
    "INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT) VALUES ('Q1', 'P1', 1), ('SC1', 'P1', 1), ('PP1', 'P1', 1)",
    "INSERT INTO TBLQTTERM (F_QTTMID, F_QTLID, F_CONTENT) VALUES ('TT1', 'Q1', 'Net 30')",
    "INSERT INTO TBLSCPAYMENT (F_SCPAYID, F_SCID, F_PAYAMOUNT) VALUES ('PAY1', 'SC1', 10)",
    "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_NOTE, F_CREATORID) VALUES ('N1', 'A1', 'Met', 1), ('N2', 'O1', 'Call', 1), "
    "('N3', 'ACT1', 'Agenda', 1)",
    "INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F1', 'plan.pdf'), ('F2', 'bob.pdf'), ('F3', 'alice.pdf')",
    "INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_FILEID, F_CREATORID) VALUES ('AT1', 'C1', 'F1', 1)",
};

struct Case {
    const char* table;
    const char* fields; // the insert's columns
    const char* bobRow; // Bob's values, on Alice's record
    const char* aliceRow;
    const char* set;    // an update's SET list
    const char* seeded; // names the seeded row on Alice's record
    const char* alices; // names Alice's new row (after the update too)
};

const Case kCases[] = {
    {"TBLOPPVSPRD", "F_RECID, F_OPPID, F_PRDID", "'OPB', 'O1', 'P1'", "'OPA', 'O1', 'P1'", "F_PRDCOUNT = 9",
     "F_RECID = 'OP1'", "F_RECID = 'OPA'"},
    {"TBLOPPCPTT", "F_OPPID, F_CPTTACCID", "'O1', 'A1'", "'O1', 'A1'", "F_DESCRIPT = 'Strong'", "F_CPTTACCID = 'RIVAL'",
     "F_CPTTACCID = 'A1'"},
    {"TBLOPPVSCNTCT", "F_OPPID, F_CNTCTID, F_CNTCTROLE", "'O1', 'C2', 'x'", "'O1', 'C2', 'x'", "F_CNTCTROLE = 'Buyer'",
     "F_CNTCTID = 'C1'", "F_CNTCTID = 'C2'"},
    {"TBLOPPFORECAST", "F_OPPID, F_UID", "'O1', 2", "'O1', 3", "F_OFCREVENUE = 500", "F_UID = 1", "F_UID = 3"},
    {"TBLADDRESS", "F_ADDRID, F_ACCID, F_ADDRCITY", "'ADB', 'A1', 'Bergen'", "'ADA', 'A1', 'Bergen'",
     "F_ADDRCITY = 'Moss'", "F_ADDRID = 'AD1'", "F_ADDRID = 'ADA'"},
    {"TBLACCIND", "F_ACCID, F_INDIDX", "'A1', 2", "'A1', 2", "F_ISPRIMARY = 1", "F_INDIDX = 1", "F_INDIDX = 2"},
    {"TBLACCASSET", "F_ASSETID, F_ACCID, F_ASSETNAME", "'ASB', 'A1', 'Pump'", "'ASA', 'A1', 'Pump'",
     "F_ASSETNAME = 'Tank'", "F_ASSETID = 'AS1'", "F_ASSETID = 'ASA'"},
    {"TBLQTITEM", "F_HOSTRECID, F_PRDID, F_PRDCOUNT", "'SC1', 'P1', 5", "'PP1', 'P1', 7", "F_PRDCOUNT = 99",
     "F_PRDCOUNT = 1", "F_PRDCOUNT IN (7, 99)"},
    {"TBLQTTERM", "F_QTTMID, F_QTLID, F_CONTENT", "'TTB', 'Q1', 'Mine'", "'TTA', 'Q1', 'Ex works'", "F_CONTENT = 'Free'",
     "F_QTTMID = 'TT1'", "F_QTTMID = 'TTA'"},
    {"TBLSCPAYMENT", "F_SCPAYID, F_SCID, F_PAYAMOUNT", "'PAYB', 'SC1', 1", "'PAYA', 'SC1', 2", "F_PAYAMOUNT = 99",
     "F_SCPAYID = 'PAY1'", "F_SCPAYID = 'PAYA'"},
    // Notes and attachments are their writers' besides: Bob's would be on Alice's records.
    {"TBLNOTE", "F_NOTEID, F_HOSTRECID, F_NOTE", "'NB', 'O1', 'Mine'", "'NA', 'O1', 'Hers'", "F_NOTE = 'Changed'",
     "F_NOTEID IN ('N1', 'N2')", "F_NOTEID = 'NA'"},
    // An activity's, which Bob neither acts in nor assigned.
    {"TBLNOTE", "F_NOTEID, F_HOSTRECID, F_NOTE", "'NBA', 'ACT1', 'Mine'", "'NAA', 'ACT1', 'Hers'", "F_NOTE = 'Changed'",
     "F_NOTEID = 'N3'", "F_NOTEID = 'NAA'"},
    {"TBLATTACHMENT", "F_ATTCHID, F_HOSTRECID, F_FILEID", "'ATB', 'A1', 'F2'", "'ATA', 'A1', 'F3'",
     "F_ATTDESCRIPT = 'Changed'", "F_ATTCHID = 'AT1'", "F_ATTCHID = 'ATA'"},
};

// Parts whose records are judged by rules of their own kinds, tested with them: category
// assignments (categories), the access list (sharing), a briefing's items (briefs), a combined
// document's nodes (documents and templates), forecast snapshot values (snapshots); and the parts
// of expense reports, service requests, agreements and letters, whose records change by the
// dictionary's flags and their readers' scope rather than by ranges of owners (their writes go
// through the same rule, kept by the expense tests).
const char* const kElsewhere[] = {
    "TBLRECCAT",   "TBLACL",       "TBLACCINFOITEM", "TBLCDNODE",      "TBLOFCSITEM", "TBLEXPNSITEM",
    "TBLHOTELEPI", "TBLEPIVSCNTCT", "TBLHEPIVSCNTCT", "TBLAGRASSET",   "TBLSRVSURVEY", "TBLRECEIPTOR",
    // Read as hanging on a company-wide row, written by that row's right (companytables_test): a
    // price list's parts, a product's pictures, a category's values, an audit's nodes; the stored
    // files by their hosts (filerights_test).
    "TBLPRICEITEM", "TBLDCTITEM", "TBLPLMKTORT", "TBLPLPRICEGOAL", "TBLPRDPICTURE", "TBLCATVALUE", "TBLAOPNODE",
    "TBLFILE",
    // Records of their own whose reading hangs on an account.
    "TBLAGREEMENT", "TBLSRVREQ",
};

class RecordPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        for (const char* statement : kSeed)
            exec(QString::fromUtf8(statement));
    }

    void exec(const QString& sql)
    {
        auto done = m_fixture.connection()->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    QString content(const QString& table) { return m_fixture.tableContent(table); }

    // Bob reads every account, contact, opportunity, activity and sales document (browse cells), or
    // none of another's.
    void bobReads(bool reads)
    {
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = 2 AND F_RECTYPEIDX IN (1, 2, 3, 4, 12, 13, 14)")
                 .arg(reads ? QStringLiteral("F_ARECAUTH | 65793") : QStringLiteral("F_ARECAUTH & ~65793")));
    }

    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    void refusedToBob(const Case& c, const char* how)
    {
        SCOPED_TRACE(how);
        const QString table = QString::fromUtf8(c.table);
        const QString before = content(table);
        auto bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
        EXPECT_NE(bob->Insert(table, QString::fromUtf8(c.fields), QString::fromUtf8(c.bobRow), {}), 0)
            << "Bob added a row to Alice's record in " << c.table;
        (void)bob->Update(table, QString::fromUtf8(c.set), {}, QString::fromUtf8(c.seeded));
        (void)bob->Delete(table, QString::fromUtf8(c.seeded));
        (void)bob->DeleteEx(table, QString::fromUtf8(c.seeded));
        EXPECT_EQ(content(table), before) << "Bob wrote a row of Alice's record in " << c.table;
    }

    DataHostFixture m_fixture;
};

TEST_F(RecordPartsTest, APartOfARecordIsWrittenOnlyByWhoMayChangeTheRecord)
{
    db::Database* c = m_fixture.connection();
    auto tables = c->catalogue().tables();
    ASSERT_TRUE(tables.ok()) << tables.error().description.toStdString();
    QSet<QString> parts;
    const QString hanging =
        m_fixture.rows(QStringLiteral("SELECT DISTINCT F_RSTABLE FROM SYSTBLREADSCOPE WHERE COALESCE(F_RSPARENT, '') <> '' "
                                      "ORDER BY F_RSTABLE"));
    QSet<QString> stored;
    for (const db::TableInfo& t : tables.value())
        if (t.kind == db::ObjectKind::Table)
            stored << t.name.toUpper();
    for (const QString& t : hanging.split(u',', Qt::SkipEmptyParts))
        if (stored.contains(t.trimmed().toUpper()))
            parts << t.trimmed().toUpper();
    for (const db::TableInfo& t : tables.value()) {
        auto columns = c->catalogue().columns(t.name);
        ASSERT_TRUE(columns.ok());
        for (const db::ColumnInfo& col : columns.value())
            // The server's own work tables (TEMP) no client writes at all (companytables_test).
            if (t.kind == db::ObjectKind::Table && col.name.toUpper() == u"F_HOSTRECID"
                && !t.name.toUpper().startsWith(QLatin1String("TEMP")))
                parts << t.name.toUpper();
    }
    QSet<QString> covered;
    for (const Case& k : kCases)
        covered << QString::fromUtf8(k.table);
    for (const char* t : kElsewhere)
        covered << QString::fromUtf8(t);
    // Hanging rows that are records' own (their scope's children but no part of one record).
    covered << QStringLiteral("TBLOPPFCSTAT");
    QStringList missing;
    for (const QString& t : parts)
        if (!covered.contains(t))
            missing << t;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "parts of records with no case: " << missing.join(u' ').toStdString();

    for (const Case& k : kCases) {
        SCOPED_TRACE(k.table);
        bobReads(true);
        refusedToBob(k, "Bob reads the record");
        bobReads(false);
        refusedToBob(k, "Bob does not read the record");

        const QString table = QString::fromUtf8(k.table);
        auto alice = loggedInSession(m_fixture.makeObservator(), QStringLiteral("alice"));
        const QString before = content(table);
        // A hole above may have left the table unlike the seed: the other tables are probed still.
        if (alice->Insert(table, QString::fromUtf8(k.fields), QString::fromUtf8(k.aliceRow), {}) != 0) {
            ADD_FAILURE() << "the owner cannot insert: " << why(*alice);
            continue;
        }
        const QString inserted = content(table);
        EXPECT_NE(inserted, before);
        EXPECT_EQ(alice->Update(table, QString::fromUtf8(k.set), {}, QString::fromUtf8(k.alices)), 0) << why(*alice);
        EXPECT_NE(content(table), inserted) << "the owner changed nothing";
        EXPECT_EQ(alice->Delete(table, QString::fromUtf8(k.alices)), 0) << why(*alice);
        EXPECT_EQ(content(table), before) << "the owner deleted nothing";
    }
}

// A row of Bob's own opportunity is not moved onto Alice's, which he reads but may not change,
// whether the SET list names her record by a plain key or by an expression; onto his own it moves.
TEST_F(RecordPartsTest, APartIsNotMovedOntoARecordItsWriterMayNotChange)
{
    bobReads(true);
    exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O3', 'Bob other')"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O3', 2, 1)"));
    const QString line = QStringLiteral("SELECT F_OPPID FROM TBLOPPVSPRD WHERE F_RECID = 'OP2'");
    auto bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
    EXPECT_NE(bob->Update(QStringLiteral("TBLOPPVSPRD"), QStringLiteral("F_OPPID = 'O1'"), {}, QStringLiteral("F_RECID = 'OP2'")), 0);
    EXPECT_NE(bob->Update(QStringLiteral("TBLOPPVSPRD"), QStringLiteral("F_OPPID = LOWER('O1')"), {},
                          QStringLiteral("F_RECID = 'OP2'")),
              0);
    EXPECT_EQ(m_fixture.scalar(line), QStringLiteral("O2"));
    ASSERT_EQ(bob->Update(QStringLiteral("TBLOPPVSPRD"), QStringLiteral("F_OPPID = 'O3'"), {}, QStringLiteral("F_RECID = 'OP2'")), 0)
        << why(*bob);
    EXPECT_EQ(m_fixture.scalar(line), QStringLiteral("O3"));
}

} // namespace
