// The attachments and notes tabs of an opportunity, a contact and an activity against a running
// data server: the two-list layout, the rows of each screen (its sheet, host, host kind, titles,
// drops and commands), what each answers by focused control, the sheet's Assign and Transfer of the
// activity screen, the focus while a pop-up is open, and the drops. The tabs are grabbed to PNGs for
// a look, in English and Chinese.
#include "frmaccountattachments.h"
#include "frmaccountnotes.h"

#include "activitiesfixture.h"
#include "filestesting.h"

#include "clsaccount.h"
#include "clsattachment.h"
#include "clscontact.h"
#include "clsfileprocess.h"
#include "clsnote.h"
#include "clsopportunity.h"
#include "grid.h"
#include "griddrag.h"
#include "mdlfile.h"
#include "mdlprocessform.h"
#include "mdlwordprocess.h"
#include "recordsheet.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace qv::attachments::test {
namespace {

using accounts::FrmAccountTab;
using records::RecordController;
using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::kAlice;
using accounts::test::showLoaded;
using activities::test::ActivitiesTest;
using client::test::kRunner;
using datasource::ClsRecordset;
using files::testing::writeFile;

// Worked in twips at 15 to the pixel, the gaps being 75 (5 pixels). Down the screen, 7020 less
// three gaps leaves 6795, of which the sheet has a third, 2265, and the lists the other 4530,
// starting at 75 + 2265 + 75 = 2415. Across, the sheet is 10125 - 150 = 9975 wide, and the lists
// share 10125 - 225 = 9900 as 4950 apiece, so the second starts at 75 + 4950 + 75 = 5100.
TEST(HostTabsLayoutTest, TheSheetAndTheTwoListsOfAScreenOf10125By7020Twips)
{
    const auto l = FrmAccountTab::twoListLayoutOf(10125, 7020, 15, 15);
    // Stops here on an empty result, because the checks below dereference the optional.
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->sheet, QRectF(75, 75, 9975, 2265));
    EXPECT_EQ(l->grid1, QRectF(75, 2415, 4950, 4530));
    EXPECT_EQ(l->grid2, QRectF(5100, 2415, 4950, 4530));
    // 51 by 51 pixels are laid out; 50 in either direction are not.
    EXPECT_TRUE(FrmAccountTab::twoListLayoutOf(51 * 15, 51 * 15, 15, 15).has_value());
    // Too narrow, too low and both at once: either direction at 750 twips is enough to get no
    // layout, so callers must be ready for an empty optional.
    for (const auto& [w, h] : {std::pair{50, 51}, std::pair{51, 50}, std::pair{50, 50}})
        EXPECT_FALSE(FrmAccountTab::twoListLayoutOf(w * 15, h * 15, 15, 15).has_value()) << w << 'x' << h;
}

// Needs no server: the screens are looked up by name in a static table, and a change to a row
// there has to be matched here.
TEST(HostTabsKindsTest, EachScreenIsARowOfTheTwoListTable)
{
    // The values that set the rows apart: dragInMode is 3 for attachments and 1 for notes,
    // listHostKind is the number under which SetUp registers the host with the lists, and
    // atNothing is true for the opportunity notes alone, which the words test below checks again
    // through "Select All".
    const struct {
        const char* form;
        const char* host;
        qint32 listHostKind;
        qint32 dragInMode;
        const char* publicTitles;
        const char* personalTitles;
        bool atNothing;
        QRect sheet;
        bool caption;
    } rows[] = {
        {"FrmOpportunityAttachments", "ClsOpportunity", 1, 3, "PublicAttachments", "PrivateAttachments", false,
         QRect(75, 75, 9945, 2085), false},
        {"FrmContactAttachments", "ClsContact", 3, 3, "PublicAttachments", "PrivateAttachments", false,
         QRect(90, 90, 9960, 2085), true},
        {"FrmActivityAttachments", "ClsActivity", 4, 3, "PublicAttachments", "PrivateAttachments", false,
         QRect(90, 90, 9960, 2085), true},
        {"FrmOpportunityNotes", "ClsOpportunity", 1, 1, "PublicNotes", "PrivateNotes", true, QRect(75, 75, 9945, 2085),
         false},
        {"FrmContactNotes", "ClsContact", 3, 1, "PublicNotes", "PrivateNotes", false, QRect(135, 90, 9960, 2085), true},
    };
    for (const auto& row : rows) {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(row.form));
        // Fatal, since kindOf answers null for a name it does not know and every check after this
        // reads through the pointer.
        ASSERT_NE(kind, nullptr) << row.form;
        EXPECT_TRUE(kind->available) << row.form;
        EXPECT_TRUE(kind->twoLists()) << row.form;
        EXPECT_EQ(kind->host, QLatin1String(row.host)) << row.form;
        // The row holds its host as a name, so a misspelt one would go unnoticed until the screen
        // looked it up; resolving it here catches that.
        EXPECT_NE(FrmAccountTab::hostOf(kind->host), nullptr) << row.form;
        EXPECT_EQ(kind->listHostKind, row.listHostKind) << row.form;
        EXPECT_EQ(kind->dragInMode, row.dragInMode) << row.form;
        EXPECT_EQ(kind->gridTitles, QLatin1String(row.publicTitles)) << row.form;
        EXPECT_EQ(kind->personalTitles, QLatin1String(row.personalTitles)) << row.form;
        EXPECT_EQ(kind->selectionAtNothing, row.atNothing) << row.form;
        EXPECT_EQ(kind->sheetDesign, row.sheet) << row.form;
        EXPECT_EQ(kind->sheetCaption, row.caption) << row.form;
    }
    // Only the activity's sheet has commands of its own and lets the focus go under a pop-up.
    for (const char* host : {"ClsOpportunity", "ClsContact", "ClsActivity"}) {
        const FrmAccountTab::Host* h = FrmAccountTab::hostOf(QLatin1String(host));
        ASSERT_NE(h, nullptr) << host;
        const bool activity = QLatin1String(host) == QLatin1String("ClsActivity");
        EXPECT_EQ(h->sheetCommands, activity) << host;
        EXPECT_EQ(h->sheetLeavesWithPopup, activity) << host;
        // A false flag does not mean that "Synchronize" is off: the contact screens answer it too,
        // but there it depends on a right, while the activity screen still answers 1 with "4,1,2"
        // denied.
        EXPECT_EQ(h->synchronizeWord, activity) << host;
    }
}

