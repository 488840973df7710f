// The proposal and contract controller against a running data server, over the client's own field
// definitions: the own list holds the user's documents, a new one reaches the database exactly as
// typed and shows the number the server's numbering gave it, the account tab lists the current
// account's documents and gives a new one that account, a submitted document waits in the audit
// list and is locked once approved, and the list screens are the accounts' list class over the
// controller with the sheet of their kind.
#include "accountsfixture.h"

#include "clssalesdocument.h"

#include "clsaccount.h"
#include "frmdocumenttree.h"

#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tglobalproperties.h"

#include <QApplication>
#include "datahostfixture.h"
#include "language.h"
#include "frmaccountslist.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenregistry.h"

namespace qv::proposals::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

// One row of the parameter table: what differs between the two kinds, so that each test body is
// written once. The spec is kept by reference, so the object behind it must live as long as the
// static table in kind().
struct Kind {
    const ClsSalesDocument::Spec& spec;
    const char* name;   // the name column
    const char* number; // the number column
    const char* prefix; // the numbering's prefix
    const char* form;   // the own list's screen
    const char* sheet;  // its sheet
    // The index column is the one stored in the table. The name column beside it is what the list
    // shows and what the user types, so the tests write the first by SQL and read the second
    // through field().
    const char* type;   // the type's index and name columns
    const char* typeName;
    const char* status; // the state's
    const char* statusName;
};

// The parameter is an index into the table of kinds: 0 runs a test on proposals, 1 runs it on
// contracts.
class ClsSalesDocumentTest : public accounts::test::AccountsServerTest, public ::testing::WithParamInterface<int> {
protected:
    // Everything the log-in reads has to be in the database first, so the rows go in through
    // m_host before the base class's SetUp runs. A failed assertion here leaves SetUp at once, and
    // the test body is then not run.
    void SetUp() override
    {
        // The runner keeps proposals and contracts in every range.
        ASSERT_TRUE(m_host.execute(
            datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("13, 14"))));
        // His documents go to a one-step rule whose only auditor is himself (read at the log-in).
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'Desk')"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) "
                             "VALUES ('R1-S1', 'R1', 65537, 'Step', 1)"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
                             "VALUES ('R1-A1', 'R1-S1', 131072, 1, %1)")
                  .arg(kRunner),
              QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R1' WHERE F_UID = %1 AND F_RECTYPEIDX IN (13, 14)")
                  .arg(kRunner)})
            ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
        // Must stay below the inserts: rights and audit rules put in after the log-in would not be
        // seen by this session.
        AccountsServerTest::SetUp();
        m_document = std::make_unique<ClsSalesDocument>(kind().spec);
    }
    void TearDown() override
    {
        // The controller goes before the base class takes its part down, the reverse of SetUp.
        // Left to the member's own destructor it would outlive the base TearDown. After a SetUp
        // that stopped early the pointer is null and reset does nothing.
        m_document.reset();
        AccountsServerTest::TearDown();
    }
    static const Kind& kind()
    {
        // The order is fixed by the rest of the file: tests compare GetParam() with 0 for
        // proposals and 1 for contracts, and the suite's name generator does the same.
        static const Kind kinds[] = {
            {ClsSalesDocument::proposals(), "F_PPSNAME", "F_PPSNO", "PP", "FrmProposalsMyProposals", "Proposal1",
             "F_PPSTYPEIDX", "PPSTYPE_DESCRIPT", "F_PPSSTATUSIDX", "PPSSTATUS_DESCRIPT"},
            {ClsSalesDocument::contracts(), "F_SCNAME", "F_SCNO", "SC", "FrmContractsMyContracts", "Contract1",
             "F_SCTYPEIDX", "SCTYPE_DESCRIPT", "F_SCSTATUSIDX", "SCSTATUS_DESCRIPT"},
        };
        // There is no range check, so the values given to INSTANTIATE_TEST_SUITE_P must stay
        // within 0 and 1 unless a row is added here.
        return kinds[GetParam()];
    }
    // This is the controller's own recordset, not a copy: after another MyOpenRecordset the same
    // reference shows the new list, and rows found earlier have to be looked up again.
    ClsRecordset& ds() { return m_document->DocumentRecordset; }
    // List rows count from 1. The default row 0 is what the tests use for the record being edited
    // or just saved, where no row number is known.
    QString field(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), QLatin1String(name), row).displayText();
    }
    // Asks the database directly, past the controller and its recordset, so a match proves that a
    // value was stored and not merely shown.
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    const QString& table() const { return kind().spec.table; }
    const QString& key() const { return kind().spec.key; }
    // A document of the runner's (or another user's) on account.
    void document(const QString& id, const QString& name, const QString& account, qint32 owner = kRunner)
    {
        // One arg call with all six texts replaces the markers in a single pass, so a name holding
        // something like %2 would not be expanded again. A null account string becomes '' in the
        // statement, which is how some tests make a document without an account.
        ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO %1 (%2, %3, F_ACCID) VALUES ('%4', '%5', '%6')")
                                       .arg(table(), key(), QLatin1String(kind().name), id, name, account)));
        // This access row is what makes the document somebody's: the lists go by it, not by a
        // column of the document. A failed assertion in this helper ends only the helper, and the
        // calling test goes on.
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)));
    }

    std::unique_ptr<ClsSalesDocument> m_document;
};

