// The three query dialogs and the Find dialog as a user drives them: which buttons are enabled when,
// what the overwrite question is asked for, what a double click does, what each dialog leaves in the
// navigation state, and that a failed store call keeps the dialog open.
#include "frmmainfind.h"
#include "querydialogs.h"
#include "queriestestsupport.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "mdlprocessqueryoperate.h"
#include "language.h"
#include "navigationstate.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace qv::queries {
namespace {

namespace Q = client::MdlProcessQueryOperate;
using test::SessionTest;

const QString kAccounts = QStringLiteral("Accounts");

// Gives every dialog the same one-field data source. m_outcome starts as "stale" so that a test
// can tell an outcome the dialog has emptied from one it never touched.
class QueryDialogsTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        m_ds.FieldsInforName = QStringLiteral("AccountsMyAccounts");
        ASSERT_NE(m_ds.Add(QStringLiteral("F_ACCSNAME")), nullptr);
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    void save(const QString& name) { ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, name, m_ds), 0); }
    // Sets the session, column name and data source before Form_Load, then shows the dialog
    // without a modal run, so the test keeps control and can click. A dialog that is not shown
    // would make the later isVisible checks meaningless.
    template <class Dialog>
    void prepare(Dialog& dialog)
    {
        dialog.m_DataCenter = m_dc.get();
        dialog.m_ColumnName = kAccounts;
        dialog.m_DataSource = &m_ds;
        ASSERT_TRUE(dialog.Form_Load());
        dialog.show();
    }
    // Sends a real mouse click to the middle of the item's rectangle, so the dialog reacts as it
    // does for a user. The match is on the whole name and must be unique. The click goes to the
    // viewport, because visualItemRect gives viewport coordinates.
    static void clickName(QueryDialog& dialog, const QString& name)
    {
        const auto found = dialog.lstQueryName()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QListWidget* list = dialog.lstQueryName();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.at(0)).center());
    }
    // The names in ascending order, read straight from the table rather than from a dialog. The
    // database joins them, as in "North,South", and the split takes them apart again, so a test
    // name must not hold a comma. An empty table gives an empty list, because empty parts are
    // skipped.
    QStringList savedNames() { return scalar(QStringLiteral("SELECT group_concat(F_QUERYNAME, ',') FROM "
                                                            "(SELECT F_QUERYNAME FROM T_PQUERY ORDER BY 1)")).split(u',', Qt::SkipEmptyParts); }

    datasource::ClsRecordset m_ds;
    QString m_outcome = QStringLiteral("stale");
};

TEST_F(QueryDialogsTest, SaveQueryAsksOnlyForAnExactListedName)
{
    save(QStringLiteral("North"));
    FrmMainSaveQuery dialog(m_outcome);
    prepare(dialog);
    // Opening the dialog has already emptied "stale", so a dialog that is left without a save
    // hands back no name.
    EXPECT_EQ(m_outcome, QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Query"));
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    // Two blanks do not count as a name, so OK stays disabled.
    QTest::keyClicks(dialog.txtQueryName(), QStringLiteral("  "));
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    // The click replaces the two typed blanks with the chosen name; it does not append to them.
    clickName(dialog, QStringLiteral("North"));
    EXPECT_EQ(dialog.txtQueryName()->text(), QStringLiteral("North"));
    ASSERT_TRUE(dialog.cmdOK()->isEnabled());

    // The answer has to be queued before the click, since the question is asked and answered
    // inside it. Cancel returns to the open dialog with the outcome still empty.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Cancel);
    dialog.cmdOK()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("The selected record is existed.Overwrite it?"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_outcome, QString());

    // Another letter case is not asked about; the database then finds the query of that name.
    dialog.txtQueryName()->setText(QStringLiteral("NORTH"));
    dialog.cmdOK()->click();
    // Still the one question from before: "NORTH" differs from the listed "North" in case, so the
    // second click asked nothing.
    EXPECT_EQ(m_boxes->records().size(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_outcome, QStringLiteral("NORTH"));
    // One row with its old spelling shows that the save reached the existing query and added no
    // second one, although the outcome carries the name as typed.
    EXPECT_EQ(savedNames(), QStringList{QStringLiteral("North")});
}

TEST_F(QueryDialogsTest, SaveQueryAsWithAnEmptyNameShowsTheRuleAndStaysOpen)
{
    FrmMainSaveQueryAs dialog(m_outcome);
    prepare(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Query As..."));
    // Unlike Save Query, OK can be pressed with an empty box here; the name is checked at the
    // click.
    ASSERT_TRUE(dialog.cmdOK()->isEnabled());
    dialog.cmdOK()->click();
    // The rule is reported through ErrorReporter, so it lands in m_shown as title and description
    // and not among the message box records.
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("SaveQueryAs|Query Name can not be null!")});
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(dialog.txtQueryName(), QStringLiteral("South"));
    dialog.cmdOK()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_outcome, QStringLiteral("South"));
    EXPECT_EQ(savedNames(), QStringList{QStringLiteral("South")});
}