// Runs once per language. The host and list controllers are members shared by all the screens a
// test opens in turn, so a screen has to be unloaded before the next one binds the same lists.
class HostTabsTest : public accounts::test::ScreensTest<ActivitiesTest> {
protected:
    // The order matters: the base brings up the server and session, then the controllers are
    // wired, then the rows are inserted, and the host lists are opened last so that they already
    // contain those rows.
    void SetUp() override
    {
        accounts::test::ScreensTest<ActivitiesTest>::SetUp();
        // A fatal assertion in the base SetUp returns from that function only; without this check
        // the code below would go on with a data centre that may not be there.
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        // The store keeps a pointer to the session's data centre, which is why TearDown takes it
        // away again before the base ends the session.
        m_store.setDataCenter(&m_dc->DataCenter());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        m_contact.setAccountHost(&m_account.AccountRecordset);
        // The numbers are the listHostKind values of the screens: opening a list with kind 3 makes
        // it follow the recordset registered here under 3. A wrong number would bind the tab to
        // another host's record without an error at this point.
        for (ClsAttachment* a : {&m_publicFiles, &m_personalFiles}) {
            a->setHost(1, &m_opportunity.OpportunityRecordset);
            a->setHost(3, &m_contact.ContactRecordset);
            a->setHost(4, &m_activity.ActivityRecordset);
            a->setFileStore(&m_store);
            a->setMainForm(&m_window);
        }
        // The notes get no host 4, as no note screen of an activity is opened in these tests.
        for (ClsNote* n : {&m_publicNotes, &m_personalNotes}) {
            n->setHost(1, &m_opportunity.OpportunityRecordset);
            n->setHost(3, &m_contact.ContactRecordset);
        }
        // Stands in for the desktop: it reports success without starting a program, so no test
        // leaves a window open behind it.
        wordmerge::setDesktopOpener([](const QString&) { return true; });
        const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES "
                                           "('c1', '%1', 'Smith', 'Sam')")
                                .arg(acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES "
                                           "('o1', 'Pumps', '%1')")
                                .arg(acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', %1, 1), "
                                           "('o1', %1, 1)")
                                .arg(kRunner)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('o1', %1)").arg(kRunner)));
        // The activity's id is made when the row is added, unlike the fixed 'c1' and 'o1', so it
        // is kept in m_call for the tests that need it.
        m_call = addActivity(QStringLiteral("Call Sam"), kRunner,
                             {QStringLiteral("F_ACCID='%1'").arg(acme), QStringLiteral("F_CNTCTID='c1'")});
        // One public and one personal row of each kind on each host.
        for (const QString& host : {QStringLiteral("o1"), QStringLiteral("c1"), m_call}) {
            // Three hosts times two sides gives six files, six attachments and six notes.
            for (const bool shareable : {true, false}) {
                // The id names both host and side, so that expected values can be read off: for
                // the contact's public row it is "c1-pub", giving file 'f-c1-pub', attachment
                // 'a-c1-pub' and note 'n-c1-pub'.
                const QString id = host + (shareable ? QStringLiteral("-pub") : QStringLiteral("-own"));
                // The file goes in before the attachment that refers to it; its single byte X'41'
                // agrees with the stored size of 1.
                ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) "
                                                   "VALUES ('f-%1', '%1', 'txt', 1, X'41')")
                                        .arg(id)));
                ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, "
                                                   "F_CREATORID, F_FILEID, F_ATTDESCRIPT) VALUES ('a-%1', '%2', %3, %4, "
                                                   "'f-%1', 'stored')")
                                        .arg(id, host)
                                        .arg(shareable ? 1 : 0)
                                        .arg(kRunner)));
                ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, "
                                                   "F_NOTE) VALUES ('n-%1', '%2', %3, %4, 'note %1')")
                                        .arg(id, host)
                                        .arg(shareable ? 1 : 0)
                                        .arg(kRunner)));
            }
        }
        // Another user's personal note of the contact is nobody else's.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                           "VALUES ('n-alice', 'c1', 0, %1, 'hers')")
                                .arg(kAlice)));
        // Opened once for the whole test: the screens take the hosts as they find them, so a test
        // that wants another scope reopens the controller itself, as the Assign and Transfer test
        // does with scope 2.
        ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
    }
    // Undoes SetUp from the dependent end: the lists close before the contact and opportunity they
    // follow, and the pointers into this fixture and the session are withdrawn before the base
    // takes the session down.
    void TearDown() override
    {
        wordmerge::setDesktopOpener(nullptr);
        m_store.FileOpener().endAll();
        // The element type is spelled out because the addresses are of two classes, ClsAttachment
        // and ClsNote, from which no common type would be deduced.
        for (RecordController* c : std::initializer_list<RecordController*>{&m_publicFiles, &m_personalFiles,
                                                                             &m_publicNotes, &m_personalNotes})
            c->MyCloseRecordset();
        m_contact.MyCloseRecordset();
        m_opportunity.MyCloseRecordset();
        m_store.setDataCenter(nullptr);
        // The pop-ups hold a plain pointer to m_rights, which would dangle once this fixture is
        // destroyed.
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<ActivitiesTest>::TearDown();
    }
    // Any host name other than the first two falls through to the activity, so a screen over a
    // fourth host needs a branch of its own here or it would silently be given activities.
    RecordController* hostOf(const FrmAccountTab::Kind& kind)
    {
        if (kind.host == QLatin1String("ClsOpportunity"))
            return &m_opportunity;
        if (kind.host == QLatin1String("ClsContact"))
            return &m_contact;
        return &m_activity;
    }
    // The form has to be one of the table's names: the result of kindOf is dereferenced unchecked.
    ClsRecordset* hostRecords(const QString& form)
    {
        return hostOf(*FrmAccountTab::kindOf(form))->dataSource(0);
    }
    // The ending of the name decides which pair of list controllers a screen gets and which keys,
    // modes and commands the tests expect of it.
    static bool notes(const QString& form) { return form.endsWith(QLatin1String("Notes")); }
    // The screen form over its host and the lists of its kind, unloaded; parent: the window it is in.
    std::unique_ptr<FrmAccountTab> make(const QString& form, QWidget* parent = nullptr)
    {
        // Load is left to the caller, which leaves room to set the unloaded callback first. A
        // parent given here does not compete with the unique_ptr: a QWidget deleted first removes
        // itself from its parent. The tab must therefore go before the parent does, as a local
        // does before the fixture's m_window.
        RecordController* host = hostOf(*FrmAccountTab::kindOf(form));
        if (notes(form))
            return std::make_unique<FrmAccountNotes>(form, host, &m_publicNotes, &m_personalNotes, parent);
        return std::make_unique<FrmAccountAttachments>(form, host, &m_publicFiles, &m_personalFiles, parent);
    }
    std::unique_ptr<FrmAccountTab> open(const QString& form, QWidget* parent = nullptr)
    {
        auto tab = make(form, parent);
        showLoaded(*tab, QSize(980, 660));
        return tab;
    }
    // Setting the focus in a window that is not active merely notes the widget for later, so the
    // window is activated first and the pending events are run before the caller looks at the
    // result.
    static void focus(QWidget& tab, QWidget* control)
    {
        tab.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // The caller owns the data and must keep it until AcceptDrop has returned, since the grid is
    // handed a bare pointer.
    static std::unique_ptr<QMimeData> filesData(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // Drags the first shown row of from by its row marker and drops it on onto while the drag runs.
    static void dragRows(grid::Grid& from, grid::Grid& onto)
    {
        // Counted so that a test expecting no change can tell a refused drop from a drag that
        // never began.
        int drags = 0;
        // Takes the place of the drag's own event loop, which would wait for a real mouse. The
        // drop has to happen inside the runner because the mime data belongs to the QDrag and goes
        // with it.
        grid::setGridDragRunner([&](QDrag& drag) {
            ++drags;
            qint32 copy = 1;
            onto.AcceptDrop(drag.mimeData(), copy);
            return Qt::CopyAction;
        });
        // Press, move and release on row 1, as a user would; the move between the other two is
        // what makes it a drag and not a click.
        from.Lbl_Value_MouseDown(1, 1, 0, 0, 0);
        from.Lbl_Value_MouseMove(1, 1, 0, 0, 0);
        from.Lbl_Value_MouseUp(1);
        // The runner refers to the locals drags and onto, so it must be removed before this
        // function returns.
        grid::setGridDragRunner({});
        EXPECT_EQ(drags, 1);
    }
    // "key:shareable:creator" of the host's rows of table, by key.
    QString stored(const char* table, const char* key, const QString& host)
    {
        // The inner query sorts, so that the joined text comes out in key order and can be
        // compared as a whole: for the attachments of 'o1' it is "a-o1-own:0:5,a-o1-pub:1:5".
        // COALESCE turns the NULL of a host without rows into empty text. It reads the table
        // itself, so rows that no list shows are included.
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(%2 || ':' || F_SHAREABLE || ':' || F_CREATORID, ','), '') "
                                     "FROM ( SELECT * FROM %1 WHERE F_HOSTRECID = '%3' ORDER BY %2 ) AS A")
                          .arg(QLatin1String(table), QLatin1String(key), host));
    }
    QString local(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }
    // The button carries its command's name in the "Tag" property, independent of the caption, so
    // the lookup works in both languages. Null if the sheet has no such command.
    static QPushButton* sheetCommand(sheets::RecordSheet& sheet, const char* name)
    {
        for (QPushButton* b : sheet.userCommandButtons()) {
            if (b->property("Tag").toString() == QLatin1String(name))
                return b;
        }
        return nullptr;
    }

    // Holds the rights a test withholds, as texts such as "3,1,2"; an empty list denies nothing.
    FakeRights m_rights;
    // Members are destroyed in reverse order, so keep this one: the lists go before the hosts, the
    // store and the window they point to, the contact before the account it follows, and the store
    // before the folder it works in.
    QTemporaryDir m_dir;
    QWidget m_window;
    files::MdlFile m_store;
    accounts::ClsAccount m_account;
    accounts::ClsContact m_contact;
    opportunities::ClsOpportunity m_opportunity;
    ClsAttachment m_publicFiles{true};
    ClsAttachment m_personalFiles{false};
    ClsNote m_publicNotes{true};
    ClsNote m_personalNotes{false};
    QString m_call;
};

