// A new proposal and a new contract typed on their list screen and saved by F5 (the Records menu's
// Refresh, which saves the record before it reads the list again), as on the other record screens:
// the record is the server's afterwards, with the number the server gave it.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "clsmenu.h"
#include "frmaccountslist.h"
#include "frmmain.h"
#include "grid.h"
#include "language.h"
#include "recordcontroller.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace qv::client::test {
namespace {

TEST(NewUserDocumentSaveTest, F5SavesANewProposalAndContract)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    QStringList saved;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        const struct {
            const char* title;
            const char* list;
            const char* nameField;
            const char* numberField;
        } kinds[] = {{"Proposals", "MyProposals", "F_PPSNAME", "F_PPSNO"}, {"Contracts", "MyContracts", "F_SCNAME", "F_SCNO"}};
        for (const auto& k : kinds) {
            const QString place = QString::fromLatin1(k.title);
            if (!navigation || !navigation->ShowChildFrm(place, QString::fromLatin1(k.list))) {
                problems << place + QStringLiteral(" did not open");
                continue;
            }
            auto* screen = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
            datasource::ClsRecordset* rows = screen ? screen->Grid1()->GridRecordset() : nullptr;
            const QString name = place + QStringLiteral(" typed");
            if (!rows || rows->NewRecord() || rows->Modify(QString::fromLatin1(k.nameField), Variant::fromString(name))) {
                problems << place + QStringLiteral(": no new record took the name");
                continue;
            }
            QAction* refresh = window.menu().actionOf(QStringLiteral("Mnu_Refresh"));
            window.SetMenuToolbarStatus();
            if (!refresh || !refresh->isEnabled()) {
                problems << place + QStringLiteral(": F5 is not enabled on the new record");
                continue;
            }
            refresh->trigger();
            QApplication::processEvents();
            rows = screen->Grid1()->GridRecordset();
            for (qint32 row = 1; rows && row <= rows->Rows(); ++row) {
                if (records::RecordController::valueOf(*rows, QLatin1String(k.nameField), row).displayText() == name)
                    saved << place + u'|'
                                 + (records::RecordController::valueOf(*rows, QLatin1String(k.numberField), row)
                                            .displayText()
                                            .isEmpty()
                                        ? QStringLiteral("no number")
                                        : QStringLiteral("numbered"));
            }
        }
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("Proposals|numbered"), QStringLiteral("Contracts|numbered")}));
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
