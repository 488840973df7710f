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
    // The action must exist, carry a menu and stand on the bar itself. Otherwise a placeholder
    // caption is returned, which matches no expected list and so turns up readable in the failure
    // text instead of as a null dereference.
    QAction* reports = window.menu().actionOf(QStringLiteral("Mnu_ReportMenu"));
    if (!reports || !reports->menu() || !window.menuBar()->actions().contains(reports))
        return {QStringLiteral("<no Reports menu on the bar>")};
    QMenu* popup = reports->menu();
    // Qt emits this signal just before a menu drops down. Emitting it here runs whatever prepares
    // the items at that moment without opening a pop-up that would wait for the user.
    emit popup->aboutToShow();
    QStringList captions;
    for (QAction* item : popup->actions()) {
        // Hidden items and separators are left out because the user cannot choose them. The text
        // keeps its & mnemonic, so the expected captions carry it too.
        if (item->isVisible() && !item->isSeparator())
            captions << item->text();
    }
    return captions;
}

// title and list are the two arguments of ShowChildFrm. The captions stand in menu order, since
// QStringList equality compares position by position.
struct PlaceReports {
    const char* title;
    const char* list;
    QStringList english;
    QStringList chinese;
};

class NewUserReportMenuTest : public ::testing::TestWithParam<text::Language> {};