TEST_P(HostTabsTest, EachScreenBindsItsHostAndBothListsOfTheCurrentRecord)
{
    const bool zh = GetParam() == text::Language::Chinese;
    // The activity's host is null here because its id is known only at run time; the loop puts
    // m_call in its place.
    const struct {
        const char* form;
        const char* sheet;
        const char* shot;
        const char* host;
    } rows[] = {
        {"FrmOpportunityAttachments", "Opportunity1", "opportunity-attachments-tab", "o1"},
        {"FrmContactAttachments", "Contact1", "contact-attachments-tab", "c1"},
        {"FrmActivityAttachments", "Activity1", "activity-attachments-tab", nullptr},
        {"FrmOpportunityNotes", "Opportunity1", "opportunity-notes-tab", "o1"},
        {"FrmContactNotes", "Contact1", "contact-notes-tab", "c1"},
    };
    for (const auto& row : rows) {
        const QString form = QLatin1String(row.form);
        const QString host = row.host ? QLatin1String(row.host) : m_call;
        const FrmAccountTab::Kind& kind = *FrmAccountTab::kindOf(form);
        auto tab = open(form);
        grab(*tab, QLatin1String(row.shot) + suffix());
        ASSERT_NE(tab->Sheet(), nullptr) << row.form;
        EXPECT_EQ(tab->Sheet()->objectName(), QLatin1String(row.sheet)) << row.form;
        EXPECT_EQ(tab->Sheet()->SheetRecordset(), hostRecords(form)) << row.form;
        // The key column follows the host kind: 4 reads F_ACTID, 1 reads F_OPPID, and what
        // remains, 3, reads F_CNTCTID. It shows that the sheet stands on the very record whose
        // lists are checked below.
        EXPECT_EQ(RecordController::valueOf(*hostRecords(form), kind.listHostKind == 4 ? "F_ACTID" : kind.listHostKind == 1
                                                                                            ? "F_OPPID"
                                                                                            : "F_CNTCTID")
                      .displayText(),
                  host)
            << row.form;
        // The cast gives both branches the common base type; ClsNote and ClsAttachment alone would
        // not convert to each other in a conditional expression.
        RecordController& pub = notes(form) ? static_cast<RecordController&>(m_publicNotes) : m_publicFiles;
        RecordController& own = notes(form) ? static_cast<RecordController&>(m_personalNotes) : m_personalFiles;
        EXPECT_EQ(tab->Grid1()->GridRecordset(), pub.dataSource(0)) << row.form;
        EXPECT_EQ(tab->Grid2()->GridRecordset(), own.dataSource(0)) << row.form;
        // While a screen is loaded its lists' State is the host kind, for example 3 on a contact;
        // the unload at the end of the loop has to bring it back to 0.
        EXPECT_EQ(pub.State, kind.listHostKind) << row.form;
        EXPECT_EQ(own.State, kind.listHostKind) << row.form;
        // The record's public row on the left, the user's own on the right (not another user's).
        const QString prefix = notes(form) ? QStringLiteral("n-") : QStringLiteral("a-");
        const char* key = notes(form) ? "F_NOTEID" : "F_ATTCHID";
        ASSERT_EQ(pub.dataSource(0)->Rows(), 1) << row.form;
        // For the contact's notes this also tests the owner filter: the table holds two personal
        // notes of 'c1', and the one of kAlice must not be counted.
        ASSERT_EQ(own.dataSource(0)->Rows(), 1) << row.form;
        EXPECT_EQ(RecordController::valueOf(*pub.dataSource(0), QLatin1String(key), 1).displayText(),
                  prefix + host + QStringLiteral("-pub"));
        EXPECT_EQ(RecordController::valueOf(*own.dataSource(0), QLatin1String(key), 1).displayText(),
                  prefix + host + QStringLiteral("-own"));
        for (grid::Grid* g : {tab->Grid1(), tab->Grid2()}) {
            // Mode 3 takes files as well as rows, mode 1 rows alone; the drop test below shows the
            // difference in the stored data.
            EXPECT_EQ(g->DragInMode(), notes(form) ? 1 : 3) << row.form;
            EXPECT_EQ(g->DragOutMode(), 1) << row.form;
            QStringList commands;
            for (const auto& c : g->GridUserCommands().NewEnum())
                commands << c->Name() + u'=' + c->DisplayName();
            // Compared as one joined text, so that the order and the captions count too, and a
            // note list must have no command at all.
            EXPECT_EQ(commands.join(u','),
                      notes(form) ? QString()
                      : zh        ? QStringLiteral("NewWord=新建Word,NewExcel=Excel,NewPowerPoint=PowerPoint")
                                  : QStringLiteral("NewWord=New Word,NewExcel=Excel,NewPowerPoint=PowerPoint"))
                << row.form;
        }
        // The lists side by side below the sheet, 5 pixels apart.
        EXPECT_EQ(tab->Grid1()->y(), tab->Grid2()->y()) << row.form;
        // The 5 pixels are the 75 twips of the layout at 15 twips to the pixel.
        EXPECT_EQ(tab->Grid1()->y(), tab->Sheet()->y() + tab->Sheet()->height() + 5) << row.form;
        EXPECT_EQ(tab->Grid2()->x(), tab->Grid1()->x() + tab->Grid1()->width() + 5) << row.form;
        // The unload must let go of the grids' and the sheet's recordsets and close both lists,
        // but leave the host open: the two opportunity screens and the two contact screens of this
        // loop use the same one in turn.
        tab->Form_Unload();
        EXPECT_EQ(tab->Grid1()->GridRecordset(), nullptr) << row.form;
        EXPECT_EQ(tab->Sheet()->SheetRecordset(), nullptr) << row.form;
        EXPECT_EQ(pub.State, 0) << row.form;
        EXPECT_EQ(own.State, 0) << row.form;
    }
}

