// The audit scheme pop-up over a fixture trail on a running data server: two levels and three
// auditors with each kind of opinion (an auditor without a user or with the id 0 left out), keys
// with a quote in them, the tree's texts, tags and pictures, the first selection, clicks, the grid's
// row moves walked in the tree, the comment, the layout, the opening through the launcher, and
// screenshots beside an expense sheet in both languages.
#include "expensesfixture.h"

#include "clsgridtitles.h"
#include "frmpopaudit.h"
#include "frmpoptext.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "popupregistration.h"
#include "userright/rightscheckport.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "userright/datacenterrightsource.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>

namespace qv::expenses::test {
namespace {

using screens::MdlProcessForm;

// Stands in for the rights code's way out to the application: it answers with fixed values for the
// runner and keeps error messages in a list, so a launcher test can assert that none came up.
class QuietRightsPort : public userright::RightsCheckPort {
public:
    qint32 controllerState(qint32) override { return 1; }
    qint32 userId() override { return kRunner; }
    qint32 userTeamId() override { return 1; }
    // The title and the description are joined with a bar, and the number between them is dropped;
    // the text matters only when a failed check prints it.
    void showErrMessage(const QString& title, qint32, const QString& description) override
    {
        shown << title + u'|' + description;
    }
    void showDCenterError(const QString& where, const ErrorInfo& error) override
    {
        shown << where + u'|' + error.description;
    }
    QStringList shown;
};

// Each test starts from one report and seven trail rows written straight to the database, so a
// test that needs another trail must change the rows before it calls open().
class FrmPopAuditTest : public ExpensesServerTest {
protected:
    // The quote is deliberate: in this file's SQL the same key is written 'ep''1', while the
    // pop-up is handed the plain text and has to do its own quoting.
    static constexpr const char* kReport = "ep'1";

