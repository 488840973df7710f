// The Reports menu of the main window as a new user sees it: each place opened through the real
// navigator puts its own report items into the bar's Reports pop-up, and only those, in the user's
// language.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "clsmenu.h"
#include "frmmain.h"
#include "language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace qv::client::test {
namespace {

// The captions of the bar's Reports pop-up (the menu whose bar item carries the Reports name), as
// the user sees them when it drops down.
QStringList reportCaptions(shell::FrmMain& window)
{
    QAction* reports = window.menu().actionOf(QStringLiteral("Mnu_ReportMenu"));
    if (!reports || !reports->menu() || !window.menuBar()->actions().contains(reports))
        return {QStringLiteral("<no Reports menu on the bar>")};
    QMenu* popup = reports->menu();
    emit popup->aboutToShow();
    QStringList captions;
    for (QAction* item : popup->actions()) {
        if (item->isVisible() && !item->isSeparator())
            captions << item->text();
    }
    return captions;
}

struct PlaceReports {
    const char* title;
    const char* list;
    QStringList english;
    QStringList chinese;
};

class NewUserReportMenuTest : public ::testing::TestWithParam<text::Language> {};

TEST_P(NewUserReportMenuTest, EachPlaceOpenedShowsItsReportItemsInTheBarsReportsMenu)
{
    const bool chinese = GetParam() == text::Language::Chinese;
    text::setLanguageOverride(GetParam());
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    const QList<PlaceReports> places{
        {"Accounts", "MyAccounts", {QStringLiteral("Account &List"), QStringLiteral("Account Pro&fit")},
         {QStringLiteral("客户列表(&L)"), QStringLiteral("客户利润(&F)")}},
        {"Calendar", "Daily", {QStringLiteral("Current &Day")}, {QStringLiteral("当日日程(&D)")}},
        {"Calendar", "Monthly", {QStringLiteral("Current &Month")}, {QStringLiteral("本月日程(&M)")}},
        {"Contacts", "MyContacts",
         {QStringLiteral("Contacts by &Account"), QStringLiteral("Contacts by &Opportunity"),
          QStringLiteral("Contacts by &Province"), QStringLiteral("Contact &List")},
         {QStringLiteral("联系人(按客户)(&A)"), QStringLiteral("联系人(按商机)(&O)"), QStringLiteral("联系人(按省份)(&P)"),
          QStringLiteral("联系人列表(&L)")}},
        {"Activities", "MyToDoList", {QStringLiteral("Activity &List"), QStringLiteral("Activity D&etail")},
         {QStringLiteral("活动列表(&L)"), QStringLiteral("活动明细(&E)")}},
        {"Accounts", "MyAccounts", {QStringLiteral("Account &List"), QStringLiteral("Account Pro&fit")},
         {QStringLiteral("客户列表(&L)"), QStringLiteral("客户利润(&F)")}},
    };
    QStringList problems;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        if (!navigation)
            problems << QStringLiteral("no navigation");
        for (const PlaceReports& place : places) {
            if (!navigation)
                break;
            const QString title = QString::fromLatin1(place.title);
            const QString list = QString::fromLatin1(place.list);
            if (!navigation->ShowChildFrm(title, list)) {
                problems << title + u'/' + list + QStringLiteral(" did not open");
                continue;
            }
            const QStringList expected = chinese ? place.chinese : place.english;
            const QStringList shown = reportCaptions(window);
            if (shown != expected)
                problems << title + u'/' + list + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
        }
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    text::setLanguageOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewUserReportMenuTest,
                         ::testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::client::test