TEST_P(HostTabsTest, EachScreenAnswersTheWordsOfItsFocusedControl)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the words";
    // A case reads: open form, focus control, withhold the right denied (empty text for none) and
    // expect answer for word. The same word can differ by control, as "Import" does: 1 on the
    // contact's sheet and 0 on its Grid1.
    const struct {
        const char* form;
        const char* control;
        const char* word;
        const char* denied;
        int answer;
    } cases[] = {
        // Importing contacts makes contacts and accounts: both rights, whatever the sheet says.
        {"FrmContactAttachments", "Contact1", "Import", "", 1},
        {"FrmContactAttachments", "Contact1", "Import", "2,1,2", 0},
        {"FrmContactAttachments", "Contact1", "Import", "3,1,2", 0},
        {"FrmContactNotes", "Contact1", "Import", "", 1},
        {"FrmContactNotes", "Contact1", "Import", "2,1,2", 0},
        {"FrmContactAttachments", "Grid1", "Import", "", 0},
        {"FrmOpportunityAttachments", "Opportunity1", "Import", "", 0},
        {"FrmActivityAttachments", "Activity1", "Import", "", 0},
        {"FrmContactAttachments", "Contact1", "Synchronize", "", 1},
        {"FrmContactNotes", "Contact1", "Synchronize", "3,1,2", 0},
        {"FrmActivityAttachments", "Activity1", "Synchronize", "", 1},
        {"FrmActivityAttachments", "Activity1", "Synchronize", "4,1,2", 1},
        {"FrmActivityAttachments", "Grid2", "Synchronize", "", 0},
        // The list's merge is the screen's to allow, never the sheet's.
        {"FrmOpportunityNotes", "Opportunity1", "Merge Records", "", 0},
        {"FrmContactAttachments", "Contact1", "Merge Records", "", 0},
        {"FrmActivityAttachments", "Activity1", "Merge Records", "", 0},
        {"FrmOpportunityAttachments", "Grid2", "Save Query", "", 1},
        {"FrmContactNotes", "Contact1", "Delete Query", "", 1},
        {"FrmActivityAttachments", "Grid1", "Select All", "", 1},
        {"FrmContactNotes", "Grid2", "Discard", "", 0},
        // "Lock" is a selection word of the opportunity's sheet only.
        {"FrmOpportunityAttachments", "Opportunity1", "Lock", "", 1},
        {"FrmOpportunityNotes", "Opportunity1", "Lock", "", 1},
        {"FrmContactAttachments", "Contact1", "Lock", "", 0},
        {"FrmContactNotes", "Contact1", "Lock", "", 0},
        {"FrmActivityAttachments", "Activity1", "Lock", "", 0},
        {"FrmOpportunityAttachments", "Grid1", "Lock", "", 0},
    };
    for (const auto& c : cases) {
        auto tab = open(QLatin1String(c.form));
        QWidget* control = tab->findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.form << ' ' << c.control;
        focus(*tab, control);
        // Fatal, because many cases expect 0, and a focus that had not arrived could produce that
        // 0 for the wrong reason.
        ASSERT_EQ(tab->ActiveControlName(), QLatin1String(c.control)) << c.form;
        // Set after the screen has loaded, so the denial bears on the word alone and not on how
        // the sheet was set up. Empty text becomes an empty list, not a list holding one empty
        // entry.
        m_rights.denied = QString::fromLatin1(c.denied).isEmpty() ? QStringList() : QStringList{QLatin1String(c.denied)};
        EXPECT_EQ(tab->GetControlStatus(QLatin1String(c.word)), c.answer)
            << c.form << ' ' << c.control << ' ' << c.word << ' ' << c.denied;
        // Cleared before the next case opens its screen, which would otherwise load with this
        // right missing.
        m_rights.denied.clear();
        tab->Form_Unload();
    }

    // "Select All" at edit status 99 (a list or sheet holding nothing): on only on the opportunity
    // note screen; in query mode off everywhere.
    for (const auto& [form, atNothing] : {std::pair{"FrmOpportunityNotes", 1}, std::pair{"FrmContactNotes", 0},
                                          std::pair{"FrmOpportunityAttachments", 0}, std::pair{"FrmContactAttachments", 0},
                                          std::pair{"FrmActivityAttachments", 0}}) {
        auto tab = open(QLatin1String(form));
        for (grid::Grid* g : {tab->Grid1(), tab->Grid2()}) {
            focus(*tab, g);
            ClsRecordset& rows = *g->GridRecordset();
            // The status is forced by hand below and put back afterwards, so that the next change
            // of focus and the unload meet the list as it really is.
            const datasource::Enum_EditStatus was = rows.EditStatus();
            rows.setEditStatus(datasource::Enum_EditStatus::E_Nothing);
            EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Select All")), atNothing) << form;
            EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Invert Selection")), atNothing) << form;
            rows.setEditStatus(datasource::Enum_EditStatus::E_Query);
            EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Select All")), 0) << form;
            rows.setEditStatus(was);
        }
        focus(*tab, tab->Sheet());
        ClsRecordset& host = *tab->Sheet()->SheetRecordset();
        // Restoring matters more here than for the lists: this recordset belongs to the host
        // controller, which outlives the screen, and a later screen of the same host would
        // otherwise start at E_Nothing.
        const datasource::Enum_EditStatus was = host.EditStatus();
        host.setEditStatus(datasource::Enum_EditStatus::E_Nothing);
        EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Select All")), atNothing) << form;
        host.setEditStatus(was);
        tab->Form_Unload();
    }

    // "Merge Records" on a list with rows to merge.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                       "VALUES ('n-c1-pub2', 'c1', 1, %1, 'second')")
                            .arg(kRunner)));
    // Opened after the insert so that the list reads both public notes; with the single row from
    // SetUp there would be nothing to merge.
    auto tab = open(QStringLiteral("FrmContactNotes"));
    ClsRecordset& pub = m_publicNotes.NoteRecordset;
    ASSERT_EQ(pub.Rows(), 2);
    focus(*tab, tab->Grid1());
    (void)pub.SysSetMutliSelectRows(true, 1);
    (void)pub.SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
    // Row 1 was selected plainly and row 2 added with Ctrl, so two rows are selected. The same
    // selection answers 0 below once the focus is on the sheet: the word follows the focused
    // control, not the selection alone.
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Merge Records")), 1);
    focus(*tab, tab->Sheet());
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Merge Records")), 0);
    tab->Form_Unload();
}

