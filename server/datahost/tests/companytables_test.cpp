// Who writes the company-wide tables through the session's general writes, asked of the server alone
// (whatever a client checked): a plain user (Bob: the own range of the record types he keeps, no
// other cell, no module right) tries an insert, an update and a delete on every such table and is
// refused wherever the rights give him none, and keeps what is his to write (his personal rows, a
// suggestion, a currency). A user granted the right that governs the table (Alice, one right at a
// time) then inserts, changes and deletes a row of her own, so a refusal is the right's and not the
// row's. The tables come from the database itself: one that has no case here and is not a record
// table (judged by the record's rights, elsewhere) fails the test.
//
// Writes of users, teams, rights and audit rules move the state version, whoever writes them.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "qstringprint.h"

#include "db/connection.h"
#include "db/schemacatalogue.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>

#include <optional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

enum class Bob { Refused, Allowed };

// The record types Bob keeps records of (the fixture's own range); every other word of his is 0.
const QString kKeptTypes = QStringLiteral("1, 2, 3, 12, 13, 14, 16");

// A grant that makes Alice the right's holder: a record type's word, or module bits.
struct Grant {
    qint32 type = 0;   // record type (0: none)
    qint32 word = 0;   // its cells
    qint32 modules = 0; // F_AMODULEAUTH
};
constexpr Grant kNoGrant{};
constexpr Grant kProductRight{7, 0x0E0E, 0};
constexpr Grant kOwnCompanyRight{17, 0x0E00, 0};
constexpr Grant kAdministrator{0, 0, 0x1000000};

struct Case {
    const char* table;
    const char* fields;     // the insert's columns
    const char* bobRow;     // Bob's values
    const char* bobKey;     // the record key of Bob's row (the insert's GUID), or ""
    const char* aliceRow;   // Alice's values
    const char* aliceKey;
    const char* set;        // an update's SET list
    const char* seeded;     // the condition that names the seeded row (someone else's, or shared)
    const char* bobOwn;     // the condition that names Bob's row
    const char* aliceOwn;   // the condition that names Alice's row (after the update too)
    Bob insert;             // Bob's insert
    bool ownWritable;       // Bob changes and deletes his own row (when his insert is allowed)
    Grant grant;            // the right that governs the table; kNoGrant: nobody writes it
};

// The seeded rows the cases change: one of each table, someone else's or shared.
const char* const kSeed[] = {
    "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('OWN', 'Our company')",
    "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('OWN', 1, 1)",
    "INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pump', 'pcs')",
    "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) VALUES ('L1', 'T1', 'Water')",
    "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID) VALUES ('P1', 'Pump 100', 'T1'), ('P2', 'Pump 200', 'T1')",
    "INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F1', 'front.png'), ('F2', 'side.png'), ('F3', 'back.png')",
    "INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES ('P1', 'F1')",
    "INSERT INTO TBLINVENTORY (F_INVID, F_INVNAME) VALUES ('I1', 'North store')",
    "INSERT INTO TBLINVSTOCK (F_STOCKID, F_INVID, F_PRDID, F_GOODQTY) VALUES ('S1', 'I1', 'P1', 5)",
    "INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_CREATORID) VALUES ('PL1', 'Spring', 1)",
    "INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL1', 'P1', 100)",
    "INSERT INTO TBLQTLTMPLT (F_QTLTMPLTID, F_QTLTMPLTNAME, F_CREATORID) VALUES ('QT1', 'Quote form', 1)",
    "INSERT INTO TBLSCTMPLT (F_SCTID, F_SCTNAME, F_CREATORID) VALUES ('ST1', 'Contract form', 1)",
    "INSERT INTO TBLPPSTMPLT (F_PPSTID, F_PPSTNAME, F_CREATORID) VALUES ('PT1', 'Proposal form', 1)",
    "INSERT INTO TBLCRSPDTMPLT (F_CRSPDTMPLTID, F_ISPUBLIC, F_CRSPDTMPLTDESCRIPT, F_CREATORID) VALUES ('CT1', 1, 'Welcome', 1)",
    "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC2', 'Bob''s client'), ('ACC3', 'Alice''s client')",
    "INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) VALUES ('AI-OWN', 'AIT', 'OWN')",
    "INSERT INTO TBLACCINFOTITLE (F_AITITLEID, F_AITID, F_AITSN, F_AITITLE) VALUES ('AT1', 'AIT', 1, 'History')",
    "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (501, 'Direct')",
    "INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES (511, 501, 1, 'Lead')",
    "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES ('CAT1', 1, 1, 'Size', 2)",
    "INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES ('CV1', 'CAT1', 'Large')",
    "INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (1, 10)",
    "INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (1, 3)",
    "INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'Desk')",
    "INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) VALUES ('R1-S1', 'R1', 65537, 'Step', 1)",
    "INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM) VALUES (1, -1, 1)",
    "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (7, 'Support')",
    "INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (1024, 'Clerks')",
    "INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_AUDITOPIDX) "
    "VALUES ('Q8', 12, 'N0', 'R1', 65537, 1, 1)",
};

