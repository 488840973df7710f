// The login of a fresh installation whose own company has no currency: the picker is shown; an
// administrator's choice (a listed or a newly added currency) lets the login go on, while another
// user's choice is refused by the server, reported, and the login fails without a currency.
#include "startupfixture.h"
#include "currencyrows.h"

#include "currencypicker.h"
#include "frmmaincurrency.h"

#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>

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

    // An administrator who keeps the own company: its currency is written with the own company's
    // change right (type 17), administrators' too.
    void makeAdministrator()
    {
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 5")));
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 3840 WHERE F_UID = 5 AND F_RECTYPEIDX = 17")));
    }

    // The start-up with the picker and the client's own field definitions and titles.
    std::unique_ptr<ClientStartUp> startWith(FrmMainCurrency& picker)
    {
        auto p = ports();
        p.currencyPicker = &picker;
        auto startUp = std::make_unique<ClientStartUp>(m_localDb, QString(), std::move(p));
        picker.setViewFields(&startUp->ViewFields());
        picker.setViewTitles(&startUp->ViewTitles());
        return startUp;
    }

    // Adds a row with the grid's New and types the texts into its cells as the user does: keys to
    // the focused editor, a Tab between cells (one after the last would leave the row).
    static void typeNewRow(FrmMainCurrency& window, const QStringList& texts)
    {
        window.show();
        window.activateWindow();
        window.Grid1()->setFocus();
        QApplication::processEvents();
        window.commandNew();
        QApplication::processEvents();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << texts.at(i).toStdString();
            QTest::keyClicks(focused, texts.at(i));
        }
    }
    // A field of the picker's current row.
    static QString current(FrmMainCurrency& window, const char* field)
    {
        return window.currencies().Item(QString::fromLatin1(field))->GetValue(0).displayText();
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
        // The shipped list on the grid: every currency, found by its code.
        EXPECT_EQ(window.Grid1()->GridRecordset(), &window.currencies());
        EXPECT_FALSE(window.Grid1()->EnableSum());
        ASSERT_GT(window.currencies().Rows(), 150);
        // Styled from the scheme the start-up has loaded by now: its rows are drawn on white, its
        // own face is not black.
        const QImage look = window.grab().toImage();
        EXPECT_NE(look.pixelColor(window.width() / 2, window.height() / 2), QColor(Qt::black));
        EXPECT_NE(look.pixelColor(2, window.height() - 2), QColor(Qt::black));
        ASSERT_TRUE(selectCurrency(window, QStringLiteral("USD")));
        EXPECT_TRUE(window.commandPick());
    });
    auto startUp = startWith(picker);
    ASSERT_EQ(startUp->RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_EQ(startUp->dataCenter()->SelfCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(startUp->dataCenter()->SelfCurrencySign, QStringLiteral("$"));
    EXPECT_TRUE(m_reported.isEmpty()) << m_reported.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(startUp->ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, FindMovesToTheFirstMatchingCurrencyAndKeepsTheWholeList)
{
    makeAdministrator();
    FrmMainCurrency picker;
    struct Step {
        QString typed;
        QString current; // the code current after Find
        int reports;     // information boxes shown so far
    };
    // "eur" as the find bar reads it: a code starting with the text, in any case; a text no code
    // starts with leaves the row where it was and says so.
    const Step steps[] = {{QStringLiteral("EUR"), QStringLiteral("EUR"), 0},
                          {QStringLiteral("us"), QStringLiteral("USD"), 0},
                          {QStringLiteral("QQQ"), QStringLiteral("USD"), 1},
                          {QStringLiteral("GB'"), QStringLiteral("USD"), 2}};
    qint32 listed = 0;
    picker.setRunner([&](FrmMainCurrency& window) {
        window.show();
        listed = window.currencies().Rows();
        grid::Grid& grid = *window.Grid1();
        ASSERT_EQ(grid.Cmb_Find()->currentText(), QStringLiteral("Code"));
        for (const Step& step : steps) {
            grid.Txt_Find()->setText(step.typed);
            QTest::mouseClick(grid.Cmd_Find(), Qt::LeftButton);
            EXPECT_EQ(current(window, "F_CURRCODE"), step.current) << step.typed.toStdString();
            EXPECT_EQ(window.currencies().Rows(), listed) << step.typed.toStdString();
            EXPECT_EQ(m_reported.size(), step.reports) << step.typed.toStdString();
        }
        EXPECT_TRUE(window.commandPick());
    });
    auto startUp = startWith(picker);
    ASSERT_EQ(startUp->RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_GT(listed, 150);
    for (const QString& report : m_reported)
        EXPECT_TRUE(report.startsWith(QStringLiteral("Info|No currency matches"))) << report.toStdString();
    EXPECT_EQ(startUp->dataCenter()->SelfCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(startUp->ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, AdministratorAddsACurrencyWithAQuoteAndPicksIt)
{
    makeAdministrator();
    FrmMainCurrency picker;
    qint32 listed = 0;
    picker.setRunner([&listed](FrmMainCurrency& window) {
        listed = window.currencies().Rows();
        typeNewRow(window, {QStringLiteral("X'F"), QStringLiteral("x"), QStringLiteral("Franc d'essai"),
                            QStringLiteral("Testland")});
        // Each text stays in its own column of the new row.
        EXPECT_EQ(window.currencies().Rows(), listed + 1);
        EXPECT_EQ(current(window, "F_CURRCODE"), QStringLiteral("X'F"));
        EXPECT_EQ(current(window, "F_CURRSIGN"), QStringLiteral("x"));
        EXPECT_EQ(current(window, "F_CURRNAME"), QStringLiteral("Franc d'essai"));
        // Pick commits the cell being typed, saves the row and stores it.
        EXPECT_TRUE(window.commandPick());
        EXPECT_EQ(current(window, "F_CURRCOUNTRY"), QStringLiteral("Testland"));
        // Saved, the row holds the index the server gave it.
        EXPECT_EQ(window.currencies().EditStatus(), datasource::Enum_EditStatus::E_Default);
        EXPECT_FALSE(window.currencies().Item(QStringLiteral("F_CURRIDX"))->GetValue(0).isMissing());
    });
    auto startUp = startWith(picker);
    ASSERT_EQ(startUp->RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_EQ(startUp->dataCenter()->SelfCurrencyCode, QStringLiteral("X'F"));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_CURRSIGN || '|' || F_CURRNAME || '|' || F_CURRCOUNTRY "
                                                     "FROM TURCURRENCY WHERE F_CURRCODE = 'X''F'")),
              QStringLiteral("x|Franc d'essai|Testland"));
    EXPECT_EQ(startUp->ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, AnotherUsersChoiceIsRefusedAndReportedAndTheLoginFails)
{
    FrmMainCurrency picker;
    int listed = -1;
    picker.setRunner([&listed](FrmMainCurrency& window) {
        listed = window.currencies().Rows();
        typeNewRow(window, {QStringLiteral("QCF"), QStringLiteral("Fr."), QStringLiteral("Test franc's")});
        EXPECT_FALSE(window.commandPick());
    });
    auto startUp = startWith(picker);
    EXPECT_EQ(startUp->RunStartUpStages(), -1);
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
    auto startUp = startWith(picker);
    EXPECT_EQ(startUp->RunStartUpStages(), -1);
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
        // The row without its code stays in edit.
        EXPECT_EQ(window.currencies().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    });
    auto startUp = startWith(picker);
    EXPECT_EQ(startUp->RunStartUpStages(), -1);
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported.at(0).startsWith(QStringLiteral("Info|"))) << m_reported.at(0).toStdString();
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY")), before);
}

TEST_F(OwnCurrencyTest, OnAnEmptyListADoubleClickIsReportedAndPickDoesNothing)
{
    makeAdministrator();
    ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TURCURRENCY")));
    FrmMainCurrency picker;
    QStringList afterClick;
    QStringList afterPick;
    picker.setRunner([&](FrmMainCurrency& window) {
        EXPECT_EQ(window.currencies().Rows(), 0);
        window.DblClick();
        afterClick = m_reported;
        window.UserCommand(QStringLiteral("Pick"));
        afterPick = m_reported;
    });
    auto startUp = startWith(picker);
    EXPECT_EQ(startUp->RunStartUpStages(), -1);
    ASSERT_EQ(afterClick.size(), 1);
    EXPECT_TRUE(afterClick.at(0).startsWith(QStringLiteral("Pick|"))) << afterClick.at(0).toStdString();
    EXPECT_EQ(afterPick, afterClick);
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
        for (const auto& title : window.Grid1()->GridTitles().NewEnum())
            headers << title->DisplayName;
        caption = window.windowTitle();
        // Names in the language in use.
        if (selectCurrency(window, QStringLiteral("CNY")))
            yuan = current(window, "F_CURRNAME");
        const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        if (!dir.isEmpty()) {
            window.show();
            EXPECT_TRUE(window.grab().save(QDir(dir).filePath(QStringLiteral("currency_zh.png"))));
        }
        window.currencies().setAbsolutePosition(1);
        EXPECT_TRUE(window.commandPick());
    });
    auto startUp = startWith(picker);
    const qint16 started = startUp->RunStartUpStages();
    text::setLanguageOverride(text::Language::English);
    ASSERT_EQ(started, 0) << errorText().toStdString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("代码"), QStringLiteral("符号"), QStringLiteral("名称"),
                                    QStringLiteral("国家")}));
    EXPECT_EQ(caption, QStringLiteral("货币"));
    EXPECT_EQ(yuan, QStringLiteral("人民币元"));
    EXPECT_EQ(startUp->ShutDown(), 0);
}

TEST_F(OwnCurrencyTest, WithoutItsTitlesThePickerStaysAwayAndTheLoginFails)
{
    makeAdministrator();
    ASSERT_TRUE(buildLocal(QStringLiteral("DELETE FROM ViewTitles WHERE ColumnName = 'PickCurrency';")));
    FrmMainCurrency picker;
    bool shown = false;
    picker.setRunner([&shown](FrmMainCurrency&) { shown = true; });
    auto startUp = startWith(picker);
    EXPECT_EQ(startUp->RunStartUpStages(), -1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
}

} // namespace
} // namespace qv::client::test
