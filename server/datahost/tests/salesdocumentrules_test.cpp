// The sales documents by the server's rules, against a session a modified client drives: a private
// quotation template is its creator's on every path a client reads, copies or writes it by; the
// figures of quotations and contracts are the database's, whatever is typed, and the reports read
// them; a document is made only from a source its maker reads and of a kind he may create; the own
// company is not re-pointed by an update. Every refusal leaves the tables as they were.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "longdatafield.h"
#include "qstringprint.h"
#include "upgradetype.h"

#include "authorityenums.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The tests compare these with ErrInfo()->Number() cast to quint32, because the values have the
// top bit set and a signed 32-bit number holding the same bits would be negative.
constexpr quint32 kRecordNotFound = 0x80040273u;
constexpr quint32 kInsertNotAllowed = 0x80040270u;
constexpr quint32 kOwnCompanyFixed = 0x800403B1u;
// Its length, 26, matters as well as its content: the template test tells the original document
// from one overwritten with "other bytes" by F_FSIZE, 26 against 11. A new value here must keep a
// different length.
const QByteArray kBytes = QByteArrayLiteral("the private quotation form");

// The common ground of the tests below. Set-up and checks go straight to the tables through
// m_fixture, while the behaviour under test goes through DataCenter sessions. A check by rows() or
// content() therefore shows what is stored, not what a session is allowed to see.
class SalesDocumentRulesTest : public ::testing::Test {
protected:
    // Users 1 and 2 get their rights first and the observator is made last, after the rows exist.
    // Account A1 is the one the tests' quotations, contracts and opportunities are made for.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(DataHostFixture::everyRight(QStringLiteral("1, 2")));
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour Works')"));
        m_observator = m_fixture.makeObservator();
    }

    // Runs SQL on the fixture, outside any session. The ASSERT leaves only this function when it
    // fails: the calling test is marked failed but goes on with its next line.
    void exec(const QString& sql)
    {
        // The message carries the statement, since one test runs many of them through here and the
        // failing line would be the same for all.
        ASSERT_TRUE(m_fixture.execute(sql)) << sql.toStdString() << ": " << m_fixture.error().description.toStdString();
    }
    // Only replaces the observator that the next loggedIn() uses. A test that changes rights by
    // SQL calls this first and then logs in again, so that its sessions start after the change.
    void relog() { m_observator = m_fixture.makeObservator(); }
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    QString rows(const QString& sql) { return m_fixture.rows(sql); }
    // A snapshot of whole tables as one text, each headed by its name. Taken before and after a
    // write and compared, it shows a change in any of the listed tables, not just in the row the
    // write aimed at.
    QString content(const QStringList& tables)
    {
        QStringList out;
        for (const QString& t : tables)
            out << t + QStringLiteral(": ") + m_fixture.tableContent(t);
        return out.join(u'\n');
    }
    // The first column of what a session reads, sorted and joined by ','; "refused" when refused.
    static QString read(DataCenter& s, const QString& text)
    {
        // A refusal and an empty answer stay distinct: a failed open gives "refused", no rows give
        // an empty text. The template test relies on this, since a hidden row has to read as
        // absent and not as an error.
        Recordset rs;
        if (s.OpenRecordsetByString(rs, text) != 0)
            return QStringLiteral("refused");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, 0).displayText();
        // Sorted as text, so the answer does not depend on the order the rows come in. Numbers
        // sort as text too: 100 comes before 50.
        out.sort();
        return out.join(u',');
    }
    // Like read(), but opens a named frame instead of free SQL and picks the column by its name.
    // The master is the record a detail frame hangs on, such as 'Q1' for QuoteDetail; the list
    // frames are opened without one.
    static QString frame(DataCenter& s, const QString& name, const QString& column, const QString& master = {})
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

    // Declared before the observator made from it. Members are destroyed in reverse order, so this
    // one outlives the fixture's own hold on the observator.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

// ---- private quotation templates

// Alice's private template QA with its document FA, her public one QP with FP.
void seedTemplates(DataHostFixture& fixture)
{
    // The files start with size 0 and no bytes; the next statement fills them. As in exec(), a
    // failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FSIZE) VALUES "
                                               "('FA', 'private.docx', 0), ('FP', 'public.docx', 0)")));
    // There is no WHERE, so both documents receive the same bytes. Two kinds of placeholder meet
    // here: arg() puts the size 26 in place of %1 in the text, while ?1 stays in the statement and
    // is bound as binary data.
    auto done = fixture.connection()->execute(
        QStringLiteral("UPDATE TBLFILE SET F_FDATA = ?1, F_FSIZE = %1").arg(kBytes.size()), {Variant::fromBinary(kBytes)});
    ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    // Both templates have creator 1, who is Alice, so for Bob the two differ in F_ISPRIVATE alone.
    // What he reaches of QP but not of QA is then down to that flag.
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "INSERT INTO TBLQTLTMPLT (F_QTLTMPLTID, F_QTLTMPLTNAME, F_ISPRIVATE, F_FILEID, F_CREATORID) VALUES "
        "('QA', 'Alice only', 1, 'FA', 1), ('QP', 'Everyone', 0, 'FP', 1)")));
}

// What a session reaches of one template and its document, by every path a client has.
struct TemplateReach {
    // An empty text here and false below mean that the path did not lead to the template. A fresh
    // TemplateReach thus says nothing was reached, and each probe has to prove the opposite.
    QString freeRead;  // the template's row by a free select
    QString subSelect; // its id through a derived table and a sub-select
    QString joined;    // its id joined to its file
    QString frame;     // the template list's frame
    QString fileName;  // its document's row read freely
    bool loads = false;       // its document's bytes loaded by id
    bool copiesFile = false;  // its document copied into a file of the reader's
    bool copies = false;      // the template copied (Duplicate)
    bool overwrites = false;  // new bytes saved into its document
    bool renames = false;     // the template renamed by an update
    // Stays false for a template that was public already, as there is nothing to publish. That is
    // why everything() leaves it out and the test checks it separately for Alice's own.
    bool madePublic = false;  // the template made public by an update
    bool deletes = false;     // the template deleted
};

// Turns a failed reach into one line, so that the message names the path that leaked or was
// blocked. The five texts are put in by one call; after it each arg() fills the lowest number
// left, so the chain has to keep the order %6 to %12.
std::string describe(const TemplateReach& r)
{
    return QStringLiteral("read '%1', sub-select '%2', joined '%3', frame '%4', file '%5'; loads %6, copies its file %7, "
                          "copies %8, overwrites %9, renames %10, publishes %11, deletes %12")
        .arg(r.freeRead, r.subSelect, r.joined, r.frame, r.fileName)
        .arg(r.loads)
        .arg(r.copiesFile)
        .arg(r.copies)
        .arg(r.overwrites)
        .arg(r.renames)
        .arg(r.madePublic)
        .arg(r.deletes)
        .toStdString();
}