TEST_P(HostTabsTest, TheActivitySheetAssignsAndTransfersOnlyInScopeOneAndOnlyOnceGrid1Saved)
{
    const bool zh = GetParam() == text::Language::Chinese;
    // One entry per call of the picker, holding its oneRow argument. The picker returns nobody, so
    // the commands get as far as asking and have no user to hand the activity to.
    QList<bool> asked;
    m_activity.setUserPicker([&](bool oneRow) {
        asked << oneRow;
        return QList<popups::PickedUser>{};
    });
    {
        auto tab = open(QStringLiteral("FrmActivityAttachments"));
        ASSERT_EQ(m_activity.State, 1);
        sheets::RecordSheet& sheet = *tab->Sheet();
        QStringList commands;
        for (const char* name : {"AssignedToUser", "TransferedToUser"}) {
            // A command that is missing gives a failed result, which is skipped; the comparison
            // below then fails on a shorter list instead of the test reading a value that is not
            // there.
            const auto command = sheet.SheetUserCommands().Item(Variant::fromString(QLatin1String(name)));
            if (command.ok())
                commands << command.value()->DisplayName();
        }
        EXPECT_EQ(commands, zh ? QStringList({QStringLiteral("指派"), QStringLiteral("移交")})
                               : QStringList({QStringLiteral("Assign"), QStringLiteral("Transfer")}));
        EXPECT_EQ(sheet.UserCommandsWidth(), 900);
        // The lists' rows are the attachments, not activities: no commands there.
        EXPECT_EQ(tab->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("AssignedToUser"))).ok(), false);

        QPushButton* assign = sheetCommand(sheet, "AssignedToUser");
        QPushButton* transfer = sheetCommand(sheet, "TransferedToUser");
        ASSERT_NE(assign, nullptr);
        ASSERT_NE(transfer, nullptr);
        assign->click();
        transfer->click();
        // The user pickers of Assign and Transfer: the activity controller carried them out.
        EXPECT_EQ(asked, (QList<bool>{true, false})) << shown.join(u'\n').toStdString();

        // Grid1 holding an edit it cannot save: neither runs.
        asked.clear();
        // From here on the server refuses to commit an update of an attachment, which leaves the
        // edit made next in Grid1 with no way to be saved.
        ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE", "TBLATTACHMENT"));
        ClsRecordset& files = m_publicFiles.AttachmentRecordset;
        files.setAbsolutePosition(1);
        // Modify answers 0 when it takes the change. The edit is then pending in the public list
        // and has not been sent, so the refusal comes only when a button tries to save it.
        ASSERT_FALSE(files.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("held back"))));
        shown.clear();
        assign->click();
        transfer->click();
        // Neither click reached the picker: the screen saves Grid1 before it runs a command of the
        // sheet and gives up when that fails.
        EXPECT_EQ(asked, QList<bool>());
        (void)files.UndoRecord();
        tab->Form_Unload();
    }
    // Another scope of the activities (those assigned to the user): no sheet commands.
    ASSERT_EQ(m_activity.MyOpenRecordset(2), 0);
    // The screen keeps the scope the controller was opened in, so State is still 2, and the
    // commands depend on that scope and not just on the kind of screen.
    auto assigned = open(QStringLiteral("FrmActivityAttachments"));
    EXPECT_EQ(m_activity.State, 2);
    EXPECT_EQ(assigned->Sheet()->SheetUserCommands().Count(), 0);
    assigned->Form_Unload();
    // Nor do the other hosts' sheets have any.
    for (const char* form : {"FrmOpportunityAttachments", "FrmContactNotes"}) {
        auto tab = open(QLatin1String(form));
        EXPECT_EQ(tab->Sheet()->SheetUserCommands().Count(), 0) << form;
        tab->Form_Unload();
    }
}