// Runs a new record through its whole life: NewRecord, typed cells, names resolved by TextEvents,
// UpdateRecord, and then a comparison of the row with what the database holds.
TEST_P(ClsSalesDocumentTest, TheOwnListHoldsTheUsersDocumentsAndANewOneIsSavedAsTypedWithTheServersNumber)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')")));
    // Without an access row of his own the account would not be among those the runner may pick,
    // and the name typed below would find nothing.
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', %1, 1)").arg(kRunner)));
    document(QStringLiteral("D1"), QStringLiteral("Mine"), QStringLiteral("A1"));
    document(QStringLiteral("D2"), QStringLiteral("Others"), QStringLiteral("A1"), accounts::test::kBob);
    // The number picks the list. This file uses 1 for the user's own, 4 for the audit list, 5 for
    // the account tab and 8 for the recycle bin. A result of 0 means the list was opened.
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    // Two documents are in the table but one row is expected, since D2 has its access row for
    // another user. The messages shown so far are printed if the count is wrong.
    ASSERT_EQ(ds().Rows(), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(field(kind().name, 1), QStringLiteral("Mine"));
    EXPECT_EQ(field("ACC_SNAME", 1), QStringLiteral("Harbour"));

    // NewRecord and Modify return false when the change was taken and true when it was refused, so
    // ASSERT_FALSE is the success case throughout.
    ASSERT_FALSE(ds().NewRecord());
    // The account and the opportunity typed by name take their keys.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Crane deal', 'A1')")));
    // The opportunity needs its own access row; the one for its account A1 does not stand in for
    // it here.
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', %1, 1)").arg(kRunner)));
    // Both names are typed in lower case and must come back in the record's own spelling:
    // "harbour" turns into "Harbour". Inside this loop the binding named shown hides the fixture's
    // list of messages of the same name.
    for (const auto& [column, typedText, shown] : {std::tuple{"ACC_SNAME", "harbour", "Harbour"},
                                                   std::tuple{"OPP_NAME", "crane deal", "Crane deal"}}) {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        // The typed text is put into the cell first and TextEvents then resolves it, replacing the
        // text and setting the key. Calling TextEvents alone would leave out the step in which the
        // row takes the text.
        ASSERT_FALSE(ds().Modify(QString::fromLatin1(column), Variant::fromString(QLatin1String(typedText))));
        m_document->TextEvents(nullptr, QLatin1String(column), QLatin1String(typedText), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel) << column;
        // A window in frm would mean that the name did not settle the choice; a name found
        // outright leaves it null.
        EXPECT_EQ(frm, nullptr) << column;
        EXPECT_EQ(field(column), QLatin1String(shown));
    }
    // The quotes, the multi-byte character and the semicolon in the description are there on
    // purpose: text pasted unescaped into SQL, or cut down to Latin-1, would not compare equal
    // after the save.
    const QString name = QString::fromUtf8("Plan 9 \xe5\x9e\x8b 'quoted'");
    const QString text = QStringLiteral("Steel; two phases");
    ASSERT_FALSE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(name)));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(text)));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // No key was typed, so a value here shows that the save filled it in. The temporary byte array
    // lives until the end of the full expression, so the pointer passed to field() stays valid
    // during the call.
    const QString id = field(key().toLatin1().constData());
    ASSERT_FALSE(id.isEmpty());
    // The four columns are joined into one text. In SQL a null part makes the whole result null,
    // so a key that was not set fails the comparison as surely as a wrong one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 || '|' || F_DESCRIPT || '|' || F_ACCID || '|' || F_OPPID FROM %2 WHERE %3 = '%4'")
                         .arg(QLatin1String(kind().name), table(), key(), id)),
              name + u'|' + text + QStringLiteral("|A1|O1"));
    // The number is the numbering's, shown in the row at once; the runner owns the document.
    const QString number = field(kind().number);
    // Only the prefix is fixed, PP or SC; the rest depends on the numbering. The comparison with
    // the table below then shows that the row holds the stored number without the list being
    // opened again.
    EXPECT_TRUE(number.startsWith(QLatin1String(kind().prefix))) << number.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(QLatin1String(kind().number), table(), key(), id)),
              number);
    // The test inserted no access row for this document, so the one found here was made by the
    // save, with the runner as primary owner.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'").arg(id)),
              QStringLiteral("%1/1").arg(kRunner));
    // The whole sequence must run without a message to the user, the name look-ups included.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// The type and state are kept as indexes of their tables and shown by name in the language in use;
