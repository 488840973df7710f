// The account's attachments and notes tabs against a running data server: the two-list layout,
// what the tabs bind, offer and answer by focused control, the drops on each grid made with
// synthetic drag data (files from outside, rows of the other grid, text, the wrong effect) and a close
// that cannot save. The tabs are grabbed to PNGs for a look, in English and Chinese.
#include "frmaccountattachments.h"
#include "frmaccountnotes.h"

#include "accountsfixture.h"
#include "filestesting.h"

#include "clsaccount.h"
#include "clsaddress.h"
#include "clssalesteam.h"
#include "clsattachment.h"
#include "clsnote.h"
#include "grid.h"
#include "griddrag.h"
#include "mdlfile.h"
#include "mdlprocessform.h"
#include "mdlwordprocess.h"
#include "popuplist.h"
#include "popupregistration.h"
#include "recordsheet.h"

#include <QApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QDrag>
#include <QMimeData>
#include <QUrl>

namespace qv::attachments::test {
namespace {

using accounts::ClsAccount;
using accounts::FrmAccountTab;
using records::RecordController;
using accounts::test::AccountsServerTest;
using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::kAlice;
using accounts::test::ScreensTest;
using accounts::test::showLoaded;
using client::test::kRunner;
using datasource::ClsRecordset;
using files::testing::writeFile;

TEST(AccountTwoListLayoutTest, TheGridsShareTheWidthBelowTheSheet)
{
    const auto l = FrmAccountTab::twoListLayoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->sheet, QRectF(75, 75, 9990, 2260));
    EXPECT_EQ(l->grid1, QRectF(75, 2410, 4957.5, 4520));
    EXPECT_EQ(l->grid2, QRectF(5107.5, 2410, 4957.5, 4520));
    // The grids follow the sheet as it took its place.
    const auto readBack = FrmAccountTab::twoListLayoutOf(10140, 7005, 15, 15,
                                                         [](const QRectF& r) { return r.adjusted(0, 0, 0, 15); });
    EXPECT_EQ(readBack->grid1.top(), 2425);
    EXPECT_EQ(readBack->grid2.top(), 2425);
    // 50 pixels or less in either direction: nothing moves.
    for (const auto& [w, h] : {std::pair{750.0, 7005.0}, std::pair{10140.0, 750.0}, std::pair{700.0, 700.0}})
        EXPECT_FALSE(FrmAccountTab::twoListLayoutOf(w, h, 15, 15).has_value()) << w << 'x' << h;
    EXPECT_TRUE(FrmAccountTab::twoListLayoutOf(765, 765, 15, 15).has_value());
}

class AccountTabsTest : public ScreensTest<AccountsServerTest> {
protected:
    void SetUp() override
    {
        ScreensTest<AccountsServerTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        m_store.setDataCenter(&m_dc->DataCenter());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        for (ClsAttachment* a : {&m_publicFiles, &m_personalFiles}) {
            a->setHost(2, &m_account.AccountRecordset);
            a->setFileStore(&m_store);
            a->setMainForm(&m_window);
        }
        for (ClsNote* n : {&m_publicNotes, &m_personalNotes})
            n->setHost(2, &m_account.AccountRecordset);
        wordmerge::setDesktopOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        m_acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
        m_account.IDValue = Variant::fromString(m_acme);
        ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        wordmerge::setDesktopOpener(nullptr);
        m_store.FileOpener().endAll();
        for (RecordController* c : std::initializer_list<RecordController*>{&m_publicFiles, &m_personalFiles,
                                                                             &m_publicNotes, &m_personalNotes})
            c->MyCloseRecordset();
        m_account.MyCloseRecordset();
        m_store.setDataCenter(nullptr);
        popups::setPopupRights(nullptr);
        ScreensTest<AccountsServerTest>::TearDown();
    }
    void addAttachment(const QString& id, bool shareable, qint32 creator)
    {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                           "('f-%1', '%1', 'txt', 1, X'41')")
                                .arg(id)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, "
                                           "F_FILEID, F_ATTDESCRIPT) VALUES ('%1', '%2', %3, %4, 'f-%1', 'stored')")
                                .arg(id, m_acme)
                                .arg(shareable ? 1 : 0)
                                .arg(creator)));
    }
    void addNote(const QString& id, bool shareable, const QString& text)
    {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                           "VALUES ('%1', '%2', %3, %4, '%5')")
                                .arg(id, m_acme)
                                .arg(shareable ? 1 : 0)
                                .arg(kRunner)
                                .arg(text)));
    }
    // "id:shareable:creator" of the account's rows of table (key column key) as stored.
    QString stored(const char* table, const char* key)
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(%2 || ':' || F_SHAREABLE || ':' || F_CREATORID, ','), '') "
                                     "FROM ( SELECT * FROM %1 WHERE F_HOSTRECID = '%3' ORDER BY %2 ) AS A")
                          .arg(QLatin1String(table), QLatin1String(key), m_acme));
    }
    // The stored attachments' file names with their visibility, by name.
    QString storedFiles()
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(F_FNAME || ':' || F_SHAREABLE, ','), '') FROM ( SELECT * FROM "
                                     "TBLATTACHMENT JOIN TBLFILE ON TBLFILE.F_FILEID = TBLATTACHMENT.F_FILEID "
                                     "WHERE F_HOSTRECID = '%1' ORDER BY TBLATTACHMENT.rowid ) AS A")
                          .arg(m_acme));
    }
    QString local(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }
    static std::unique_ptr<QMimeData> filesData(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // Drags the first shown row of from by its row marker and drops what the grid put into the drag
    // on onto, with effect, while the drag runs; alter may add to the data first.
    static void dragRows(grid::Grid& from, grid::Grid& onto, qint32 effect = 1,
                         const std::function<void(QMimeData&)>& alter = {})
    {
        int drags = 0;
        grid::setGridDragRunner([&](QDrag& drag) {
            ++drags;
            if (alter)
                alter(*drag.mimeData());
            qint32 e = effect;
            onto.AcceptDrop(drag.mimeData(), e);
            return Qt::CopyAction;
        });
        from.Lbl_Value_MouseDown(1, 1, 0, 0, 0);
        from.Lbl_Value_MouseMove(1, 1, 0, 0, 0);
        from.Lbl_Value_MouseUp(1);
        grid::setGridDragRunner({});
        EXPECT_EQ(drags, 1);
    }
    // The key of the first row of ds.
    static QString firstKey(ClsRecordset& ds, const char* key)
    {
        return RecordController::valueOf(ds, QLatin1String(key), 1).displayText();
    }
    static void focus(QWidget& tab, QWidget* control)
    {
        tab.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }

    FakeRights m_rights;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    QTemporaryDir m_dir;
    QWidget m_window;
    files::MdlFile m_store;
    ClsAccount m_account;
    ClsAttachment m_publicFiles{true};
    ClsAttachment m_personalFiles{false};
    ClsNote m_publicNotes{true};
    ClsNote m_personalNotes{false};
    QStringList opened;
    QString m_acme;
};