// One row per company-wide table whose rows the generic reference cases below do not make.
const Case kCases[] = {
    // The product catalogue: types, lines, pictures, stores and stock go with the products' rights.
    {"TBLPRDTMPLT", "F_PRDTID, F_PRDTNAME, F_UNIT", "'TB', 'Bob type', 'pcs'", "", "'TA', 'Alice type', 'pcs'", "",
     "F_PRDTNAME = 'Changed'", "F_PRDTID = 'T1'", "F_PRDTID = 'TB'", "F_PRDTID = 'TA'", Bob::Refused, false, kProductRight},
    {"TBLPRDLINE", "F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT", "'LB', 'T1', 'Bob line'", "", "'LA', 'T1', 'Alice line'", "",
     "F_PRDLINEDESCRIPT = 'Changed'", "F_PRDLINEID = 'L1'", "F_PRDLINEID = 'LB'", "F_PRDLINEID = 'LA'", Bob::Refused, false,
     kProductRight},
    {"TBLPRDPICTURE", "F_PRDID, F_FILEID", "'P1', 'F2'", "", "'P1', 'F3'", "", "",
     "F_PRDID = 'P1' AND F_FILEID = 'F1'", "F_FILEID = 'F2'", "F_PRDID = 'P1' AND F_FILEID IN ('F2', 'F3')", Bob::Refused,
     false, kProductRight},
    {"TBLINVENTORY", "F_INVID, F_INVNAME", "'IB', 'Bob store'", "", "'IA', 'Alice store'", "", "F_INVNAME = 'Changed'",
     "F_INVID = 'I1'", "F_INVID = 'IB'", "F_INVID = 'IA'", Bob::Refused, false, kProductRight},
    {"TBLINVSTOCK", "F_STOCKID, F_INVID, F_PRDID, F_GOODQTY", "'SB', 'I1', 'P1', 1", "", "'SA', 'I1', 'P1', 2", "",
     "F_GOODQTY = 99", "F_STOCKID = 'S1'", "F_STOCKID = 'SB'", "F_STOCKID = 'SA'", Bob::Refused, false, kProductRight},
    {"TBLPRODUCT", "F_PRDID, F_PRDNAME", "'PB', 'Bob pump'", "PB", "'PA', 'Alice pump'", "PA", "F_PRDNAME = 'Changed'",
     "F_PRDID = 'P1'", "F_PRDID = 'PB'", "F_PRDID = 'PA'", Bob::Refused, false, kProductRight},
    {"TBLPRICELIST", "F_PLID, F_PLNAME", "'PLB', 'Bob list'", "PLB", "'PLA', 'Alice list'", "PLA", "F_PLNAME = 'Changed'",
     "F_PLID = 'PL1'", "F_PLID = 'PLB'", "F_PLID = 'PLA'", Bob::Refused, false, {8, 0x1F00, 0}},
    {"TBLPRICEITEM", "F_PLID, F_PRDID, F_CATPRICE", "'PL1', 'P2', 1", "", "'PL1', 'P2', 2", "", "F_CATPRICE = 7",
     "F_PRDID = 'P1'", "F_PRDID = 'P2'", "F_PRDID = 'P2'", Bob::Refused, false, {8, 0x1F00, 0}},
    // Templates: the public range's cells of their record types.
    {"TBLQTLTMPLT", "F_QTLTMPLTID, F_QTLTMPLTNAME", "'QB', 'Bob form'", "QB", "'QA', 'Alice form'", "QA",
     "F_QTLTMPLTNAME = 'Changed'", "F_QTLTMPLTID = 'QT1'", "F_QTLTMPLTID = 'QB'", "F_QTLTMPLTID = 'QA'", Bob::Refused, false,
     {23, 0x0E00, 0}},
    {"TBLSCTMPLT", "F_SCTID, F_SCTNAME", "'SB', 'Bob form'", "SB", "'SA', 'Alice form'", "SA", "F_SCTNAME = 'Changed'",
     "F_SCTID = 'ST1'", "F_SCTID = 'SB'", "F_SCTID = 'SA'", Bob::Refused, false, {24, 0x0E00, 0}},
    {"TBLPPSTMPLT", "F_PPSTID, F_PPSTNAME", "'PB', 'Bob form'", "PB", "'PA', 'Alice form'", "PA", "F_PPSTNAME = 'Changed'",
     "F_PPSTID = 'PT1'", "F_PPSTID = 'PB'", "F_PPSTID = 'PA'", Bob::Refused, false, {25, 0x0E00, 0}},
    // A personal correspondence template is its writer's; a public one the public range's.
    {"TBLCRSPDTMPLT", "F_CRSPDTMPLTID, F_ISPUBLIC, F_CRSPDTMPLTDESCRIPT", "'CB', 0, 'Bob letter'", "CB",
     "'CA', 1, 'Alice letter'", "CA", "F_CRSPDTMPLTDESCRIPT = 'Changed'", "F_CRSPDTMPLTID = 'CT1'",
     "F_CRSPDTMPLTID = 'CB'", "F_CRSPDTMPLTID = 'CA'", Bob::Allowed, true, {15, 0x0E00, 0}},
    {"TBLACCINFOTITLE", "F_AITITLEID, F_AITID, F_AITSN, F_AITITLE", "'ATB', 'AIT', 2, 'Bob title'", "",
     "'ATA', 'AIT', 3, 'Alice title'", "", "F_AITITLE = 'Changed'", "F_AITITLEID = 'AT1'", "F_AITITLEID = 'ATB'",
     "F_AITITLEID = 'ATA'", Bob::Refused, false, {10, 0x0E00, 0}},
    // An account's brief is made with the account by whoever makes it; changed and deleted (with
    // all its items) by the briefing right.
    {"TBLACCINFO", "F_AIID, F_AITID, F_ACCID", "'AIB', 'AIT', 'ACC2'", "AIB", "'AIA', 'AIT', 'ACC3'", "AIA",
     "F_AITID = 'AIT2'", "F_AIID = 'AI-OWN'", "F_AIID = 'AIB'", "F_AIID = 'AIA'", Bob::Allowed, false, {10, 0x0E04, 0}},
    {"TBLSALEMETHOD", "F_SMETHODIDX, F_SMETHODNAME", "601, 'Bob way'", "", "602, 'Alice way'", "",
     "F_SMETHODDESCRIPT = 'Changed'", "F_SMETHODIDX = 501", "F_SMETHODIDX = 601", "F_SMETHODIDX = 602", Bob::Refused, false,
     {18, 0x0E00, 0}},
    {"TBLSALESTAGE", "F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME", "611, 501, 2, 'Bob stage'", "",
     "612, 501, 3, 'Alice stage'", "", "F_SSTAGEDESCRIPT = 'Changed'", "F_SSTAGEIDX = 511", "F_SSTAGEIDX = 611",
     "F_SSTAGEIDX = 612", Bob::Refused, false, {18, 0x0E00, 0}},
    // A personal category is its owner's; a public one and its values the public range's.
    {"TBLCATEGORY", "F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX", "'CATB', 2, 0, 'Bob size', 2", "",
     "'CATA', 1, 1, 'Alice size', 2", "", "F_CATCOMMENTS = 'Changed'", "F_CATID = 'CAT1'", "F_CATID = 'CATB'",
     "F_CATID = 'CATA'", Bob::Allowed, true, {19, 0x0E00, 0}},
    {"TBLCATVALUE", "F_CVID, F_CATID, F_CATVALUE", "'CVB', 'CAT1', 'Bob value'", "", "'CVA', 'CAT1', 'Alice value'", "",
     "F_CATVALUE = 'Changed'", "F_CVID = 'CV1'", "F_CVID = 'CVB'", "F_CVID = 'CVA'", Bob::Refused, false, {19, 0x0E00, 0}},
    // Personal rows: a user's own.
    {"T_PMISC", "F_UID, F_MAXHISTORY", "2, 20", "", "1, 30", "", "F_MAXHISTORY = 99", "F_UID = 1", "F_UID = 2", "F_UID = 1",
     Bob::Allowed, true, kNoGrant},
    {"TBLCLNDSHARE", "F_OWNERID, F_SHARERID", "2, 3", "", "1, 2", "", "", "F_OWNERID = 1 AND F_SHARERID = 3",
     "F_OWNERID = 2", "F_OWNERID = 1", Bob::Allowed, true, kNoGrant},
    // The administration's tables.
    {"TBLAUDITRULE", "F_AUDITRULEID, F_ARNAME", "'RB', 'Bob rule'", "RB", "'RA', 'Alice rule'", "RA",
     "F_DESCRIPT = 'Changed'", "F_AUDITRULEID = 'R1'", "F_AUDITRULEID = 'RB'", "F_AUDITRULEID = 'RA'", Bob::Refused, false,
     {0, 0, 0x100}},
    {"TBLARNODE", "F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO", "'R1-SB', 'R1', 65537, 2", "",
     "'R1-SA', 'R1', 65537, 3", "", "F_NODENAME = 'Changed'", "F_ARNODEID = 'R1-S1'", "F_ARNODEID = 'R1-SB'",
     "F_ARNODEID = 'R1-SA'", Bob::Refused, false, {0, 0, 0x100}},
    {"TBLSLQTAUTH", "F_UID, F_TEAMID, F_MNGTEAM", "2, -1, 1", "", "3, -1, 1", "", "F_MNGALLMEMBER = 1",
     "F_UID = 1 AND F_TEAMID = -1", "F_UID = 2", "F_UID = 3", Bob::Refused, false, {0, 0, 0x2000000}},
    {"TBLTEAM", "F_TEAMID, F_TEAMNAME", "8, 'Bob team'", "8", "9, 'Alice team'", "9", "F_TEAMDESCRIPT = 'Changed'",
     "F_TEAMID = 7", "F_TEAMID = 8", "F_TEAMID = 9", Bob::Refused, false, {0, 0, 0x1000000}},
    {"TBLSNPREFIX", "F_FIELDID, F_FIELDNAME, F_SNPREFIX", "90, 'F_BOBNO', 'B'", "", "91, 'F_ALICENO', 'A'", "",
     "F_SNPREFIX = 'X'", "F_FIELDNAME = 'F_QTLNO'", "F_FIELDID = 90", "F_FIELDID = 91", Bob::Refused, false, kNoGrant},
    {"TBLSERIALNO", "F_UID, F_FIELDNAME, F_NEXTTAIL", "2, 'F_BOBNO', 1", "", "1, 'F_ALICENO', 1", "", "F_NEXTTAIL = 1",
     "1 = 1", "F_UID = 2", "F_UID = 1", Bob::Refused, false, kNoGrant},
    {"TBLSYSINFO", "F_SYSINFOID, F_ACCID", "2, 'OWN'", "", "3, 'OWN'", "", "F_AITID = 'Changed'", "1 = 1", "F_SYSINFOID = 2",
     "F_SYSINFOID = 3", Bob::Refused, false, kNoGrant},
    {"TBLUSER", "F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME", "20, 'TESTHOST', 'bobby', 'Bobby'", "", "21, 'TESTHOST', 'al', 'Al'",
     "", "F_UNAME = 'Changed'", "F_UID = 1", "F_UID = 20", "F_UID = 21", Bob::Refused, false, kNoGrant},
    {"TBLROLE", "F_RMASK, F_RNAME", "2048, 'Bob role'", "", "4096, 'Alice role'", "", "F_RDESCRIPT = 'Changed'",
     "F_RMASK = 1024", "F_RMASK = 2048", "F_RMASK = 4096", Bob::Refused, false, kNoGrant},
    {"TBLRECAUTH_R", "F_RMASK, F_RECTYPEIDX, F_RRECAUTH", "1024, 7, 3598", "", "1024, 8, 7936", "", "F_RRECAUTH = 65535",
     "1 = 1", "F_RECTYPEIDX = 7", "F_RECTYPEIDX = 8", Bob::Refused, false, kNoGrant},
    {"TBLRECAUTH_U", "F_UID, F_RECTYPEIDX, F_ARECAUTH", "2, 26, 65535", "", "1, 26, 65535", "", "F_ARECAUTH = 65535",
     "F_UID = 1", "F_RECTYPEIDX = 26", "F_RECTYPEIDX = 26", Bob::Refused, false, kNoGrant},
    {"TBLAOPNODE", "F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_AUDITOPIDX",
     "'Q9', 12, 'NB', 'R1', 65537, 1, 1", "", "'Q9', 12, 'NA', 'R1', 65537, 1, 1", "", "F_DESCRIPT = 'Changed'",
     "F_RECID = 'Q8'", "F_ARNODEID = 'NB'", "F_ARNODEID = 'NA'", Bob::Refused, false, kNoGrant},
};