TEST_F(QueryDialogsTest, DeleteQueryWaitsForAChosenNameAndDeletesOnDoubleClick)
{
    save(QStringLiteral("North"));
    save(QStringLiteral("South"));
    FrmMainDeleteQuery dialog(m_outcome);
    prepare(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Query"));
    // There is no box to type in, so the name to delete can come from the list alone.
    EXPECT_EQ(dialog.txtQueryName(), nullptr);
    EXPECT_EQ(dialog.lstQueryName()->count(), 2);
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    clickName(dialog, QStringLiteral("South"));
    EXPECT_TRUE(dialog.cmdOK()->isEnabled());
    const auto item = dialog.lstQueryName()->findItems(QStringLiteral("South"), Qt::MatchExactly).at(0);
    // The double click does the whole job of OK, with no press of the button. The row must already
    // be visible, as its rectangle gives the click position.
    QTest::mouseDClick(dialog.lstQueryName()->viewport(), Qt::LeftButton, {},
                       dialog.lstQueryName()->visualItemRect(item).center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_outcome, QStringLiteral("South"));
    EXPECT_EQ(savedNames(), QStringList{QStringLiteral("North")});
    // The deletion went ahead without a question through the message box port.
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// An empty store is no error: prepare still requires Form_Load to succeed, and the list simply has
// no rows.
TEST_F(QueryDialogsTest, WithoutSavedQueriesOnlyCancelWorks)
{
    FrmMainDeleteQuery dialog(m_outcome);
    prepare(dialog);
    EXPECT_EQ(dialog.lstQueryName()->count(), 0);
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    dialog.cmdCancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_outcome, QString());
}

// The dialogs in both languages: captions from the language's table; pictures kept when
// QUORVEL_SHOT_DIR names a folder.
TEST_F(QueryDialogsTest, DialogsSpeakTheLanguageInUse)
{
    // Stored before the loop, because the dialog named save inside it hides the fixture's save
    // function.
    save(QStringLiteral("North"));
    save(QStringLiteral("南方"));
    struct Language {
        text::Language language;
        const char* suffix;
        QStringList captions;
    };
    const Language languages[] = {
        {text::Language::English, "en",
         {QStringLiteral("Save Query"), QStringLiteral("Save Query As..."), QStringLiteral("Delete Query"),
          QStringLiteral("Find My Contacts")}},
        {text::Language::Chinese, "zh",
         {QStringLiteral("保存查询"), QStringLiteral("查询另存为"), QStringLiteral("删除查询"), QStringLiteral("查找我的-联系人")}},
    };
    // Empty when the variable is not set, and then no picture is written. The result of saving a
    // picture is not checked, so a folder that cannot be written does not fail the test.
    const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    for (const Language& l : languages) {
        // Set before this round's dialogs are made, so that their construction and their Form_Load
        // both run in the language under test.
        text::setLanguageOverride(l.language);
        QString saved, savedAs, deleted;
        FrmMainSaveQuery save(saved);
        FrmMainSaveQueryAs saveAs(savedAs);
        FrmMainDeleteQuery del(deleted);
        shell::NavigationState state;
        FrmMainFind find(state, {});
        find.Form_Load();
        find.show();
        prepare(save);
        prepare(saveAs);
        prepare(del);
        save.txtQueryName()->setText(QStringLiteral("North"));
        // Row 1 is the second of the two saved names; with a row chosen, the picture shows the
        // delete dialog in use.
        del.lstQueryName()->setCurrentRow(1);
        QStringList captions;
        // The order must be that of the captions in the languages table, as the two lists are
        // compared position by position.
        const QList<std::pair<QWidget*, const char*>> dialogs{
            {&save, "save_query"}, {&saveAs, "save_query_as"}, {&del, "delete_query"}, {&find, "find"}};
        for (const auto& [dialog, name] : dialogs) {
            captions << dialog->windowTitle();
            if (!shots.isEmpty())
                dialog->grab().save(QDir(shots).filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(name),
                                                                                        QString::fromLatin1(l.suffix))));
        }
        EXPECT_EQ(captions, l.captions) << l.suffix;
        EXPECT_EQ(save.cmdOK()->text(), l.language == text::Language::English ? QStringLiteral("OK") : QStringLiteral("确定"));
    }
    // Lifts the override, which would otherwise stay in force for the tests that run after this
    // one.
    text::setLanguageOverride(std::nullopt);
}

// ---- Find dialog

class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.Form_Load();
        m_dialog.show();
    }
    // Names of the visible boxes from top to bottom. Sorting by y makes the result show where the
    // rows were placed as well as which are visible: kind 4 gives txtAccount, then txtName. It
    // relies on SetUp having shown the dialog, since a child of a hidden window is not visible.
    QStringList visibleBoxes() const
    {
        QStringList names;
        QList<QLineEdit*> boxes{m_dialog.txtFirstName(), m_dialog.txtLastName(), m_dialog.txtAccount(), m_dialog.txtName()};
        std::sort(boxes.begin(), boxes.end(), [](QLineEdit* a, QLineEdit* b) { return a->y() < b->y(); });
        for (QLineEdit* box : boxes)
            if (box->isVisible())
                names << box->objectName();
        return names;
    }

    // Must stay above m_dialog, whose initialiser takes it; members are built in the order they
    // are declared.
    shell::NavigationState m_state;
    QList<int> m_verified;
    FrmMainFind m_dialog{m_state, [this](const shell::NavigationState& s) { m_verified << s.FindKind; }};
};