// The tab's own handling of a grid's link and user command.
struct ExposedAttachments : FrmAccountAttachments {
    using FrmAccountAttachments::FrmAccountAttachments;
    using FrmAccountAttachments::listJump;
    using FrmAccountAttachments::listUserCommand;
};

TEST_P(AccountTabsTest, TheAttachmentsTabBindsOffersAndAnswersByFocus)
{
    addAttachment(QStringLiteral("a-pub"), true, kAlice);
    addAttachment(QStringLiteral("a-pub2"), true, kRunner);
    addAttachment(QStringLiteral("a-own"), false, kRunner);
    ExposedAttachments tab(&m_account, &m_publicFiles, &m_personalFiles);
    // No focus and nothing bound yet: every word is off.
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Save Query")), 0);
    showLoaded(tab, QSize(980, 660));
    grab(tab, QStringLiteral("account-attachments-tab") + suffix());
    EXPECT_EQ(tab.Sheet()->SheetRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(tab.Grid1()->GridRecordset(), &m_publicFiles.AttachmentRecordset);
    EXPECT_EQ(tab.Grid2()->GridRecordset(), &m_personalFiles.AttachmentRecordset);
    EXPECT_EQ(m_publicFiles.AttachmentRecordset.Rows(), 2);
    EXPECT_EQ(m_personalFiles.AttachmentRecordset.Rows(), 1);
    const bool zh = GetParam() == text::Language::Chinese;
    for (grid::Grid* g : {tab.Grid1(), tab.Grid2()}) {
        EXPECT_EQ(g->DragInMode(), 3);
        EXPECT_EQ(g->DragOutMode(), 1);
        EXPECT_FALSE(g->EnableSum());
        QStringList commands;
        for (const auto& c : g->GridUserCommands().NewEnum())
            commands << c->Name() + u'=' + c->DisplayName();
        EXPECT_EQ(commands.join(u','), zh ? QStringLiteral("NewWord=新建Word,NewExcel=Excel,NewPowerPoint=PowerPoint")
                                          : QStringLiteral("NewWord=New Word,NewExcel=Excel,NewPowerPoint=PowerPoint"));
    }
    // The grids side by side below the sheet, 5 pixels apart.
    EXPECT_EQ(tab.Grid1()->y(), tab.Grid2()->y());
    EXPECT_EQ(tab.Grid2()->x(), tab.Grid1()->x() + tab.Grid1()->width() + 5);
    const QRect before = tab.Grid2()->geometry();
    tab.resize(50, 400);
    QApplication::processEvents();
    EXPECT_EQ(tab.Grid2()->geometry(), before);

    // By the focused control.
    const struct {
        const char* control;
        const char* word;
        const char* denied;
        int answer;
    } cases[] = {
        {"Account1", "Import", "", 1},          {"Account1", "Import", "2,1,2", 0},
        {"Account1", "Merge Records", "", 0},   {"Account1", "Discard", "", 0},
        {"Grid1", "Import", "", 0},             {"Grid2", "Save Query", "", 1},
        {"Grid2", "Discard", "", 0},            {"Grid1", "Select All", "", 1},
    };
    for (const auto& c : cases) {
        QWidget* control = tab.findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        focus(tab, control);
        ASSERT_EQ(tab.ActiveControlName(), QLatin1String(c.control));
        m_rights.denied = QString::fromLatin1(c.denied).isEmpty() ? QStringList() : QStringList{QLatin1String(c.denied)};
        EXPECT_EQ(tab.GetControlStatus(QLatin1String(c.word)), c.answer) << c.control << ' ' << c.word << ' ' << c.denied;
    }
    m_rights.denied.clear();
    // "Merge Records" for a grid with rows to merge, never for the sheet.
    ClsRecordset& pub = m_publicFiles.AttachmentRecordset;
    ASSERT_EQ(pub.Rows(), 2);
    focus(tab, tab.Grid1());
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Merge Records")), 0);
    (void)pub.SysSetMutliSelectRows(true, 1);
    (void)pub.SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
    ASSERT_EQ(pub.SelectState(), datasource::Enum_SelectState::S_Multi);
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Merge Records")), 1);
    focus(tab, tab.Sheet());
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Merge Records")), 0);
    // "Select All" is off in query mode.
    focus(tab, tab.Grid1());
    ASSERT_FALSE(m_publicFiles.AttachmentRecordset.NewQuery());
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Select All")), 0);
    ASSERT_FALSE(m_publicFiles.AttachmentRecordset.CancelQuery());

    // The link opens the attachment and the grid goes no further; unknown user commands do nothing.
    m_publicFiles.AttachmentRecordset.setAbsolutePosition(1);
    bool cancel = false;
    tab.listJump(0, QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("FILE__NAME")), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(opened.size(), 1) << shown.join(u'\n').toStdString();
    tab.listUserCommand(1, QStringLiteral("NewVisio"));
    EXPECT_EQ(m_personalFiles.AttachmentRecordset.Rows(), 1);
    EXPECT_EQ(opened.size(), 1);
    tab.Form_Unload();
    EXPECT_EQ(tab.Grid1()->GridRecordset(), nullptr);
    EXPECT_EQ(tab.Grid2()->GridRecordset(), nullptr);
    EXPECT_EQ(m_publicFiles.State, 0);
    EXPECT_EQ(m_personalFiles.State, 0);
    EXPECT_EQ(m_account.IDValue.displayText(), m_acme);
}

TEST_P(AccountTabsTest, DropsOnTheAttachmentsTabAddFilesAndMoveRows)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the drops";
    addAttachment(QStringLiteral("a-1"), false, kRunner);
    addAttachment(QStringLiteral("a-2"), false, kRunner);
    // Inside the window the transfers' progress shows over, as in the program.
    FrmAccountAttachments tab(&m_account, &m_publicFiles, &m_personalFiles, &m_window);
    m_window.resize(1000, 700);
    m_window.show();
    showLoaded(tab, QSize(980, 660));
    grid::Grid& g1 = *tab.Grid1();
    grid::Grid& g2 = *tab.Grid2();
    focus(tab, &g1);

    // Files: on Grid1 public, on Grid2 personal, several in the order of the drop.
    qint32 copy = 1;
    auto drop = filesData({local(QStringLiteral("Brief.pdf"), "%PDF brief"), local(QStringLiteral("Plan.txt"), "plan")});
    g1.AcceptDrop(drop.get(), copy);
    drop = filesData({local(QStringLiteral("Mine.txt"), "mine")});
    g2.AcceptDrop(drop.get(), copy);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FNAME || '.' || F_FTYPE || ':' || F_SHAREABLE, ',') FROM ( SELECT * "
                                    "FROM TBLATTACHMENT JOIN TBLFILE ON TBLFILE.F_FILEID = TBLATTACHMENT.F_FILEID WHERE "
                                    "F_FNAME <> 'a-1' AND F_FNAME <> 'a-2' ORDER BY TBLATTACHMENT.rowid ) AS A")),
              QStringLiteral("Brief.pdf:1,Plan.txt:1,Mine.txt:0"))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_publicFiles.AttachmentRecordset.Rows(), 2);
    EXPECT_EQ(m_personalFiles.AttachmentRecordset.Rows(), 3);

    // Text from another program and text that reads like the other grid's handle: nothing.
    const QString before = stored("TBLATTACHMENT", "F_ATTCHID");
    for (const QString& text : {QStringLiteral("hello"), QString::number(g2.hwnd())}) {
        QMimeData plain;
        plain.setText(text);
        g1.AcceptDrop(&plain, copy);
    }
    EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID"), before);
    // The other grid's rows with a move effect: nothing; the drag marker is gone after the drag.
    dragRows(g2, g1, 2);
    EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID"), before);
    EXPECT_EQ(tab.dragMarker(1), QString());
    // With a copy effect the row moves; the same data dropped again (its own grid, or once the drag
    // is over) moves nothing more.
    const QString dragged = firstKey(m_personalFiles.AttachmentRecordset, "F_ATTCHID");
    std::unique_ptr<QMimeData> kept;
    dragRows(g2, g1, 1, [&](QMimeData& d) {
        kept = std::make_unique<QMimeData>();
        for (const QString& f : d.formats())
            kept->setData(f, d.data(f));
    });
    ASSERT_TRUE(kept);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SHAREABLE || ':' || F_CREATORID FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'")
                         .arg(dragged)),
              QStringLiteral("1:5"))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_personalFiles.AttachmentRecordset.Rows(), 2);
    EXPECT_EQ(m_publicFiles.AttachmentRecordset.Rows(), 3);
    const QString now = stored("TBLATTACHMENT", "F_ATTCHID");
    g2.AcceptDrop(kept.get(), copy);
    g1.AcceptDrop(kept.get(), copy);
    EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID"), now);

    // Rows and files in one drop: the rows move and each file is added once.
    const QString movedBack = firstKey(m_publicFiles.AttachmentRecordset, "F_ATTCHID");
    const QString both = local(QStringLiteral("Both.txt"), "both");
    dragRows(g1, g2, 1, [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(both)}); });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FNAME = 'Both'")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SHAREABLE || '' FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'").arg(movedBack)),
              QStringLiteral("0"));

    // A pending edit that cannot be saved: the drop adds and moves nothing.
    const QString held = stored("TBLATTACHMENT", "F_ATTCHID");
    ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE", "TBLATTACHMENT"));
    m_publicFiles.AttachmentRecordset.setAbsolutePosition(1);
    ASSERT_FALSE(m_publicFiles.AttachmentRecordset.Modify(QStringLiteral("F_ATTDESCRIPT"),
                                                          Variant::fromString(QStringLiteral("held back"))));
    drop = filesData({local(QStringLiteral("Late.txt"), "late")});
    g1.AcceptDrop(drop.get(), copy);
    EXPECT_EQ(stored("TBLATTACHMENT", "F_ATTCHID"), held);
    // ... and the close request is refused, the tab staying as it was.
    shown.clear();
    focus(tab, &g1);
    bool refused = false;
    tab.Form_QueryUnload(refused);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(screens::MdlProcessForm::UnloadCancelled);
    EXPECT_EQ(g1.GridRecordset(), &m_publicFiles.AttachmentRecordset);
    (void)m_publicFiles.AttachmentRecordset.UndoRecord();
    bool again = false;
    tab.Form_QueryUnload(again);
    EXPECT_FALSE(again);
    tab.Form_Unload();
}