// Tables the test does not probe, each with why: records (their writes follow the record rights of
// their ranges, tested with each kind of record) and the rows that hang on one record
// (recordparts_test); the stored files (their hosts' rights, filerights_test); tables no client may
// name at all (the server's own).
const char* const kRecordTables[] = {
    "TBLACCOUNT", "TBLCONTACT", "TBLOPPORTUNITY", "TBLACTIVITY", "TBLQTLIST", "TBLSLCNTRCT", "TBLPROPOSAL",
    "TBLEXPNSRPT", "TBLSRVREQ", "TBLAGREEMENT", "TBLCRSPD",
    // hanging on one record
    "TBLACCASSET", "TBLACCIND", "TBLACCINFOITEM", "TBLACL", "TBLADDRESS", "TBLAGRASSET", "TBLATTACHMENT",
    "TBLCDNODE", "TBLDCTITEM", "TBLEPIVSCNTCT", "TBLEXPNSITEM", "TBLHEPIVSCNTCT", "TBLHOTELEPI", "TBLNOTE", "TBLOPPCPTT",
    "TBLOPPFORECAST", "TBLOPPVSCNTCT", "TBLOPPVSPRD", "TBLPLMKTORT", "TBLPLPRICEGOAL", "TBLQTITEM", "TBLQTTERM",
    "TBLRECCAT", "TBLRECEIPTOR", "TBLSCPAYMENT", "TBLSRVSURVEY",
    // the stored files
    "TBLFILE",
    // quotas and forecast snapshots: written for the members their writer manages (salesmethodrights_test)
    "TBLSALEQUOTA", "TBLOPPFCSTAT", "TBLOFCSITEM",
};

class CompanyTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        for (const char* statement : kSeed)
            exec(QString::fromUtf8(statement));
        exec(QStringLiteral("UPDATE TBLSYSINFO SET F_ACCID = 'OWN'"));
        // Bob: the own range of his kinds of records and nothing else.
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0, F_RRECAUTH = 0 WHERE F_UID IN (1, 2) AND F_RECTYPEIDX NOT IN (%1)")
                 .arg(kKeptTypes));
        exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 0, F_RMODULEAUTH = 0, F_UROLES = 0 WHERE F_UID IN (1, 2)"));
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    // Alice holds the grant alone (beside her own range), from her next log-in.
    void grantAlice(const Grant& grant)
    {
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_UID = 1 AND F_RECTYPEIDX NOT IN (%1)").arg(kKeptTypes));
        exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(grant.modules));
        if (grant.type != 0)
            exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = 1 AND F_RECTYPEIDX = %2")
                     .arg(grant.word)
                     .arg(grant.type));
    }

    QString content(const QString& table) { return m_fixture.tableContent(table); }

    static QString why(const DataCenter& s) { return s.ErrInfo()->Description(); }

    // Runs one case: Bob's three operations, then the holder's.
    void run(const Case& c)
    {
        const QString table = QString::fromUtf8(c.table);
        SCOPED_TRACE(c.table);
        auto observator = m_fixture.makeObservator();
        {
            auto bob = loggedInSession(observator, QStringLiteral("bob"));
            const QString before = content(table);
            const qint32 inserted = bob->Insert(table, QString::fromUtf8(c.fields), QString::fromUtf8(c.bobRow),
                                                QString::fromUtf8(c.bobKey));
            if (c.insert == Bob::Refused) {
                EXPECT_NE(inserted, 0) << "a plain user inserted into " << c.table;
                EXPECT_EQ(content(table), before) << "a plain user inserted into " << c.table;
            } else {
                EXPECT_EQ(inserted, 0) << why(*bob).toStdString();
                EXPECT_NE(content(table), before);
            }
            const QString afterInsert = content(table);
            const bool changes = *c.set != 0; // a table of keys alone has nothing to change
            if (changes)
                (void)bob->Update(table, QString::fromUtf8(c.set), {}, QString::fromUtf8(c.seeded));
            EXPECT_EQ(content(table), afterInsert) << "a plain user changed a row of " << c.table;
            (void)bob->Delete(table, QString::fromUtf8(c.seeded));
            EXPECT_EQ(content(table), afterInsert) << "a plain user deleted a row of " << c.table;
            (void)bob->DeleteEx(table, QString::fromUtf8(c.seeded));
            EXPECT_EQ(content(table), afterInsert) << "a plain user deleted a row of " << c.table << " (DeleteEx)";
            if (c.insert == Bob::Allowed) {
                const qint32 changed = changes ? bob->Update(table, QString::fromUtf8(c.set), {}, QString::fromUtf8(c.bobOwn)) : 0;
                if (c.ownWritable) {
                    EXPECT_EQ(changed, 0) << why(*bob).toStdString();
                    if (changes) {
                        EXPECT_NE(content(table), afterInsert) << "Bob could not change his own row of " << c.table;
                    }
                    EXPECT_EQ(bob->Delete(table, QString::fromUtf8(c.bobOwn)), 0) << why(*bob).toStdString();
                    EXPECT_EQ(content(table), before) << "Bob could not delete his own row of " << c.table;
                } else {
                    (void)bob->Delete(table, QString::fromUtf8(c.bobOwn));
                    EXPECT_EQ(content(table), afterInsert) << "a plain user changed his new row of " << c.table;
                }
            }
        }
        if (c.grant.type == 0 && c.grant.modules == 0)
            return;
        grantAlice(c.grant);
        auto alice = loggedInSession(m_fixture.makeObservator(), QStringLiteral("alice"));
        const QString before = content(table);
        ASSERT_EQ(alice->Insert(table, QString::fromUtf8(c.fields), QString::fromUtf8(c.aliceRow), QString::fromUtf8(c.aliceKey)),
                  0)
            << "the right's holder cannot insert: " << why(*alice).toStdString();
        const QString inserted = content(table);
        EXPECT_NE(inserted, before);
        if (*c.set != 0) {
            ASSERT_EQ(alice->Update(table, QString::fromUtf8(c.set), {}, QString::fromUtf8(c.aliceOwn)), 0)
                << why(*alice).toStdString();
            EXPECT_NE(content(table), inserted) << "the right's holder changed nothing";
        }
        ASSERT_EQ(alice->Delete(table, QString::fromUtf8(c.aliceOwn)), 0) << why(*alice).toStdString();
        EXPECT_EQ(content(table), before) << "the right's holder deleted nothing";
        grantAlice(kNoGrant);
    }

    DataHostFixture m_fixture;
};

