// A new user's first contact, through the whole program from an empty QUORVEL_HOME with the real
// data server program: a new account with its address is saved in My Accounts; its Contacts tab
// adds a contact with names, phone and e-mail whose office address is chosen from the account's
// addresses; the tab is closed; My Accounts, opened again, finds the account by a query and its
// Contacts tab lists the contact; My Contacts lists it with that address, and its e-mail column
// hands the address to the mail program (a stand-in first on PATH).
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "clscontact.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmmain.h"
#include "frmpopnewdelete.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "recordcontroller.h"
#include "rpcclient.h"
#include "screenprotocol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace qv::client::test {
namespace {

// Drives the client from inside its main-window hook: screens are opened by group and place,
// values are typed straight into the recordsets behind their grids, and what the screens then show
// is gathered in string lists. The hook only records, in problems, tabListed and myContacts; the
// expectations on them run once runClientProgram has returned. The steps build on each other, as
// the contact's office address is picked from the address saved with the account, and the message
// at the end needs the contact's e-mail. This helper gives the displayed text of one field, the
// form in which values are compared.
QString cell(datasource::ClsRecordset& ds, const char* name, qint32 row = 0)
{
    return records::RecordController::valueOf(ds, QLatin1String(name), row).displayText();
}

TEST(NewUserContactsTest, TheFirstContactOfAnAccountIsFoundAgainThroughTheAccountAndInMyContacts)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    const QString bin = home.path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // The stand-in mail program writes its arguments, one a line.
    const QString mailed = QDir(bin).filePath(QStringLiteral("args.txt"));
    {
        // The inner block ends the life of the QFile, which flushes and closes the script before
        // the client can start it.
        QFile script(QDir(bin).filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to a .tmp file that mv then renames, so args.txt appears only when
        // complete and its mere existence can be waited for below.
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n")
                         .arg(mailed)
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // The first match on PATH wins, so bin goes in front; the old value stays behind it because
    // the script itself needs mv. From here on the test uses EXPECT and no ASSERT, so a failed
    // check still reaches the line that restores PATH.
    qputenv("PATH", QFile::encodeName(bin) + ":" + oldPath);

    QStringList problems;
    QStringList tabListed;
    QStringList myContacts;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        // The active screen is looked up anew at each call, because every navigation can change
        // it; the cast gives null when a screen of another class is in front. The same class
        // serves My Accounts and My Contacts.
        auto list = [&window] { return dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen()); };
        auto tab = [&window] { return dynamic_cast<accounts::FrmAccountTab*>(window.activeScreen()); };
        // The close is queued, so it runs after the hook has returned to the event loop. Every way
        // out of the hook calls done, as the window would otherwise stay open and the test would
        // not end.
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        auto shoot = [&](const char* name) {
            if (!shots.isEmpty())
                window.grab().save(QDir(shots).filePath(QLatin1String(name)));
        };
        auto open = [&](const char* group, const char* place) {
            // A missing navigation object counts as a failed open, so the first step reports it
            // and the later ones need no check of their own.
            return navigation && navigation->ShowChildFrm(QLatin1String(group), QLatin1String(place));
        };
        // The newest pop-up as the child-row editor, closed as the user closes it.
        auto newestEditor = [&problems](const char* what) {
            QApplication::processEvents();
            const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
            // last() must not be called on an empty list, hence the test before it. A newest
            // pop-up of another class also gives null and is reported as not opened.
            auto* editor = pops.isEmpty() ? nullptr : qobject_cast<popups::FrmPopNewDelete*>(pops.last());
            if (!editor) {
                problems << QStringLiteral("the %1 editor did not open").arg(QLatin1String(what));
                // The cast is needed for the lambda's return type: a bare nullptr would be deduced
                // as another type than the editor pointer returned below.
                return static_cast<popups::FrmPopNewDelete*>(nullptr);
            }
            return editor;
        };

        // My Accounts: a new account with its address.
        if (!open("Accounts", "MyAccounts") || !list()) {
            problems << QStringLiteral("My Accounts did not open");
            return done();
        }
        datasource::ClsRecordset* accounts = list()->Grid1()->GridRecordset();
        // NewRecord and Modify return something true on failure, so the || chain stops at the
        // first step that fails and the later ones are not tried.
        if (accounts->NewRecord()
            || accounts->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme Tools")))) {
            problems << QStringLiteral("the new account took no name");
            return done();
        }
        controls::Rect rect{1500, 1500, 4500, 1800};
        list()->Button(QStringLiteral("M_ADDR_DETAIL"), rect);
        popups::FrmPopNewDelete* editor = newestEditor("address");
        if (!editor)
            return done();
        (void)editor->Grid1()->ControlCommand(QStringLiteral("Add New Record"));
        datasource::ClsRecordset* addresses = editor->Grid1()->GridRecordset();
        if (!addresses || addresses->Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("1 Main St")))
            || addresses->Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("Springfield")))) {
            problems << QStringLiteral("the address row could not be typed");
            return done();
        }
        // The test makes no separate save for the address: after the editor is closed, the one
        // Save of the list follows, and the address shown in My Contacts at the end proves that it
        // was stored.
        editor->closeByCommand();
        QApplication::processEvents();
        if (list()->Save() != 0) {
            problems << QStringLiteral("the account was not saved");
            return done();
        }

        // Its Contacts tab: a new contact with its office address chosen from the account's.
        if (!open("Accounts", "Contacts") || !tab()) {
            problems << QStringLiteral("the Contacts tab did not open");
            return done();
        }
        datasource::ClsRecordset* contacts = tab()->Grid1()->GridRecordset();
        if (!contacts || contacts->NewRecord()
            || contacts->Modify(QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Adams")))
            || contacts->Modify(QStringLiteral("F_GIVENNAME"), Variant::fromString(QStringLiteral("Ann")))
            || contacts->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0101")))
            || contacts->Modify(QStringLiteral("F_EMAIL"), Variant::fromString(QStringLiteral("ann@acme.example")))) {
            problems << QStringLiteral("the new contact could not be typed");
            return done();
        }
        tab()->Button(QStringLiteral("O_ADDR_DETAIL"), rect);
        editor = newestEditor("office address");
        if (!editor)
            return done();
        // This problem is noted without leaving, so the run goes on and can report later ones too;
        // the steps that return are those whose result the following code depends on.
        if (!editor->Grid1()->GridRecordset() || editor->Grid1()->GridRecordset()->Rows() != 1)
            problems << QStringLiteral("the office address editor does not list the account's one address");
        shoot("newuser_office_address.png");
        // No row is picked in the editor: with the account's single address listed, closing it is
        // enough to bring "1 Main St" into the contact, which the next check reads back.
        editor->closeByCommand();
        QApplication::processEvents();
        if (cell(*contacts, "O_ADDR_DETAIL") != u"1 Main St")
            problems << QStringLiteral("the office address was not taken: ") + cell(*contacts, "O_ADDR_DETAIL");
        if (tab()->Save() != 0)
            problems << QStringLiteral("the contact was not saved");
        shoot("newuser_contacts_tab.png");
        // Closing the tab makes the listing further down come from a newly opened one, not from
        // the rows just typed.
        if (screens::ScreenProtocol::UnloadChildFrm(tab()) != 0)
            problems << QStringLiteral("the tab refused to close");

        // My Accounts again: the account found by a query, and its Contacts tab.
        if (!open("Accounts", "MyAccounts") || !list()) {
            problems << QStringLiteral("My Accounts did not open again");
            return done();
        }
        accounts = list()->Grid1()->GridRecordset();
        // The order matters: after NewQuery, Modify sets a search condition where after NewRecord
        // it typed a value, and ExecuteQuery then replaces the rows with the matches. "Acme Tools"
        // must leave exactly one row.
        if (accounts->NewQuery() || accounts->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme Tools")))
            || accounts->ExecuteQuery() || accounts->Rows() != 1) {
            problems << QStringLiteral("the query did not find the account");
            return done();
        }
        if (!open("Accounts", "Contacts") || !tab()) {
            problems << QStringLiteral("the Contacts tab did not open again");
            return done();
        }
        // The recordset is fetched again because the earlier pointer came from the tab that was
        // closed. Rows are numbered from 1 up to and including Rows().
        contacts = tab()->Grid1()->GridRecordset();
        for (qint32 row = 1; row <= contacts->Rows(); ++row)
            tabListed << cell(*contacts, "F_SURNAME", row) + u'|' + cell(*contacts, "F_EMAIL", row);

        // My Contacts: the contact with the account's address as its office address.
        if (!open("Contacts", "MyContacts") || !list()) {
            problems << QStringLiteral("My Contacts did not open");
            return done();
        }
        contacts = list()->Grid1()->GridRecordset();
        for (qint32 row = 1; row <= contacts->Rows(); ++row)
            myContacts << cell(*contacts, "F_SURNAME", row) + u'|' + cell(*contacts, "F_GIVENNAME", row) + u'|'
                    + cell(*contacts, "F_OFFICETEL", row) + u'|' + cell(*contacts, "ACC_SNAME", row) + u'|'
                    + cell(*contacts, "O_ADDR_DETAIL", row) + u'|' + cell(*contacts, "O_ADDR_CITY", row);
        shoot("newuser_my_contacts.png");
        // Jump is handed a column and a text but no row, so the contact's record is made current
        // first.
        contacts->setAbsolutePosition(1);
        bool cancel = false;
        list()->Jump(QStringLiteral("F_EMAIL"), Variant::fromString(QStringLiteral("Email")), cancel);
        // Here a set cancel is the sign of success: it tells that the jump was dealt with by
        // opening a message.
        if (!cancel)
            problems << QStringLiteral("the e-mail column did not open a message");
        done();
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // Whole lists are compared, so a second or repeated row fails the test just as a missing one
    // does.
    EXPECT_EQ(tabListed, QStringList{QStringLiteral("Adams|ann@acme.example")});
    EXPECT_EQ(myContacts, QStringList{QStringLiteral("Adams|Ann|555-0101|Acme Tools|1 Main St|Springfield")});
    QElapsedTimer waited;
    waited.start();
    // The mail script is a process of its own and may finish after the client has ended, so its
    // file is polled every 20 ms for up to a minute. If it never comes, the open below fails and
    // the text read is empty, so both expectations report it.
    while (!QFile::exists(mailed) && waited.elapsed() < 60000) // for a busy machine
        QThread::msleep(20);
    QFile args(mailed);
    EXPECT_TRUE(args.open(QIODevice::ReadOnly));
    // The script ends each argument with a line break, so this text also proves that the address
    // came as one single argument; a second one would add a line.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("mailto:ann@acme.example\n"));
    qputenv("PATH", oldPath);
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