TEST_P(AccountTabsTest, TheNotesTabMovesNotesOfTheOtherGridAndIgnoresFiles)
{
    addNote(QStringLiteral("n-1"), true, QStringLiteral("first"));
    addNote(QStringLiteral("n-2"), false, QStringLiteral("second"));
    FrmAccountNotes tab(&m_account, &m_publicNotes, &m_personalNotes);
    showLoaded(tab, QSize(980, 660));
    grab(tab, QStringLiteral("account-notes-tab") + suffix());
    EXPECT_EQ(tab.Grid1()->GridRecordset(), &m_publicNotes.NoteRecordset);
    EXPECT_EQ(tab.Grid2()->GridRecordset(), &m_personalNotes.NoteRecordset);
    for (grid::Grid* g : {tab.Grid1(), tab.Grid2()}) {
        EXPECT_EQ(g->DragInMode(), 1);
        EXPECT_EQ(g->GridUserCommands().Count(), 0);
    }
    // Files never reach the tab.
    qint32 copy = 1;
    auto files = filesData({local(QStringLiteral("Note.txt"), "note")});
    tab.Grid1()->AcceptDrop(files.get(), copy);
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID"), QStringLiteral("n-1:1:5,n-2:0:5"));

    // A pending edit on the target does not stop the move (the tab does not save it first).
    (void)m_personalNotes.NoteRecordset.Modify(QStringLiteral("F_NOTE"), Variant::fromString(QStringLiteral("edited")));
    dragRows(*tab.Grid1(), *tab.Grid2());
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID"), QStringLiteral("n-1:0:5,n-2:0:5")) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_publicNotes.NoteRecordset.Rows(), 0);
    // Rows onto their own grid: nothing.
    dragRows(*tab.Grid2(), *tab.Grid2());
    EXPECT_EQ(stored("TBLNOTE", "F_NOTEID"), QStringLiteral("n-1:0:5,n-2:0:5"));
    (void)m_personalNotes.NoteRecordset.UndoRecord();
    tab.Form_Unload();
}