// The reference tables: a row made of their own columns (keys high above the shipped rows, texts
// short enough for every column), changed in its first text that is no key.
struct ReferenceRows {
    QString fields, bobRow, aliceRow, set, bobOwn, aliceOwn, seeded;
};

std::optional<ReferenceRows> referenceRows(db::Database& c, const QString& table,
                                           const std::function<QString(const QString&, const QString&)>& baseType)
{
    auto columns = c.catalogue().columns(table);
    if (!columns.ok())
        return std::nullopt;
    ReferenceRows r;
    QStringList fields, bob, alice;
    QString key, text;
    bool personal = false;
    bool numberKey = false;
    for (const db::ColumnInfo& col : columns.value()) {
        const QString name = col.name.toUpper();
        // A column of a domain (PostgreSQL's texts and flags) shows no type of its own: its base type's.
        const QString type = !col.declaredType.isEmpty() ? col.declaredType : baseType(table, col.name);
        const bool number = !type.contains(QLatin1String("CHAR"), Qt::CaseInsensitive)
                            && !type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive)
                            && !type.contains(QLatin1String("USER-DEFINED"), Qt::CaseInsensitive);
        if (name == u"F_UID") {
            personal = true;
            fields << name;
            bob << QStringLiteral("2");
            alice << QStringLiteral("-1");
            continue;
        }
        if (col.keyPosition > 0 && key.isEmpty()) {
            key = name;
            numberKey = number;
        }
        if (col.keyPosition == 0 && !number && text.isEmpty() && name != u"F_LANGUAGE")
            text = name;
        if (col.nullable && col.keyPosition == 0)
            continue;
        fields << name;
        if (number) {
            // A flag or a count holds 0; a key one above the shipped rows.
            bob << (col.keyPosition > 0 ? QStringLiteral("9001") : QStringLiteral("0"));
            alice << (col.keyPosition > 0 ? QStringLiteral("9002") : QStringLiteral("0"));
        } else {
            bob << QStringLiteral("'Bx'");
            alice << QStringLiteral("'Ax'");
        }
    }
    // A list whose only text is its key changes its language.
    const bool hasLanguage = std::any_of(columns.value().begin(), columns.value().end(),
                                         [](const db::ColumnInfo& col) { return col.name.toUpper() == u"F_LANGUAGE"; });
    const QString changedColumn = !text.isEmpty() ? text : hasLanguage ? QStringLiteral("F_LANGUAGE") : key;
    r.fields = fields.join(QStringLiteral(", "));
    r.bobRow = bob.join(QStringLiteral(", "));
    r.aliceRow = alice.join(QStringLiteral(", "));
    r.set = changedColumn + QStringLiteral(" = 'Cx'");
    // A key that is changed itself (a list of names alone) is named by either value.
    r.bobOwn = personal    ? QStringLiteral("F_UID = 2")
               : numberKey ? key + QStringLiteral(" = 9001")
                           : key + QStringLiteral(" IN ('Bx', 'Cx')");
    r.aliceOwn = numberKey ? key + QStringLiteral(" = 9002") : key + QStringLiteral(" IN ('Ax', 'Cx')");
    if (personal) {
        // The personal lists' key is the user and the entry: the entry is the second key column.
        for (const db::ColumnInfo& col : columns.value())
            if (col.keyPosition > 0 && col.name.toUpper() != u"F_UID")
                key = col.name.toUpper();
        r.aliceOwn = QStringLiteral("F_UID = -1 AND ") + key + QStringLiteral(" = 'Ax'");
        r.seeded = QStringLiteral("F_UID = -1");
    } else {
        r.seeded = QStringLiteral("1 = 1");
    }
    return r;
}

