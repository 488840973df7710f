// Correspondence on the server, for two users A (alice) and B (bob): which requests, templates,
// recipients and time frames each reads through the frames and through free selects; what a
// request's and a template's DeleteEx take with them (their own file row and recipients, never a
// file another row still names); the key that links a contact to a request once; and the public
// templates' cells that a template made public asks.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Test bodies see the data from two sides. rows() reads through a logged-in session and gets what
// that user may see, while exec() and column() use the fixture's own connection, with no user. A
// test acts as a user through the first and checks what is really stored through the second.
// GoogleTest builds a new object for each test, so a delete in one leaves the seeded rows of the
// next alone.
class CorrespondenceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::ownRangeRights(QStringLiteral("1, 2"))))
            << m_fixture.error().description.toStdString();
        // A fatal assertion inside exec() returns from exec() alone, so the inserts after a failed
        // one still run. When several errors are reported here, the first is the one to read.
        seed();
        m_observator = m_fixture.makeObservator();
    }

    // Returns void because ASSERT_TRUE can only be used in a function without a result. The
    // statement text goes into the message, so a failed insert names itself.
    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    // A's request RA (from his personal template T1, with its own document FA) goes to K1 and K2;
    // his request RS names the public template's document FT2 itself. B's request RB goes to K3.
    // T1 is A's personal template, T2 his public one, T5 his personal copy of T2 that keeps T2's
    // document; T3 is B's personal template.
    void seed()
    {
        // Rows go in before the rows that name them: account, address, contact, then file,
        // template, request, recipient. Keep that order when adding data, so that a reference
        // finds its target.
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X1', 'North')"));
        exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY) VALUES "
                            "('AD1', 'X1', 1, 'Harbor')"));
        // K1 alone has an account and an address, which the test of the recipients' account
        // columns reads. K2 and K3 have neither, yet must still appear as recipients.
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_CNTADDRID, F_SURNAME) VALUES "
                            "('K1', 'X1', 'AD1', 'Ames'), ('K2', NULL, NULL, 'Burr'), ('K3', NULL, NULL, 'Cole')"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
                            "('X1', 1, 1), ('K1', 1, 1), ('K2', 1, 1), ('K3', 2, 1)"));
        // The name, type and size of FA come back as the FILE__ columns of request RA, so changing
        // them here changes that test's expected values.
        exec(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE) VALUES "
                            "('FA', 'Offer', 'doc', 10), ('FB', 'Reminder', 'doc', 11), ('FT1', 'Plain', 'doc', 12), "
                            "('FT2', 'Letterhead', 'doc', 13), ('FT3', 'Own', 'doc', 14)"));
        // FT2 is named by two templates, T2 and T5, and by request RS below. The delete tests rest
        // on this sharing: removing one of the three must leave the file.
        exec(QStringLiteral("INSERT INTO TBLCRSPDTMPLT (F_CRSPDTMPLTID, F_ISPUBLIC, F_FILEID, F_CREATORID) VALUES "
                            "('T1', 0, 'FT1', 1), ('T2', 1, 'FT2', 1), ('T3', 0, 'FT3', 2), ('T5', 0, 'FT2', 1)"));
        // Delivery method 2 is the one the frame test expects to read back as Fax. The other two
        // requests have none.
        exec(QStringLiteral("INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CRSPDTMPLTID, F_DLVRMTHDIDX, "
                            "F_CREATORID) VALUES ('RA', 'Offer', 'FA', 'T1', 2, 1), ('RS', 'Shared', 'FT2', 'T2', NULL, 1), "
                            "('RB', 'Reminder', 'FB', 'T3', NULL, 2)"));
        // RS gets no recipient, which leaves the pair RS and K1 free for the test that inserts it,
        // while RA and K1 is already taken.
        exec(QStringLiteral("INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) VALUES ('RA', 'K1'), ('RA', 'K2'), "
                            "('RB', 'K3')"));
        exec(QStringLiteral("INSERT INTO TPCCRSPDTMFRM (F_UID, F_CRSPDTMFRM) VALUES (1, 'Before noon'), (2, 'By Friday')"));
    }

    // The session is built on whatever m_observator holds at the time of the call, so a test that
    // replaces the observator must do so before it logs in.
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }

    // The sorted values of one column of a frame (or, without a frame, of a free select); "failed:
    // ..." when the read failed.
    static QStringList rows(DataCenter& s, const QString& frame, const QString& column, const QString& master = {},
                            const QString& select = {})
    {
        // Errors come back as a one-entry list instead of an assertion, so a failed read never
        // equals an expected list, not even an empty one. An expected {} therefore means that the
        // read succeeded and found no row.
        Recordset rs;
        const qint32 answer = frame.isEmpty() ? s.OpenRecordsetByString(rs, select) : s.OpenRecordset(rs, frame, master, {});
        if (answer != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        const int col = rs.fieldIndex(column);
        if (col < 0)
            return {QStringLiteral("no column ") + column};
        QStringList values;
        for (int row = 0; row < rs.recordCount(); ++row)
            values << rs.value(row, col).displayText();
        // Sorting makes the comparison independent of the order the server answers in, so expected
        // lists must be written sorted. Duplicates are kept: a join that returned a recipient
        // twice would show as K1, K1.
        values.sort();
        return values;
    }

    // Reads the first column of the result, whatever its name, and sorts it as rows() does. It
    // sees both users' rows: after a delete by alice the tests still find bob's template T3 here.
    QStringList column(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        if (!c)
            return {QStringLiteral("no connection")};
        auto rs = c->query(sql);
        if (!rs.ok())
            return {QStringLiteral("failed: ") + rs.error().description};
        QStringList values;
        for (int row = 0; row < rs.value().recordCount(); ++row)
            values << rs.value().value(row, 0).displayText();
        values.sort();
        return values;
    }

    // Declared before m_observator so that it is destroyed after it: members go in reverse order,
    // and the observator is released while the fixture still exists.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

// One read by one user. Either frame is set, with master where the frame hangs on a record, or
// frame is empty and select holds the whole statement; rows() ignores select when a frame is
// named.
struct ReadCase {
    const char* login;
    const char* frame; // empty: a free select
    const char* master;
    const char* column;
    const char* select;
    // In sorted order, since rows() sorts what it read.
    QStringList expected;
};

TEST_F(CorrespondenceDataTest, EachUserReadsHisOwnRequestsAndTemplatesAndEveryPublicOne)
{
    // The available templates are the personal and the public ones together: T1 and T5 with T2 for
    // alice, T3 with T2 for bob. Asking for the recipients of another user's request is no error
    // but gives an empty list, as bob's read with master RA shows.
    const ReadCase cases[] = {
        {"alice", "PersonalCorrespondenceRequest", "", "F_CRSPDID", "", {"RA", "RS"}},
        {"bob", "PersonalCorrespondenceRequest", "", "F_CRSPDID", "", {"RB"}},
        {"alice", "PersonalCorrespondenceRecipient", "RA", "F_CNTCTID", "", {"K1", "K2"}},
        {"bob", "PersonalCorrespondenceRecipient", "RA", "F_CNTCTID", "", {}},
        {"bob", "PersonalCorrespondenceRecipient", "RB", "F_CNTCTID", "", {"K3"}},
        {"alice", "PersonalCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T1", "T5"}},
        {"bob", "PersonalCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T3"}},
        {"alice", "PublicCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T2"}},
        {"bob", "PublicCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T2"}},
        {"alice", "AvailableCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T1", "T2", "T5"}},
        {"bob", "AvailableCorrespondenceTemplate", "", "F_CRSPDTMPLTID", "", {"T2", "T3"}},
        // Free selects keep to the same rows, whatever they ask for.
        {"alice", "", "", "F_CRSPDID", "SELECT F_CRSPDID FROM TBLCRSPD", {"RA", "RS"}},
        {"bob", "", "", "F_CRSPDID", "SELECT F_CRSPDID FROM TBLCRSPD WHERE F_CREATORID = 1 OR 1 = 1", {"RB"}},
        {"alice", "", "", "F_CRSPDTMPLTID", "SELECT F_CRSPDTMPLTID FROM TBLCRSPDTMPLT", {"T1", "T2", "T5"}},
        {"bob", "", "", "F_CRSPDTMPLTID", "SELECT F_CRSPDTMPLTID FROM TBLCRSPDTMPLT WHERE F_ISPUBLIC = 0",
         {"T3"}},
        {"alice", "", "", "F_CNTCTID", "SELECT F_CNTCTID FROM TBLRECEIPTOR", {"K1", "K2"}},
        {"bob", "", "", "F_CNTCTID", "SELECT F_CNTCTID FROM TBLRECEIPTOR", {"K3"}},
        {"bob", "", "", "F_CRSPDTMFRM",
         "SELECT F_CRSPDTMFRM FROM TPCCRSPDTMFRM WHERE F_UID = 1 OR F_UID = 2",
         {"By Friday"}},
    };
    for (const ReadCase& k : cases) {
        auto s = loggedIn(QString::fromLatin1(k.login));
        EXPECT_EQ(rows(*s, QString::fromLatin1(k.frame), QString::fromLatin1(k.column), QString::fromLatin1(k.master),
                       QString::fromLatin1(k.select)),
                  k.expected)
            << k.login << " " << k.frame << k.select << " " << k.master;
    }
    // The time frames a user is offered: his own and the shared ones of both languages.
    auto alice = loggedIn(QStringLiteral("alice"));
    // The select has no condition, so whatever keeps bob's frame out of the answer is the server's
    // doing. The checks use contains() because the shared frames are not seeded by this class and
    // their full list is not fixed here.
    const QStringList frames = rows(*alice, {}, QStringLiteral("F_CRSPDTMFRM"), {},
                                    QStringLiteral("SELECT F_CRSPDTMFRM FROM TPCCRSPDTMFRM"));
    EXPECT_TRUE(frames.contains(QStringLiteral("Before noon")));
    EXPECT_TRUE(frames.contains(QStringLiteral("This week")));
    EXPECT_TRUE(frames.contains(QStringLiteral("本周")));
    EXPECT_FALSE(frames.contains(QStringLiteral("By Friday")));
}