// Runs the whole client once per language, each time from its own new home.
TEST_P(NewUserReportMenuTest, EachPlaceOpenedShowsItsReportItemsInTheBarsReportsMenu)
{
    const bool chinese = GetParam() == text::Language::Chinese;
    // Set before the program starts, so that whatever it builds from then on uses the language
    // under test.
    text::setLanguageOverride(GetParam());
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    // The account screens also report the assets, service requests and category scores of their
    // records; the opportunity and contact screens the category scores of theirs.
    const QStringList accountsEnglish{QStringLiteral("Account &List"),        QStringLiteral("Account Pro&fit"),
                                      QStringLiteral("Account &Assets"),      QStringLiteral("Service &Surveys"),
                                      QStringLiteral("Service &Expenses"),    QStringLiteral("Account Category Sc&ores"),
                                      QStringLiteral("Service &Request Category Scores")};
    // The same seven items in the same order as the English list; an item added to one needs its
    // counterpart at the same place in the other.
    const QStringList accountsChinese{QStringLiteral("客户列表(&L)"), QStringLiteral("客户利润(&F)"),
                                      QStringLiteral("客户资产(&A)"), QStringLiteral("服务调查(&S)"),
                                      QStringLiteral("服务费用(&E)"), QStringLiteral("客户分类评分(&O)"),
                                      QStringLiteral("服务请求分类评分(&R)")};
    // The order is part of the test, because all places are opened in one running window. Calendar
    // appears with Daily and then Monthly, so the items must follow the list and not just the
    // group. Accounts comes a second time after other places, so its items must return complete
    // and without duplicates.
    const QList<PlaceReports> places{
        {"Opportunities", "MyOpportunities",
         {QStringLiteral("Opportunities by &City"), QStringLiteral("Opportunities by &Province"),
          QStringLiteral("Opportunities by Close &Date"), QStringLiteral("Opportunities by Sales &Stage"),
          QStringLiteral("Opportunity &List"), QStringLiteral("Opportunity D&etail"),
          QStringLiteral("Opportunities by Sales &Team"), QStringLiteral("Revenue at &60%"),
          QStringLiteral("Revenue at &70%"), QStringLiteral("Revenue at &80%"), QStringLiteral("Revenue at &90%"),
          QStringLiteral("Revenue at &100%"), QStringLiteral("Sales Pro&fit"),
          QStringLiteral("Opportunity Category Sc&ores")},
         {QStringLiteral("商机(按城市)(&C)"), QStringLiteral("商机(按省份)(&P)"), QStringLiteral("商机(按结束日期)(&D)"),
          QStringLiteral("商机(按销售阶段)(&S)"), QStringLiteral("商机列表(&L)"), QStringLiteral("商机明细(&E)"),
          QStringLiteral("商机(按销售团队)(&T)"), QStringLiteral("收入分析(60%)(&6)"), QStringLiteral("收入分析(70%)(&7)"),
          QStringLiteral("收入分析(80%)(&8)"), QStringLiteral("收入分析(90%)(&9)"), QStringLiteral("收入分析(100%)(&1)"),
          QStringLiteral("销售利润(&F)"), QStringLiteral("商机分类评分(&O)")}},
        {"Accounts", "MyAccounts", accountsEnglish, accountsChinese},
        {"Calendar", "Daily", {QStringLiteral("Current &Day")}, {QStringLiteral("当日日程(&D)")}},
        {"Calendar", "Monthly", {QStringLiteral("Current &Month")}, {QStringLiteral("本月日程(&M)")}},
        {"Contacts", "MyContacts",
         {QStringLiteral("Contacts by &Account"), QStringLiteral("Contacts by &Opportunity"),
          QStringLiteral("Contacts by &Province"), QStringLiteral("Contact &List"),
          QStringLiteral("Contact Category &Scores")},
         {QStringLiteral("联系人(按客户)(&A)"), QStringLiteral("联系人(按商机)(&O)"), QStringLiteral("联系人(按省份)(&P)"),
          QStringLiteral("联系人列表(&L)"), QStringLiteral("联系人分类评分(&S)")}},
        {"Activities", "MyToDoList", {QStringLiteral("Activity &List"), QStringLiteral("Activity D&etail")},
         {QStringLiteral("活动列表(&L)"), QStringLiteral("活动明细(&E)")}},
        {"Accounts", "MyAccounts", accountsEnglish, accountsChinese},
        // The contract printed, the payments of the list's scope and an agreement of the contract's account.
        {"Contracts", "MyContracts",
         {QStringLiteral("&Print Contract"), QStringLiteral("Contract Pa&yments"), QStringLiteral("Print A&greement")},
         {QStringLiteral("打印合同(&P)"), QStringLiteral("合同付款(&Y)"), QStringLiteral("打印协议(&G)")}},
    };
    QStringList problems;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    // The locals are captured by reference; this holds because runClientProgram returns before
    // they go out of scope.
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        // Only noted here: the loop then breaks at its first place, and the window is still closed
        // below.
        if (!navigation)
            problems << QStringLiteral("no navigation");
        for (const PlaceReports& place : places) {
            if (!navigation)
                break;
            const QString title = QString::fromLatin1(place.title);
            const QString list = QString::fromLatin1(place.list);
            if (!navigation->ShowChildFrm(title, list)) {
                problems << title + u'/' + list + QStringLiteral(" did not open");
                // Goes on with the next place, so one run reports all places that fail.
                continue;
            }
            const QStringList expected = chinese ? place.chinese : place.english;
            const QStringList shown = reportCaptions(window);
            // An exact comparison: an extra, absent or misplaced item counts. If Daily's item
            // stayed after the change to Monthly, the report would read "Calendar/Monthly: Current
            // &Day, Current &Month instead of Current &Month".
            if (shown != expected)
                problems << title + u'/' + list + QStringLiteral(": ") + shown.join(QStringLiteral(", "))
                                + QStringLiteral(" instead of ") + expected.join(QStringLiteral(", "));
        }
        // Reached on success and failure alike. The posted close runs after the hook has returned
        // and ends the program; without it runClientProgram would keep waiting.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // The override outlasts the program run, so it is removed here for the tests that follow in
    // the same process.
    text::setLanguageOverride(std::nullopt);
}

// A further language needs more than a value here: the test treats whatever is not Chinese as
// English when it picks the expected captions.
INSTANTIATE_TEST_SUITE_P(Languages, NewUserReportMenuTest,
                         ::testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::client::test