TEST_F(CompanyTablesTest, APlainUserWritesNoCompanyWideTableWithoutItsRight)
{
    db::Database* c = m_fixture.connection();
    ASSERT_TRUE(c);
    auto tables = c->catalogue().tables();
    ASSERT_TRUE(tables.ok()) << tables.error().description.toStdString();
    QSet<QString> probed;
    for (const Case& k : kCases)
        probed << QString::fromUtf8(k.table).toUpper();
    for (const char* t : kRecordTables)
        probed << QString::fromUtf8(t);

    // The dictionary's view of the reference tables: what users may do by its flags, and whether
    // the own company's holders maintain the table (SYSTBLENUMINFO lists it).
    const auto flag = [this](const QString& table, const char* condition) {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLCONTENT WHERE UPPER(F_TBLNAME) = '%1' AND %2")
                                    .arg(table, QString::fromUtf8(condition)))
               == u"1";
    };
    const auto listed = [this](const QString& table) {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLENUMINFO WHERE UPPER(F_TBLNAME) = '%1'").arg(table))
               != u"0";
    };

    QStringList unprobed;
    for (const db::TableInfo& t : tables.value()) {
        if (t.kind != db::ObjectKind::Table)
            continue;
        const QString table = t.name.toUpper();
        if (probed.contains(table))
            continue;
        const bool reference = table.startsWith(QLatin1String("TUR")) || table.startsWith(QLatin1String("TUC"))
                               || table.startsWith(QLatin1String("TPC"));
        const bool own = table.startsWith(QLatin1String("T_P"));
        const bool system = table.startsWith(QLatin1String("SYS")) || table.startsWith(QLatin1String("TEMP"));
        if (!reference && !own && !system) {
            unprobed << table;
            continue;
        }
        if (system || own) {
            // The dictionary, frames, reports and the server's bookkeeping are nobody's to write; a
            // user's personal settings are his own (T_PMISC's case shows his own rows written).
            SCOPED_TRACE(t.name.toStdString());
            auto bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
            const QString before = content(t.name);
            if (system)
                (void)bob->Insert(t.name, QStringLiteral("F_MDFCOUNT"), QStringLiteral("1"), {});
            const QString others = own ? QStringLiteral("F_UID <> 2") : QStringLiteral("1 = 1");
            (void)bob->Update(t.name, own ? QStringLiteral("F_UID = 2") : QStringLiteral("F_MDFCOUNT = 0"), {}, others);
            (void)bob->Delete(t.name, others);
            EXPECT_EQ(content(t.name), before) << "a plain user wrote " << t.name.toStdString();
            continue;
        }
        const std::optional<ReferenceRows> rows = referenceRows(*c, t.name, [this](const QString& table, const QString& column) {
            return m_fixture.scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = '%1' "
                                                   "AND column_name = '%2'")
                                        .arg(table.toLower(), column.toLower()));
        });
        ASSERT_TRUE(rows) << t.name.toStdString();
        const bool known = flag(table, "1 = 1");
        const bool usersInsert = flag(table, "F_UPNEW = 1");
        const bool personal = flag(table, "F_PCENUMTBL = 1");
        const bool maintained = listed(table);
        const QByteArray name = t.name.toUtf8(), fields = rows->fields.toUtf8(), bobRow = rows->bobRow.toUtf8(),
                         aliceRow = rows->aliceRow.toUtf8(), set = rows->set.toUtf8(), seeded = rows->seeded.toUtf8(),
                         bobOwn = rows->bobOwn.toUtf8(), aliceOwn = rows->aliceOwn.toUtf8();
        // A table in no list of the manager is the administrators' (the dictionary's flags); a
        // personal list's shared rows, then, nobody's.
        const Grant grant = !known ? kNoGrant : maintained ? kOwnCompanyRight : personal ? kNoGrant : kAdministrator;
        const Case k{name.constData(), fields.constData(), bobRow.constData(), "", aliceRow.constData(), "", set.constData(),
                     seeded.constData(), bobOwn.constData(), aliceOwn.constData(),
                     usersInsert || personal ? Bob::Allowed : Bob::Refused, personal, grant};
        run(k);
    }
    EXPECT_TRUE(unprobed.isEmpty()) << "tables with no case: " << unprobed.join(u' ').toStdString();

    for (const Case& k : kCases)
        run(k);
}