TEST_P(HostTabsTest, WithAPopUpOpenOnlyTheActivitySheetLetsTheFocusGo)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the focus";
    // A sheet or grid may pass the focus to a widget inside it, so a focused descendant counts as
    // the control having it. With no focus widget at all the answer is false.
    const auto inside = [](QWidget* control) {
        const QWidget* now = QApplication::focusWidget();
        return now && (now == control || control->isAncestorOf(now));
    };
    for (const auto& [form, leaves] : {std::pair{"FrmActivityAttachments", true}, std::pair{"FrmContactAttachments", false},
                                       std::pair{"FrmOpportunityAttachments", false},
                                       std::pair{"FrmOpportunityNotes", false}, std::pair{"FrmContactNotes", false}}) {
        auto tab = open(QLatin1String(form));
        // A field of the screen that holds nothing itself, for the focus to go to.
        auto* probe = new QLineEdit(tab.get());
        // A widget added to a parent that is already visible stays hidden until shown, and a
        // hidden one cannot take the focus.
        probe->show();
        // Not shown at any time: registering it with AddPopFrm is enough for the screen to regard
        // a pop-up as open.
        QWidget popUp;
        for (QWidget* control : {static_cast<QWidget*>(tab->Sheet()), static_cast<QWidget*>(tab->Grid1())}) {
            focus(*tab, control);
            ASSERT_TRUE(inside(control)) << form;
            (void)screens::MdlProcessForm::AddPopFrm(&popUp);
            focus(*tab, probe);
            // A list keeps the focus under a pop-up on every screen; only the activity's sheet lets it go.
            const bool goes = leaves && control == tab->Sheet();
            // Both sides are checked, so a focus that ended up nowhere would fail as well.
            // Expected on the activity screen: from the sheet the probe gets it, from Grid1 it is
            // held back.
            EXPECT_EQ(inside(probe), goes) << form << ' ' << control->objectName().toStdString();
            EXPECT_EQ(inside(control), !goes) << form << ' ' << control->objectName().toStdString();
            // Forgets the registered pop-up, so that the next control starts without one and the
            // check after the loop really runs with none open.
            screens::MdlProcessForm::resetForTests();
        }
        // Without a pop-up the focus goes once the control saved.
        focus(*tab, tab->Sheet());
        focus(*tab, probe);
        EXPECT_TRUE(inside(probe)) << form;
        tab->Form_Unload();
    }
}

