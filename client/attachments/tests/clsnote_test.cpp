// The notes of an account against a running data server, the account controller's list as the
// host: what the public and personal lists show (and never read), the save of a new, changed and
// deleted note as the database keeps it, the delete question, and the moves between the lists with
// their one transaction and the server's rules.
#include "clsnote.h"

#include "accountsfixture.h"
#include "skipdeleteconfirmation.h"

#include "clsaccount.h"
#include "clsfields.h"
#include "mdlprocessform.h"
#include "popuplist.h"
#include "popupregistration.h"

#include <QListWidget>

namespace qv::attachments::test {
namespace {

using accounts::ClsAccount;
using records::RecordController;
using accounts::test::AccountsServerTest;
using accounts::test::kAlice;
using client::test::kRunner;
using datahost::test::kCarol;
using datahost::test::kCarolPassword;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// Shared ground for the note tests: one account list acts as host and two note lists follow its
// current record. The tests drive the lists through their recordsets and then compare them with
// what the database holds, read by separate SQL. In the expected strings 5 is the runner's user id
// and 3 is Carol's.
class NotesTest : public AccountsServerTest {
protected:
    NotesTest() : AccountsServerTest(true) {}

    void SetUp() override
    {
        // A host that could not start because of openssl skips the test instead of failing it.
        // GTEST_SKIP returns from SetUp here, so the base SetUp does not run, though TearDown
        // still does.
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        // Carol keeps accounts too (read at her first log-in).
        ASSERT_TRUE(m_host.grantAccountsAndContacts(kCarol));
        AccountsServerTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the lists are wired up.
        if (HasFatalFailure())
            return;
        // Both lists keep a pointer to the account list's recordset, not a key. What they show
        // therefore depends on the row that is current there when they open or when it moves.
        for (ClsNote* n : {&m_public, &m_personal})
            n->setHost(2, &m_account.AccountRecordset);
    }
    // The note lists close before the account list they follow, and the base class comes last.
    // GoogleTest runs this after a failed or skipped SetUp too, so the closes must also work on
    // lists that were never opened.
    void TearDown() override
    {
        m_public.MyCloseRecordset();
        m_personal.MyCloseRecordset();
        m_account.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    // The runner's accounts with account current, and both note lists of it.
    void openOn(const QString& account)
    {
        // The key has to be set before the opening, because the opening is what lands on it.
        m_account.IDValue = Variant::fromString(account);
        ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
        // Without this check a missing account would leave another row current, and the notes read
        // next would belong to the wrong record.
        ASSERT_EQ(RecordController::currentKey(m_account.AccountRecordset, QStringLiteral("F_ACCID")).displayText(), account);
        // The account list must be open and positioned by now, since the note lists take their
        // host record from it. Tests call openOn again later to read the stored rows afresh.
        ASSERT_EQ(m_public.MyOpenRecordset(2), 0);
        ASSERT_EQ(m_personal.MyOpenRecordset(2), 0);
    }
    void addNote(const QString& id, const QString& host, bool shareable, qint32 creator, const QString& text)
    {
        // Writes straight to the table, so notes of other users can be set up without their
        // sessions. Apostrophes are doubled for the SQL literal (alice's becomes alice''s), and
        // the text is filled in last, so a percent sign followed by a digit in it is not taken for
        // a placeholder.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                           "VALUES ('%1', '%2', %3, %4, '%5')")
                                .arg(id, host)
                                .arg(shareable ? 1 : 0)
                                .arg(creator)
                                .arg(QString(text).replace(u'\'', QStringLiteral("''")))));
    }
    // The values of field in the list's rows, in order.
    static QStringList column(ClsRecordset& ds, const char* field = "F_NOTEID")
    {
        QStringList values;
        // Rows of a ClsRecordset count from 1 up to and including Rows(); an empty list gives an
        // empty result.
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            values << RecordController::valueOf(ds, QLatin1String(field), row).displayText();
        return values;
    }
    // "id:shareable:creator" of the notes of host as the database holds them.
    QString stored(const QString& host)
    {
        // The inner SELECT puts the notes in key order, so the joined text can be compared as a
        // whole, for example n-1:0:5,n-3:1:3. group_concat over no rows gives NULL, which COALESCE
        // turns into empty text.
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(F_NOTEID || ':' || F_SHAREABLE || ':' || F_CREATORID, ','), '') "
                                     "FROM ( SELECT * FROM TBLNOTE WHERE F_HOSTRECID = '%1' ORDER BY F_NOTEID ) AS N")
                          .arg(host));
    }
    // Selects several rows as a user would: the first starts the selection and the others join it
    // with Ctrl. For {1, 2, 4} row 1 is the plain selection and 2 and 4 are added. The list of
    // rows must not be empty, and it takes more than one row to reach S_Multi.
    static void select(ClsRecordset& ds, const QList<qint32>& rows)
    {
        (void)ds.SysSetMutliSelectRows(true, rows.first());
        for (qint32 row : rows.mid(1))
            (void)ds.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        ASSERT_EQ(ds.SelectState(), datasource::Enum_SelectState::S_Multi);
    }
    // Carol's own session, her account shared with account.
    std::unique_ptr<client::MdlDataCenter> carolOn(const QString& account)
    {
        // F_ISPRIMARY 0 makes the account shared with Carol without making her its owner. EXPECT
        // is used because an ASSERT cannot return from a function that has a result; the caller
        // checks the session it gets.
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 0)")
                                .arg(account)
                                .arg(kCarol)));
        return remoteLogin(QStringLiteral("carol"), kCarolPassword, kCarol);
    }

    // Declared before the note lists, so it is destroyed after them and their host pointer stays
    // valid for as long as they exist.
    ClsAccount m_account;
    // The flag decides which notes a list shows and what it stores in F_SHAREABLE: 1 for the list
    // made with true, 0 for the one made with false.
    ClsNote m_public{true};
    ClsNote m_personal{false};
};