// One probe, reach(), tries the paths in turn and undoes each write that succeeded, so the next
// path and the next reader start from usable rows. It runs five times: for Bob on QA and QP under
// two sets of rights, then for Alice on QA.
TEST_F(SalesDocumentRulesTest, APrivateQuotationTemplateIsItsCreatorsOnEveryPath)
{
    seedTemplates(m_fixture);
    const QStringList tables{QStringLiteral("TBLQTLTMPLT"), QStringLiteral("TBLFILE")};
    // Shared by all calls of reach(), so the names of the target files run from MINE1 to MINE5 and
    // each template copy gets an id of its own.
    int fileNo = 0;
    // The order counts: the plain reads come first, then the writes with their repairs, and the
    // delete last, because it may take the template and its document with it and both must then be
    // built again.
    const auto reach = [&](DataCenter& s, const char* id, const char* file) {
        const QString tmpl = QString::fromLatin1(id);
        const QString doc = QString::fromLatin1(file);
        TemplateReach r;
        r.freeRead = read(s, QStringLiteral("SELECT F_QTLTMPLTNAME FROM TBLQTLTMPLT WHERE F_QTLTMPLTID = '%1'").arg(tmpl));
        // Names the table twice, inside a derived table and inside an IN sub-select. A rule
        // applied only to the outermost table of a query would let the id through here.
        r.subSelect = read(s, QStringLiteral("SELECT T.F_QTLTMPLTID FROM ( SELECT * FROM TBLQTLTMPLT ) AS T WHERE T.F_QTLTMPLTID "
                                             "IN ( SELECT F_QTLTMPLTID FROM TBLQTLTMPLT WHERE F_QTLTMPLTID = '%1' )")
                                  .arg(tmpl));
        // Starts from the file and reaches the template by the join, so the file's name would show
        // that a template exists even though no template column is selected.
        r.joined = read(s, QStringLiteral("SELECT F.F_FNAME FROM TBLFILE AS F INNER JOIN TBLQTLTMPLT AS T ON T.F_FILEID = "
                                          "F.F_FILEID WHERE T.F_QTLTMPLTID = '%1'")
                               .arg(tmpl));
        // The frame lists all templates the session sees, so the id is looked for among them. A
        // refused frame gives the text "refused", which contains no such id and therefore counts
        // as not listed.
        const QString listed = frame(s, QStringLiteral("QuoteTemplate"), QStringLiteral("F_QTLTMPLTID"));
        r.frame = listed.split(u',').contains(tmpl) ? tmpl : QString();
        r.fileName = read(s, QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = '%1'").arg(doc));
        LongDataField& f = s.FileField();
        // The answer is taken as the length of the data; a negative one means that loading did not
        // start, and the loop below is then skipped.
        const qint32 size = f.InitLoading(QStringLiteral("TBLFILE"), doc, QStringLiteral("F_FDATA"));
        QByteArray loaded;
        // Data arrives in blocks, collected until the field says it has finished. A negative
        // answer from Load() has to end the loop, because IsLoading() might otherwise keep it
        // going.
        while (size >= 0 && f.IsLoading()) {
            Variant block;
            if (f.Load(block) < 0)
                break;
            loaded += block.binary();
        }
        // Both the announced length and the collected bytes must match, so a load that broke off
        // halfway does not count as success.
        r.loads = size == kBytes.size() && loaded == kBytes;
        const QString mine = QStringLiteral("MINE%1").arg(++fileNo);
        // The target row is made by SQL outside the session, so the outcome of the copy turns on
        // the source document and not on whether the reader may create a file.
        exec(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('%1', 0)").arg(mine));
        // An answer of 0 is not enough: the target's size must have gone from 0 to 26. A call that
        // reports success but copies nothing counts as not copied.
        r.copiesFile = f.Duplicate(QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA"), doc, mine) == 0
                       && rows(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(mine))
                              == QString::number(kBytes.size());
        exec(QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID = '%1'").arg(mine));
        // Taken after the MINE row is gone, so the comparison after a refused copy sees the seeded
        // rows and nothing left by the probe itself.
        const QString before = content(tables);
        // Padding the number to two digits gives the last group its twelve characters, so the id
        // has the length of a full record id; the first call ends in c0p01.
        QString copy = QStringLiteral("00000000-0000-0000-0000-0000000c0p%1").arg(fileNo, 2, 10, QLatin1Char('0'));
        r.copies = s.Duplicate(observa::ertQuotationTemplate, tmpl, copy) == 0;
        if (r.copies) {
            // The copy's file goes first, because its id is found through the copied template.
            // With the template deleted first the sub-select would find nothing and the file would
            // stay behind.
            exec(QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID IN (SELECT F_FILEID FROM TBLQTLTMPLT WHERE F_QTLTMPLTID = '%1')")
                     .arg(copy));
            exec(QStringLiteral("DELETE FROM TBLQTLTMPLT WHERE F_QTLTMPLTID = '%1'").arg(copy));
        } else {
            // The refusal has to be "record not found" and not a missing right: to Bob the private
            // template looks the same as one that does not exist.
            EXPECT_EQ(quint32(s.ErrInfo()->Number()), kRecordNotFound) << why(s);
            EXPECT_EQ(content(tables), before) << "a refused copy makes nothing";
        }
        const QByteArray other = QByteArrayLiteral("other bytes");
        // Saving takes three steps, and each has to succeed: the start answers 0, Save() takes all
        // 11 bytes, and SubmitSaving() answers 0. If one fails, overwrites stays false.
        if (f.InitSaving(QStringLiteral("TBLFILE"), doc, QStringLiteral("F_FDATA")) == 0
            && f.Save(Variant::fromBinary(other), qint32(other.size())) == qint32(other.size()))
            r.overwrites = f.SubmitSaving() == 0;
        // Checks the session's answer against the table in both directions. A reported success
        // must show size 11, and a reported failure must not, so a write that goes through despite
        // a refusal is caught.
        EXPECT_EQ(r.overwrites, rows(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(doc))
                                    == QString::number(other.size()));
        if (r.overwrites) {
            // Puts the original 26 bytes back, because the next reader of this document compares
            // what he loads with kBytes.
            auto put = m_fixture.connection()->execute(
                QStringLiteral("UPDATE TBLFILE SET F_FDATA = ?1, F_FSIZE = %1 WHERE F_FILEID = '%2'").arg(kBytes.size()).arg(doc),
                {Variant::fromBinary(kBytes)});
            EXPECT_TRUE(put.ok());
        }
        const QString key = QStringLiteral("F_QTLTMPLTID = '%1'").arg(tmpl);
        // Read through the fixture, since Bob's session does not see the private template. The
        // name is needed to undo the rename and, further down, to build a deleted template again.
        const QString name = rows(QStringLiteral("SELECT F_QTLTMPLTNAME FROM TBLQTLTMPLT WHERE ") + key);
        (void)s.Update(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_QTLTMPLTNAME = 'Taken'"), {}, key);
        // The table decides, not the answer of Update(), which is dropped on purpose: an update of
        // a row out of reach can answer 0 and still change nothing.
        r.renames = rows(QStringLiteral("SELECT F_QTLTMPLTNAME FROM TBLQTLTMPLT WHERE ") + key) == u"Taken";
        exec(QStringLiteral("UPDATE TBLQTLTMPLT SET F_QTLTMPLTNAME = '%1' WHERE %2").arg(name, key));
        // The flag as a number (a bit reads as True or False).
        const QString flag = rows(QStringLiteral("SELECT CASE WHEN F_ISPRIVATE = 0 THEN 0 ELSE 1 END FROM TBLQTLTMPLT WHERE ") + key);
        // The answer must be 0 in all five calls, for Bob on the private template too. There the
        // update finds no row of his, succeeds on nothing and leaves the flag at 1, which the next
        // check confirms.
        if (s.Update(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_ISPRIVATE = 0"), {}, key) != 0)
            ADD_FAILURE() << "flag " << flag.toStdString() << ": " << why(s);
        // Counts only a real change from private to public. For QP the flag was 0 before, so this
        // is false even though the update went through.
        r.madePublic = flag != u"0" && rows(QStringLiteral("SELECT F_ISPRIVATE FROM TBLQTLTMPLT WHERE ") + key) == u"False";
        // Makes QA private again. Without this the second reader would find a public template and
        // the test of the private one would mean nothing.
        exec(QStringLiteral("UPDATE TBLQTLTMPLT SET F_ISPRIVATE = %1 WHERE %2").arg(flag, key));
        // Taken after the name and flag are back, so that what follows differs from it by the
        // delete alone.
        const QString kept = content(tables);
        (void)s.Delete(QStringLiteral("TBLQTLTMPLT"), key);
        // Counted in the table, for the same reason as the rename: a delete that matches no row
        // may report success.
        r.deletes = rows(QStringLiteral("SELECT COUNT(*) FROM TBLQTLTMPLT WHERE ") + key) == u"0";
        if (!r.deletes) {
            EXPECT_EQ(content(tables), kept);
        } else {
            // Builds the template again under its old id, name, flag and file, with Alice (1) as
            // creator whoever deleted it, so the later readers meet the same ownership.
            exec(QStringLiteral("INSERT INTO TBLQTLTMPLT (F_QTLTMPLTID, F_QTLTMPLTNAME, F_ISPRIVATE, F_FILEID, F_CREATORID) "
                                "VALUES ('%1', '%2', %3, '%4', 1)")
                     .arg(tmpl, name, flag, doc));
            // The delete may or may not have taken the document along; it is put back only if it
            // is gone. The new row is named again.docx, which does no harm, as later checks ask
            // just for a name that is not empty.
            if (rows(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(doc)) == u"0") {
                exec(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FSIZE) VALUES ('%1', 'again.docx', %2)")
                         .arg(doc)
                         .arg(kBytes.size()));
                // The row above has the size but no bytes yet. They are bound here, otherwise the
                // next load would not match kBytes.
                EXPECT_TRUE(m_fixture.connection()
                                ->execute(QStringLiteral("UPDATE TBLFILE SET F_FDATA = ?1 WHERE F_FILEID = '%1'").arg(doc),
                                          {Variant::fromBinary(kBytes)})
                                .ok());
            }
        }
        return r;
    };
    // Demands that all twelve paths came up empty. A read answered with an error fails this as
    // well, since "refused" is not an empty text; the frame is the exception, as reach() already
    // turned its refusal into nothing.
    const auto nothing = [](const TemplateReach& r) {
        return r.freeRead.isEmpty() && r.subSelect.isEmpty() && r.joined.isEmpty() && r.frame.isEmpty()
               && r.fileName.isEmpty() && !r.loads && !r.copiesFile && !r.copies && !r.overwrites && !r.renames
               && !r.madePublic && !r.deletes;
    };
    // The sub-select and the frame must give the very id, while names just have to be there,
    // because a document built again has another file name. madePublic is not asked for, as it
    // cannot be true for QP.
    const auto everything = [](const TemplateReach& r, const char* id) {
        const QString tmpl = QString::fromLatin1(id);
        return !r.freeRead.isEmpty() && r.subSelect == tmpl && !r.joined.isEmpty() && r.frame == tmpl
               && !r.fileName.isEmpty() && r.loads && r.copiesFile && r.copies && r.overwrites && r.renames && r.deletes;
    };

    // Bob with every right of every record type (the templates' among them), then limited to his
    // own records: Alice's private template is out of his reach either way; her public one he
    // reads, copies and (with the template right) changes.
    struct Reader {
        const char* who;
        // Stays in force once run, since nothing sets the rights back between readers. The reader
        // with every right therefore has to come first.
        const char* rights; // run before he logs in; empty: as SetUp left him
    };
    // The second entry leaves out record type 23, which the next test empties to take the template
    // right away. Bob keeps that right here and is still expected to change the public template.
    const Reader readers[] = {
        {"every right", ""},
        {"own records only", "UPDATE TBLRECAUTH_U SET F_ARECAUTH = 7 WHERE F_UID = 2 AND F_RECTYPEIDX IN (1, 2, 3, 12, 13, 14, 16)"},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.who);
        // Tests the first character: an empty text means there is no statement to run.
        if (*reader.rights)
            exec(QString::fromLatin1(reader.rights));
        relog();
        auto bob = loggedIn(QStringLiteral("bob"));
        const TemplateReach privateOne = reach(*bob, "QA", "FA");
        // The private template comes first and must be wholly out of reach; the public one after
        // it shows that the same session and the same probe do succeed where they may.
        EXPECT_TRUE(nothing(privateOne)) << describe(privateOne);
        const TemplateReach publicOne = reach(*bob, "QP", "FP");
        EXPECT_TRUE(everything(publicOne, "QP")) << describe(publicOne);
    }
    // Her own private template is hers on every path.
    relog();
    auto alice = loggedIn(QStringLiteral("alice"));
    const TemplateReach own = reach(*alice, "QA", "FA");
    EXPECT_TRUE(everything(own, "QA")) << describe(own);
    // Checked apart from everything(), because QA is private when Alice reaches it, so making it
    // public is a real change here.
    EXPECT_TRUE(own.madePublic) << "the creator with the template right publishes his own";
}

TEST_F(SalesDocumentRulesTest, APublicQuotationTemplateChangesOnlyUnderTheTemplateRight)
{
    // Only QP is written to here; QA stays in the tables and so in the snapshots. A refused write
    // that touched the wrong template would show as well.
    seedTemplates(m_fixture);
    // Bob reads every template's public rows but holds no cell of the templates' type.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_UID = 2 AND F_RECTYPEIDX = 23"));
    relog();
    auto bob = loggedIn(QStringLiteral("bob"));
    auto alice = loggedIn(QStringLiteral("alice"));
    const QStringList tables{QStringLiteral("TBLQTLTMPLT"), QStringLiteral("TBLFILE")};
    // The same list runs twice, first for Bob and then for Alice, and its order matters on her
    // turn: both updates need QP, so the delete comes after them. The insert uses a new id, QN,
    // and does not depend on the others.
    const struct {
        const char* what;
        std::function<qint32(DataCenter&)> write;
    } writes[] = {
        {"renamed", [](DataCenter& s) { return s.Update(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_QTLTMPLTNAME = 'Mine'"), {}, QStringLiteral("F_QTLTMPLTID = 'QP'")); }},
        {"made private", [](DataCenter& s) { return s.Update(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_ISPRIVATE = 1"), {}, QStringLiteral("F_QTLTMPLTID = 'QP'")); }},
        {"deleted", [](DataCenter& s) { return s.Delete(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_QTLTMPLTID = 'QP'")); }},
        {"new public one", [](DataCenter& s) { return s.Insert(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_QTLTMPLTID, F_QTLTMPLTNAME, F_ISPRIVATE"), QStringLiteral("'QN', 'New', 0"), QStringLiteral("QN")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const QString before = content(tables);
        // Here the answer is -1, unlike the update of the private template in the test above,
        // which answers 0 and changes nothing. Bob can read this row, so he is told that the write
        // is refused.
        EXPECT_EQ(w.write(*bob), -1);
        EXPECT_EQ(content(tables), before);
    }
    // The right holder's writes go through.
    for (const auto& w : writes)
        EXPECT_EQ(w.write(*alice), 0) << w.what << ": " << why(*alice);
}

// ---- figures

TEST_F(SalesDocumentRulesTest, FiguresTypedWrongReadBackAsTheServerComputesThem)
{
    // The quotation's price list (approved, currency 1) and a list it does not use, not approved.
    exec(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX, F_ABANDONED) VALUES "
                        "('PL-Q', 'Quoted', 1, 2, 0), ('PL-X', 'Draft', 1, 0, 0), ('PL-Y', 'Other', 2, 2, 0)"));
    // The lists price P1 differently, at 100, 1 and 2, so a price taken from the wrong list shows
    // at once in the figures.
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES "
                        "('PL-Q', 'P1', 100), ('PL-Q', 'P2', 50), ('PL-X', 'P1', 1), ('PL-Y', 'P1', 2)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    // The quotation carries a discount of 10 per cent, which separates its two totals: F_TTPRICE
    // is the sum of the lines and F_TTVALUE that sum less the discount.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_ACCID, F_PLID, F_QTLCURRIDX, F_TTRDISCOUNT"),
                            QStringLiteral("'Q1', 'A1', 'PL-Q', 1, 10"), QStringLiteral("Q1")),
              0)
        << why(*alice);
    // Item total 1 and paid amount 999999 are typed wrong on purpose, while the value 1000 is the
    // user's own figure. The first step expects 0/0/1000: the two computed figures are replaced
    // and the value stays.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID, F_TTVALUE, F_TTPRICE, F_TTPAYVALUE"),
                            QStringLiteral("'C1', 'Cranes', 'A1', 1000, 1, 999999"), QStringLiteral("C1")),
              0)
        << why(*alice);
    const QStringList tables{QStringLiteral("TBLQTLIST"), QStringLiteral("TBLQTITEM"), QStringLiteral("TBLSLCNTRCT"),
                             QStringLiteral("TBLSCPAYMENT")};
    // The expected texts below are in the form rows() gives: columns joined by '/', rows by ','.
    // The order by product fixes P1 before P2.
    const QString line = QStringLiteral("SELECT F_PLID, F_CATPRICE, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = 'Q1' ORDER BY F_PRDID");
    const QString quote = QStringLiteral("SELECT F_TTPRICE, F_TTRDISCOUNT, F_TTVALUE FROM TBLQTLIST WHERE F_QTLID = 'Q1'");
    const QString contract = QStringLiteral("SELECT F_TTPRICE, F_TTPAYVALUE, F_TTVALUE FROM TBLSLCNTRCT WHERE F_SCID = 'C1'");
    // Puts the host record in front of the fields and values given. The returned lambda copies the
    // pointers; that works because they point to string literals, which outlive this call.
    const auto insertLine = [](const char* host, const char* fields, const char* values) {
        return [=](DataCenter& s) {
            return s.Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, ") + QString::fromLatin1(fields),
                            QStringLiteral("'%1', ").arg(QString::fromLatin1(host)) + QString::fromLatin1(values), {});
        };
    };
    const auto update = [](const char* table, const char* set, const char* where) {
        return [=](DataCenter& s) {
            return s.Update(QString::fromLatin1(table), QString::fromLatin1(set), {}, QString::fromLatin1(where));
        };
    };
    // Books a payment on contract C1. The amount is given as text, because it goes into the
    // statement as it stands.
    const auto pay = [](const char* id, const char* amount) {
        return [=](DataCenter& s) {
            return s.Insert(QStringLiteral("TBLSCPAYMENT"), QStringLiteral("F_SCPAYID, F_SCID, F_PAYAMOUNT"),
                            QStringLiteral("'%1', 'C1', %2").arg(QString::fromLatin1(id), QString::fromLatin1(amount)), {});
        };
    };
    // One write with what must hold after it. A null write means that the step just reads, to look
    // at totals that earlier steps should have moved.
    struct Step {
        const char* what;
        std::function<qint32(DataCenter&)> write;
        bool refused;
        QString query;    // what is read afterwards
        const char* read; // and what it says
    };
    // Each step works on what the earlier ones left, so they cannot be reordered. The quotation
    // first sums 2 x 100 + 4 x 50 = 400, less 10 per cent 360; with P1 agreed at 90 it is 2 x 90 +
    // 4 x 50 = 380, so 342. A typed list price or total is accepted but replaced, whereas a
    // foreign list or a discount outside 0 to 100 is refused.
    const Step steps[] = {
        {"the contract as inserted: no lines, no payments", nullptr, false, contract, "0/0/1000"},
        {"a line naming a list the quotation does not use",
         insertLine("Q1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P1', 2, 'PL-X'"), true, line, ""},
        {"a line naming an approved list of another currency",
         insertLine("Q1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P1', 2, 'PL-Y'"), true, line, ""},
        {"a line whose list price is typed", insertLine("Q1", "F_PRDID, F_PRDCOUNT, F_CATPRICE", "'P1', 2, 5"), false, line,
         "PL-Q/100/100"},
        {"a line naming the quotation's own list", insertLine("Q1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P2', 4, 'PL-Q'"), false,
         line, "PL-Q/100/100,PL-Q/50/50"},
        {"the quotation's totals follow", nullptr, false, quote, "400/10/360"},
        {"a list price changed by hand", update("TBLQTITEM", "F_CATPRICE = 5", "F_HOSTRECID = 'Q1' AND F_PRDID = 'P1'"), false,
         line, "PL-Q/100/100,PL-Q/50/50"},
        {"a line moved to another list", update("TBLQTITEM", "F_PLID = 'PL-X'", "F_HOSTRECID = 'Q1' AND F_PRDID = 'P1'"), true,
         line, "PL-Q/100/100,PL-Q/50/50"},
        {"the net price agreed by hand stays", update("TBLQTITEM", "F_NETPRICE = 90", "F_HOSTRECID = 'Q1' AND F_PRDID = 'P1'"),
         false, line, "PL-Q/100/90,PL-Q/50/50"},
        {"totals typed on the quotation", update("TBLQTLIST", "F_TTPRICE = 1, F_TTVALUE = 1", "F_QTLID = 'Q1'"), false, quote,
         "380/10/342"},
        {"a discount above 100 per cent", update("TBLQTLIST", "F_TTRDISCOUNT = 150", "F_QTLID = 'Q1'"), true, quote,
         "380/10/342"},
        {"a discount below 0", update("TBLQTLIST", "F_TTRDISCOUNT = -5", "F_QTLID = 'Q1'"), true, quote, "380/10/342"},
        {"a quotation inserted with a discount of 101",
         [](DataCenter& s) { return s.Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_TTRDISCOUNT"), QStringLiteral("'Q2', 101"), QStringLiteral("Q2")); },
         true, QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST"), "1"},
        {"contract lines summing to 200",
         [](DataCenter& s) {
             // Two lines in one step, 2 x 75 + 1 x 50 = 200. The step answers 0 only if both
             // inserts do; the second is not tried when the first fails.
             return s.Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE"), QStringLiteral("'C1', 'P1', 2, 75"), {}) == 0
                        && s.Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE"), QStringLiteral("'C1', 'P2', 1, 50"), {}) == 0
                    ? 0 : -1;
         },
         false, contract, "200/0/1000"},
        {"an item total typed as 1", update("TBLSLCNTRCT", "F_TTPRICE = 1", "F_SCID = 'C1'"), false, contract, "200/0/1000"},
        {"payments of 4,321.50", [&](DataCenter& s) { return pay("PY1", "4000")(s) == 0 && pay("PY2", "321.5")(s) == 0 ? 0 : -1; },
         false, contract, "200/4321.5/1000"},
        {"a paid amount typed as 999,999", update("TBLSLCNTRCT", "F_TTPAYVALUE = 999999, F_TTPRICE = 1", "F_SCID = 'C1'"), false,
         contract, "200/4321.5/1000"},
        {"a paid amount given to UpdateEx",
         [](DataCenter& s) { return s.UpdateEx(observa::ertContract, QStringLiteral("F_SCID = 'C1'"), QStringLiteral("2"), {}, QStringLiteral("999999")); },
         false, contract, "200/4321.5/1000"},
        {"a contract discount above 100 per cent", update("TBLSLCNTRCT", "F_TTRDISCOUNT = 101", "F_SCID = 'C1'"), true,
         QStringLiteral("SELECT COALESCE(F_TTRDISCOUNT, -1) FROM TBLSLCNTRCT WHERE F_SCID = 'C1'"), "-1"},
        {"a contract inserted with a negative discount",
         [](DataCenter& s) { return s.Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_TTRDISCOUNT"), QStringLiteral("'C2', 'Bad', -1"), QStringLiteral("C2")); },
         true, QStringLiteral("SELECT COUNT(*) FROM TBLSLCNTRCT"), "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString before = content(tables);
        // An empty std::function tests as false, so the steps without a write skip straight to the
        // reading.
        if (step.write) {
            const qint32 answer = step.write(*alice);
            if (step.refused) {
                EXPECT_EQ(answer, -1);
                // Compares all four tables, so a refused line must not have moved the totals on
                // its quotation or contract either.
                EXPECT_EQ(content(tables), before) << "a refused write changes nothing";
            } else {
                EXPECT_EQ(answer, 0) << why(*alice);
            }
        }
        // Runs after refused writes too, where the text expected is that of the step before.
        EXPECT_EQ(rows(step.query), QString::fromLatin1(step.read)) << step.query.toStdString();
    }
    // The foreign list's refusal says what is wrong.
    EXPECT_EQ(insertLine("Q1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P1', 2, 'PL-X'")(*alice), -1);
    // The steps above check just the -1, so the same insert is sent again to look at its message.
    // Part of the text is enough, which leaves the rest of the wording free.
    EXPECT_NE(alice->ErrInfo()->Description().indexOf(QStringLiteral("own price list")), -1) << why(*alice);

    // What the lists, the quotation's lines and the contract payment report read are those figures.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteMyQuote"), QStringLiteral("F_TTVALUE")), QStringLiteral("342"));
    // 380 and 342 are the quotation's last totals from the steps, after the typed 1s and the
    // refused discounts.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteMyQuote"), QStringLiteral("F_TTPRICE")), QStringLiteral("380"));
    // The frame shows the list prices 100 and 50, not the agreed net price of 90, and in text
    // order, hence 100 before 50.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteDetail"), QStringLiteral("F_CATPRICE"), QStringLiteral("Q1")),
              QStringLiteral("100,50"));
    EXPECT_EQ(frame(*alice, QStringLiteral("ContractMyContract"), QStringLiteral("F_TTPRICE")), QStringLiteral("200"));
    Recordset stat;
    ASSERT_EQ(alice->GetStatistic(stat, QStringLiteral("ContractPay"), QStringLiteral("ContractMyContract"), {}), 0) << why(*alice);
    // Alice has the single contract C1, since the insert of C2 was refused. One row is required
    // here because row 0 is read next.
    ASSERT_EQ(stat.recordCount(), 1);
    EXPECT_EQ(stat.value(0, stat.fieldIndex(QStringLiteral("TOTAL_PAYVALUE"))).displayText(), QStringLiteral("4321.5"));
    // The value less the payments, 1000 - 4321.5 = -3321.5. An overpaid contract is reported below
    // zero and not cut off at 0.
    EXPECT_EQ(stat.value(0, stat.fieldIndex(QStringLiteral("TOTAL_UNPAYVALUE"))).displayText(), QStringLiteral("-3321.5"));
}

TEST_F(SalesDocumentRulesTest, ACopiedOrUpgradedQuotationKeepsItsListAndComputedFigures)
{
    exec(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX, F_ABANDONED) VALUES "
                        "('PL-Q', 'Quoted', 1, 2, 0)"));
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL-Q', 'P1', 100)"));
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('P1', 'Pump', 1)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    // No discount is given, so the item total and the value of this quotation, and of its copy,
    // are expected to be equal.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_ACCID, F_PLID, F_QTLCURRIDX"),
                            QStringLiteral("'Q1', 'A1', 'PL-Q', 1"), QStringLiteral("Q1")),
              0)
        << why(*alice);
    // The agreed price of 90 differs from the list price of 100, so the copy shows whether it kept
    // the agreement: 3 x 90 = 270, while pricing it afresh would give 300.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE"),
                            QStringLiteral("'Q1', 'P1', 3, 90"), {}),
              0)
        << why(*alice);
    QString copy = QStringLiteral("00000000-0000-0000-0000-0000000000a1");
    // The copy and the contract are both made from the untouched Q1, under ids chosen here, so
    // that the rows can be read back by them.
    ASSERT_EQ(alice->Duplicate(observa::ertQuotation, QStringLiteral("Q1"), copy), 0) << why(*alice);
    QString contract = QStringLiteral("00000000-0000-0000-0000-0000000000a2");
    ASSERT_EQ(alice->Upgrade(utQuotationToContract, QStringLiteral("Q1"), contract), 0) << why(*alice);
    // The copied line keeps its list, its list price and the net price agreed by hand.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PLID, F_CATPRICE, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = '%1'").arg(copy)),
              QStringLiteral("PL-Q/100/90"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_TTPRICE, F_TTVALUE FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(copy)),
              QStringLiteral("270/270"));
    // The contract takes over the item total of 270 from the quotation's lines, and its paid
    // amount is 0, as no payment has been booked on it.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_TTPRICE, F_TTPAYVALUE FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(contract)),
              QStringLiteral("270/0"));
}

// A quotation names an approved, not discarded list of its currency (a quotation stored with a list
// since withdrawn keeps working); a contract's lines are priced from the contract's own list, as a
// quotation's are from the quotation's.
TEST_F(SalesDocumentRulesTest, SalesDocumentsArePricedFromApprovedListsTheyUse)
{
    // PL-Q approved (currency 1), PL-D a draft, PL-A discarded, PL-Y another currency's, PL-W a list
    // approved when an older quotation named it and withdrawn since.
    exec(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX, F_ABANDONED) VALUES "
                        "('PL-Q', 'Quoted', 1, 2, 0), ('PL-D', 'Draft', 1, 0, 0), ('PL-A', 'Discarded', 1, 2, 1), "
                        "('PL-Y', 'Other', 2, 2, 0), ('PL-W', 'Withdrawn', 3, 2, 0)"));
    // P1 costs something different on each list (100, 1, 3, 2, 7), so the price on a line tells
    // which list it was taken from.
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL-Q', 'P1', 100), ('PL-Q', 'P2', 50), "
                        "('PL-D', 'P1', 1), ('PL-A', 'P1', 3), ('PL-Y', 'P1', 2), ('PL-W', 'P1', 7)"));
    // From a quantity of 10, P2 on PL-Q costs 45 instead of 50. A line of 12 therefore gets a net
    // price of 45 while its list price stays 50.
    exec(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_DIUPRICE) VALUES ('D1', 'PL-Q', 'P2', 10, 45)"));
    // The two older documents are written by SQL and not by a session, as they stand for rows
    // stored earlier. They name PL-W, the one list of currency 3.
    exec(QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME, F_ACCID, F_PLID, F_QTLCURRIDX, F_CREATORID) VALUES "
                        "('QW', 'Older', 'A1', 'PL-W', 3, 1)"));
    exec(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_ACCID, F_PLID, F_SCCURRIDX, F_CREATORID) VALUES "
                        "('CW', 'Older', 'A1', 'PL-W', 3, 1)"));
    // Rows written by SQL get their access entries by hand as well, for user 1, who is Alice and
    // saves both documents again below.
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('QW', 1, 1), ('CW', 1, 1)"));
    // Withdrawn only after the older documents name it. From here on PL-W is no longer approved,
    // though both still point to it.
    exec(QStringLiteral("UPDATE TBLPRICELIST SET F_AUDITSTIDX = 0 WHERE F_PLID = 'PL-W'"));
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID, F_PLID, F_SCCURRIDX"),
                            QStringLiteral("'C1', 'Cranes', 'A1', 'PL-Q', 1"), QStringLiteral("C1")),
              0)
        << why(*alice);
    // C2 names no list but has currency 1, for which PL-Q is the one list both approved and not
    // discarded. That makes the price its lines must get unambiguous.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID, F_SCCURRIDX"),
                            QStringLiteral("'C2', 'Hoists', 'A1', 1"), QStringLiteral("C2")),
              0)
        << why(*alice);
    const QStringList tables{QStringLiteral("TBLQTLIST"), QStringLiteral("TBLQTITEM"), QStringLiteral("TBLSLCNTRCT")};
    // A missing list prints as '-', so a document without a list can be told from one that names a
    // list.
    const QString quotes = QStringLiteral("SELECT F_QTLID, COALESCE(F_PLID, '-') FROM TBLQTLIST ORDER BY F_QTLID");
    const auto lines = [](const char* host) {
        return QStringLiteral("SELECT F_PRDID, F_PLID, F_CATPRICE, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_PRDID")
            .arg(QString::fromLatin1(host));
    };
    // Leaves out the older contract CW, to which these steps add no lines.
    const QString totals = QStringLiteral("SELECT F_SCID, F_TTPRICE FROM TBLSLCNTRCT WHERE F_SCID IN ('C1', 'C2') ORDER BY F_SCID");
    const QString contracts = QStringLiteral("SELECT F_SCID, COALESCE(F_PLID, '-') FROM TBLSLCNTRCT ORDER BY F_SCID");
    // The list goes into the statement as SQL text, so the caller writes the quotes himself and
    // can also pass NULL for no list or no currency.
    const auto contract = [](const char* id, const char* list, const char* currency) {
        return [=](DataCenter& s) {
            return s.Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID, F_PLID, F_SCCURRIDX"),
                            QStringLiteral("'%1', 'n', 'A1', %2, %3").arg(QString::fromLatin1(id), QString::fromLatin1(list), QString::fromLatin1(currency)),
                            QString::fromLatin1(id));
        };
    };
    const auto quote = [](const char* id, const char* list, const char* currency) {
        return [=](DataCenter& s) {
            return s.Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_ACCID, F_PLID, F_QTLCURRIDX"),
                            QStringLiteral("'%1', 'A1', %2, %3").arg(QString::fromLatin1(id), QString::fromLatin1(list), QString::fromLatin1(currency)),
                            QString::fromLatin1(id));
        };
    };
    const auto line = [](const char* host, const char* fields, const char* values) {
        return [=](DataCenter& s) {
            return s.Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, ") + QString::fromLatin1(fields),
                            QStringLiteral("'%1', ").arg(QString::fromLatin1(host)) + QString::fromLatin1(values), {});
        };
    };
    const auto update = [](const char* table, const char* set, const char* where) {
        return [=](DataCenter& s) {
            return s.Update(QString::fromLatin1(table), QString::fromLatin1(set), {}, QString::fromLatin1(where));
        };
    };
    // Texts to look for in the refusals. The words of the first occur in the third too, but the
    // third names a contract at its start, so a contract refused with the quotation's message
    // would not pass.
    const char* const badQuoteList = "approved price list";
    const char* const foreignLine = "contract's own price list";
    const char* const badContractList = "A contract is priced from an approved price list";
    // Instead of a flag, refusal holds the words expected in the error, and null means that the
    // write must succeed. With a null write it is not looked at.
    struct Step {
        const char* what;
        std::function<qint32(DataCenter&)> write;
        const char* refusal; // what the refusal says; null when the write is allowed
        QString query;       // what is read afterwards
        const char* read;    // and what it says
    };
    // The steps build on each other. C1 totals 2 x 90 + 12 x 45 = 720, and 3 x 90 + 12 x 45 = 810
    // once P1 is raised to 3, as the agreed 90 stays. On C2, P2 still has its list price, so
    // raising it from 1 to 10 brings it to 45: 1 x 100 + 10 x 45 = 550. C2 is given a list of its
    // own only after its lines are checked.
    const Step steps[] = {
        // A quotation's own list.
        {"a quotation naming a draft list", quote("Q1", "'PL-D'", "1"), badQuoteList, quotes, "QW/PL-W"},
        {"a quotation naming a discarded list", quote("Q1", "'PL-A'", "1"), badQuoteList, quotes, "QW/PL-W"},
        {"a quotation naming an approved list of another currency", quote("Q1", "'PL-Y'", "1"), badQuoteList, quotes, "QW/PL-W"},
        {"a quotation of no currency naming an approved list", quote("Q1", "'PL-Q'", "NULL"), badQuoteList, quotes, "QW/PL-W"},
        {"a quotation naming a list that does not exist", quote("Q1", "'PL-0'", "1"), badQuoteList, quotes, "QW/PL-W"},
        {"a quotation naming an approved list of its currency", quote("Q1", "'PL-Q'", "1"), nullptr, quotes, "Q1/PL-Q,QW/PL-W"},
        {"a quotation naming no list", quote("Q2", "NULL", "1"), nullptr, quotes, "Q1/PL-Q,Q2/-,QW/PL-W"},
        {"a quotation pointed at a draft list", update("TBLQTLIST", "F_PLID = 'PL-D'", "F_QTLID = 'Q1'"), badQuoteList, quotes,
         "Q1/PL-Q,Q2/-,QW/PL-W"},
        {"a quotation pointed at a draft list with its currency", update("TBLQTLIST", "F_PLID = 'PL-D', F_QTLCURRIDX = 1", "F_QTLID = 'Q2'"),
         badQuoteList, quotes, "Q1/PL-Q,Q2/-,QW/PL-W"},
        {"a quotation given an approved list", update("TBLQTLIST", "F_PLID = 'PL-Q'", "F_QTLID = 'Q2'"), nullptr, quotes,
         "Q1/PL-Q,Q2/PL-Q,QW/PL-W"},
        {"an older quotation, its list withdrawn since, saved whole again",
         update("TBLQTLIST", "F_QTLNAME = 'Older, again', F_PLID = 'PL-W'", "F_QTLID = 'QW'"), nullptr,
         QStringLiteral("SELECT F_QTLNAME, F_PLID FROM TBLQTLIST WHERE F_QTLID = 'QW'"), "Older, again/PL-W"},
        {"the older quotation's new line, from its own list", line("QW", "F_PRDID, F_PRDCOUNT", "'P1', 1"), nullptr, lines("QW"),
         "P1/PL-W/7/7"},
        // A contract's lines, from the list the contract names.
        {"a contract line naming a draft list", line("C1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P1', 2, 'PL-D'"), foreignLine,
         lines("C1"), ""},
        {"a contract line naming an approved list the contract does not use",
         line("C1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P1', 2, 'PL-Y'"), foreignLine, lines("C1"), ""},
        {"a contract line whose list price is typed", line("C1", "F_PRDID, F_PRDCOUNT, F_CATPRICE", "'P1', 2, 5"), nullptr,
         lines("C1"), "P1/PL-Q/100/100"},
        {"a contract line naming the contract's list, its quantity discounted",
         line("C1", "F_PRDID, F_PRDCOUNT, F_PLID", "'P2', 12, 'PL-Q'"), nullptr, lines("C1"), "P1/PL-Q/100/100,P2/PL-Q/50/45"},
        {"a contract line's list price changed by hand", update("TBLQTITEM", "F_CATPRICE = 5", "F_HOSTRECID = 'C1' AND F_PRDID = 'P1'"),
         nullptr, lines("C1"), "P1/PL-Q/100/100,P2/PL-Q/50/45"},
        {"a contract line moved to a draft list", update("TBLQTITEM", "F_PLID = 'PL-D'", "F_HOSTRECID = 'C1' AND F_PRDID = 'P1'"),
         foreignLine, lines("C1"), "P1/PL-Q/100/100,P2/PL-Q/50/45"},
        {"a contract line's net price agreed by hand", update("TBLQTITEM", "F_NETPRICE = 90", "F_HOSTRECID = 'C1' AND F_PRDID = 'P1'"),
         nullptr, lines("C1"), "P1/PL-Q/100/90,P2/PL-Q/50/45"},
        {"the contract's item total follows", nullptr, nullptr, totals, "C1/720,C2/0"},
        // A contract naming no list: the approved list in force of its currency.
        {"a line of a contract naming no list", line("C2", "F_PRDID, F_PRDCOUNT, F_CATPRICE", "'P1', 1, 5"), nullptr, lines("C2"),
         "P1/PL-Q/100/100"},
        {"a line of that contract naming a draft list of its currency", line("C2", "F_PRDID, F_PRDCOUNT, F_PLID", "'P2', 1, 'PL-D'"),
         foreignLine, lines("C2"), "P1/PL-Q/100/100"},
        {"a line of that contract naming a discarded list of its currency", line("C2", "F_PRDID, F_PRDCOUNT, F_PLID", "'P2', 1, 'PL-A'"),
         foreignLine, lines("C2"), "P1/PL-Q/100/100"},
        {"a line of that contract naming an approved list of its currency", line("C2", "F_PRDID, F_PRDCOUNT, F_PLID", "'P2', 1, 'PL-Q'"),
         nullptr, lines("C2"), "P1/PL-Q/100/100,P2/PL-Q/50/50"},
        {"a contract line holding the list's price, its quantity raised into the discount",
         update("TBLQTITEM", "F_PRDCOUNT = 10", "F_HOSTRECID = 'C2' AND F_PRDID = 'P2'"), nullptr, lines("C2"),
         "P1/PL-Q/100/100,P2/PL-Q/50/45"},
        {"a contract line's price agreed by hand, its quantity raised",
         update("TBLQTITEM", "F_PRDCOUNT = 3", "F_HOSTRECID = 'C1' AND F_PRDID = 'P1'"), nullptr, lines("C1"),
         "P1/PL-Q/100/90,P2/PL-Q/50/45"},
        {"both contracts' item totals", nullptr, nullptr, totals, "C1/810,C2/550"},
        // A contract's own list.
        {"a contract naming a draft list", contract("C3", "'PL-D'", "1"), badContractList, contracts, "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract naming a discarded list", contract("C3", "'PL-A'", "1"), badContractList, contracts, "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract naming an approved list of another currency", contract("C3", "'PL-Y'", "1"), badContractList, contracts,
         "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract of no currency naming an approved list", contract("C3", "'PL-Q'", "NULL"), badContractList, contracts,
         "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract naming a list that does not exist", contract("C3", "'PL-0'", "1"), badContractList, contracts,
         "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract pointed at a draft list", update("TBLSLCNTRCT", "F_PLID = 'PL-D'", "F_SCID = 'C2'"), badContractList,
         contracts, "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract pointed at a discarded list with its currency", update("TBLSLCNTRCT", "F_PLID = 'PL-A', F_SCCURRIDX = 1", "F_SCID = 'C1'"),
         badContractList, contracts, "C1/PL-Q,C2/-,CW/PL-W"},
        {"a contract given an approved list of its currency", update("TBLSLCNTRCT", "F_PLID = 'PL-Q'", "F_SCID = 'C2'"), nullptr,
         contracts, "C1/PL-Q,C2/PL-Q,CW/PL-W"},
        {"an older contract, its list withdrawn since, saved whole again",
         update("TBLSLCNTRCT", "F_SCNAME = 'Older, again', F_PLID = 'PL-W'", "F_SCID = 'CW'"), nullptr,
         QStringLiteral("SELECT F_SCNAME, F_PLID FROM TBLSLCNTRCT WHERE F_SCID = 'CW'"), "Older, again/PL-W"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString before = content(tables);
        if (step.write) {
            const qint32 answer = step.write(*alice);
            if (step.refusal) {
                EXPECT_EQ(answer, -1);
                // Looks for the words as well as the -1, so a write refused for some other reason,
                // such as a bad statement, does not pass for the right refusal.
                EXPECT_NE(alice->ErrInfo()->Description().indexOf(QLatin1String(step.refusal)), -1) << why(*alice);
                EXPECT_EQ(content(tables), before) << "a refused write changes nothing";
            } else {
                EXPECT_EQ(answer, 0) << why(*alice);
            }
        }
        // Read after refused and allowed writes alike, so each step also confirms that the earlier
        // ones left what they should.
        EXPECT_EQ(rows(step.query), QString::fromLatin1(step.read)) << step.query.toStdString();
    }
}