// a name typed in the language in use (the one the lists show) picks its index.
// The account is one of those the user may pick, as a quote's: the own company typed by name is
// not taken, an account of the user's is.
TEST_P(ClsSalesDocumentTest, TheAccountIsOneTheUserMayPickNeverTheOwnCompany)
{
    // The own company's name is read from the view instead of being written into the test. It must
    // not be empty, or the first case would type nothing and pass without proving anything.
    const QString own = scalar(QStringLiteral("SELECT F_ACCSNAME FROM VW_ACCOUNT_SELF"));
    ASSERT_FALSE(own.isEmpty());
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')")));
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', %1, 1)").arg(kRunner)));
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    // The own company must leave the key empty, and Harbour must give A1. The second case shows
    // that the first was refused for what it is and not because look-ups fail altogether.
    const struct {
        QString typed;
        const char* key;
    } cases[] = {{own, ""}, {QStringLiteral("Harbour"), "A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        // Clears the key before each name, so that the value checked at the end comes from this
        // round's typing and not from an earlier one.
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_ACCID"), Variant::null()));
        ASSERT_FALSE(ds().Modify(QStringLiteral("ACC_SNAME"), Variant::fromString(c.typed)));
        m_document->TextEvents(nullptr, QStringLiteral("ACC_SNAME"), c.typed, rect, cancel, user, frm, mode);
        // TextEvents may hand back a window when the name is not settled, and the test then has to
        // free it. Deleting a null pointer does nothing, so the found case needs no branch.
        delete frm;
        EXPECT_EQ(field("F_ACCID"), QLatin1String(c.key));
    }
    // The refused name may have raised messages; the test makes no claim about them and drops
    // them.
    shown.clear();
}

// Checks both directions in each language: stored indexes shown as names, and typed names stored
// as indexes.
TEST_P(ClsSalesDocumentTest, TypeAndStateAreShownAndTypedByTheirNamesInTheLanguageInUse)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')")));
    document(QStringLiteral("D1"), QStringLiteral("Offer"), QStringLiteral("A1"));
    // Type 2 and state 4 are written by SQL so that the names shown come from the indexes alone.
    // In English a proposal then reads Technical and Accepted, a contract Service and Completed.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE %1 SET %2 = 2, %3 = 4 WHERE %4 = 'D1'")
                                   .arg(table(), QLatin1String(kind().type), QLatin1String(kind().status), key())));
    const bool proposal = GetParam() == 0;
    struct Case {
        text::Language language;
        const char* shownType;
        const char* shownStatus;
        const char* typedType;   // typed into a new document
        const char* typedStatus;
        const char* stored;      // its indexes as saved
        const char* shownTyped;  // and the names then shown
    };
    // A worked case: on an English proposal "commercial" and "draft" are typed, 3/1 is stored and
    // Commercial/Draft is shown. The Chinese case expects 4/3, so it cannot pass on the indexes of
    // the English one.
    const Case cases[] = {
        {text::Language::English, proposal ? "Technical" : "Service", proposal ? "Accepted" : "Completed",
         proposal ? "commercial" : "framework", "draft", "3/1", proposal ? "Commercial/Draft" : "Framework/Draft"},
        {text::Language::Chinese, proposal ? "技术建议书" : "服务合同", proposal ? "已接受" : "已完成",
         proposal ? "服务建议书" : "维护合同", proposal ? "评审中" : "执行中", "4/3",
         proposal ? "服务建议书/评审中" : "维护合同/执行中"},
    };
    // Kept as an optional, so that "no override" is put back as such and does not turn into a
    // fixed language. The setting is shared by the whole process, and later tests would otherwise
    // run in the last language used here.
    const std::optional<text::Language> was = text::languageOverride();
    for (const Case& c : cases) {
        text::setLanguageOverride(c.language);
        // Opened after the language is set and closed at the end of the round, so each round reads
        // its names under its own language.
        ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
        // D1 is searched for by key because its row is not fixed: in the second round the list
        // also holds the document saved in the first. The search runs from the last row down and
        // ends at 0 when D1 is not there, which the assertion below catches.
        qint32 row = ds().Rows();
        while (row > 0 && field(key().toLatin1().constData(), row) != QLatin1String("D1"))
            --row;
        ASSERT_GT(row, 0);
        EXPECT_EQ(field(kind().typeName, row), QString::fromUtf8(c.shownType));
        EXPECT_EQ(field(kind().statusName, row), QString::fromUtf8(c.shownStatus));

        ASSERT_FALSE(ds().NewRecord());
        // The language's number makes the name unique to the round, and the query after the save
        // finds the record by it.
        const QString name = QStringLiteral("New %1").arg(int(c.language));
        ASSERT_FALSE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(name)));
        for (const auto& [column, typedText] : {std::pair{kind().typeName, c.typedType}, std::pair{kind().statusName, c.typedStatus}}) {
            controls::Rect rect{};
            bool cancel = false;
            controls::User user{};
            QWidget* frm = nullptr;
            qint32 mode = 0;
            const QString typed = QString::fromUtf8(typedText);
            ASSERT_FALSE(ds().Modify(QString::fromLatin1(column), Variant::fromString(typed)));
            m_document->TextEvents(nullptr, QLatin1String(column), typed, rect, cancel, user, frm, mode);
            EXPECT_FALSE(cancel) << column;
            EXPECT_EQ(frm, nullptr) << column;
        }
        // Checked before the save: TextEvents alone must have replaced the typed words with the
        // names as the lists write them.
        EXPECT_EQ(field(kind().typeName) + u'/' + field(kind().statusName), QString::fromUtf8(c.shownTyped));
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 || '/' || %2 FROM %3 WHERE %4 = '%5'")
                             .arg(QLatin1String(kind().type), QLatin1String(kind().status), table(), QLatin1String(kind().name), name)),
                  QLatin1String(c.stored));
        m_document->MyCloseRecordset();
    }
    text::setLanguageOverride(was);
}