TEST_F(NotesTest, TheListsFollowTheHostAndReadNothingWithoutARecord)
{
    // The runner has no account yet: both lists are empty, and the logged-out session they would
    // read through reports nothing, since nothing is read.
    auto loggedOut = std::make_unique<client::MdlDataCenter>(m_host.session());
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_account.AccountRecordset.Rows(), 0);
    // From here a read would go through a session that is not logged in and leave a message in
    // shown. An empty shown is thus the proof that the lists did not ask the server.
    actAs(loggedOut.get());
    EXPECT_EQ(m_public.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_personal.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_public.NoteRecordset.Rows(), 0);
    EXPECT_EQ(m_personal.NoteRecordset.Rows(), 0);
    EXPECT_EQ(m_public.GetValue().displayText(), QString());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    actAs(m_dc.get());

    const QString first = addAccount(QStringLiteral("First"), kRunner);
    const QString second = addAccount(QStringLiteral("Second"), kRunner);
    addNote(QStringLiteral("n-pub-1"), first, true, kRunner, QStringLiteral("public one"));
    addNote(QStringLiteral("n-pub-2"), first, true, kAlice, QStringLiteral("public two"));
    addNote(QStringLiteral("n-own"), first, false, kRunner, QStringLiteral("mine"));
    // A note of another user that is not shareable: it must turn up in neither list of the runner.
    addNote(QStringLiteral("n-alice"), first, false, kAlice, QStringLiteral("alice's own"));
    addNote(QStringLiteral("n-second"), second, true, kAlice, QStringLiteral("on the second"));
    openOn(first);
    EXPECT_EQ(column(m_public.NoteRecordset), (QStringList{QStringLiteral("n-pub-1"), QStringLiteral("n-pub-2")}));
    EXPECT_EQ(column(m_personal.NoteRecordset), QStringList{QStringLiteral("n-own")});
    // The login names belong to the creators of the two rows, the runner for n-pub-1 and Alice for
    // n-pub-2, in the same order as the keys above.
    EXPECT_EQ(column(m_public.NoteRecordset, "CREATOR_LOGINNAME"), (QStringList{m_dc->UserLoginName, QStringLiteral("alice")}));

    // IDValue lands on its note at every opening; a key not in the list moves nothing.
    m_public.IDValue = Variant::fromString(QStringLiteral("n-pub-2"));
    ASSERT_EQ(m_public.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_public.GetValue().displayText(), QStringLiteral("n-pub-2"));
    // This key exists, but under the second account. The opening finds no such row in the first
    // account's list and stays on its first note, n-pub-1.
    m_public.IDValue = Variant::fromString(QStringLiteral("n-second"));
    ASSERT_EQ(m_public.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_public.GetValue().displayText(), QStringLiteral("n-pub-1"));
    // Clears the wanted key so that the openings that follow are not steered by it.
    m_public.IDValue = Variant::fromString(QString());

    // A move of the host fetches the notes of the record now current.
    const qint32 to = column(m_account.AccountRecordset, "F_ACCID").indexOf(second) + 1;
    m_account.AccountRecordset.setAbsolutePosition(to);
    // No note list is reopened here: moving the host's position is enough to replace the rows.
    EXPECT_EQ(column(m_public.NoteRecordset), QStringList{QStringLiteral("n-second")});
    EXPECT_EQ(m_personal.NoteRecordset.Rows(), 0);

    // The host in query mode, and a host list never opened (state 99): empty lists, no read.
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    ASSERT_EQ(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_Query);
    // The same proof as above: with the logged-out session acting, an attempted read would show up
    // as a message.
    actAs(loggedOut.get());
    ASSERT_EQ(m_public.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_public.NoteRecordset.Rows(), 0);
    // A local recordset, so the personal list must be given its real host back before this one
    // goes out of scope.
    ClsRecordset neverOpened;
    m_personal.setHost(2, &neverOpened);
    ASSERT_EQ(m_personal.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_personal.NoteRecordset.Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // The list is closed before its host is changed back, so it does not stay open on rows that
    // belong to the other host.
    m_personal.MyCloseRecordset();
    m_personal.setHost(2, &m_account.AccountRecordset);
    // The fixture's session has to act again before loggedOut is destroyed at the end of the test,
    // since TearDown still closes lists.
    actAs(m_dc.get());
    (void)m_account.AccountRecordset.CancelQuery();
}