// The editors of the note and attachment cells as the user reaches them: the current cell of the
// grid shows its button, and the button, F4 and Alt+Down open the list of note types (in the
// tab's language only) or the text editor; a pick is written into the row.
TEST_P(AccountTabsTest, TheTabsCellButtonsF4AndAltDownOpenTheTypeListAndTheTextEditors)
{
    addNote(QStringLiteral("n-1"), true, QStringLiteral("first"));
    addAttachment(QStringLiteral("a-1"), true, kRunner);
    installPopups(m_address, m_team);
    const auto popUps = [] {
        QApplication::processEvents();
        QStringList names;
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            names << QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
        return names;
    };
    const auto closePopUps = [] {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
    };
    // Enters column of g as Tab would: the editor shows, with the cell's button when it has one.
    const auto enter = [](grid::Grid& g, const char* column) {
        const qint32 at = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String(column))) + 1;
        EXPECT_GT(at, 0) << column;
        g.window()->activateWindow();
        g.setFocus();
        QApplication::processEvents();
        g.layoutState().CurrentColumn = at;
        g.TxtValueShow(true);
        QApplication::processEvents();
        return g.Cmd_Value()->isVisible();
    };
    {
        FrmAccountNotes tab(&m_account, &m_publicNotes, &m_personalNotes);
        showLoaded(tab, QSize(980, 660));
        grid::Grid& g = *tab.Grid1();
        ASSERT_EQ(m_publicNotes.NoteRecordset.Rows(), 1);
        struct Key {
            const char* name;
            std::function<void()> press;
        };
        const Key keys[] = {
            {"the cell button", [&] { QTest::mouseClick(g.Cmd_Value(), Qt::LeftButton); }},
            {"F4", [&] { QTest::keyClick(g.Txt_Value0(), Qt::Key_F4); }},
            {"Alt+Down", [&] { QTest::keyClick(g.Txt_Value0(), Qt::Key_Down, Qt::AltModifier); }},
        };
        for (const Key& key : keys) {
            SCOPED_TRACE(key.name);
            ASSERT_TRUE(enter(g, "F_NOTETYPE"));
            key.press();
            ASSERT_EQ(popUps(), QStringList{QStringLiteral("FrmPopListText")});
            auto* list = qobject_cast<popups::PopupList*>(screens::MdlProcessForm::PopFrms().first());
            ASSERT_NE(list, nullptr);
            QStringList lines;
            for (int i = 0; i < list->list()->count(); ++i)
                lines << list->list()->item(i)->text();
            const bool chinese = GetParam() != text::Language::English;
            EXPECT_EQ(lines.contains(QStringLiteral("General")), !chinese) << lines.join(u',').toStdString();
            EXPECT_EQ(lines.contains(QStringLiteral("一般")), chinese) << lines.join(u',').toStdString();
            const QString picked = chinese ? QStringLiteral("会议") : QStringLiteral("Meeting");
            list->list()->setCurrentRow(int(lines.indexOf(picked)));
            EXPECT_TRUE(list->writeSelected());
            EXPECT_EQ(RecordController::valueOf(m_publicNotes.NoteRecordset, QStringLiteral("F_NOTETYPE")).displayText(), picked);
            closePopUps();
        }
        // The note's text opens its editor; a cell without an editor shows no button.
        ASSERT_TRUE(enter(g, "F_NOTE"));
        QTest::keyClick(g.Txt_Value0(), Qt::Key_F4);
        EXPECT_EQ(popUps(), QStringList{QStringLiteral("FrmPopText")});
        closePopUps();
        EXPECT_FALSE(enter(g, "CREATOR_LOGINNAME"));
        QTest::keyClick(g.Txt_Value0(), Qt::Key_F4);
        EXPECT_TRUE(popUps().isEmpty());
        ASSERT_EQ(m_publicNotes.NoteRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed)
            << shown.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_NOTETYPE FROM TBLNOTE WHERE F_NOTEID = 'n-1'")),
                  GetParam() != text::Language::English ? QStringLiteral("会议") : QStringLiteral("Meeting"));
        tab.Form_Unload();
    }
    {
        FrmAccountAttachments tab(&m_account, &m_publicFiles, &m_personalFiles);
        showLoaded(tab, QSize(980, 660));
        grid::Grid& g = *tab.Grid1();
        ASSERT_TRUE(enter(g, "F_ATTDESCRIPT"));
        QTest::mouseClick(g.Cmd_Value(), Qt::LeftButton);
        EXPECT_EQ(popUps(), QStringList{QStringLiteral("FrmPopText")});
        closePopUps();
        tab.Form_Unload();
    }
    uninstallPopups();
}