TEST_P(HostTabsTest, ContactScreensTakeFilesByGridAndTheNoteListsOnlyRows)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the drops";
    // The attachment tab is made as a child of this window, so the window has to be on the screen
    // before the tab can be visible or take the focus.
    m_window.resize(1000, 700);
    m_window.show();
    {
        auto tab = open(QStringLiteral("FrmContactAttachments"), &m_window);
        focus(*tab, tab->Grid1());
        qint32 copy = 1;
        auto drop = filesData({local(QStringLiteral("Brief.pdf"), "%PDF brief")});
        // The list that takes the drop decides the side: Grid1 stores the file as shareable 1,
        // Grid2 as 0.
        tab->Grid1()->AcceptDrop(drop.get(), copy);
        drop = filesData({local(QStringLiteral("Mine.txt"), "mine")});
        tab->Grid2()->AcceptDrop(drop.get(), copy);
        // The files of SetUp are named 'c1-pub' and 'c1-own' and are left out by the name pattern;
        // ordering by rowid puts the rest in the order they were dropped. The 5 at the end is
        // kRunner as the creator.
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FNAME || '.' || F_FTYPE || ':' || F_SHAREABLE || ':' || "
                                        "F_CREATORID, ',') FROM ( SELECT * FROM TBLATTACHMENT JOIN TBLFILE ON "
                                        "TBLFILE.F_FILEID = TBLATTACHMENT.F_FILEID WHERE F_HOSTRECID = 'c1' AND F_FNAME "
                                        "NOT LIKE 'c1-%' ORDER BY TBLATTACHMENT.rowid ) AS A")),
                  QStringLiteral("Brief.pdf:1:5,Mine.txt:0:5"))
            << shown.join(u'\n').toStdString();
        // Rows within one list: nothing; onto the other list they change sides.
        const QString before = stored("TBLATTACHMENT", "F_ATTCHID", QStringLiteral("c1"));
        dragRows(*tab->Grid1(), *tab->Grid1());
        EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID", QStringLiteral("c1")), before);
        // Read before the drag, since the row leaves this list with the drop, and taken from row 1
        // because that is the row dragRows picks up.
        const QString moved = RecordController::valueOf(m_publicFiles.AttachmentRecordset, QStringLiteral("F_ATTCHID"), 1)
                                  .displayText();
        dragRows(*tab->Grid1(), *tab->Grid2());
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_SHAREABLE || '' FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'").arg(moved)),
                  QStringLiteral("0"));
        // Another host's rows are untouched.
        EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID", QStringLiteral("o1")),
                  QStringLiteral("a-o1-own:0:5,a-o1-pub:1:5"));
        tab->Form_Unload();
    }
    auto tab = open(QStringLiteral("FrmContactNotes"));
    qint32 copy = 1;
    auto drop = filesData({local(QStringLiteral("Note.txt"), "note")});
    // Both lists are in mode 1, so the file is declined by either and the table stays as it was.
    tab->Grid1()->AcceptDrop(drop.get(), copy);
    tab->Grid2()->AcceptDrop(drop.get(), copy);
    // Three notes and not two, because stored reads the table: kAlice's personal note is there
    // although neither list shows it.
    const QString notesBefore = QStringLiteral("n-alice:0:%1,n-c1-own:0:5,n-c1-pub:1:5").arg(kAlice);
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID", QStringLiteral("c1")), notesBefore);
    dragRows(*tab->Grid2(), *tab->Grid2());
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID", QStringLiteral("c1")), notesBefore);
    // The key 'n-c1-own' stays and its shareable goes from 0 to 1, so the row has been moved and
    // not copied.
    dragRows(*tab->Grid2(), *tab->Grid1());
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID", QStringLiteral("c1")),
              QStringLiteral("n-alice:0:%1,n-c1-own:1:5,n-c1-pub:1:5").arg(kAlice))
        << shown.join(u'\n').toStdString();
    // The lists have to follow the table: both of the user's notes are now public, and the
    // personal list is empty even though kAlice's note is still stored.
    EXPECT_EQ(m_publicNotes.NoteRecordset.Rows(), 2);
    EXPECT_EQ(m_personalNotes.NoteRecordset.Rows(), 0);
    tab->Form_Unload();
}