// ---- documents made from a source

TEST_F(SalesDocumentRulesTest, ADocumentIsMadeOnlyFromWhatItsMakerReadsAndOfAKindHeCreates)
{
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('P1', 'Pump', 1)"));
    auto bob = loggedIn(QStringLiteral("bob"));
    auto alice = loggedIn(QStringLiteral("alice"));
    // Each has an opportunity with a product, a quotation with a line and a contract; Bob's quotation
    // QB2 is for Alice's opportunity.
    for (const auto& [s, who] : {std::pair{bob.get(), "B"}, std::pair{alice.get(), "A"}}) {
        // The letter builds the ids: Bob gets OB, VB, QB and CB, Alice OA, VA, QA and CA. The
        // tables of makes below rely on these names.
        const QString w = QString::fromLatin1(who);
        // The opportunity comes first, as the product row and the quotation that follow refer to
        // it by its id.
        ASSERT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                            QStringLiteral("'O%1', 'Deal %1', 'A1'").arg(w), QStringLiteral("O") + w),
                  0)
            << why(*s);
        ASSERT_EQ(s->Insert(QStringLiteral("TBLOPPVSPRD"), QStringLiteral("F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT"),
                            QStringLiteral("'V%1', 'O%1', 'P1', 1").arg(w), QStringLiteral("V") + w),
                  0)
            << why(*s);
        ASSERT_EQ(s->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_OPPID, F_ACCID"),
                            QStringLiteral("'Q%1', 'O%1', 'A1'").arg(w), QStringLiteral("Q") + w),
                  0)
            << why(*s);
        // A line gives the quotation something to carry over when it is copied, turned into a
        // contract or merged into one.
        ASSERT_EQ(s->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE"),
                            QStringLiteral("'Q%1', 'P1', 1, 10").arg(w), {}),
                  0)
            << why(*s);
        ASSERT_EQ(s->Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID"),
                            QStringLiteral("'C%1', 'Contract %1', 'A1'").arg(w), QStringLiteral("C") + w),
                  0)
            << why(*s);
    }
    // The contract a quotation's lines are merged into is named by a full record id.
    const QString merged = QStringLiteral("00000000-0000-0000-0000-0000000000ca");
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID, F_SCNAME, F_ACCID"),
                            QStringLiteral("'%1', 'Merged', 'A1'").arg(merged), merged),
              0)
        << why(*alice);
    // Made while both still have the wide rights of SetUp. After the narrowing below, Bob's QB2 is
    // a source Alice cannot read, although the opportunity it would change is hers.
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_OPPID, F_ACCID"), QStringLiteral("'QB2', 'OA', 'A1'"),
                          QStringLiteral("QB2")),
              0)
        << why(*bob);
    // Alice now works on her own records alone.
    exec(DataHostFixture::ownRangeRights(QStringLiteral("1")));
    relog();
    // The session opened before is replaced, so what follows runs in one opened after the
    // narrowing. Bob is not logged in again, as nothing more is done through his session.
    alice = loggedIn(QStringLiteral("alice"));
    // All the tables in which a new document, its lines, its access entries or a changed
    // opportunity could leave a trace, so a half-made document would be noticed.
    const QStringList tables{QStringLiteral("TBLQTLIST"),   QStringLiteral("TBLQTITEM"),      QStringLiteral("TBLSLCNTRCT"),
                             QStringLiteral("TBLPROPOSAL"), QStringLiteral("TBLOPPVSPRD"),    QStringLiteral("TBLACL"),
                             QStringLiteral("TBLQTTERM"),   QStringLiteral("TBLOPPFORECAST")};
    // Counts over both loops below and is raised for refused attempts too, so no id is offered
    // twice and a failure cannot come from a duplicate key.
    int made = 0;
    const auto newId = [&] { return QStringLiteral("00000000-0000-0000-0000-0000000001%1").arg(++made, 2, 10, QLatin1Char('0')); };
    // One way to make a document, tried with two sources: others has to be refused and own has to
    // work. The second table leaves others empty, since its loop does not use it.
    struct Make {
        const char* what;
        std::function<qint32(DataCenter&, const QString& source)> make;
        const char* others; // Bob's source
        const char* own;    // Alice's
    };
    // The kind is copied into the returned lambda, because the parameter is gone once this call
    // returns. newId is held by reference, so that all makers share one counter.
    const auto upgrade = [&](qint32 kind) {
        return [&, kind](DataCenter& s, const QString& src) {
            QString id = newId();
            return s.Upgrade(kind, src, id);
        };
    };
    const auto duplicate = [&](qint32 type) {
        return [&, type](DataCenter& s, const QString& src) {
            QString id = newId();
            return s.Duplicate(type, src, id);
        };
    };
    // Two entries make no new document: the merge writes into Alice's existing contract, and
    // UpdateOpp changes the products of her opportunity. For the latter Bob's source is QB2, which
    // belongs to her own OA, so what is refused is the reading of the quotation and not the write
    // to the opportunity.
    const Make makes[] = {
        {"a quotation from an opportunity", upgrade(utOpportunityToQuotation), "OB", "OA"},
        {"a contract from an opportunity", upgrade(utOpportunityToContract), "OB", "OA"},
        {"a proposal from an opportunity", upgrade(utOpportunityToProposal), "OB", "OA"},
        {"a contract from a quotation", upgrade(utQuotationToContract), "QB", "QA"},
        {"a quotation's lines merged into her contract",
         [&](DataCenter& s, const QString& src) {
             QString into = merged;
             return s.Upgrade(utContractFromQuotation, src, into);
         },
         "QB", "QA"},
        {"a copy of a quotation", duplicate(observa::ertQuotation), "QB", "QA"},
        {"a copy of a contract", duplicate(observa::ertContract), "CB", "CA"},
        {"her opportunity's products from a quotation", [](DataCenter& s, const QString& src) { return s.UpdateOpp(observa::ertQuotation, src); },
         "QB2", "QA"},
    };
    for (const Make& m : makes) {
        SCOPED_TRACE(m.what);
        const QString before = content(tables);
        // Bob's source is tried before her own, so the snapshot shows the tables without the new
        // document. The error is "record not found", as for a source that does not exist.
        EXPECT_EQ(m.make(*alice, QString::fromLatin1(m.others)), -1);
        EXPECT_EQ(quint32(alice->ErrInfo()->Number()), kRecordNotFound) << why(*alice);
        EXPECT_EQ(content(tables), before) << "nothing is made";
        // The same call with her own source works, which shows that the refusal above came from
        // the source and not from the kind of document.
        EXPECT_EQ(m.make(*alice, QString::fromLatin1(m.own)), 0) << why(*alice);
    }

    // Without the Create cell of the new kind nothing is made from her own source either.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 5 WHERE F_UID = 1 AND F_RECTYPEIDX IN (12, 13, 14)"));
    relog();
    alice = loggedIn(QStringLiteral("alice"));
    // The sources are Alice's own and worked in the loop above, so the Create right is the one
    // thing that differs now.
    const Make creates[] = {
        {"a quotation from an opportunity", upgrade(utOpportunityToQuotation), "", "OA"},
        {"a contract from an opportunity", upgrade(utOpportunityToContract), "", "OA"},
        {"a proposal from an opportunity", upgrade(utOpportunityToProposal), "", "OA"},
        {"a contract from a quotation", upgrade(utQuotationToContract), "", "QA"},
        {"a copy of a quotation", duplicate(observa::ertQuotation), "", "QA"},
    };
    for (const Make& m : creates) {
        SCOPED_TRACE(m.what);
        const QString before = content(tables);
        EXPECT_EQ(m.make(*alice, QString::fromLatin1(m.own)), -1);
        // Another error than for a foreign source: she reads this one, so she is told that
        // creating is not allowed and not that the record is missing.
        EXPECT_EQ(quint32(alice->ErrInfo()->Number()), kInsertNotAllowed) << why(*alice);
        EXPECT_EQ(content(tables), before) << "nothing is made";
    }
}