TEST_F(NotesTest, ANewNoteIsStoredWithAFreshKeyTheUserAsCreatorAndItsOwnVisibility)
{
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    auto carol = carolOn(account);
    ASSERT_TRUE(carol);
    actAs(m_dc.get());
    openOn(account);

    ClsRecordset& pub = m_public.NoteRecordset;
    // NewRecord, Modify and CopyRecord answer false when they went through, hence the ASSERT_FALSE
    // on each of them.
    ASSERT_FALSE(pub.NewRecord());
    // The creator's login name shows before the note is saved.
    EXPECT_EQ(RecordController::valueOf(pub, QStringLiteral("CREATOR_LOGINNAME")).displayText(), m_dc->UserLoginName);
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_NOTETYPE"), Variant::fromString(QStringLiteral("Call"))));
    // The apostrophe, the percent sign and the double quotes would each expose a save that builds
    // its SQL without care for the text; the value must come back unchanged.
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("Bob's offer: 10% off, \"final\""))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Read after the save, when the list's current row carries the key under which the note was
    // stored.
    const QString key = m_public.GetValue().displayText();
    EXPECT_EQ(key.size(), 36) << key.toStdString();
    // One joined string checks five columns at once. A NULL in one of them would make the whole
    // result NULL, so the comparison also shows that they are filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_HOSTRECID || '|' || F_SHAREABLE || '|' || F_CREATORID || '|' || F_NOTETYPE || '|' "
                                    "|| F_NOTE FROM TBLNOTE WHERE F_NOTEID = '%1'")
                         .arg(key)),
              account + QStringLiteral("|1|5|Call|Bob's offer: 10% off, \"final\""));
    // The test never set F_SHAREABLE; the list's row must carry the value that was saved, not just
    // the table.
    EXPECT_EQ(RecordController::valueOf(pub, QStringLiteral("F_SHAREABLE")).displayText(), QStringLiteral("1"));

    // A change and a copy; the copy's creator is the one copying.
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("It's agreed"))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NOTE FROM TBLNOTE WHERE F_NOTEID = '%1'").arg(key)), QStringLiteral("It's agreed"));
    ASSERT_FALSE(pub.CopyRecord());
    EXPECT_EQ(RecordController::valueOf(pub, QStringLiteral("CREATOR_LOGINNAME")).displayText(), m_dc->UserLoginName);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The copy must get a key of its own, otherwise its save would collide with the original or
    // overwrite it.
    EXPECT_NE(m_public.GetValue().displayText(), key);
    // Two rows, the original and its copy. The doubled apostrophe is the SQL spelling of It's
    // agreed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE WHERE F_NOTE = 'It''s agreed' AND F_SHAREABLE = 1")),
              QStringLiteral("2"));

    // A personal note: the runner's personal list only.
    ClsRecordset& own = m_personal.NoteRecordset;
    ASSERT_FALSE(own.NewRecord());
    ASSERT_FALSE(own.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("only mine"))));
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString personal = m_personal.GetValue().displayText();
    // Visibility 0 and creator 5 come from the list the note was entered in, as the test set the
    // text alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SHAREABLE || '|' || F_CREATORID FROM TBLNOTE WHERE F_NOTEID = '%1'").arg(personal)),
              QStringLiteral("0|5"));
    // Both lists are read again, so the two checks below judge the stored rows and not what the
    // entry left in memory.
    openOn(account);
    EXPECT_EQ(column(own), QStringList{personal});
    EXPECT_FALSE(column(pub).contains(personal));

    // Carol sees the public notes, neither in her personal list nor by a read of her own the runner's.
    ClsAccount carolsAccount;
    // Carol gets lists of her own, because the fixture's lists hold the runner's rows. They are
    // opened after her session has been made the acting one.
    ClsNote carolsPublic(true), carolsPersonal(false);
    actAs(carol.get());
    carolsPublic.setHost(2, &carolsAccount.AccountRecordset);
    carolsPersonal.setHost(2, &carolsAccount.AccountRecordset);
    carolsAccount.IDValue = Variant::fromString(account);
    ASSERT_EQ(carolsAccount.MyOpenRecordset(1), 0);
    ASSERT_EQ(carolsPublic.MyOpenRecordset(2), 0);
    ASSERT_EQ(carolsPersonal.MyOpenRecordset(2), 0);
    // The original and its copy, both public and both by the runner.
    EXPECT_EQ(carolsPublic.NoteRecordset.Rows(), 2);
    EXPECT_EQ(carolsPersonal.NoteRecordset.Rows(), 0);
    Recordset rs;
    // This read bypasses the note lists and has no WHERE clause. The table holds three notes by
    // now, yet two come back, so the runner's personal note is held back by something other than
    // the lists' own query.
    ASSERT_EQ(carol->DCenterOpenRecordsetByString(rs, QStringLiteral("SELECT F_NOTEID FROM TBLNOTE")), 0);
    EXPECT_EQ(rs.recordCount(), 2);
    for (qint32 row = 0; row < rs.recordCount(); ++row)
        EXPECT_NE(rs.value(row, 0).displayText(), personal);
    // Closed while Carol's session is still acting and still exists; it goes away with this
    // function.
    carolsPublic.MyCloseRecordset();
    carolsPersonal.MyCloseRecordset();
    carolsAccount.MyCloseRecordset();
    actAs(m_dc.get());
}