TEST_F(FindDialogTest, OpensOnMyContactsWithEmptyBoxesAndNothingToPress)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Find My Contacts"));
    EXPECT_EQ(m_dialog.lstFind()->count(), 9);
    EXPECT_EQ(visibleBoxes(), (QStringList{QStringLiteral("txtFirstName"), QStringLiteral("txtLastName"),
                                           QStringLiteral("txtAccount")}));
    EXPECT_FALSE(m_dialog.cmdFind()->isEnabled());
    EXPECT_FALSE(m_dialog.cmdVerify()->isEnabled());
    // My Contacts is already selected in the dialog, yet the state holds no kind: a choice reaches
    // it when a button is pressed.
    EXPECT_EQ(m_state.FindKind, 0);
}

TEST_F(FindDialogTest, KindsPlaceTheirRowsAndOpportunitiesNeverVerify)
{
    struct Case {
        int kind;
        QStringList boxes;
    };
    const Case cases[] = {
        {4, {QStringLiteral("txtAccount"), QStringLiteral("txtName")}},
        {8, {QStringLiteral("txtAccount")}},
        {2, {QStringLiteral("txtFirstName"), QStringLiteral("txtLastName"), QStringLiteral("txtAccount")}},
    };
    for (const Case& c : cases) {
        // Text left from the previous round proves that choosing a kind empties the boxes and
        // disables Find again.
        m_dialog.txtAccount()->setText(QStringLiteral("left over"));
        m_dialog.chooseKind(c.kind);
        EXPECT_EQ(visibleBoxes(), c.boxes) << c.kind;
        EXPECT_TRUE(m_dialog.txtAccount()->text().isEmpty()) << c.kind;
        EXPECT_FALSE(m_dialog.cmdFind()->isEnabled()) << c.kind;
    }
    // Kind 5 is an opportunities kind: even with both texts filled in, Find is enabled and Verify
    // is not.
    m_dialog.chooseKind(5);
    QTest::keyClicks(m_dialog.txtAccount(), QStringLiteral("Acme"));
    QTest::keyClicks(m_dialog.txtName(), QStringLiteral("Deal"));
    EXPECT_TRUE(m_dialog.cmdFind()->isEnabled());
    EXPECT_FALSE(m_dialog.cmdVerify()->isEnabled());
    m_dialog.chooseKind(9);
    // Typed once more because the change to kind 9 has emptied the box.
    QTest::keyClicks(m_dialog.txtAccount(), QStringLiteral("Acme"));
    EXPECT_TRUE(m_dialog.cmdVerify()->isEnabled());
}

TEST_F(FindDialogTest, OkLeavesTheKindAndTextsCancelAndVerifyLeaveNone)
{
    // No kind is chosen here, so the preselected kind 1 is what OK stores. The apostrophe must
    // arrive in the state unchanged, without quoting for SQL.
    QTest::keyClicks(m_dialog.txtAccount(), QStringLiteral("O'Hara"));
    m_dialog.cmdFind()->click();
    EXPECT_EQ(m_state.FindKind, 1);
    EXPECT_EQ(m_state.FindSurname, QString());
    EXPECT_EQ(m_state.FindGivenName, QString());
    EXPECT_EQ(m_state.FindContactAccount, QStringLiteral("O'Hara"));
    // The single account box fills the account text of the other kinds as well, although a
    // contacts kind was chosen.
    EXPECT_EQ(m_state.FindAccountName, QStringLiteral("O'Hara"));

    // Works on the same state, which still holds kind 1 and "O'Hara", so the empty values below
    // are this dialog's doing.
    FrmMainFind cancelled(m_state, {});
    cancelled.Form_Load();
    cancelled.cmdCancel()->click();
    EXPECT_EQ(m_state.FindKind, 0);
    EXPECT_EQ(m_state.FindContactAccount, QString());

    // The callback sees the state filled with kind 7 and "Acme" while it runs. Afterwards the kind
    // is 0 again, so a Verify does not leave a Find behind for the shell to carry out.
    FrmMainFind verified(m_state, [this](const shell::NavigationState& s) {
        m_verified << s.FindKind;
        EXPECT_EQ(s.FindAccountName, QStringLiteral("Acme"));
    });
    verified.Form_Load();
    verified.chooseKind(7);
    QTest::keyClicks(verified.txtAccount(), QStringLiteral("Acme"));
    verified.cmdVerify()->click();
    EXPECT_EQ(m_verified, QList<int>{7});
    EXPECT_EQ(m_state.FindKind, 0);
}

} // namespace
} // namespace qv::queries

int main(int argc, char** argv)
{
    // Widgets need the application object, so it is made before any test runs and outlives them
    // all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