TEST_P(AccountTabsTest, ANotesTabThatCannotLoadUnloadsItselfAndTheAttachmentsTabStays)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the failures";
    // Titles the client could not read: the first titles step fails.
    const Recordset& titles = popups::viewTitles();
    const Recordset none;
    popups::setViewTitles(&none);

    FrmAccountNotes notesTab(&m_account, &m_publicNotes, &m_personalNotes);
    int unloads = 0;
    notesTab.unloaded = [&](screens::ChildForm*) { ++unloads; };
    const qv::Status loaded = notesTab.Load();
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(notesTab.Sheet()->SheetRecordset(), nullptr);
    EXPECT_EQ(m_publicNotes.State, 0);

    // The attachments tab stays as far as it got: nothing bound, every word off.
    FrmAccountAttachments filesTab(&m_account, &m_publicFiles, &m_personalFiles);
    int fileUnloads = 0;
    filesTab.unloaded = [&](screens::ChildForm*) { ++fileUnloads; };
    const qv::Status kept = filesTab.Load();
    popups::setViewTitles(&titles);
    EXPECT_TRUE(kept.ok());
    EXPECT_EQ(fileUnloads, 0);
    EXPECT_EQ(filesTab.Grid1()->GridRecordset(), nullptr);
    filesTab.show();
    focus(filesTab, filesTab.Sheet());
    EXPECT_EQ(filesTab.GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(m_publicFiles.State, 0);
}