TEST_F(CompanyTablesTest, WritesOfUsersTeamsRightsAndAuditRulesMoveTheStateVersion)
{
    // An administrator with every administration right writes each through the session.
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(0x1000000 | 0x2000000 | 0x100 | 0x40000000));
    auto alice = loggedInSession(m_fixture.makeObservator(), QStringLiteral("alice"));
    const auto version = [this] { return m_fixture.scalar(QStringLiteral("SELECT F_VERSION FROM SYSTBLSTATEVERSION WHERE F_KEY = 1")); };
    const struct {
        const char* what;
        std::function<qint32(DataCenter&)> write;
    } writes[] = {
        {"new team", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID, F_TEAMNAME"), QStringLiteral("12, 'Field'"), QStringLiteral("12")); }},
        {"team renamed", [](DataCenter& s) { return s.Update(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMNAME = 'Field II'"), {}, QStringLiteral("F_TEAMID = 12")); }},
        {"team deleted", [](DataCenter& s) { return s.Delete(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID = 12")); }},
        {"new audit rule", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME"), QStringLiteral("'R2', 'Second'"), QStringLiteral("R2")); }},
        {"new level", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO"), QStringLiteral("'R2-S1', 'R2', 65537, 1"), {}); }},
        {"new auditor", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLARNODE"), QStringLiteral("F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID"), QStringLiteral("'R2-S1-A1', 'R2-S1', 131072, 1, 3"), {}); }},
        {"rule used", [](DataCenter& s) { return s.Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R2'"), {}, QStringLiteral("F_UID = 2 AND F_RECTYPEIDX = 12")); }},
        {"auditor changed", [](DataCenter& s) { return s.Update(QStringLiteral("TBLARNODE"), QStringLiteral("F_ADTPSNID = 1"), {}, QStringLiteral("F_ARNODEID = 'R2-S1-A1'")); }},
        {"rule renamed", [](DataCenter& s) { return s.Update(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_ARNAME = 'Second II'"), {}, QStringLiteral("F_AUDITRULEID = 'R2'")); }},
        {"quota right", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLSLQTAUTH"), QStringLiteral("F_UID, F_TEAMID, F_MNGTEAM"), QStringLiteral("2, 2, 1"), {}); }},
        {"quota right changed", [](DataCenter& s) { return s.Update(QStringLiteral("TBLSLQTAUTH"), QStringLiteral("F_MNGALLMEMBER = 1"), {}, QStringLiteral("F_UID = 2 AND F_TEAMID = 2")); }},
        {"quota right gone", [](DataCenter& s) { return s.Delete(QStringLiteral("TBLSLQTAUTH"), QStringLiteral("F_UID = 2 AND F_TEAMID = 2")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const QString before = version();
        ASSERT_EQ(w.write(*alice), 0) << why(*alice).toStdString();
        EXPECT_NE(version(), before) << w.what << " left the state version as it was";
    }
}

} // namespace

namespace {

// A copy is a new row of its table: a price list that Bob may read but not make, and the templates
// of the three kinds, are not copied by him; with the New cell of the type they are.
TEST_F(CompanyTablesTest, ACopyOfAPriceListOrATemplateNeedsTheRightThatMakesOne)
{
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 256 WHERE F_UID = 2 AND F_RECTYPEIDX = 8"));
    const struct {
        qint32 type;
        const char* table;
        const char* source;
        qint32 newCell;
    } copies[] = {
        {8, "TBLPRICELIST", "PL1", 0x300},
        {23, "TBLQTLTMPLT", "QT1", 0x200},
        {24, "TBLSCTMPLT", "ST1", 0x200},
        {25, "TBLPPSTMPLT", "PT1", 0x200},
    };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        const QString before = m_fixture.scalar(count);
        auto bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
        QString copy = bob->NewGUID().valueOr(QString());
        EXPECT_EQ(bob->Duplicate(c.type, QString::fromUtf8(c.source), copy), -1);
        EXPECT_EQ(quint32(bob->ErrInfo()->Number()), 0x80040270u) << why(*bob).toStdString();
        EXPECT_EQ(m_fixture.scalar(count), before) << "a plain user copied a row of " << c.table;
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = 2 AND F_RECTYPEIDX = %2").arg(c.newCell).arg(c.type));
        bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
        copy = bob->NewGUID().valueOr(QString());
        ASSERT_EQ(bob->Duplicate(c.type, QString::fromUtf8(c.source), copy), 0) << why(*bob).toStdString();
        EXPECT_EQ(m_fixture.scalar(count).toInt(), before.toInt() + 1);
    }
}

} // namespace
namespace {

// A quotation's lines and terms are part of it: Bob, who may read Alice's quotation (the browse cell
// of every range) but not change it, neither adds, changes nor deletes any; Alice, its owner, does.
TEST_F(CompanyTablesTest, AQuotationsLinesAndTermsAreWrittenOnlyByWhoMayChangeIt)
{
    exec(QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME) VALUES ('Q1', 'Offer')"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('Q1', 1, 1)"));
    exec(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT) VALUES ('Q1', 'P1', 1)"));
    exec(QStringLiteral("INSERT INTO TBLQTTERM (F_QTTMID, F_QTLID, F_CONTENT) VALUES ('TT1', 'Q1', 'Net 30')"));
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 65793 WHERE F_UID = 2 AND F_RECTYPEIDX = 12"));
    const auto state = [this] {
        return m_fixture.rows(QStringLiteral("SELECT F_PRDID, F_PRDCOUNT FROM TBLQTITEM ORDER BY F_PRDID")) + u' '
               + m_fixture.rows(QStringLiteral("SELECT F_QTTMID, F_CONTENT FROM TBLQTTERM ORDER BY F_QTTMID"));
    };
    const QString before = state();
    auto bob = loggedInSession(m_fixture.makeObservator(), QStringLiteral("bob"));
    EXPECT_EQ(bob->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 99"), {}, QStringLiteral("F_HOSTRECID = 'Q1'")), -1);
    EXPECT_EQ(bob->Update(QStringLiteral("TBLQTTERM"), QStringLiteral("F_CONTENT = 'Free'"), {}, QStringLiteral("F_QTLID = 'Q1'")), -1);
    EXPECT_EQ(bob->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_PRDCOUNT"), QStringLiteral("'Q1', 'P2', 5"), {}), -1);
    EXPECT_EQ(bob->Insert(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID, F_QTLID, F_CONTENT"), QStringLiteral("'TT2', 'Q1', 'Mine'"), {}), -1);
    (void)bob->Delete(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID = 'Q1'"));
    (void)bob->Delete(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTLID = 'Q1'"));
    EXPECT_EQ(state(), before);

    auto alice = loggedInSession(m_fixture.makeObservator(), QStringLiteral("alice"));
    ASSERT_EQ(alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 3"), {}, QStringLiteral("F_HOSTRECID = 'Q1'")), 0)
        << why(*alice).toStdString();
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID, F_QTLID, F_CONTENT"), QStringLiteral("'TT2', 'Q1', 'Ex works'"), {}), 0)
        << why(*alice).toStdString();
    ASSERT_EQ(alice->Delete(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID = 'TT1'")), 0) << why(*alice).toStdString();
    EXPECT_EQ(state(), QStringLiteral("P1/3 TT2/Ex works"));
}

} // namespace