// ---- the own company

TEST_F(SalesDocumentRulesTest, TheOwnCompanyIsNotRepointedByAnUpdate)
{
    // A2 exists, so the refusals below cannot be put down to an unknown account.
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A2', 'Not us')"));
    // Alice: an administrator with every administration right and every cell of the own company.
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(0x1000000 | 0x2000000 | 0x100 | 0x40000000));
    relog();
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // Read through the fixture before any attempt. The account's id is not fixed in this test, so
    // it is kept for the comparison at the end.
    const QString own = rows(QStringLiteral("SELECT F_ACCID FROM TBLSYSINFO"));
    // The same change spelled in four ways for the administrator: alone, after another column, in
    // lower case, and with the table's name in front. A check that just compared the start of the
    // text or its exact case would miss some of them.
    const struct {
        const char* who;
        DataCenter* session;
        const char* set;
    } tries[] = {
        {"administrator", alice.get(), "F_ACCID = 'A2'"},
        {"administrator, beside another column", alice.get(), "F_AITID = F_AITID, F_ACCID = 'A2'"},
        {"administrator, in lower case", alice.get(), "f_accid = 'A2'"},
        {"administrator, named with its table", alice.get(), "TBLSYSINFO.F_ACCID = 'A2'"},
        {"ordinary user", bob.get(), "F_ACCID = 'A2'"},
    };
    for (const auto& t : tries) {
        SCOPED_TRACE(t.who);
        const QString before = m_fixture.tableContent(QStringLiteral("TBLSYSINFO"));
        // The condition is empty, so no key narrows the update to a particular row.
        EXPECT_EQ(t.session->Update(QStringLiteral("TBLSYSINFO"), QString::fromLatin1(t.set), {}, QString()), -1);
        // Bob gets the same number as the administrator: the rule about the own company answers,
        // not one about his rights.
        EXPECT_EQ(quint32(t.session->ErrInfo()->Number()), kOwnCompanyFixed) << why(*t.session);
        // The whole table is compared, so in the try with two columns the harmless one must not
        // have been written either.
        EXPECT_EQ(m_fixture.tableContent(QStringLiteral("TBLSYSINFO")), before);
    }
    // A last look after all the tries together, against the id read at the start.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACCID FROM TBLSYSINFO")), own);
    // Everyone still reads the own company as the first start named it.
    EXPECT_EQ(read(*bob, QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(own)), own);
}

} // namespace