    void SetUp() override
    {
        // The base brings up the server and the session used below. A fatal failure in it returns
        // only from that call, hence the check before going on.
        ExpensesServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // The session is set on the class rather than on one form, so it must be in place before
        // any pop-up is opened, and TearDown has to take it back.
        FrmPopAudit::setSession(m_dc.get());
        // F_AUDITSTIDX 1 is the status that open() passes by default, and F_ARNAME is the text
        // expected on the tree's root.
        ASSERT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_EPREQID, F_CREATORID, "
                           "F_AUDITSTIDX, F_ARNAME) VALUES ('ep''1', 'EP5-009', 'Fair', 5, 5, 1, 'Two steps')")));
        // Level 1 approved: Alice approved with a comment, the runner has not decided; level 2
        // undecided: Bob rejected; two auditor rows name no user that exists.
        const char* rows[] = {
            "'l''1', 'Two steps rule', 65537, 'First check', 1, NULL, 1, NULL, NULL, NULL",
            "'l2', 'Two steps rule', 65537, 'Final', 2, NULL, 0, NULL, NULL, NULL",
            "'a''1', 'l''1', 131072, NULL, 1, 1, 1, '2026-03-02 10:15:00', 'Fine', 1",
            "'a2', 'l''1', 131072, NULL, 2, 5, 0, NULL, NULL, NULL",
            "'a3', 'l2', 131072, NULL, 1, 2, 2, '2026-03-03 09:00:00', 'Too much', 2",
            "'a4', 'l2', 131072, NULL, 2, 0, 0, NULL, NULL, NULL",
            "'a5', 'l2', 131072, NULL, 3, 99, 0, NULL, NULL, NULL",
        };
        // Each row string follows the column list from F_ARNODEID on. "'a''1', 'l''1', 131072,
        // NULL, 1, 1, 1, ..." is auditor node a'1 under level l'1, without a name, first in
        // sequence, user 1, opinion 1. Type 65537 marks a level, 131072 an auditor.
        for (const char* row : rows)
            ASSERT_TRUE(execute(
                QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, "
                               "F_NODENAME, F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX, F_AUDITTIME, F_DESCRIPT, "
                               "F_REVISION) VALUES ('ep''1', 16, %1)")
                    .arg(QLatin1String(row))));
    }
    void TearDown() override
    {
        // The forms are closed while the session and the server are still there, in case closing
        // touches their data.
        for (QWidget* form : MdlProcessForm::PopFrms())
            form->close();
        // Lets the events queued by closing run before the shared state is reset.
        QApplication::processEvents();
        MdlProcessForm::resetForTests();
        // The form class holds a bare pointer to this test's session; it is cleared before the
        // base tears the session's surroundings down.
        FrmPopAudit::setSession(nullptr);
        ExpensesServerTest::TearDown();
    }
    // A built pop-up of the record (loaded and first activated).
    FrmPopAudit* open(const QString& table = QStringLiteral("TBLEXPNSRPT"), const QString& key = QLatin1String(kReport),
                      qint32 status = 1)
    {
        // The pop-up becomes a child of m_parent, which owns it, so tests don't delete it.
        auto* form = new FrmPopAudit(&m_parent);
        // Table, key and status go in before loading and activation, because the tree that those
        // steps produce depends on them.
        form->m_TableName = table;
        form->m_RecID = key;
        form->m_RetVal = status;
        form->m_ParentForm = &m_parent;
        form->ensureLoaded();
        form->show();
        // Called by hand so that the test doesn't depend on the window system activating the
        // window.
        form->Form_Activate();
        return form;
    }
    // Builds the expected node text, login(surname given name), from the user's own row, so the
    // tests need not repeat the names the base fixture laid.
    QString user(qint32 uid)
    {
        return m_host.fixture().rows(
            QStringLiteral("SELECT F_ULOGINNAME || '(' || F_USURNAME || ' ' || F_UGIVENNAME || ')' FROM "
                           "TBLUSER WHERE F_UID = %1")
                .arg(uid));
    }
    // An unknown key gives a null node instead of a failure, which lets a test assert that a node
    // is absent.
    static other::TreeNode node(FrmPopAudit& form, const QString& key)
    {
        const Result<other::TreeNode> n = form.tvAuditRule()->TreeNodes().Item(key);
        return n.ok() ? n.value() : other::TreeNode();
    }
    // Lists the grid's rows in data source order, counting from 1, for example "a'1,a2". Without a
    // data source the result is empty.
    static QString rowKeys(FrmPopAudit& form)
    {
        QStringList keys;
        datasource::ClsRecordset* rs = form.rsSaleAuditorRS();
        for (qint32 row = 1; rs && row <= rs->Rows(); ++row)
            keys << rs->Item(QStringLiteral("F_ARNODEID"))->GetValue(row).displayText();
        return keys.join(u',');
    }
    // Row 0 means the current row here, in contrast to the numbered rows of rowKeys. The data
    // source must exist.
    static QString current(FrmPopAudit& form)
    {
        return form.rsSaleAuditorRS()->Item(QStringLiteral("F_ARNODEID"))->GetValue(0).displayText();
    }

    QWidget m_parent;
};