// A pick from the note Type cell's list gives the keyboard back to that cell of that grid (not to
// the tab's other grid): Tab goes on to the grid's next column and typing reaches the grid.
TEST_P(AccountTabsTest, APickFromACellsListGivesTheFocusBackToThatCell)
{
    addNote(QStringLiteral("n-1"), true, QStringLiteral("first"));
    installPopups(m_address, m_team);
    // Inside the main window, as in the program, which is the parent form of the tab's pop-ups.
    FrmAccountNotes tab(&m_account, &m_publicNotes, &m_personalNotes, &m_window);
    m_window.resize(1000, 700);
    m_window.show();
    screens::MdlProcessForm::setMainWindow(&m_window);
    const auto noMainWindow = qScopeGuard([] { screens::MdlProcessForm::setMainWindow(nullptr); });
    
    showLoaded(tab, QSize(980, 660));
    grid::Grid& g = *tab.Grid1();
    ASSERT_EQ(m_publicNotes.NoteRecordset.Rows(), 1);
    const qint32 type = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String("F_NOTETYPE"))) + 1;
    ASSERT_GT(type, 0);
    ASSERT_LT(type, g.layoutState().DisplayColumns.size()) << "a column follows the type";
    const bool chinese = GetParam() != text::Language::English;
    const QString picked = chinese ? QStringLiteral("会议") : QStringLiteral("Meeting");
    struct Pick {
        const char* name;
        std::function<void(QListWidget&, int)> choose;
    };
    const Pick picks[] = {
        {"a click on the line",
         [](QListWidget& list, int row) {
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
         }},
        {"Space on the line",
         [](QListWidget& list, int row) {
             list.setCurrentRow(row);
             QTest::keyClick(&list, Qt::Key_Space);
         }},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.name);
        tab.window()->activateWindow();
        g.setFocus();
        QApplication::processEvents();
        g.layoutState().CurrentColumn = type;
        g.TxtValueShow(true);
        QApplication::processEvents();
        ASSERT_TRUE(g.Cmd_Value()->isVisible());
        QTest::mouseClick(g.Cmd_Value(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(screens::MdlProcessForm::PopFrms().size(), 1);
        auto* list = qobject_cast<popups::PopupList*>(screens::MdlProcessForm::PopFrms().first());
        ASSERT_NE(list, nullptr);
        QListWidget& lines = *list->list();
        EXPECT_EQ(list->m_ParentForm.data(), &m_window);
        int row = -1;
        for (int i = 0; i < lines.count(); ++i)
            if (lines.item(i)->text() == picked)
                row = i;
        ASSERT_GE(row, 0);
        pick.choose(lines, row);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
        EXPECT_EQ(RecordController::valueOf(m_publicNotes.NoteRecordset, QStringLiteral("F_NOTETYPE")).displayText(),
                  picked);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(g.isAncestorOf(focused)) << focused->metaObject()->className();
        EXPECT_FALSE(tab.Grid2()->isAncestorOf(focused));
        EXPECT_EQ(g.layoutState().CurrentColumn, type);
        QTest::keyClick(focused, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(g.layoutState().CurrentColumn, type + 1) << "Tab moves within the grid";
        screens::MdlProcessForm::resetForTests();
    }
    ASSERT_EQ(m_publicNotes.NoteRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_NOTETYPE FROM TBLNOTE WHERE F_NOTEID = 'n-1'")), picked);
    tab.Form_Unload();
}

// A cell entered by a mouse click shows its button as one entered by Tab does, whether the click
// comes from the tab's other grid or from another cell of the same grid.
TEST_P(AccountTabsTest, ACellEnteredByAClickShowsItsButton)
{
    addNote(QStringLiteral("n-1"), true, QStringLiteral("first"));
    addNote(QStringLiteral("n-2"), false, QStringLiteral("mine"));
    installPopups(m_address, m_team);
    FrmAccountNotes tab(&m_account, &m_publicNotes, &m_personalNotes);
    showLoaded(tab, QSize(980, 660));
    grid::Grid& g = *tab.Grid1();
    ASSERT_EQ(m_publicNotes.NoteRecordset.Rows(), 1);
    const qint32 type = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String("F_NOTETYPE"))) + 1;
    const qint32 note = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String("F_NOTE"))) + 1;
    ASSERT_GT(type, 0);
    ASSERT_GT(note, 0);
    const auto clickCell = [&g](qint32 column) {
        const auto& s = g.layoutState();
        ASSERT_GE(column, s.FirstColumn);
        ASSERT_LT(column, s.FirstColumn + s.ShownColumnCount);
        const qint32 index = s.ShownRowCount + (column - s.FirstColumn) + 1; // the first shown row
        const grid::GridElement* cell = g.Lbl_Value().find(index);
        ASSERT_NE(cell, nullptr);
        const QPoint at(cell->Rect.center().x() / 15, cell->Rect.center().y() / 15);
        QTest::mousePress(g.Picture1(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g.Picture1(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    struct From {
        const char* name;
        std::function<void()> before;
        qint32 column;
    };
    const From froms[] = {
        {"from the other grid", [&] { tab.Grid2()->Picture1()->setFocus(); }, type},
        {"from another cell", [&] { clickCell(note); }, type},
        {"from the type cell to the note cell", [&] { clickCell(type); }, note},
    };
    for (const From& from : froms) {
        SCOPED_TRACE(from.name);
        tab.activateWindow();
        from.before();
        QApplication::processEvents();
        clickCell(from.column);
        EXPECT_TRUE(g.HasFocus());
        EXPECT_EQ(g.layoutState().CurrentColumn, from.column);
        // The type opens its list, the note its own editor window: both show the button.
        EXPECT_TRUE(g.Cmd_Value()->isVisible());
    }
    tab.Form_Unload();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountTabsTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::attachments::test