TEST_P(ClsSalesDocumentTest, TheAccountTabFollowsTheAccountAndANewDocumentBelongsToIt)
{
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour'), ('A2', 'Dock')")));
    // One arg call fills both markers, as every %1 in the text takes the same value. Both accounts
    // have to be the runner's, or the account list below would not have two rows.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', %1, 1), ('A2', %1, 1)")
                                   .arg(kRunner)));
    document(QStringLiteral("D1"), QStringLiteral("First"), QStringLiteral("A1"));
    document(QStringLiteral("D2"), QStringLiteral("Second"), QStringLiteral("A2"));
    // This object is destroyed at the end of the test, while the document controller lives on
    // until TearDown. That is why the host is taken away again before the test ends.
    accounts::ClsAccount account;
    ASSERT_EQ(account.MyOpenRecordset(1), 0);
    ASSERT_EQ(account.AccountRecordset.Rows(), 2);
    // The host is set before the list is opened, because list 5 takes its account from the host's
    // current row.
    m_document->setHost(ClsSalesDocument::HostKind::Account, &account.AccountRecordset);
    ASSERT_EQ(m_document->MyOpenRecordset(5), 0);
    // All names are joined, so a document of the other account would show up as "First,Second" and
    // fail the comparison; checking for one expected name would miss it.
    const auto listed = [this] {
        QStringList names;
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            names << field(kind().name, row);
        return names.join(u',');
    };
    // Which account comes first in the list is not assumed. The current row is read, and the
    // expected document follows from it.
    const QString current = records::RecordController::valueOf(account.AccountRecordset, QStringLiteral("F_ACCID")).displayText();
    EXPECT_EQ(listed(), current == QLatin1String("A1") ? QStringLiteral("First") : QStringLiteral("Second"));
    // The account moves: its documents are listed.
    const qint32 other = current == QLatin1String("A1") ? 2 : 1;
    // Only the account's recordset is touched here. The documents must follow by themselves, with
    // no second call of MyOpenRecordset.
    account.AccountRecordset.setAbsolutePosition(other);
    const QString moved = records::RecordController::valueOf(account.AccountRecordset, QStringLiteral("F_ACCID")).displayText();
    EXPECT_EQ(listed(), moved == QLatin1String("A1") ? QStringLiteral("First") : QStringLiteral("Second"));
    // Just a name is typed. The account key found in the table after the save can therefore have
    // come from the host's current row alone.
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_FALSE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(QStringLiteral("Third"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCID FROM %1 WHERE %2 = 'Third'").arg(table(), QLatin1String(kind().name))),
              moved);
    // Must come before account goes out of scope, or the controller would keep a pointer to a
    // recordset that no longer exists.
    m_document->setHost(ClsSalesDocument::HostKind::Account, nullptr);
    m_document->MyCloseRecordset();
}

// Takes one document through the states 0/0, 1/0 and 2/1, read as audit state and lock: not
// submitted, waiting, and approved with the lock set.
TEST_P(ClsSalesDocumentTest, ASubmittedDocumentWaitsInTheAuditListAndIsLockedOnceApproved)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')")));
    document(QStringLiteral("D1"), QStringLiteral("Offer"), QStringLiteral("A1"));
    // Reads the table anew on each call, so the same lambda gives the state before and after each
    // command.
    const auto state = [this] {
        return scalar(QStringLiteral("SELECT F_AUDITSTIDX || '/' || F_LOCKED FROM %1 WHERE %2 = 'D1'").arg(table(), key()));
    };
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    QStringList told;
    // Replaces the sending of notices with a list. Login and text are joined by a bar, so the
    // checks below can match the whole text after it.
    m_document->setNotifier([&told](const QString& login, const QString& text) { told << login + u'|' + text; });
    shown.clear();
    // A true result says that the command was handled, not that it changed anything: a cancelled
    // opinion and a refused restore return true as well. Each command is therefore followed by a
    // look at the database.
    ASSERT_TRUE(m_document->runCommand(QStringLiteral("Audit")));
    EXPECT_EQ(state(), QStringLiteral("1/0")) << shown.join(u'\n').toStdString();
    // The user hears the request went, its auditor (the runner himself) that it waits for him.
    ASSERT_FALSE(m_boxes->records().isEmpty());
    EXPECT_EQ(m_boxes->records().last().request.text, QStringLiteral("Requesting audit complete."));
    // One notice is expected because the rule from SetUp has one step with one auditor; more
    // auditors there would change this count.
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().endsWith(GetParam() == 0 ? QStringLiteral("|A proposal awaits your audit.")
                                                      : QStringLiteral("|A contract awaits your audit.")))
        << told.first().toStdString();
    // The auditor's list holds it; an opinion cancelled changes nothing.
    ASSERT_EQ(m_document->MyOpenRecordset(4), 0);
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field(kind().name, 1), QStringLiteral("Offer"));
    QStringList asked;
    // Returning no value stands for the user cancelling the comment box. The asker is given the
    // document's name, which is recorded to show what was asked about.
    m_document->setCommentAsker([&asked](const QString& name) -> std::optional<QString> {
        asked << name;
        return std::nullopt;
    });
    ASSERT_TRUE(m_document->runCommand(QStringLiteral("AuditOpinionApprove")));
    EXPECT_EQ(state(), QStringLiteral("1/0"));
    // Takes the place of the cancelling asker and adds to the same list. The quotes and the
    // semicolon check that the comment is stored exactly as written.
    m_document->setCommentAsker([&asked](const QString& name) -> std::optional<QString> {
        asked << name;
        return QStringLiteral("Fine; 'agreed'");
    });
    ASSERT_TRUE(m_document->runCommand(QStringLiteral("AuditOpinionApprove")));
    // Two entries mean that each of the two commands asked once, the cancelled one included.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Offer"), QStringLiteral("Offer")}));
    // One opinion is enough to go from 1/0 to 2/1, since the rule has a single step and a single
    // auditor.
    EXPECT_EQ(state(), QStringLiteral("2/1")) << shown.join(u'\n').toStdString();
    // 131072 is the node type that SetUp gives the auditor's row of the rule, so the filter finds
    // the auditor's entry for this document and not the step's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DESCRIPT FROM TBLAOPNODE WHERE F_RECID = 'D1' AND F_NODETYPE = 131072")),
              QStringLiteral("Fine; 'agreed'"));
    // The audit list empties without being opened again, so the command itself must have brought
    // it up to date.
    EXPECT_EQ(ds().Rows(), 0);
    // Approved, the document's row is locked: the list takes no change of it.
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    // Compared with the display text of a true value, so the test does not depend on how a boolean
    // is written out.
    EXPECT_EQ(field("F_LOCKED", 1), Variant::fromBoolean(true).displayText());
    // Here true is the wanted result: the change is refused at the cell, before any save is tried.
    EXPECT_TRUE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(QStringLiteral("Changed"))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'D1'").arg(QLatin1String(kind().name), table(), key())),
              QStringLiteral("Offer"));
}

