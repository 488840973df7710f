// A new user's opportunity contacts, through the whole program from an empty QUORVEL_HOME with the
// real data server program: an account Acme with the contacts Smith and Jones and an opportunity of
// Acme; the opportunity's key column followed from My Opportunities opens its Contacts tab; the
// tab's New offers Acme's contacts; Smith and Jones are added, Jones reporting to Smith (typed) with
// a role; the key column followed from the account's Opportunities tab opens the Contacts tab with
// the account on the thread bar; Organization Analysis shows Jones under Smith, and Smith's name
// opens the contacts. The sales database then holds the two links and Jones's manager.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "barthreads.h"
#include "db/connection.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmmain.h"
#include "frmpopadd.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "recordcontroller.h"
#include "recordsheet.h"
#include "screenprotocol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace qv::client::test {
namespace {

// Row 0, the default, reads the current row: the test moves to Smith and then takes his F_CNTCTID
// without naming a row. Rows given explicitly count from 1.
QString value(datasource::ClsRecordset& ds, const char* name, qint32 row = 0)
{
    return records::RecordController::valueOf(ds, QLatin1String(name), row).displayText();
}

// Scans rows 1 to Rows() and stops at the first whose display text matches. The position changes
// only on a match, so after false (also for an empty recordset) the current row is still the old
// one. Jump, AddRecord and Modify below act on the current row, hence the move before them.
bool moveTo(datasource::ClsRecordset& ds, const char* column, const QString& text)
{
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        if (value(ds, column, row) == text) {
            ds.setAbsolutePosition(row);
            return true;
        }
    }
    return false;
}