TEST_P(HostTabsTest, WithoutTheCreateRightTheSheetHasNoNewOrCopy)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the rights";
    for (const auto& [form, right] : {std::pair{"FrmContactAttachments", "3,1,2"}, std::pair{"FrmContactNotes", "3,1,2"},
                                      std::pair{"FrmOpportunityAttachments", "1,1,2"},
                                      std::pair{"FrmOpportunityNotes", "1,1,2"}}) {
        for (const bool may : {true, false}) {
            // Set before the screen opens, unlike in the words test, because what is checked here
            // is the state the sheet has right after loading.
            m_rights.denied = may ? QStringList() : QStringList{QLatin1String(right)};
            auto tab = open(QLatin1String(form));
            EXPECT_EQ(tab->Sheet()->EditAddNew(), may) << form;
            // Copying is checked for the denied case alone; with the right granted the test makes
            // no claim about it.
            if (!may) {
                EXPECT_FALSE(tab->Sheet()->EditCopy()) << form;
            }
            tab->Form_Unload();
        }
    }
    m_rights.denied.clear();
}

TEST_P(HostTabsTest, ANoteScreenThatCannotLoadUnloadsItselfAndAnAttachmentScreenStays)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the failures";
    // Refers to the titles in use, so the same object can be put back at the end. An empty set in
    // their place is what makes the loading fail.
    const Recordset& titles = popups::viewTitles();
    const Recordset none;
    popups::setViewTitles(&none);
    for (const auto& [form, unloads] : {std::pair{"FrmOpportunityNotes", 1}, std::pair{"FrmContactNotes", 1},
                                        std::pair{"FrmContactAttachments", 0}, std::pair{"FrmActivityAttachments", 0}}) {
        // Made without loading, so that the callback is in place before Load; a note screen
        // unloads during that call and the event would be missed otherwise.
        auto tab = make(QLatin1String(form));
        int unloaded = 0;
        tab->unloaded = [&](screens::ChildForm*) { ++unloaded; };
        const qv::Status loaded = tab->Load();
        // An attachment screen reports success even though its lists are not bound, so a caller
        // cannot tell from the status alone; the next checks look at the callback and at Grid1.
        EXPECT_EQ(loaded.ok(), unloads == 0) << form;
        EXPECT_EQ(unloaded, unloads) << form;
        EXPECT_EQ(tab->Grid1()->GridRecordset(), nullptr) << form;
        tab->show();
        focus(*tab, tab->Sheet());
        // Loaded properly, the contact and activity sheets answer 1 to this word; here all four
        // screens must answer 0, and asking must do no harm even on a note screen that has already
        // unloaded.
        EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Synchronize")), 0) << form;
        // The note screens have unloaded themselves, so only those that stayed are unloaded here.
        if (unloads == 0)
            tab->Form_Unload();
    }
    // The local none is about to go, so the titles must not point to it any longer. The loop uses
    // EXPECT checks alone, so a failed one cannot return early and skip this line.
    popups::setViewTitles(&titles);
}

// SetUp and TearDown run for both languages, even for the tests that skip themselves in Chinese:
// the skip stands in the test body.
INSTANTIATE_TEST_SUITE_P(Languages, HostTabsTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::attachments::test
