// A new user's first account, through the whole program from an empty QUORVEL_HOME with the real
// data server program: the own company's currency is chosen, My Accounts opens, a new account gets
// its name and phone, the address editor adds "1 Main St" in "Springfield", the account is saved,
// the screen is closed, and opened again the list shows the account with its address.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "clsaccount.h"
#include "frmaccountslist.h"
#include "frmmain.h"
#include "frmpopnewdelete.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "rpcclient.h"
#include "screenprotocol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace qv::client::test {
namespace {

QString valueOf(datasource::ClsRecordset& ds, const char* name, qint32 row = 0)
{
    return records::RecordController::valueOf(ds, QLatin1String(name), row).displayText();
}

TEST(NewUserTest, TheFirstAccountWithItsAddressIsListedAgainAfterTheScreenWasClosed)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    QStringList listed;
    QStringList problems;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&listed, &problems](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        auto screen = [&window] { return dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen()); };
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        if (!navigation || !navigation->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"))
            || !screen()) {
            problems << QStringLiteral("My Accounts did not open");
            return done();
        }
        datasource::ClsRecordset* accounts = screen()->Grid1()->GridRecordset();
        if (accounts->NewRecord()
            || accounts->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme Tools")))
            || accounts->Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("555-0100")))) {
            problems << QStringLiteral("the new account took no name or phone");
            return done();
        }
        // The address field's button opens the address editor over the new account's own list.
        controls::Rect rect{1500, 1500, 4500, 1800};
        screen()->Button(QStringLiteral("M_ADDR_DETAIL"), rect);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        auto* editor = pops.isEmpty() ? nullptr : qobject_cast<popups::FrmPopNewDelete*>(pops.last());
        if (!editor) {
            problems << QStringLiteral("the address editor did not open");
            return done();
        }
        (void)editor->Grid1()->ControlCommand(QStringLiteral("Add New Record"));
        datasource::ClsRecordset* addresses = editor->Grid1()->GridRecordset();
        if (!addresses || addresses->Rows() != 1
            || addresses->Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("1 Main St")))
            || addresses->Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("Springfield")))) {
            problems << QStringLiteral("the address row could not be typed");
            return done();
        }
        // The editor's Close command, as the user presses it.
        editor->closeByCommand();
        QApplication::processEvents();
        if (!screens::MdlProcessForm::PopFrms().isEmpty())
            problems << QStringLiteral("the address editor did not close");
        if (valueOf(*accounts, "M_ADDR_DETAIL") != u"1 Main St")
            problems << QStringLiteral("closing the editor did not take the address back: ") + valueOf(*accounts, "M_ADDR_DETAIL");
        if (screen()->Save() != 0)
            problems << QStringLiteral("the account was not saved");
        // Close the screen, then open it again: the list comes from the server.
        if (screens::ScreenProtocol::UnloadChildFrm(screen()) != 0)
            problems << QStringLiteral("the screen refused to close");
        if (!navigation->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")) || !screen()) {
            problems << QStringLiteral("My Accounts did not open again");
            return done();
        }
        accounts = screen()->Grid1()->GridRecordset();
        for (qint32 row = 1; row <= accounts->Rows(); ++row)
            listed << valueOf(*accounts, "F_ACCSNAME", row) + u'|' + valueOf(*accounts, "F_ACCTEL", row) + u'|'
                    + valueOf(*accounts, "M_ADDR_DETAIL", row) + u'|' + valueOf(*accounts, "M_ADDR_CITY", row);
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        if (!shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("newuser_my_accounts.png")));
        done();
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Acme Tools|555-0100|1 Main St|Springfield"))) << listed.join(u'\n').toStdString();
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