// A contract's item total and paid amount are the server's: the item total takes no typing, a paid
// amount typed over is saved and the row then shows what the server computed from the payments.
TEST_P(ClsSalesDocumentTest, AContractSavedWithTypedFiguresShowsTheServersFigures)
{
    if (GetParam() != 1)
        GTEST_SKIP() << "a proposal keeps no figures of its lines or payments";
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')")));
    document(QStringLiteral("D1"), QStringLiteral("Cranes"), QStringLiteral("A1"));
    // The expected item total follows from these rows: 2 x 75 + 1 x 50 = 200.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE) VALUES "
                                              "('D1', 'P1', 2, 75), ('D1', 'P2', 1, 50)")));
    // The expected paid amount follows from these two rows: 4000 + 321.5 = 4321.5.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLSCPAYMENT (F_SCPAYID, F_SCID, F_PAYAMOUNT) VALUES "
                                              "('PY1', 'D1', 4000), ('PY2', 'D1', 321.5)")));
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    ASSERT_EQ(ds().Rows(), 1);
    // Makes sure that the total is there before anything is typed, so that the 200 after the save
    // is the same figure kept and not one appearing late.
    ASSERT_EQ(field("F_TTPRICE", 1), QStringLiteral("200"));
    // Modify takes no row number and works on the current row, so the contract has to be made
    // current first.
    ds().setAbsolutePosition(1);
    EXPECT_TRUE(ds().Modify(QStringLiteral("F_TTPRICE"), Variant::fromString(QStringLiteral("1"))));
    // Unlike the item total, this cell accepts the typing. The test needs the wrong figure to
    // reach the save, where the sum of the payments replaces it.
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_TTPAYVALUE"), Variant::fromString(QStringLiteral("999999"))));
    // An ordinary change goes along with the figures. Finding "Cranes II" in the table proves that
    // the save wrote the row and did not just leave the old figures alone.
    ASSERT_FALSE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(QStringLiteral("Cranes II"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_SCNAME, F_TTPRICE, F_TTPAYVALUE FROM TBLSLCNTRCT WHERE F_SCID = 'D1'")),
              QStringLiteral("Cranes II/200/4321.5"));
    // Read from the row without opening the list again: the save must bring the server's figures
    // back, or the user would go on seeing 999999.
    EXPECT_EQ(field("F_TTPRICE", 1), QStringLiteral("200"));
    EXPECT_EQ(field("F_TTPAYVALUE", 1), QStringLiteral("4321.5"));
}

TEST_P(ClsSalesDocumentTest, TheListScreensAreTheListClassOverTheControllerWithTheirSheet)
{
    using accounts::FrmAccountsList;
    const auto entity = GetParam() == 0 ? FrmAccountsList::Entity::Proposal : FrmAccountsList::Entity::Contract;
    // The registered factories build their screens over this controller, so the registration must
    // be withdrawn before TearDown destroys it.
    FrmAccountsList::registerScreens(entity, m_document.get());
    const screens::ScreenRegistry::Factory make = screens::ScreenRegistry::instance().factory(QLatin1String(kind().form));
    ASSERT_TRUE(make);
    const std::unique_ptr<screens::ChildForm> form = make();
    // The cast gives null if the factory built some other class, and the assertion below stops the
    // test there. The form stays owned by the unique pointer; list only points into it.
    auto* list = qobject_cast<FrmAccountsList*>(form.get());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Sheet(), nullptr);
    EXPECT_EQ(list->Sheet()->objectName(), QLatin1String(kind().sheet));
    EXPECT_TRUE(list->kind().shareCommands);
    // Both kinds open their combined document from the grid and from the sheet.
    EXPECT_TRUE(list->kind().gridWords.contains(QStringLiteral("CombinedDocument")));
    EXPECT_TRUE(list->kind().sheetWords.contains(QStringLiteral("CombinedDocument")));
    // Asserted, not merely expected, because front() on an empty list in the next step would be
    // undefined.
    ASSERT_EQ(list->kind().sheetCommands.size(), 1);
    EXPECT_EQ(list->kind().sheetCommands.front().name, QStringLiteral("CombinedDocument"));
    // Registering with a null controller removes the kind's screens again, and the empty factory
    // below is the proof.
    FrmAccountsList::registerScreens(entity, nullptr);
    EXPECT_FALSE(screens::ScreenRegistry::instance().factory(QLatin1String(kind().form)));
}