TEST_F(NotesTest, DeletingAsksFirstAndNoKeepsTheNote)
{
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    addNote(QStringLiteral("n-1"), account, true, kRunner, QStringLiteral("keep me"));
    openOn(account);
    ClsRecordset& pub = m_public.NoteRecordset;
    // The answer has to be queued before the delete, because the box is shown and answered inside
    // DeleteRecord.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    // DeleteRecord answers false for No and, further down, for Yes as well. Whether the note went
    // can be seen from the rows, not from this result.
    EXPECT_FALSE(pub.DeleteRecord());
    ASSERT_EQ(m_boxes->records().size(), 1);
    const ui::MessageBoxRequest& asked = m_boxes->records().first().request;
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(asked.title, QStringLiteral("Delete"));
    EXPECT_EQ(asked.icon, ui::MessageIcon::Question);
    EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("n-1")});
    // With nothing pending the save still succeeds, and the table check after it shows that the
    // refused delete left no trace.
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(account), QStringLiteral("n-1:1:5"));

    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    EXPECT_FALSE(pub.DeleteRecord());
    // The row leaves the list at once; the table is compared after the UpdateRecord that follows.
    EXPECT_EQ(pub.Rows(), 0);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(account), QString());
}

TEST_F(NotesTest, SeveralDraggedNotesBecomeTheMoversPersonalNotesWithoutAQuestion)
{
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    for (const char* id : {"n-1", "n-2", "n-3", "n-4"})
        addNote(QLatin1String(id), account, true, kCarol, QStringLiteral("by carol"));
    openOn(account);
    ClsRecordset& pub = m_public.NoteRecordset;
    ASSERT_EQ(column(pub), (QStringList{"n-1", "n-2", "n-3", "n-4"}));
    // Row 3 is left out on purpose, so the move must cope with a gap in the selection and leave
    // n-3 alone.
    select(pub, {1, 2, 4});

    // The target list is asked to take the rows and the source list is the argument; 0 means the
    // move went through.
    EXPECT_EQ(m_personal.DragIn(pub), 0) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty()) << "a move asks nothing";
    // The flag that silences the delete question must be down again after the move, or the next
    // real delete would go through unasked.
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    // The three moved notes change from 1:3 to 0:5, so their creator becomes the runner. With
    // Carol kept as creator they would not show in the runner's personal list. n-3 keeps 1:3.
    EXPECT_EQ(stored(account), QStringLiteral("n-1:0:5,n-2:0:5,n-3:1:3,n-4:0:5"));
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("n-3")});
    ClsRecordset& own = m_personal.NoteRecordset;
    // Added from the last selected up, each before the one added earlier.
    EXPECT_EQ(column(own), (QStringList{"n-1", "n-2", "n-4"}));
    EXPECT_EQ(column(own, "F_CREATORID"), (QStringList{"5", "5", "5"}));
    EXPECT_EQ(column(own, "CREATOR_LOGINNAME"), QStringList(3, m_dc->UserLoginName));
    EXPECT_EQ(column(own, "F_NOTE"), QStringList(3, QStringLiteral("by carol")));
    // Neither list saves the move again.
    EXPECT_EQ(own.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    // Were the moved rows still marked as deleted or added, these saves would write them a second
    // time; the table must read the same afterwards.
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(account), QStringLiteral("n-1:0:5,n-2:0:5,n-3:1:3,n-4:0:5"));
    openOn(account);
    EXPECT_EQ(column(own), (QStringList{"n-1", "n-2", "n-4"}));
}