TEST_F(CorrespondenceDataTest, FramesAnswerTheDocumentOpportunityDeliveryMethodAndTheRecipientsAccount)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    Recordset rs;
    // Alice reads two requests through this frame, RA and RS. The condition narrows them to the
    // one whose document and delivery method are known.
    ASSERT_EQ(alice->OpenRecordset(rs, QStringLiteral("PersonalCorrespondenceRequest"), {},
                                   QStringLiteral("F_CRSPDID = 'RA'")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    const auto at = [&](const char* name) { return rs.value(0, rs.fieldIndex(QString::fromLatin1(name))).displayText(); };
    EXPECT_EQ(at("FILE__NAME"), QStringLiteral("Offer"));
    EXPECT_EQ(at("FILE__TYPE"), QStringLiteral("doc"));
    EXPECT_EQ(at("FILE__SIZE"), QStringLiteral("10"));
    EXPECT_EQ(at("DLVRMTHD_NAME"), QStringLiteral("Fax"));
    EXPECT_EQ(at("DLVRMTHD_CNAME"), QStringLiteral("传真"));
    EXPECT_EQ(at("CREATOR_LOGINNAME"), QStringLiteral("alice"));
    // RA is seeded without an opportunity, so there are no values to compare. The loop only checks
    // that the frame has these columns.
    for (const char* name : {"OPP_NAME", "OPP_CLSDATE", "OPP_CLSDESCRIPTION", "SSTAGE_NAME", "OPP_CREATETIME", "CURR_CODE"})
        EXPECT_GE(rs.fieldIndex(QString::fromLatin1(name)), 0) << name;

    Recordset recipients;
    // The master record limits the frame to RA's recipients, K1 and K2, and the condition then
    // picks K1, the one with an account.
    ASSERT_EQ(alice->OpenRecordset(recipients, QStringLiteral("PersonalCorrespondenceRecipient"), QStringLiteral("RA"),
                                   QStringLiteral("F_CNTCTID = 'K1'")),
              0);
    ASSERT_EQ(recipients.recordCount(), 1);
    const auto of = [&](const char* name) {
        return recipients.value(0, recipients.fieldIndex(QString::fromLatin1(name))).displayText();
    };
    // The name is reached from K1 through its account X1. AD1 is both the primary address of X1
    // and the address K1 itself names, so the two city columns below must agree.
    EXPECT_EQ(of("ACC_SNAME"), QStringLiteral("North"));
    EXPECT_EQ(of("ACC_ADDR_CITY"), QStringLiteral("Harbor"));
    EXPECT_EQ(of("O_ADDR_CITY"), QStringLiteral("Harbor"));
    EXPECT_EQ(of("F_CRSPDID"), QStringLiteral("RA"));
    for (const char* name : {"SENIOR_SNAME", "ACC_CURR_CODE", "ACC_IND_NAME", "MANAGER_SURNAME", "F_SCNTCTUNUSED10"})
        EXPECT_GE(recipients.fieldIndex(QString::fromLatin1(name)), 0) << name;
}

TEST_F(CorrespondenceDataTest, DeletingARequestTakesItsFileAndRecipientsAndNeverATemplatesFile)
{
    // B's delete under any condition reaches his own request alone.
    auto bob = loggedIn(QStringLiteral("bob"));
    // The condition is true for every row of the table, yet the call succeeds and removes RB
    // alone.
    ASSERT_EQ(bob->DeleteEx(QStringLiteral("TBLCRSPD"), QStringLiteral("F_CREATORID = 1 OR 1 = 1")), 0)
        << bob->ErrInfo()->Description().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT F_CRSPDID FROM TBLCRSPD")), (QStringList{"RA", "RS"}));
    // FB went with RB. FT3 stays although RB was made from T3, because RB had a document of its
    // own.
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLFILE")), (QStringList{"FA", "FT1", "FT2", "FT3"}));

    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLCRSPD"), QStringLiteral("F_CRSPDID='RA'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT F_CRSPDID FROM TBLCRSPD")), QStringList{"RS"});
    // Empty because both deletes took their recipients: K3 went with RB, K1 and K2 with RA. The
    // contacts themselves stay, as checked below.
    EXPECT_EQ(column(QStringLiteral("SELECT F_CNTCTID FROM TBLRECEIPTOR")), QStringList{});
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLFILE")), (QStringList{"FT1", "FT2", "FT3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT F_CNTCTID FROM TBLCONTACT")), (QStringList{"K1", "K2", "K3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT F_CRSPDTMPLTID FROM TBLCRSPDTMPLT")), (QStringList{"T1", "T2", "T3", "T5"}));

    // A request that names a template's document leaves it to the template.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLCRSPD"), QStringLiteral("F_CRSPDID='RS'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    // The same three files as before: FT2 is still named by T2 and T5.
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLFILE")), (QStringList{"FT1", "FT2", "FT3"}));
}

TEST_F(CorrespondenceDataTest, DeletingATemplateTakesItsFileUnlessAnotherTemplateKeepsIt)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLCRSPDTMPLT"), QStringLiteral("F_CRSPDTMPLTID='T1'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    // Only FT1 is gone, since no other row named it.
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLFILE")), (QStringList{"FA", "FB", "FT2", "FT3"}));
    // The request made from it keeps its own document.
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLCRSPD WHERE F_CRSPDID = 'RA' AND F_CRSPDTMPLTID IS NULL")),
              QStringList{"FA"});
    // The copy's document is the public template's too: it stays.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLCRSPDTMPLT"), QStringLiteral("F_CRSPDTMPLTID='T5'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    // Nothing changes from the list above, because T2 and request RS still name FT2.
    EXPECT_EQ(column(QStringLiteral("SELECT F_FILEID FROM TBLFILE")), (QStringList{"FA", "FB", "FT2", "FT3"}));
}