TEST_P(ClsSalesDocumentTest, TheDocumentCommandOpensTheCurrentDocumentsTreeOverItsOwnTable)
{
    document(QStringLiteral("D1"), QStringLiteral("Mine"), QString());
    // The window gets its data centre from this global and not as an argument, so it has to be set
    // before the command runs. It is cleared again below so that later tests do not find this
    // one's.
    docbundle::TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(m_dc->DataCenter()));
    QStringList told;
    // Starts from the default answers and replaces just the message, so the other questions keep
    // their usual handling. The lambda refers to the local list told, hence the defaults are put
    // back before the test ends.
    FrmDocumentTree::Askers answers = FrmDocumentTree::defaultAskers();
    answers.tell = [&](QWidget*, const QString& message, bool) { told << message; };
    FrmDocumentTree::setAskers(answers);
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    ASSERT_EQ(ds().Rows(), 1);
    ASSERT_TRUE(m_document->runCommand(QStringLiteral("CombinedDocument")));
    FrmDocumentTree::setAskers(FrmDocumentTree::defaultAskers());
    docbundle::TGlobalProperties::setG_DataCenter(nullptr);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    FrmDocumentTree* window = nullptr;
    // The command does not hand back the window it opens, so it is looked for among the
    // application's top-level widgets by its class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<FrmDocumentTree*>(w))
            window = t;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tree().documentId(), QStringLiteral("D1"));
    // This is where the two kinds differ: each one's tree must offer templates from its own table.
    EXPECT_EQ(window->tree().templateSource().table,
              GetParam() == 0 ? QStringLiteral("TBLPPSTMPLT") : QStringLiteral("TBLSCTMPLT"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Mine")));
    window->close();
    // Runs the events that closing the window has posted while the fixture is still up.
    QCoreApplication::processEvents();
}

// Every field of the document's sheet that takes typing reaches the database, in English and in
// Chinese: the name, the revision or start date, the description, and the account, opportunity,
// contact, template and (a contract's) price list and currency typed by name, each setting its key;
// the contact's given name is shown and never typed.
TEST_P(ClsSalesDocumentTest, EveryTypedFieldOfTheSheetReachesTheDatabaseInBothLanguages)
{
    const bool proposal = GetParam() == 0;
    // Both template tables hold a "Standard offer" under different keys, PT1 and ST1, so the
    // stored key shows which table was searched. The second price list differs by its audit state
    // of 0 and is used at the end of the test.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour')"),
          QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Crane deal', 'A1')"),
          QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID) VALUES ('K1', 'Lee', 'Ann', 'A1')"),
          QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A1', %1, 1), ('O1', %1, 1), ('K1', %1, 1)")
              .arg(kRunner),
          QStringLiteral("INSERT INTO TBLPPSTMPLT (F_PPSTID, F_PPSTNAME) VALUES ('PT1', 'Standard offer')"),
          QStringLiteral("INSERT INTO TBLSCTMPLT (F_SCTID, F_SCTNAME) VALUES ('ST1', 'Standard offer')"),
          // The contract is in euros: its list is one of euros.
          QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_AUDITSTIDX, F_PLCURRIDX) SELECT 'PL1', 'Retail', 2, F_CURRIDX "
                         "FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'"),
          QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_AUDITSTIDX) VALUES ('PL2', 'Draft list', 0)")})
        ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
    // Column and typed word, in the order they are entered: the account comes first, then the
    // opportunity and the contact that belong to it. All the words are in lower case and must
    // still be found.
    QList<std::pair<const char*, const char*>> named{
        {"ACC_SNAME", "harbour"}, {"OPP_NAME", "crane deal"}, {"CONTACT_SURNAME", "lee"}, {"NODE_NAME", "standard offer"}};
    // The two extra columns are typed for contracts only. The price list and the currency agree
    // with each other, since PL1 was inserted with the currency index of EUR.
    if (!proposal)
        named << std::pair{"PL_NAME", "retail"} << std::pair{"CURR_CODE", "eur"};
    const std::optional<text::Language> was = text::languageOverride();
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        // Makes the names "Plan en" and "Plan zh", so that each round's record can be found by
        // name after the save.
        const QString tag = language == text::Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
        ASSERT_FALSE(ds().NewRecord());
        const QString name = QStringLiteral("Plan ") + tag;
        ASSERT_FALSE(ds().Modify(QString::fromLatin1(kind().name), Variant::fromString(name)));
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Two phases"))));
        // The number 3 goes into the field that the kind has for it: the revision of a proposal or
        // the value of a contract.
        ASSERT_FALSE(ds().Modify(proposal ? QStringLiteral("F_REVISION") : QStringLiteral("F_TTVALUE"),
                                 Variant::fromString(QStringLiteral("3"))));
        for (const auto& [column, typedText] : named) {
            controls::Rect rect{};
            bool cancel = false;
            controls::User user{};
            QWidget* frm = nullptr;
            qint32 mode = 0;
            ASSERT_FALSE(ds().Modify(QString::fromLatin1(column), Variant::fromString(QLatin1String(typedText)))) << column;
            m_document->TextEvents(nullptr, QLatin1String(column), QLatin1String(typedText), rect, cancel, user, frm, mode);
            EXPECT_FALSE(cancel) << column;
            EXPECT_EQ(frm, nullptr) << column << " found by its name";
        }
        // No text was typed into this column. "Ann" can only have come with the contact that was
        // found by the surname "lee".
        EXPECT_EQ(field("CONTACT_GIVENNAME"), QStringLiteral("Ann")) << "the contact's given name comes with it";
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        // The keys are joined in one expression, so any key left null makes the result null and
        // fails. The CASE has no ELSE for the same reason: a value other than 3 gives null.
        const QString stored = proposal
            ? QStringLiteral("F_DESCRIPT || '/' || F_REVISION || '/' || F_ACCID || '/' || F_OPPID || '/' || F_CNTCTID || '/' || F_PPSTID")
            // The value compared as a number (a money column reads with its scale on PostgreSQL).
            : QStringLiteral("F_DESCRIPT || '/' || CASE WHEN F_TTVALUE = 3 THEN '3' END || '/' || F_ACCID || '/' || F_OPPID || '/' || F_CNTCTID || '/' || F_SCTID "
                             "|| '/' || F_PLID || '/' || (SELECT F_CURRCODE FROM TURCURRENCY WHERE F_CURRIDX = F_SCCURRIDX)");
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(stored, table(), QLatin1String(kind().name), name)),
                  proposal ? QStringLiteral("Two phases/3/A1/O1/K1/PT1") : QStringLiteral("Two phases/3/A1/O1/K1/ST1/PL1/EUR"))
            << tag.toStdString();
        m_document->MyCloseRecordset();
    }
    text::setLanguageOverride(was);
    // A draft price list is no list a contract is priced from: the name finds nothing there.
    if (!proposal) {
        // This part runs after the rounds, with the former language back in force. Its new record
        // is undone at the end and leaves nothing in the table.
        ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
        ASSERT_FALSE(ds().NewRecord());
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        ASSERT_FALSE(ds().Modify(QStringLiteral("PL_NAME"), Variant::fromString(QStringLiteral("Draft list"))));
        m_document->TextEvents(nullptr, QStringLiteral("PL_NAME"), QStringLiteral("Draft list"), rect, cancel, user, frm, mode);
        // The text "Draft list" matches a price list by name, but its audit state is 0, so no key
        // may be set. A window offered for the choice is accepted and freed below.
        EXPECT_TRUE(field("F_PLID").isEmpty());
        delete frm;
        (void)ds().UndoRecord();
    }
}