TEST_F(NotesTest, ASingleNoteKeepsItsCreatorAndAnotherUsersOnlyForTheRecordsOwner)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    const QString alices = addAccount(QStringLiteral("Alice's"), kAlice);
    // The runner may work on Alice's account but is not its owner, which is the difference this
    // test turns on.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(alices)));
    addNote(QStringLiteral("n-own"), mine, true, kRunner, QStringLiteral("own"));
    addNote(QStringLiteral("n-carol"), mine, true, kCarol, QStringLiteral("carol's"));
    addNote(QStringLiteral("n-on-alices"), alices, true, kCarol, QStringLiteral("carol's on alice's"));
    ClsRecordset& pub = m_public.NoteRecordset;
    ClsRecordset& own = m_personal.NoteRecordset;

    // Another user's note of a record the runner does not own: refused, nothing moves.
    openOn(alices);
    ASSERT_EQ(column(pub), QStringList{QStringLiteral("n-on-alices")});
    // One current row and no multiple selection: the move answers -1, and the checks below confirm
    // that table and lists are as before.
    EXPECT_EQ(m_personal.DragIn(pub), -1);
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    EXPECT_EQ(stored(alices), QStringLiteral("n-on-alices:1:3"));
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("n-on-alices")});
    EXPECT_EQ(own.Rows(), 0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QLatin1String("Only the owner of the record"))) << shown.last().toStdString();

    // The own note: only F_SHAREABLE changes. Another user's on the own record: hidden from all but her.
    openOn(mine);
    QStringList listed = column(pub);
    // Sorted because this check is about which notes are there, not about their order.
    listed.sort();
    ASSERT_EQ(listed, (QStringList{"n-carol", "n-own"}));
    for (const QString& id : {QStringLiteral("n-own"), QStringLiteral("n-carol")}) {
        // The position is looked up anew on each pass, because the first move takes a row out of
        // the list. indexOf counts from 0 and positions from 1, hence the + 1.
        pub.setAbsolutePosition(column(pub).indexOf(id) + 1);
        EXPECT_EQ(m_personal.DragIn(pub), 0) << shown.join(u'\n').toStdString();
    }
    // Moved singly, Carol's note keeps creator 3, unlike the several notes moved together in the
    // test before.
    EXPECT_EQ(stored(mine), QStringLiteral("n-carol:0:3,n-own:0:5"));
    EXPECT_EQ(pub.Rows(), 0);

    // Back to the public list: the runner's own personal note.
    openOn(mine);
    // n-carol is stored as personal too, but with Carol as creator, so the runner's personal list
    // leaves it out.
    ASSERT_EQ(column(own), QStringList{QStringLiteral("n-own")});
    EXPECT_EQ(m_public.DragIn(own), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(mine), QStringLiteral("n-carol:0:3,n-own:1:5"));
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("n-own")});
    EXPECT_EQ(column(pub, "F_SHAREABLE"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(own.Rows(), 0);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(NotesTest, AFailedMoveOrSaveKeepsNothingOfIt)
{
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    for (const char* id : {"n-1", "n-2", "n-3"})
        addNote(QLatin1String(id), account, true, kRunner, QStringLiteral("by me"));
    // The second row the move writes (the rows go from the last up) cannot be written.
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER refuse_n2 BEFORE UPDATE ON TBLNOTE WHEN OLD.F_NOTEID = 'n-2' "
                                       "BEGIN SELECT RAISE(ABORT, 'not this one'); END")));
    openOn(account);
    ClsRecordset& pub = m_public.NoteRecordset;
    select(pub, {1, 2, 3});
    // n-3 is written first and then n-2 is refused by the trigger. The write of n-3 must be taken
    // back with it, which the unchanged 1:5 of the three notes shows.
    EXPECT_EQ(m_personal.DragIn(pub), -1);
    // The flag has to be lowered on the failing path as well, not just after a successful move.
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    EXPECT_EQ(stored(account), QStringLiteral("n-1:1:5,n-2:1:5,n-3:1:5"));
    EXPECT_EQ(column(pub), (QStringList{"n-1", "n-2", "n-3"}));
    EXPECT_EQ(m_personal.NoteRecordset.Rows(), 0);
    // A transaction left open here would swallow the later writes of this session.
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_n2")));
    // Emptied so that the message expected further down can come from the next failure alone.
    shown.clear();

    // A refusal by the server (a session that is not logged in) answers 2, and the edit is undone.
    auto loggedOut = std::make_unique<client::MdlDataCenter>(m_host.session());
    pub.setAbsolutePosition(1);
    // The edit is made while the runner's session is acting; the session is swapped just for the
    // save.
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("changed"))));
    actAs(loggedOut.get());
    // Called directly because UpdateRecord reports just success or defeat, while this result tells
    // which kind of failure it was.
    EXPECT_EQ(m_public.m_SaveNoteToDB(), 2);
    actAs(m_dc.get());
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_NOTE) FROM TBLNOTE")), QStringLiteral("by me,by me,by me"));
    EXPECT_FALSE(shown.isEmpty());
    (void)pub.UndoRecord();

    // A failure after the row was written rolls it back: the new note stays in the list for another try.
    ASSERT_TRUE(refuseCommitsAfter("AFTER INSERT", "TBLNOTE"));
    ASSERT_FALSE(pub.NewRecord());
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("lost?"))));
    // The insert itself works and the commit is refused, so the count of 3 below shows a rollback
    // and not an insert that never happened.
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Defeat);
    // The record is still a new one, so a further UpdateRecord would try the insert again.
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLNOTE")), QStringLiteral("3"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    (void)pub.UndoRecord();
}