// The steps run inside the mainWindowShown hook while runClientProgram is still executing. They
// only collect results in the locals below, which are compared once the program has ended.
TEST(NewUserOpportunityContactsTest, TheOpportunitysContactsAreAddedFromTheAccountAndChartedUnderTheirManager)
{
    text::setLanguageOverride(text::Language::English);
    // Must outlive the program run: the sales database under it is opened again at the end of the
    // test.
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    QStringList offered;
    QStringList threads;
    QStringList linkedAfterJump;
    int boxes = 0;
    QString jumpedTo;
    ClientProgramHooks hooks;
    // A new home has no own-company currency and the login fails without one, so the picker has to
    // be answered before the main window can appear.
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        // Asked again at each use because navigation replaces the active screen. The cast gives
        // null for another kind of screen, so !list() and !tab() also check what has opened.
        auto list = [&window] { return dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen()); };
        auto tab = [&window] { return dynamic_cast<accounts::FrmAccountTab*>(window.activeScreen()); };
        // The close is posted, not called, so that the hook returns first and the window closes
        // from the event loop. Closing it is what lets runClientProgram return.
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        auto open = [&](const char* group, const char* place) {
            return navigation && navigation->ShowChildFrm(QLatin1String(group), QLatin1String(place));
        };
        // Ends the scenario early: the callers return right after it, the window still closes, and
        // the text appears in the check on problems.
        auto fail = [&](const QString& what) {
            problems << what;
            done();
        };
        controls::Rect rect{1500, 1500, 4500, 1800};
        // Hands typed text to the screen as the grid's listener call would. It does not write the
        // field, so callers Modify the row first; false means the screen set Handled, which they
        // take as a refusal. The notice matters for linked names: the test writes only
        // MANAGER_SURNAME, yet the database must end up with Smith's id in F_MANAGERID.
        auto typeInto = [&](grid::GridListener& screen, const char* field, const QString& text) {
            bool cancel = false;
            controls::User user;
            QWidget* frm = nullptr;
            qint32 mode = 0;
            QWidget* parent = nullptr;
            screen.Text(QLatin1String(field), text, rect, cancel, user, frm, mode, parent);
            return !user.Handled;
        };

        // Acme, and its contacts Smith and Jones.
        if (!open("Accounts", "MyAccounts") || !list())
            return fail(QStringLiteral("My Accounts did not open"));
        // rows is pointed at the new screen's recordset after each navigation, since the earlier
        // one belongs to the screen before it.
        datasource::ClsRecordset* rows = list()->Grid1()->GridRecordset();
        // NewRecord and Modify report failure as true and Save as nonzero, so the chain stops at
        // the first step that fails.
        if (rows->NewRecord() || rows->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme")))
            || list()->Save() != 0)
            return fail(QStringLiteral("Acme was not saved"));
        if (!open("Accounts", "Contacts") || !tab())
            return fail(QStringLiteral("the account's Contacts tab did not open"));
        rows = tab()->Grid1()->GridRecordset();
        // Each contact is stored by UpdateRecord before the next NewRecord starts another row.
        // Both become contacts of Acme, which the picker's offer depends on later.
        for (const char* surname : {"Smith", "Jones"}) {
            if (rows->NewRecord() || rows->Modify(QStringLiteral("F_SURNAME"), Variant::fromString(QLatin1String(surname)))
                || rows->UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
                return fail(QStringLiteral("the contact %1 was not saved").arg(QLatin1String(surname)));
        }

        // An opportunity of Acme in My Opportunities.
        if (!open("Opportunities", "MyOpportunities") || !list())
            return fail(QStringLiteral("My Opportunities did not open"));
        rows = list()->Grid1()->GridRecordset();
        if (rows->NewRecord() || rows->Modify(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("Pumps")))
            || rows->Modify(QStringLiteral("ACC_SNAME"), Variant::fromString(QStringLiteral("Acme")))
            || !typeInto(*list(), "ACC_SNAME", QStringLiteral("Acme")) || list()->Save() != 0)
            return fail(QStringLiteral("the opportunity was not saved"));

        // Its key column followed: the opportunity's Contacts tab.
        bool cancel = false;
        // The second argument is the name of the key column, not a key; the row meant is the
        // current one, Pumps. The chart's jump at the end passes the id itself.
        list()->Jump(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("F_OPPID")), cancel);
        // The same class also serves the account's tabs, so the cast alone would not tell them
        // apart; the form name does.
        if (!tab() || tab()->formName() != QLatin1String("FrmOpportunityContacts"))
            return fail(QStringLiteral("the jump from My Opportunities did not open the opportunity's Contacts tab"));
        // Kept for the whole loop: the picker's choices arrive as rows of this recordset and are
        // saved through it.
        rows = tab()->Grid1()->GridRecordset();

        // New offers Acme's contacts; Smith and Jones are added one after the other.
        for (const char* surname : {"Smith", "Jones"}) {
            controls::User user;
            tab()->NewRecord(user);
            // Lets the picker come up before it is looked for among the open pop-up forms.
            QApplication::processEvents();
            popups::FrmPopAdd* picker = nullptr;
            // Pop-up forms of other kinds are passed over; if several pickers were open, the last
            // would be used.
            for (QWidget* form : screens::MdlProcessForm::PopFrms())
                picker = qobject_cast<popups::FrmPopAdd*>(form) ? qobject_cast<popups::FrmPopAdd*>(form) : picker;
            datasource::ClsRecordset* list41 = picker ? picker->Grid1()->GridRecordset() : nullptr;
            if (!list41)
                return fail(QStringLiteral("the contact picker did not open"));
            // Recorded in the first round only, while no contact is linked yet. Sorting makes the
            // check independent of the list's order.
            if (offered.isEmpty()) {
                for (qint32 row = 1; row <= list41->Rows(); ++row)
                    offered << value(*list41, "F_SURNAME", row);
                offered.sort();
            }
            // AddRecord takes the picker's current row, so the move has to come first.
            if (!moveTo(*list41, "F_SURNAME", QLatin1String(surname)) || picker->AddRecord() != 0)
                return fail(QStringLiteral("%1 was not added").arg(QLatin1String(surname)));
            // Closed before the next round, so that the search through the pop-up forms finds the
            // new picker and not this one.
            picker->closeByCommand();
            QApplication::processEvents();
            if (rows->UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
                return fail(QStringLiteral("the link of %1 was not saved").arg(QLatin1String(surname)));
        }
        // Jones reports to Smith, typed, and has a role.
        if (!moveTo(*rows, "F_SURNAME", QStringLiteral("Jones"))
            || rows->Modify(QStringLiteral("MANAGER_SURNAME"), Variant::fromString(QStringLiteral("Smith")))
            || !typeInto(*tab(), "MANAGER_SURNAME", QStringLiteral("Smith"))
            || rows->Modify(QStringLiteral("CONTACT_ROLE"), Variant::fromString(QStringLiteral("O'Brien's deputy")))
            || tab()->Save() != 0)
            return fail(QStringLiteral("Jones's manager and role were not saved"));

        // From the account's Opportunities tab, another group: the thread bar shows where it came from.
        if (screens::ScreenProtocol::UnloadChildFrm(tab()) != 0)
            return fail(QStringLiteral("the Contacts tab refused to close"));
        // Pumps is made current because the jump follows the current row. The pointers are tested
        // from left to right before the last condition dereferences them.
        if (!open("Accounts", "Opportunities") || !tab() || !tab()->Grid1() || !tab()->Grid1()->GridRecordset()
            || !moveTo(*tab()->Grid1()->GridRecordset(), "F_OPPNAME", QStringLiteral("Pumps")))
            return fail(QStringLiteral("the account's Opportunities tab does not list Pumps"));
        bool again = false;
        tab()->Jump(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("F_OPPID")), again);
        if (!tab() || tab()->formName() != QLatin1String("FrmOpportunityContacts"))
            return fail(QStringLiteral("the jump from the account's tab did not open the opportunity's Contacts tab"));
        // Panels count from 1. Their texts are copied now because the window is gone when they are
        // checked.
        for (int panel = 1; panel <= window.barThreads()->panelCount(); ++panel)
            threads << window.barThreads()->panelText(panel);
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        // The picture is taken only when the variable names a directory; its outcome does not
        // affect the test.
        if (!shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("newuser_opportunity_contacts.png")));
        // Read from the newly opened tab, so the names come from the saved links and not from the
        // recordset they were added to.
        for (qint32 row = 1; row <= tab()->Grid1()->GridRecordset()->Rows(); ++row)
            linkedAfterJump << value(*tab()->Grid1()->GridRecordset(), "F_SURNAME", row);
        linkedAfterJump.sort();
        // Organization Analysis: Jones under Smith; Smith's name opens the contact.
        if (screens::ScreenProtocol::UnloadChildFrm(tab()) != 0)
            return fail(QStringLiteral("the Contacts tab refused to close again"));
        if (!open("Opportunities", "OrganizationAnalysis") || !tab() || !tab()->Organization1())
            return fail(QStringLiteral("Organization Analysis did not open"));
        charts::Organization* chart = tab()->Organization1();
        // Pending events are handled before the layout is read, so that the boxes counted are
        // those of the opened chart.
        QApplication::processEvents();
        boxes = int(chart->layout().boxes.size());
        datasource::ClsRecordset* linked = chart->ChartRecordset();
        if (!linked || !moveTo(*linked, "F_SURNAME", QStringLiteral("Smith")))
            return fail(QStringLiteral("the chart has no Smith"));
        // No row is given, so this is the id of the row moveTo has just made current.
        const QString smith = value(*linked, "F_CNTCTID");
        // The flag is shared with the first jump and must start false: the check below takes true
        // as the sign that the jump was handled.
        cancel = false;
        // Emits the chart's own signal, as a click on the name would. The flag is read straight
        // after, so the receiver must have set it before emit returns.
        emit chart->Jump(QStringLiteral("F_CNTCTID"), Variant::fromString(smith), cancel);
        // Noted without returning, so the title reached is still recorded and the window is closed
        // by the common end.
        if (!cancel)
            problems << QStringLiteral("Smith's name did not open the contact");
        jumpedTo = window.navigation().CurrentTitleName;

        done();
    };
    // If the hook stopped early, the later values keep their initial state and fail too; the text
    // in problems names the step that caused it.
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Jones"), QStringLiteral("Smith")}));
    // The label, the account the jump came from and the opportunities.
    EXPECT_EQ(threads.size(), 3) << threads.join(u'|').toStdString();
    EXPECT_EQ(linkedAfterJump, (QStringList{QStringLiteral("Jones"), QStringLiteral("Smith")}));
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(jumpedTo, QStringLiteral("Contacts"));

    db::Connection::Options options;
    // Opened only after the client program has ended, to read what was really stored.
    options.path = home.path(QStringLiteral("home/sales.db"));
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    ASSERT_TRUE(opened.ok());
    // The third column compares the stored manager with Smith's id: 1 for Jones. Smith has no
    // manager, and NULL = id is NULL in SQL, which shows as empty text, giving "Smith||".
    auto links = opened.value()->query(QStringLiteral(
        "SELECT C.F_SURNAME, V.F_CNTCTROLE, C.F_MANAGERID = (SELECT F_CNTCTID FROM TBLCONTACT WHERE F_SURNAME = 'Smith') "
        "FROM TBLOPPVSCNTCT AS V INNER JOIN TBLCONTACT AS C ON C.F_CNTCTID = V.F_CNTCTID ORDER BY C.F_SURNAME"));
    ASSERT_TRUE(links.ok());
    QStringList stored;
    const Recordset& found = links.value();
    for (int row = 0; row < found.recordCount(); ++row)
        stored << found.value(row, 0).displayText() + u'|' + found.value(row, 1).displayText() + u'|'
                + found.value(row, 2).displayText();
    // The apostrophe in the role must come back unchanged, which shows that it survives the way
    // into the SQL database.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Jones|O'Brien's deputy|1"), QStringLiteral("Smith||")}));
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