TEST_F(FrmPopAuditTest, TheTreeShowsTheTrailWithItsOpinionsAndSelectsTheSignedInAuditor)
{
    FrmPopAudit* form = open();
    other::Tree& tree = *form->tvAuditRule();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // One root, two levels and three auditors make 6: of the seven rows laid, a4 (user 0) and a5
    // (user 99, who doesn't exist) drop out.
    EXPECT_EQ(tree.TreeNodes().Count(), 6) << "the auditors without a user are left out";
    // Tags tell the kind of node: 1 root, 2 level, 3 auditor. A level's picture follows the
    // opinion in its own row, not those of its auditors: l'1 shows approval although a2 is
    // undecided, and l2 shows unknown although a3 rejected.
    const struct {
        const char* key;
        QString text;
        int tag;
        const char* picture;
        const char* parent;
    } cases[] = {
        {"Root", QStringLiteral("Two steps"), 1, "picAuditUnknown", ""},
        {"l'1", QStringLiteral("First check"), 2, "picAuditOpinionApprove", "Root"},
        {"l2", QStringLiteral("Final"), 2, "picAuditOpinionUnknown", "Root"},
        {"a'1", user(1), 3, "picAuditApprove", "l'1"},
        {"a2", user(5), 3, "picAuditUnknown", "l'1"},
        {"a3", user(2), 3, "picAuditReject", "l2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const other::TreeNode n = node(*form, QLatin1String(c.key));
        ASSERT_FALSE(n.isNull());
        EXPECT_EQ(n.Text(), c.text);
        EXPECT_EQ(n.Tag().toInt(), c.tag);
        EXPECT_EQ(n.Image(), QLatin1String(c.picture));
        // The root has no parent, which is compared as an empty key.
        EXPECT_EQ(n.Parent().isNull() ? QString() : n.Parent().Key(), QLatin1String(c.parent));
    }
    EXPECT_TRUE(node(*form, QStringLiteral("a4")).isNull());
    EXPECT_TRUE(node(*form, QStringLiteral("a5")).isNull());
    EXPECT_EQ(tree.TreeListImages().Count(), 6);
    EXPECT_EQ(tree.Caption(), QStringLiteral("Audited State"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Audited State"));
    // The kept rows: both levels, the three auditors with a user.
    EXPECT_EQ(form->levels().recordCount(), 2);
    EXPECT_EQ(form->auditors().recordCount(), 3);
    // The runner's node is selected and its level listed with his row current; levels with
    // auditors are expanded.
    EXPECT_EQ(tree.SelectedItem().Key(), QStringLiteral("a2"));
    EXPECT_EQ(form->showMode(), 2);
    EXPECT_EQ(form->nodeKey(), QStringLiteral("l'1"));
    EXPECT_EQ(rowKeys(*form), QStringLiteral("a'1,a2"));
    EXPECT_EQ(current(*form), QStringLiteral("a2"));
    EXPECT_TRUE(node(*form, QStringLiteral("l'1")).Expanded());
    EXPECT_TRUE(node(*form, QStringLiteral("l2")).Expanded());
    EXPECT_EQ(form->gridAuditor()->Caption(), user(5));
    EXPECT_EQ(form->gridAuditor()->GridTitles().Count(), 6);
}

TEST_F(FrmPopAuditTest, WithoutTheSignedInAuditorTheLastAddedIsSelected)
{
    // With a2 moved to user 3, no row belongs to the runner. The last node added is then a3, since
    // a4 and a5 never reach the tree, so level l2 is listed with that single row.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLAOPNODE SET F_ADTPSNID = 3 WHERE F_ARNODEID = 'a2'")));
    FrmPopAudit* form = open();
    EXPECT_EQ(form->tvAuditRule()->SelectedItem().Key(), QStringLiteral("a3"));
    EXPECT_EQ(form->nodeKey(), QStringLiteral("l2"));
    EXPECT_EQ(rowKeys(*form), QStringLiteral("a3"));
}

TEST_F(FrmPopAuditTest, ClicksListLevelsOrAuditorsWithoutReadingTheServerAgain)
{
    FrmPopAudit* form = open();
    // The cases form a chain, each starting from the state the last one left. Root lists the
    // levels (mode 1) and a level lists its auditors (mode 2), first row current. An auditor of a
    // level not yet listed rebuilds the list and makes his row current (mode 2); one in the listed
    // level only moves the row (mode 3). Clicking l'1 while it is listed still rebuilds, and the
    // current row goes back to a'1.
    const struct {
        const char* click;
        int showMode;
        const char* nodeKey;
        const char* rows;
        const char* current;
        bool rebuilt;
    } cases[] = {
        {"Root", 1, "Root", "l'1,l2", "l'1", true}, {"l2", 2, "l2", "a3", "a3", true},
        {"a'1", 2, "l'1", "a'1,a2", "a'1", true},   {"a2", 3, "l'1", "a'1,a2", "a2", false},
        {"l'1", 2, "l'1", "a'1,a2", "a'1", true},   {"a2", 3, "l'1", "a'1,a2", "a2", false},
        {"a3", 2, "l2", "a3", "a3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        // Kept only to compare addresses after the click; it must not be dereferenced then, as the
        // click may have replaced the data source.
        const datasource::ClsRecordset* before = form->rsSaleAuditorRS();
        const other::TreeNode n = node(*form, QLatin1String(c.click));
        // A user's click makes the item current before the click is handled, so the test does both
        // in that order.
        form->tvAuditRule()->TreeView()->setCurrentItem(n.item());
        form->nodeClick(n);
        EXPECT_EQ(form->showMode(), c.showMode);
        EXPECT_EQ(form->nodeKey(), QLatin1String(c.nodeKey));
        EXPECT_EQ(rowKeys(*form), QLatin1String(c.rows));
        EXPECT_EQ(current(*form), QLatin1String(c.current));
        EXPECT_EQ(form->rsSaleAuditorRS() != before, c.rebuilt);
        // The kept rows outlive every rebuilt data source.
        EXPECT_TRUE(form->levels().isOpen());
        EXPECT_EQ(form->auditors().recordCount(), 3);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(FrmPopAuditTest, MovingTheGridsRowWalksTheTreeAndStopsAtTheSiblings)
{
    // A third auditor under l'1 gives the walk room for jumps of two rows in either direction.
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, "
                               "F_SEQUENCENO, F_ADTPSNID) VALUES ('ep''1', 16, 'a6', 'l''1', 131072, 3, 3)")));
    FrmPopAudit* form = open();
    datasource::ClsRecordset& rows = *form->rsSaleAuditorRS();
    ASSERT_EQ(rowKeys(*form), QStringLiteral("a'1,a2,a6"));
    // The start is row 2, the runner's a2. The moves are one forward, two back, one forward, one
    // forward and one back.
    const struct {
        qint32 row;
        const char* selected;
    } walk[] = {{3, "a6"}, {1, "a'1"}, {2, "a2"}, {3, "a6"}, {2, "a2"}};
    for (const auto& w : walk) {
        // Only the data source is moved, without a click: the tree and the caption must follow
        // from its row change alone.
        rows.setAbsolutePosition(w.row);
        EXPECT_EQ(form->tvAuditRule()->SelectedItem().Key(), QLatin1String(w.selected)) << w.row;
        EXPECT_EQ(form->gridAuditor()->Caption(), form->tvAuditRule()->SelectedItem().Text());
    }
    // Two auditors with one sequence number: the walk backward ends at the first sibling, and the
    // row's own node is taken from the siblings.
    form->close();
    QApplication::processEvents();
    // a'1 already has number 1, so now all three siblings share it and the sequence no longer
    // settles their order.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLAOPNODE SET F_SEQUENCENO = 1 WHERE F_ARNODEID IN ('a2', 'a6')")));
    form = open();
    datasource::ClsRecordset& same = *form->rsSaleAuditorRS();
    ASSERT_EQ(same.Rows(), 3);
    for (qint32 row : {1, 2, 3, 1, 3, 2}) {
        same.setAbsolutePosition(row);
        // The expected key is read from the row itself because the order of equal sequence numbers
        // isn't fixed.
        const QString key = same.Item(QStringLiteral("F_ARNODEID"))->GetValue(0).displayText();
        EXPECT_EQ(form->tvAuditRule()->SelectedItem().Key(), key) << row;
    }
    // A walk that cannot find the row's node leaves the end sibling selected.
    form->tvAuditRule()->TreeView()->setCurrentItem(node(*form, QStringLiteral("a'1")).item());
    // Gives row 3 a key that no tree node has. The loop ended on row 2, so the move to row 3 below
    // is a real change. A false result from SetValue counts as success.
    ASSERT_FALSE(same.Item(QStringLiteral("F_ARNODEID"))->SetValue(Variant::fromString(QStringLiteral("gone")), 3));
    same.setAbsolutePosition(3);
    EXPECT_FALSE(form->tvAuditRule()->SelectedItem().isNull());
    EXPECT_EQ(form->tvAuditRule()->SelectedItem().Parent().Key(), QStringLiteral("l'1"));
}

TEST_F(FrmPopAuditTest, TheCommentOpensReadOnlyInTheTextPopUp)
{
    // Registers the real text pop-up under its name, so that the shared instance can be found
    // below.
    popups::registerPopupForms();
    FrmPopAudit* form = open();
    // Makes a'1 the current row, which is where Button takes the comment "Fine" from.
    form->nodeClick(node(*form, QStringLiteral("a'1")));
    controls::Rect rect{2000, 2000, 4000, 2300};
    form->Button(QStringLiteral("F_DESCRIPT"), rect);
    screens::PopForm* text = screens::PopFormRegistry::sharedInstance(QStringLiteral("FrmPopText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_Value, Variant::fromString(QStringLiteral("Fine")));
    EXPECT_EQ(text->m_FieldName, QStringLiteral("F_DESCRIPT"));
    EXPECT_EQ(text->m_ParentForm.data(), form);
    EXPECT_TRUE(popups::popTextReadOnly(*form->rsSaleAuditorRS(), QStringLiteral("F_DESCRIPT")));
    // A row without a comment shows the empty text.
    form->rsSaleAuditorRS()->setAbsolutePosition(2);
    form->Button(QStringLiteral("F_DESCRIPT"), rect);
    EXPECT_EQ(text->m_Value, Variant::fromString(QString()));
}

TEST_F(FrmPopAuditTest, TablesAndKeysAsTheyCome)
{
    // Any letter case of the five tables; another table is refused before any SQL.
    EXPECT_EQ(FrmPopAudit::keyColumnOf(QStringLiteral("tblExpnsRpt")), QStringLiteral("F_EPID"));
    EXPECT_EQ(FrmPopAudit::keyColumnOf(QStringLiteral("TBLSLCNTRCT")), QStringLiteral("F_SCID"));
    EXPECT_EQ(FrmPopAudit::keyColumnOf(QStringLiteral("TBLACCOUNT")), QString());
    FrmPopAudit* lower = open(QStringLiteral("tblexpnsrpt"));
    EXPECT_EQ(lower->tvAuditRule()->TreeNodes().Count(), 6);
    // Cleared so that the size check below counts only the messages of the next form.
    shown.clear();
    FrmPopAudit* other = open(QStringLiteral("TBLACCOUNT"));
    EXPECT_EQ(other->tvAuditRule()->TreeNodes().Count(), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("Only 6 kinds of record"))) << shown.first().toStdString();
    // A record that is not there: the error names the query.
    shown.clear();
    // The quote in the key must come out doubled in the reported query, and the failure must give
    // exactly one message.
    FrmPopAudit* lost = open(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("no'such"));
    EXPECT_EQ(lost->tvAuditRule()->TreeNodes().Count(), 0);
    ASSERT_EQ(shown.size(), 1);
    // The error box shows the line break as a new line.
    EXPECT_TRUE(
        shown.first().contains(QStringLiteral("Record can not be found. You can not audit it !\nSelect a.F_ARNAME From "
                                              "TBLEXPNSRPT a Where a.F_EPID = 'no''such'")))
        << shown.first().toStdString();
}

TEST_F(FrmPopAuditTest, LayoutIsAQuarterTreeAndThreeQuartersGrid)
{
    // The last two arguments are units per pixel. Margins and gap take 3 x 45, leaving 9405 - 135
    // = 9270; a quarter, rounded down, is 2317 for the tree, and the grid gets 3 x 2317 = 6951.
    // The height is 3270 - 90 = 3180.
    const auto [tree, grid] = FrmPopAudit::layoutOf(QSize(9405, 3270), 15, 15);
    EXPECT_EQ(tree, QRect(45, 45, 2317, 3180));
    EXPECT_EQ(grid, QRect(2407, 45, 6951, 3180));
    FrmPopAudit* form = open();
    // The same layout in pixels at 15 units each: 9405 / 15 = 627 and 3270 / 15 = 218. The tree's
    // 2317 becomes 154 and the grid's left edge 2407 becomes 160, both rounded down.
    EXPECT_EQ(form->size(), QSize(627, 218));
    EXPECT_EQ(form->tvAuditRule()->geometry(), QRect(3, 3, 154, 212));
    EXPECT_EQ(form->gridAuditor()->geometry().left(), 160);
}

TEST_F(FrmPopAuditTest, TheLauncherOpensItForASubmittedReport)
{
    // The launcher finds the form by name, so it must be registered first; the base TearDown
    // clears the registry.
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAudit"),
                                           [](QWidget* parent) { return new FrmPopAudit(parent); });
    userright::PersonalInformation user;
    userright::DataCenterRightSource source(m_dc->DataCenter());
    QuietRightsPort port;
    userright::MdlProcessOperation operations(user, source, port);
    // The operations object is local to this test and is shared by pointer, so it is unset again
    // before the test ends.
    MdlProcessForm::setOperations(&operations);
    ASSERT_EQ(screens::ShowPopAudit(&m_parent, screens::PopRect{}, QStringLiteral("TBLEXPNSRPT"),
                                    Variant::fromString(QLatin1String(kReport))),
              0);
    QList<FrmPopAudit*> forms = m_parent.findChildren<FrmPopAudit*>();
    ASSERT_EQ(forms.size(), 1);
    // The test sets nothing on this form itself: the status 1 and the key must have come through
    // the launcher, and 1 is the report's F_AUDITSTIDX.
    EXPECT_EQ(forms.first()->m_RetVal, 1);
    EXPECT_EQ(forms.first()->m_RecID, QLatin1String(kReport));
    forms.first()->Form_Activate();
    EXPECT_EQ(forms.first()->tvAuditRule()->TreeNodes().Count(), 6);
    MdlProcessForm::setOperations(nullptr);
    EXPECT_TRUE(port.shown.isEmpty()) << port.shown.join(u'\n').toStdString();
}

// The pop-up over the trail beside an expense sheet of the report, in each language.
class FrmPopAuditScreensTest : public accounts::test::ScreensTest<FrmPopAuditTest> {};

TEST_P(FrmPopAuditScreensTest, BesideAnExpenseSheet)
{
    // Users 1, 2 and 5 are the three auditors in the tree; fixed names keep the picture's texts
    // the same from run to run.
    for (const auto& [uid, surname, given] :
         {std::tuple{1, "Martin", "Alice"}, {2, "Chen", "Bo"}, {5, "Keller", "Ruth"}})
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = '%1', F_UGIVENNAME = '%2' WHERE F_UID = %3")
                                .arg(QLatin1String(surname), QLatin1String(given))
                                .arg(uid)));
    QWidget sheetHost;
    sheetHost.resize(680, 160);
    auto* sheet =
        dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.Expense"), &sheetHost));
    ASSERT_NE(sheet, nullptr);
    sheet->setGeometry(0, 0, 680, 160);
    (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(sheet, dialogs::MdlProcessScreenStyle::RecordSheet);
    // The sheet gets its titles first, then its data, and only then InitDisplay. A false result
    // means that the titles were read.
    ASSERT_FALSE(sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("Expense")));
    // The key has to be set before opening, since it picks the report to be read.
    m_expense.IDValue = Variant::fromString(QLatin1String(kReport));
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // The sheet is lent the fixture's recordset; sheetHost is local, so it is gone before TearDown
    // closes that recordset.
    sheet->setSheetRecordset(&ds());
    sheet->InitDisplay();
    sheetHost.show();
    FrmPopAudit* form = open();
    form->nodeClick(node(*form, QStringLiteral("a'1")));
    // Lets pending layout and paint events finish before the widgets are grabbed.
    QApplication::processEvents();
    const QPixmap left = sheetHost.grab();
    const QPixmap right = form->grab();
    // Side by side with a gap of 10: at one device pixel per unit, 680 + 627 + 10 = 1317 wide and
    // max(160, 218) = 218 high. The fill is needed because a new pixmap's content is undefined.
    QPixmap both(left.width() + right.width() + 10, std::max(left.height(), right.height()));
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(left.width() + 10, 0, right);
    // Painting has to end before the pixmap is saved.
    p.end();
    QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
    EXPECT_TRUE(both.save(QStringLiteral(QUORVEL_SCREENSHOT_DIR) + QStringLiteral("/frmpopaudit") + suffix()
                          + QStringLiteral(".png")));
    EXPECT_EQ(form->tvAuditRule()->Caption(),
              GetParam() == text::Language::Chinese ? QStringLiteral("审核状态") : QStringLiteral("Audited State"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FrmPopAuditScreensTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::expenses::test