TEST_F(NotesTest, TheTypeListOffersTheUsersOwnAndTheSharedTypesAndTheTextOpensItsEditor)
{
    const QString account = addAccount(QStringLiteral("Acme"), kRunner);
    addNote(QStringLiteral("n-1"), account, true, kRunner, QStringLiteral("text"));
    // One type for the runner (5) and one for Carol (3): the first must be offered, the second
    // must not.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TPCNOTETYPE (F_UID, F_NOTETYPE) VALUES (5, 'Site visit'), (3, 'Carol only')")));
    openOn(account);
    // Needed before the first ButtonEvents call, and paired with uninstallPopups at the end of the
    // test.
    popups::installPopups(m_dc.get(), s_titles, s_fields);
    controls::Rect rect{1500, 1500, 4500, 1800};
    m_public.ButtonEvents(QStringLiteral("F_CREATORID"), rect, nullptr);
    // A field without a popup of its own opens nothing.
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    m_public.ButtonEvents(QStringLiteral("F_NOTETYPE"), rect, nullptr);
    QApplication::processEvents();
    QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    // qobject_cast gives null for a form of another kind, so the check after it also proves that
    // the type field opens a list.
    auto* list = qobject_cast<popups::PopupList*>(pops.first());
    ASSERT_NE(list, nullptr);
    QStringList lines;
    for (int i = 0; i < list->list()->count(); ++i)
        lines << list->list()->item(i)->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Site visit"))) << lines.join(u',').toStdString();
    // The test never inserted this type, so it comes from the shared ones.
    EXPECT_TRUE(lines.contains(QStringLiteral("General")));
    EXPECT_FALSE(lines.contains(QStringLiteral("一般"))) << "a shared type of the other language";
    EXPECT_FALSE(lines.contains(QStringLiteral("Carol only")));
    // lines was filled in row order, so the index of a text in it is also its row in the list.
    list->list()->setCurrentRow(int(lines.indexOf(QStringLiteral("Site visit"))));
    // Writes the chosen type into the current note. It stays a pending change there until the
    // UpdateRecord at the end.
    EXPECT_TRUE(list->writeSelected());
    EXPECT_EQ(RecordController::valueOf(m_public.NoteRecordset, QStringLiteral("F_NOTETYPE")).displayText(),
              QStringLiteral("Site visit"));
    for (QWidget* form : screens::MdlProcessForm::PopFrms())
        form->close();
    QApplication::processEvents();
    // Clears the record of open forms, so that the count of 1 below is about the text editor
    // alone.
    screens::MdlProcessForm::resetForTests();

    m_public.ButtonEvents(QStringLiteral("F_NOTE"), rect, nullptr);
    QApplication::processEvents();
    pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    // className includes the namespaces; the last part after the double colons is the bare class
    // name, which can be compared without the class's header.
    EXPECT_EQ(QString::fromLatin1(pops.first()->metaObject()->className()).section(QStringLiteral("::"), -1),
              QStringLiteral("FrmPopText"));
    for (QWidget* form : pops)
        form->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    popups::uninstallPopups();
    // Saves the type picked from the list, so the last check covers the way from the popup to the
    // table.
    ASSERT_EQ(m_public.NoteRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NOTETYPE FROM TBLNOTE WHERE F_NOTEID = 'n-1'")), QStringLiteral("Site visit"));
}

} // namespace
} // namespace qv::attachments::test
