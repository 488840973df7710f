// The login of a fresh installation whose own company has no currency: the picker is shown; an
// administrator's choice (a listed or a newly added currency) lets the login go on, while another
// user's choice is refused by the server, reported, and the login fails without a currency.
#include "startupfixture.h"

#include "currencypicker.h"
#include "frmmaincurrency.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace qv::client::test {
namespace {

class NoCurrency : public CurrencyPicker {
public:
    void pickOwnCompanyCurrency(proxy::DataCenter&) override { ++shown; }
    int shown = 0;
};

class OwnCurrencyTest : public StartUpFixture {
protected:
    void SetUp() override
    {
        StartUpFixture::SetUp();
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = NULL")));
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            QStringList texts;
            for (auto* edit : box.findChildren<QPlainTextEdit*>())
                texts << edit->toPlainText();
            m_reported << box.windowTitle() + QLatin1Char('|') + texts.join(QLatin1Char('|'));
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    void makeAdministrator()
    {
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 5")));
    }

    // Adds a row to the picker and types the texts into it.
    static void typeNewRow(FrmMainCurrency& window, const QStringList& texts)
    {
        window.commandNew();
        const int row = window.Grid1()->rowCount() - 1;
        for (int col = 0; col < texts.size(); ++col)
            window.Grid1()->item(row, col)->setText(texts.at(col));
    }

    QStringList m_reported;
};

TEST_F(OwnCurrencyTest, WithoutAPickerTheLoginFails)
{
    NoCurrency picker;
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_EQ(picker.shown, 1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
    ASSERT_NE(m_lastSession, nullptr);
    EXPECT_FALSE(m_lastSession->Logined());
}

TEST_F(OwnCurrencyTest, AdministratorPicksAListedCurrencyAndTheLoginGoesOn)
{
    makeAdministrator();
    FrmMainCurrency picker;
    picker.setRunner([](FrmMainCurrency& window) {
        // The shipped list: every currency, found by its code.
        ASSERT_GT(window.Grid1()->rowCount(), 150);
        const auto found = window.Grid1()->findItems(QStringLiteral("USD"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window.Grid1()->setCurrentCell(found.at(0)->row(), 0);
        EXPECT_TRUE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_EQ(startUp.dataCenter()->SelfCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(startUp.dataCenter()->SelfCurrencySign, QStringLiteral("$"));
    EXPECT_TRUE(m_reported.isEmpty()) << m_reported.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, AdministratorAddsACurrencyWithAQuoteAndPicksIt)
{
    makeAdministrator();
    FrmMainCurrency picker;
    picker.setRunner([](FrmMainCurrency& window) {
        typeNewRow(window, {QStringLiteral("X'F"), QStringLiteral("x"), QStringLiteral("Franc d'essai")});
        EXPECT_TRUE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_EQ(startUp.dataCenter()->SelfCurrencyCode, QStringLiteral("X'F"));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_CURRNAME FROM TURCURRENCY WHERE F_CURRCODE = 'X''F'")),
              QStringLiteral("Franc d'essai"));
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, AnotherUsersChoiceIsRefusedAndReportedAndTheLoginFails)
{
    FrmMainCurrency picker;
    int listed = -1;
    picker.setRunner([&listed](FrmMainCurrency& window) {
        listed = window.Grid1()->rowCount();
        typeNewRow(window, {QStringLiteral("QCF"), QStringLiteral("Fr."), QStringLiteral("Test franc's")});
        EXPECT_FALSE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_EQ(QString::number(listed), m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) - 1 FROM TURCURRENCY")));
    // The new currency stays: it was added in its own transaction before the choice was refused.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_CURRNAME FROM TURCURRENCY WHERE F_CURRCODE = 'QCF'")),
              QStringLiteral("Test franc's"));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCCURRIDX IS NOT NULL")),
              QStringLiteral("0"));
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported.at(0).contains(QStringLiteral("not allowed"))) << m_reported.at(0).toStdString();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
    ASSERT_NE(m_lastSession, nullptr);
    EXPECT_FALSE(m_lastSession->Logined());
}

TEST_F(OwnCurrencyTest, ANewRowWithoutASignIsNotPicked)
{
    makeAdministrator();
    FrmMainCurrency picker;
    picker.setRunner([](FrmMainCurrency& window) {
        typeNewRow(window, {QStringLiteral("QJY")});
        EXPECT_FALSE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_EQ(m_reported.size(), 1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
}

TEST_F(OwnCurrencyTest, ANewRowWithoutACodeIsNotSavedAndTheUserIsToldWhy)
{
    makeAdministrator();
    FrmMainCurrency picker;
    const QString before = m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY"));
    picker.setRunner([](FrmMainCurrency& window) {
        typeNewRow(window, {QString(), QStringLiteral("x"), QStringLiteral("Nameless")});
        EXPECT_FALSE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported.at(0).startsWith(QStringLiteral("Info|"))) << m_reported.at(0).toStdString();
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY")), before);
}

TEST_F(OwnCurrencyTest, PickerShowsTheLocalTitlesOfTheLanguageInUse)
{
    makeAdministrator();
    text::setLanguageOverride(text::Language::Chinese);
    FrmMainCurrency picker;
    QStringList headers;
    QString caption;
    QString yuan;
    picker.setRunner([&](FrmMainCurrency& window) {
        for (int col = 0; col < window.Grid1()->columnCount(); ++col)
            headers << window.Grid1()->horizontalHeaderItem(col)->text();
        caption = window.windowTitle();
        // Names in the language in use.
        const auto found = window.Grid1()->findItems(QStringLiteral("CNY"), Qt::MatchExactly);
        if (found.size() == 1)
            yuan = window.Grid1()->item(found.at(0)->row(), 2)->text();
        const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        if (!dir.isEmpty()) {
            window.show();
            EXPECT_TRUE(window.grab().save(QDir(dir).filePath(QStringLiteral("currency_zh.png"))));
        }
        window.Grid1()->setCurrentCell(0, 0);
        EXPECT_TRUE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    picker.setViewTitles(&startUp.ViewTitles());
    const qint16 started = startUp.RunStartUpStages();
    text::setLanguageOverride(text::Language::English);
    ASSERT_EQ(started, 0) << errorText().toStdString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("代码"), QStringLiteral("符号"), QStringLiteral("名称"),
                                    QStringLiteral("国家")}));
    EXPECT_EQ(caption, QStringLiteral("货币"));
    EXPECT_EQ(yuan, QStringLiteral("人民币元"));
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, WithoutItsTitlesThePickerStaysAwayAndTheLoginFails)
{
    makeAdministrator();
    ASSERT_TRUE(buildLocal(QStringLiteral("DELETE FROM ViewTitles WHERE ColumnName = 'PickCurrency';")));
    FrmMainCurrency picker;
    bool shown = false;
    picker.setRunner([&shown](FrmMainCurrency&) { shown = true; });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    picker.setViewTitles(&startUp.ViewTitles());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
}

} // namespace
} // namespace qv::client::test