TEST_F(CorrespondenceDataTest, AContactIsARecipientOfARequestOnce)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    // This pair is already seeded, so the insert must fail.
    EXPECT_NE(alice->Insert(QStringLiteral("TBLRECEIPTOR"), QStringLiteral("F_CRSPDID,F_CNTCTID"),
                            QStringLiteral("'RA','K1'"), QString()),
              0);
    // The same contact under another request is accepted, which shows that the pair is unique and
    // not the contact alone.
    EXPECT_EQ(alice->Insert(QStringLiteral("TBLRECEIPTOR"), QStringLiteral("F_CRSPDID,F_CNTCTID"),
                            QStringLiteral("'RS','K1'"), QString()),
              0)
        << alice->ErrInfo()->Description().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT F_CRSPDID FROM TBLRECEIPTOR WHERE F_CNTCTID = 'K1'")),
              (QStringList{"RA", "RS"}));
}

// One setting of alice's rights and what it should allow: makesNew for inserting a template that
// is public from the start, makesPublic for turning a personal one public.
struct PublicCellsCase {
    const char* name;
    qint32 cells; // of record type 15: the public range's New 0x200, Update 0x400, Delete 0x800
    bool makesNew;
    bool makesPublic;
};

TEST_F(CorrespondenceDataTest, ATemplateIsMadePublicOnlyByThePublicTemplatesCell)
{
    // Both values have the top bit set and do not fit a positive qint32, so the outcome lambda
    // casts Number() to quint32 before comparing.
    constexpr quint32 kInsertRefused = 0x80040270u;
    constexpr quint32 kUpdateRefused = 0x80040271u;
    // The last word is the sum of the three cells: 0x200 + 0x400 + 0x800 = 0xE00. The middle two
    // show that neither cell stands in for the other.
    const PublicCellsCase cases[] = {
        {"no cell", 0, false, false},
        {"New alone", 0x200, true, false},
        {"Update alone", 0x400, false, true},
        {"every cell", 0xE00, true, true},
    };
    // Takes the error number only when the call failed and answers 0 otherwise, so one comparison
    // covers both the accepted and the refused cases.
    const auto outcome = [](DataCenter& s, qint32 answer) { return answer == 0 ? 0u : quint32(s.ErrInfo()->Number()); };
    const auto publicOnes = [this] {
        return column(QStringLiteral("SELECT F_CRSPDTMPLTID FROM TBLCRSPDTMPLT WHERE F_ISPUBLIC = 1"));
    };
    const QString table = QStringLiteral("TBLCRSPDTMPLT");
    const QString fields = QStringLiteral("F_CRSPDTMPLTID,F_ISPUBLIC,F_FILEID");
    for (const PublicCellsCase& c : cases) {
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 15 AND F_UID = 1")
                 .arg(c.cells));
        // Observator and session are made anew after the rights word changed, so that no case runs
        // on state set up under the previous one.
        m_observator = m_fixture.makeObservator();
        auto alice = loggedIn(QStringLiteral("alice"));

        EXPECT_EQ(outcome(*alice, alice->Insert(table, fields, QStringLiteral("'TN',1,'FT1'"), QString())),
                  c.makesNew ? 0u : kInsertRefused)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        EXPECT_EQ(outcome(*alice,
                          alice->Update(table, QStringLiteral("F_ISPUBLIC=1"), QString(),
                                        QStringLiteral("F_CRSPDTMPLTID='T1'"))),
                  c.makesPublic ? 0u : kUpdateRefused)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        // Reckoned, the flag may come out 1 just the same.
        EXPECT_EQ(outcome(*alice,
                          alice->Update(table, QStringLiteral("F_ISPUBLIC=CASE WHEN F_ISPUBLIC = 0 THEN 1 ELSE 0 END"),
                                        QString(), QStringLiteral("F_CRSPDTMPLTID='T5'"))),
                  c.makesPublic ? 0u : kUpdateRefused)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        // With New alone, TN is stored but both updates are refused, leaving T2 and TN. With
        // Update alone, TN is refused while T1 and T5 join T2.
        EXPECT_EQ(publicOnes(),
                  c.makesNew && c.makesPublic ? QStringList({"T1", "T2", "T5", "TN"})
                      : c.makesNew            ? QStringList({"T2", "TN"})
                      : c.makesPublic         ? QStringList({"T1", "T2", "T5"})
                                              : QStringList({"T2"}))
            << c.name;

        // Personal templates, the user's own public one made personal and changes that leave the
        // flag alone need no cell.
        EXPECT_EQ(alice->Insert(table, fields, QStringLiteral("'TP',0,'FT1'"), QString()), 0)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        // Leaves the flag out of the column list altogether. The row must count as personal, which
        // the second publicOnes() check confirms by not finding TQ.
        EXPECT_EQ(
            alice->Insert(table, QStringLiteral("F_CRSPDTMPLTID,F_FILEID"), QStringLiteral("'TQ','FT1'"), QString()), 0)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        EXPECT_EQ(
            alice->Update(table, QStringLiteral("F_ISPUBLIC=0"), QString(), QStringLiteral("F_CRSPDTMPLTID='T2'")), 0)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        EXPECT_EQ(alice->Update(table, QStringLiteral("F_CRSPDTMPLTDESCRIPT='plain', F_ISPUBLIC=0"), QString(),
                                QStringLiteral("F_CRSPDTMPLTID='TP'")),
                  0)
            << c.name << ": " << alice->ErrInfo()->Description().toStdString();
        // The earlier lists without T2, which its owner has just made personal. With no cell at
        // all nothing public remains.
        EXPECT_EQ(publicOnes(),
                  c.makesNew && c.makesPublic ? QStringList({"T1", "T5", "TN"})
                      : c.makesNew            ? QStringList({"TN"})
                      : c.makesPublic         ? QStringList({"T1", "T5"})
                                              : QStringList())
            << c.name;

        // Puts the templates back as seeded, because the next case inserts the same keys again and
        // expects T1 and T5 personal and T2 public. The rights word needs no reset: each case
        // writes its own first.
        exec(QStringLiteral("DELETE FROM TBLCRSPDTMPLT WHERE F_CRSPDTMPLTID IN ('TN', 'TP', 'TQ')"));
        exec(QStringLiteral("UPDATE TBLCRSPDTMPLT SET F_ISPUBLIC = 0 WHERE F_CRSPDTMPLTID IN ('T1', 'T5')"));
        exec(QStringLiteral("UPDATE TBLCRSPDTMPLT SET F_ISPUBLIC = 1 WHERE F_CRSPDTMPLTID = 'T2'"));
    }
}

} // namespace
