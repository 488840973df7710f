// A user's path with saved queries, through the whole program from an empty QUORVEL_HOME with the
// real data server program: three accounts are added on My Accounts, a new query on the name is
// executed and saved as "North", the screen is closed and opened again, choosing "North" in the
// query bar lists the same rows, the query is deleted, and Find "Find My Accounts" "Acme" opens My
// Accounts on Acme alone. The dialogs are driven as the user would, and their pictures (English
// and Chinese) are kept when QUORVEL_SHOT_DIR names a folder.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "newuserhome.h"
#include "frmmaincurrency.h"

#include "barquery.h"
#include "clsaccount.h"
#include "frmaccountslist.h"
#include "frmmain.h"
#include "frmmainfind.h"
#include "grid.h"
#include "language.h"
#include "querydialogs.h"
#include "rpcclient.h"
#include "screenprotocol.h"
#include "screenqueryoperate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace qv::client::test {
namespace {

void keepPicture(QWidget& widget, const QString& name)
{
    const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (shots.isEmpty())
        return;
    widget.show();
    QApplication::processEvents();
    widget.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

QStringList namesOf(datasource::ClsRecordset& ds)
{
    QStringList names;
    for (qint32 row = 1; row <= ds.Rows(); ++row)
        names << records::RecordController::valueOf(ds, QStringLiteral("F_ACCSNAME"), row).displayText();
    names.sort();
    return names;
}

TEST(SavedQueryPathTest, SaveReopenChooseDeleteAndFind)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    QStringList problems;
    QStringList executed, reopened, found;
    QString barAfterDelete = QStringLiteral("unset");
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        auto screen = [&window] { return dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen()); };
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        auto command = [&window](const char* word) { window.dispatcher().ProcessCommand(QString::fromLatin1(word)); };
        if (!navigation || !navigation->queries()
            || !navigation->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")) || !screen()) {
            problems << QStringLiteral("My Accounts did not open");
            return done();
        }
        for (const char* name : {"Acme Tools", "North Star", "Northwind"}) {
            datasource::ClsRecordset* ds = screen()->Grid1()->GridRecordset();
            if (ds->NewRecord() || ds->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QString::fromLatin1(name)))
                || screen()->Save() != 0)
                problems << QStringLiteral("account not added: ") + QString::fromLatin1(name);
        }
        // New Query, a criterion on the name, Execute.
        screen()->Grid1()->setFocus();
        command("New Query");
        datasource::ClsRecordset* ds = screen()->Grid1()->GridRecordset();
        if (ds->Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("North%"))))
            problems << QStringLiteral("the criterion was not taken");
        command("Execute Query");
        executed = namesOf(*screen()->Grid1()->GridRecordset());

        // Save Query: no query is chosen in the bar, so the dialog asks for the name.
        queries::ScreenQueryOperate& q = *navigation->queries();
        q.setDialogRunner([&](QDialog& dialog) {
            auto* save = qobject_cast<queries::FrmMainSaveQuery*>(&dialog);
            if (!save)
                return;
            save->txtQueryName()->setText(QStringLiteral("North"));
            keepPicture(dialog, QStringLiteral("save_query_en"));
            save->cmdOK()->click();
        });
        command("Save Query");
        if (window.barQuery()->value(toolbar::BarQuery::ValueOption::Key) != u"North")
            problems << QStringLiteral("the bar does not show the saved query");

        // Close the screen, open it again and choose the query in the bar.
        if (screens::ScreenProtocol::UnloadChildFrm(screen()) != 0)
            problems << QStringLiteral("the screen refused to close");
        window.navigation().CurrentTitleName.clear();
        if (!navigation->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")) || !screen()) {
            problems << QStringLiteral("My Accounts did not open again");
            return done();
        }
        screen()->Grid1()->setFocus();
        window.barQuery()->selectItem(QStringLiteral("North"));
        emit window.barQuery()->selectChange(QStringLiteral("North"), QStringLiteral("North"));
        reopened = namesOf(*screen()->Grid1()->GridRecordset());

        // Delete Query: the name is chosen in the list and OK pressed.
        q.setDialogRunner([&](QDialog& dialog) {
            auto* del = qobject_cast<queries::FrmMainDeleteQuery*>(&dialog);
            if (!del || del->lstQueryName()->count() != 1)
                return;
            keepPicture(dialog, QStringLiteral("delete_query_en"));
            del->lstQueryName()->setCurrentRow(0);
            del->cmdOK()->setEnabled(true);
            del->cmdOK()->click();
        });
        command("Delete Query");
        barAfterDelete = window.barQuery()->value(toolbar::BarQuery::ValueOption::Key);

        // Find "Find My Accounts" "Acme".
        q.setDialogRunner([&](QDialog& dialog) {
            auto* find = qobject_cast<queries::FrmMainFind*>(&dialog);
            if (!find)
                return;
            find->chooseKind(7);
            find->txtAccount()->setText(QStringLiteral("Acme"));
            keepPicture(dialog, QStringLiteral("find_en"));
            find->cmdFind()->click();
        });
        command("Find");
        if (!screen())
            problems << QStringLiteral("Find opened no account list");
        else
            found = namesOf(*screen()->Grid1()->GridRecordset());
        if (window.navigation().CurrentListName != u"MyAccounts")
            problems << QStringLiteral("Find opened ") + window.navigation().CurrentListName;
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        if (!shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("find_result_en.png")));
        done();
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    const QStringList north{QStringLiteral("North Star"), QStringLiteral("Northwind")};
    EXPECT_EQ(executed, north);
    EXPECT_EQ(reopened, north);
    EXPECT_EQ(barAfterDelete, QString());
    EXPECT_EQ(found, QStringList{QStringLiteral("Acme Tools")});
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