// The recycle bin's documents: the user's discarded ones are listed there (not on his list); with
// the recycle-bin right (refused without it) one is restored to his list and another destroyed for
// good after Yes; the bin's screen offers the two words on its grid.
TEST_P(ClsSalesDocumentTest, DiscardedDocumentsAreRestoredOrDestroyedFromTheRecycleBin)
{
    document(QStringLiteral("D1"), QStringLiteral("Kept"), QString());
    document(QStringLiteral("D2"), QStringLiteral("Back"), QString());
    document(QStringLiteral("D3"), QStringLiteral("Gone"), QString());
    // Discarded means marked, not deleted: the rows stay in the table with F_ABANDONED set, and
    // the lists tell them apart by it.
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("UPDATE %1 SET F_ABANDONED = 1, F_AUDITSTIDX = 2 WHERE %2 IN ('D2', 'D3')").arg(table(), key())));
    // Makes the document the current row, which is the one the commands work on. It returns false
    // when the document is not in the list, so it also serves as a check of what the list holds.
    const auto landOn = [this](const char* id) {
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            if (field(key().toLatin1().constData(), row) == QLatin1String(id)) {
                ds().setAbsolutePosition(row);
                return true;
            }
        return false;
    };
    // Counts over the whole table, so the expected numbers rely on this test's three documents
    // being the only ones in it.
    const auto count = [this](const char* where) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table(), QLatin1String(where)));
    };
    ASSERT_EQ(m_document->MyOpenRecordset(8), 0);
    ASSERT_EQ(ds().Rows(), 2);
    EXPECT_FALSE(landOn("D1"));
    ASSERT_TRUE(landOn("D2"));
    shown.clear();
    EXPECT_TRUE(m_document->runCommand(QStringLiteral("RestoreRecycleBin")));
    // The refusal shows as exactly one message while runCommand still returns true. The count
    // below confirms that both documents are still discarded.
    ASSERT_EQ(shown.size(), 1) << "refused without the right";
    EXPECT_EQ(count("F_ABANDONED = 1"), QStringLiteral("2"));

    // The right takes effect with a new sign-in, so the lists are opened again afterwards instead
    // of being used as they stood.
    ASSERT_TRUE(grantRecycleBinAndSignInAgain());
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    ASSERT_EQ(m_document->MyOpenRecordset(8), 0);
    ASSERT_TRUE(landOn("D2"));
    shown.clear();
    EXPECT_TRUE(m_document->runCommand(QStringLiteral("RestoreRecycleBin")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // Two documents are now not discarded: D1, which never was, and D2, just restored.
    EXPECT_EQ(count("F_ABANDONED = 0"), QStringLiteral("2"));
    // The restore takes D2 out of the bin's list, so D3 is looked up again and its earlier row
    // number is not relied on.
    ASSERT_TRUE(landOn("D3"));
    // The answer has to be waiting before the command runs, because the question is asked inside
    // it.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    EXPECT_TRUE(m_document->runCommand(QStringLiteral("DestroyRecycleBin")));
    EXPECT_EQ(count("1 = 1"), QStringLiteral("2")) << "D3 destroyed";
    // The bin is empty without being opened again: one document went back to its list, the other
    // is gone from the table.
    EXPECT_EQ(ds().Rows(), 0);
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    EXPECT_TRUE(landOn("D2")) << "back on the user's list";

    using accounts::FrmAccountsList;
    const auto entity = GetParam() == 0 ? FrmAccountsList::Entity::Proposal : FrmAccountsList::Entity::Contract;
    FrmAccountsList::registerScreens(entity, m_document.get());
    const screens::ScreenRegistry::Factory make = screens::ScreenRegistry::instance().factory(
        GetParam() == 0 ? QStringLiteral("FrmRecycleBinProposal") : QStringLiteral("FrmRecycleBinContract"));
    ASSERT_TRUE(make);
    const std::unique_ptr<screens::ChildForm> form = make();
    auto* list = qobject_cast<FrmAccountsList*>(form.get());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->kind().readOnly);
    // The same number that MyOpenRecordset(8) takes above, so the screen opens the list tested
    // here.
    EXPECT_EQ(list->kind().scope, 8);
    EXPECT_EQ(list->kind().gridWords, (QStringList{QStringLiteral("RestoreRecycleBin"), QStringLiteral("DestroyRecycleBin")}));
    // The factories must not outlive the controller they were registered with, which TearDown
    // destroys next.
    FrmAccountsList::registerScreens(entity, nullptr);
}

