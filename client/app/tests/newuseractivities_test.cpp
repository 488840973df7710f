// A new user's first activity, through the whole program from an empty QUORVEL_HOME with the real
// data server program: the account Acme with the contact Smith; on Acme's Activities tab a new
// activity with its contact typed and resolved and a total work of "2 hours"; My To-Do List lists
// it, and its status typed as completed there sets the ratio and the completion time; Smith's link
// in My Contacts opens his Activities tab (within the group: no thread entry). The sales database then
// holds the one activity with Acme's and Smith's keys, 120 minutes and the completion.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "barthreads.h"
#include "db/connection.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmmain.h"
#include "grid.h"
#include "language.h"
#include "recordcontroller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace qv::client::test {
namespace {

QString cellOf(datasource::ClsRecordset& ds, const char* name, qint32 row = 0)
{
    return records::RecordController::valueOf(ds, QLatin1String(name), row).displayText();
}

TEST(NewUserActivitiesTest, AnAccountsActivityIsListedCompletedAndReachedFromItsContact)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    QString listed;
    QString shownWork;
    QString ratio;
    QString contactTab;
    int threadPanels = 0;
    int threadPanelsBefore = -1;
    qint32 contactActivities = -1;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        auto list = [&window] { return dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen()); };
        auto tab = [&window] { return dynamic_cast<accounts::FrmAccountTab*>(window.activeScreen()); };
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        auto open = [&](const char* group, const char* place) {
            return navigation && navigation->ShowChildFrm(QLatin1String(group), QLatin1String(place));
        };
        auto fail = [&](const QString& what) {
            problems << what;
            done();
        };
        controls::Rect rect{1500, 1500, 4500, 1800};
        // Types text into field as the grid does: stored, then handed to the screen's Text event.
        auto typeInto = [&](grid::GridListener& screen, datasource::ClsRecordset& rows, const char* field,
                            const QString& text) {
            if (rows.Modify(QString::fromLatin1(field), Variant::fromString(text)))
                return false;
            bool cancel = false;
            controls::User user;
            QWidget* frm = nullptr;
            qint32 mode = 0;
            QWidget* parent = nullptr;
            screen.Text(QLatin1String(field), text, rect, cancel, user, frm, mode, parent);
            return !user.Handled;
        };

        // Acme and its contact Smith.
        if (!open("Accounts", "MyAccounts") || !list())
            return fail(QStringLiteral("My Accounts did not open"));
        datasource::ClsRecordset* rows = list()->Grid1()->GridRecordset();
        if (rows->NewRecord() || rows->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme")))
            || list()->Save() != 0)
            return fail(QStringLiteral("Acme was not saved"));
        if (!open("Accounts", "Contacts") || !tab())
            return fail(QStringLiteral("the account's Contacts tab did not open"));
        rows = tab()->Grid1()->GridRecordset();
        if (rows->NewRecord() || rows->Modify(QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Smith")))
            || rows->UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
            return fail(QStringLiteral("Smith was not saved"));

        // Acme's Activities tab: a new activity with Smith typed and two hours of work.
        if (!open("Accounts", "Activities") || !tab() || tab()->formName() != QLatin1String("FrmAccountActivities"))
            return fail(QStringLiteral("the account's Activities tab did not open"));
        rows = tab()->Grid1()->GridRecordset();
        if (rows->NewRecord()
            || rows->Modify(QStringLiteral("F_ACTNAME"), Variant::fromString(QStringLiteral("Call about O'Hara's order")))
            || !typeInto(*tab(), *rows, "CONTACT_SURNAME", QStringLiteral("Smith"))
            || rows->Modify(QStringLiteral("F_ACTPLANLOAD"), Variant::fromString(QStringLiteral("2 hours")))
            || tab()->Save() != 0)
            return fail(QStringLiteral("the activity was not saved"));

        // My To-Do List lists it; completed there.
        if (!open("Activities", "MyToDoList") || !list())
            return fail(QStringLiteral("My To-Do List did not open"));
        rows = list()->Grid1()->GridRecordset();
        for (qint32 row = 1; row <= rows->Rows(); ++row)
            listed += cellOf(*rows, "F_ACTNAME", row) + u'|' + cellOf(*rows, "ACC_SNAME", row) + u'|'
                + cellOf(*rows, "CONTACT_SURNAME", row) + u';';
        shownWork = cellOf(*rows, "F_ACTPLANLOAD");
        if (rows->Rows() != 1 || !typeInto(*list(), *rows, "ACT_STATUS", QStringLiteral("Completed")))
            return fail(QStringLiteral("the status was not taken"));
        ratio = cellOf(*rows, "F_CMPLTRATIO");
        if (list()->Save() != 0)
            return fail(QStringLiteral("the completion was not saved"));

        // Smith's link in My Contacts: his Activities tab, the list on the thread bar.
        if (!open("Contacts", "MyContacts") || !list())
            return fail(QStringLiteral("My Contacts did not open"));
        threadPanelsBefore = window.barThreads()->panelCount();
        bool cancel = false;
        list()->Jump(QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("F_CNTCTID")), cancel);
        if (tab())
            contactTab = tab()->formName();
        threadPanels = window.barThreads()->panelCount();
        if (tab() && tab()->Grid1()->GridRecordset())
            contactActivities = tab()->Grid1()->GridRecordset()->Rows();
        done();
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(listed, QStringLiteral("Call about O'Hara's order|Acme|Smith;"));
    EXPECT_EQ(shownWork, QStringLiteral("2hours"));
    EXPECT_EQ(ratio, QStringLiteral("1"));
    EXPECT_EQ(contactTab, QStringLiteral("FrmContactActivities"));
    // The jump stays in the Contacts group: the thread bar keeps no entry for it.
    EXPECT_EQ(threadPanels, threadPanelsBefore);
    EXPECT_EQ(contactActivities, 1);

    db::Connection::Options options;
    options.path = home.path(QStringLiteral("home/sales.db"));
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    auto stored = opened.value()->query(QStringLiteral(
        "SELECT A.F_ACTNAME, A.F_ACCID = (SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCSNAME = 'Acme'), "
        "A.F_CNTCTID = (SELECT F_CNTCTID FROM TBLCONTACT WHERE F_SURNAME = 'Smith'), A.F_ACTPLANLOAD, "
        "A.F_ACTSTATUSIDX, A.F_CMPLTRATIO, A.F_ACTCMPLTTIME IS NOT NULL FROM TBLACTIVITY AS A"));
    ASSERT_TRUE(stored.ok());
    const Recordset& found = stored.value();
    ASSERT_EQ(found.recordCount(), 1);
    QStringList cells;
    for (int col = 0; col < 7; ++col)
        cells << found.value(0, col).displayText();
    EXPECT_EQ(cells.join(u'|'), QStringLiteral("Call about O'Hara's order|1|1|120|2|1|1"));
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