// Records > Discard on the own list: a document not approved stays where it is (the server's
// refusal shown), an approved one goes to the recycle bin, which lists it and restores it to the
// list; without the abandon right the list does not offer the word.
TEST_P(ClsSalesDocumentTest, AnApprovedDocumentIsDiscardedFromItsListAndRestoredFromTheRecycleBin)
{
    document(QStringLiteral("D1"), QStringLiteral("Draft"), QString());
    document(QStringLiteral("D2"), QStringLiteral("Signed"), QString());
    // D2 is given the state that approval leaves behind, audit state 2 and locked, without going
    // through the audit. D1 stays as inserted and serves as the document not approved.
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("UPDATE %1 SET F_AUDITSTIDX = 2, F_LOCKED = 1 WHERE %2 = 'D2'").arg(table(), key())));
    const auto landOn = [this](const char* id) {
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            if (field(key().toLatin1().constData(), row) == QLatin1String(id)) {
                ds().setAbsolutePosition(row);
                return true;
            }
        return false;
    };
    // Discarded flag first, then audit state: 0/0 is the draft, 1/2 an approved document in the
    // bin, 0/2 the same one restored.
    const auto state = [this](const char* id) {
        return scalar(QStringLiteral("SELECT F_ABANDONED || '/' || F_AUDITSTIDX FROM %1 WHERE %2 = '%3'")
                          .arg(table(), key(), QLatin1String(id)));
    };
    using accounts::FrmAccountsList;
    accounts::test::FakeRights rights;
    // The menus ask their rights through this shared pointer, and rights is a local object, so the
    // pointer has to be reset before the test returns.
    popups::setPopupRights(&rights);
    // Builds a screen directly from its kind, shows it and gives its grid the focus. EXPECT is
    // used because ASSERT cannot stand in a lambda that returns a value; an unknown screen name
    // gives null, which the caller asserts on.
    const auto open = [this](const char* formName) {
        const FrmAccountsList::Kind* listKind = FrmAccountsList::kindOf(QLatin1String(formName));
        EXPECT_NE(listKind, nullptr) << formName;
        auto form = listKind ? std::make_unique<FrmAccountsList>(*listKind, m_document.get()) : nullptr;
        if (form) {
            accounts::test::showLoaded(*form, QSize(900, 620));
            form->activateWindow();
            form->Grid1()->setFocus();
            QApplication::processEvents();
        }
        return form;
    };
    {
        // The inner block ends this screen's life before the next sign-in, as the bin's screen is
        // then built over the same controller.
        const auto list = open(kind().form);
        ASSERT_TRUE(list);
        ASSERT_EQ(ds().Rows(), 2);
        ASSERT_TRUE(landOn("D1"));
        // The denied entry reads "30,1,6" for proposals and "31,1,6" for contracts. Clearing it
        // changes the answer on the same open screen, so the right is asked for at each call.
        rights.denied = {QStringLiteral("%1,1,6").arg(GetParam() == 0 ? 30 : 31)};
        EXPECT_EQ(list->GetControlStatus(QStringLiteral("Discard")), 0) << "no abandon right";
        rights.denied.clear();
        // Having the right is enough for the word to be offered, even on a document not approved.
        // Whether this document may go is decided when the command runs.
        ASSERT_EQ(list->GetControlStatus(QStringLiteral("Discard")), 1);
        shown.clear();
        list->FrmChildCommand(QStringLiteral("Discard"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QLatin1String("has not been approved yet"))) << shown.first().toStdString();
        EXPECT_EQ(state("D1"), QStringLiteral("0/0"));
        ASSERT_TRUE(landOn("D2"));
        shown.clear();
        list->FrmChildCommand(QStringLiteral("Discard"));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        // The audit state stays 2 in the bin, so a restored document comes back approved and needs
        // no second audit.
        EXPECT_EQ(state("D2"), QStringLiteral("1/2"));
        EXPECT_EQ(ds().Rows(), 1) << "the list read again without it";
        EXPECT_FALSE(landOn("D2"));
        // Unloads the screen while the form and the controller both still exist; the form is
        // destroyed at the end of the block.
        list->Form_Unload();
    }
    ASSERT_TRUE(grantRecycleBinAndSignInAgain());
    {
        const auto bin = open(GetParam() == 0 ? "FrmRecycleBinProposal" : "FrmRecycleBinContract");
        ASSERT_TRUE(bin);
        ASSERT_EQ(ds().Rows(), 1);
        ASSERT_TRUE(landOn("D2"));
        shown.clear();
        EXPECT_TRUE(m_document->runCommand(QStringLiteral("RestoreRecycleBin")));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        // Just the discarded flag has changed back, and the bin's list below has emptied by
        // itself.
        EXPECT_EQ(state("D2"), QStringLiteral("0/2"));
        EXPECT_EQ(ds().Rows(), 0);
        bin->Form_Unload();
    }
    QApplication::processEvents();
    // The form handling keeps state across screens, so it is reset once the pending events have
    // run, and the next test starts without this one's screens.
    screens::MdlProcessForm::resetForTests();
    popups::setPopupRights(nullptr);
    ASSERT_EQ(m_document->MyOpenRecordset(1), 0);
    EXPECT_TRUE(landOn("D2")) << "back on the user's list";
}

// Every test above runs twice, once for each index. Googletest appends the name returned here to
// the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ProposalsAndContracts, ClsSalesDocumentTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Proposals") : std::string("Contracts");
                         });

} // namespace
} // namespace qv::proposals::test
