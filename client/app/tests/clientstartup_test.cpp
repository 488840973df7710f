// The start-up against a running data server on a fixture database: the stages in order, each
// failing stage shown once (with logout once the server stages began), the password user and the
// missing currency, shut-down, and the splash as the user sees it.
#include "clientstartup.h"
#include "controllerregistry.h"
#include "frmmaincurrency.h"
#include "splashstatus.h"

#include "currencypicker.h"
#include "runningdatahost.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmstartup.h"
#include "localdatabase.h"
#include "passwordhash.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace qv::client {
namespace {

using test::RunningDataHost;

const QString kPassword = QStringLiteral("open sesame");

class NoCurrency : public CurrencyPicker {
public:
    void pickOwnCompanyCurrency(proxy::DataCenter&) override { ++shown; }
    int shown = 0;
};

class ClientStartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_dir.isValid());
        m_localDb = m_dir.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(localdb::buildLocalDatabase(m_localDb, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR))).ok());
        ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TURCURRENCY (F_CURRCODE, F_CURRSIGN) VALUES ('USD', '$')")));
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = 1")));
    }

    ClientStartUp::Ports ports()
    {
        ClientStartUp::Ports p;
        p.showStatus = [this](const QString& text) { m_status << text; };
        p.showError = [this](const ErrorInfo& error) { m_errors << error; };
        p.createDataCenter = [this](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
            auto s = m_host.session();
            if (!s)
                return ErrorInfo{429, QStringLiteral("test"), QStringLiteral("no session")};
            m_lastSession = s.get();
            return s;
        };
        p.passwordCheck = [this](proxy::DataCenter& dc) {
            for (const QString& typed : m_typed) {
                ++m_passwordAsked;
                if (dc.Login(QString(), typed) == 0)
                    return true;
            }
            return false;
        };
        return p;
    }

    RunningDataHost m_host;
    QTemporaryDir m_dir;
    QString m_localDb;
    QStringList m_status;
    QList<ErrorInfo> m_errors;
    QStringList m_typed;
    int m_passwordAsked = 0;
    proxy::DataCenter* m_lastSession = nullptr;
};

TEST_F(ClientStartUpTest, StagesRunInOrderAndShutDownLogsOut)
{
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0);
    EXPECT_EQ(m_status, (QStringList{QStringLiteral("Creating Client Data Connection ..."),
                                     QStringLiteral("Initializing Classes ..."),
                                     QStringLiteral("Loading Fields Information ..."),
                                     QStringLiteral("Creating Server Data Connection ..."),
                                     QStringLiteral("Logging in ..."), QString()}));
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_NE(startUp.BaseConn(), nullptr);
    EXPECT_TRUE(startUp.ViewFields().isOpen()); // the table is read even while it has no rows
    EXPECT_EQ(startUp.UserIDText(), QStringLiteral("5"));
    EXPECT_FALSE(startUp.PasswordRequired());
    EXPECT_EQ(startUp.dataCenter()->SelfCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(m_passwordAsked, 0);

    EXPECT_EQ(startUp.ShutDown(), 0);
    EXPECT_EQ(startUp.dataCenter(), nullptr);
    EXPECT_EQ(startUp.BaseConn(), nullptr);
}

TEST_F(ClientStartUpTest, MissingLocalDatabaseIsShownOnceAndNoServerStageRuns)
{
    bool serverAsked = false;
    auto p = ports();
    p.createDataCenter = [&serverAsked](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
        serverAsked = true;
        return ErrorInfo{1, {}, {}};
    };
    ClientStartUp startUp(m_dir.filePath(QStringLiteral("missing.idb")), QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.at(0).description.contains(QStringLiteral("missing.idb")));
    EXPECT_FALSE(serverAsked);
    EXPECT_EQ(m_status.size(), 1);
}

TEST_F(ClientStartUpTest, FailingControllerFailsItsStage)
{
    ControllerRegistry::instance().add(QStringLiteral("Broken"), []() -> Result<std::unique_ptr<EntityController>> {
        return ErrorInfo{5, QStringLiteral("Broken"), QStringLiteral("cannot be made")};
    });
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ControllerRegistry::instance().clear();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("cannot be made"));
    EXPECT_EQ(m_status.size(), 2);
}

TEST_F(ClientStartUpTest, UnreachableDataServerIsShownOnce)
{
    auto p = ports();
    p.createDataCenter = [](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
        return ErrorInfo{0x800706BAu, QStringLiteral("QUORVEL Sales System - Client"),
                         QStringLiteral("The data server is unavailable.")};
    };
    ClientStartUp startUp(m_localDb, QStringLiteral("nowhere"), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The data server is unavailable."));
}

TEST_F(ClientStartUpTest, MissingUserRowIsShownOnceAndLogsOut)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 77 WHERE F_UID = 5")));
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The user's row could not be read."));
    ASSERT_NE(m_lastSession, nullptr);
    EXPECT_FALSE(m_lastSession->Logined());
}

TEST_F(ClientStartUpTest, MissingCurrencyAsksThePickerAndFailsWhenNoneIsChosen)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = NULL")));
    NoCurrency picker;
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_EQ(picker.shown, 1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
}

TEST_F(ClientStartUpTest, PickerAddsANewCurrencyAndARefusedChoiceIsReported)
{
    // The test user may not change accounts: the new currency stays, the choice is refused and
    // reported, and the login then fails because the own company still has no currency.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = NULL")));
    FrmMainCurrency picker;
    QStringList reported;
    dialogs::ErrorReporter::instance().setBoxRunner([&reported](QDialog& box) {
        for (auto* edit : box.findChildren<QPlainTextEdit*>())
            reported << edit->toPlainText();
    });
    int listed = -1;
    picker.setRunner([&listed](FrmMainCurrency& window) {
        listed = window.Grid1()->rowCount();
        window.commandNew();
        const int row = window.Grid1()->rowCount() - 1;
        window.Grid1()->item(row, 0)->setText(QStringLiteral("CHF"));
        window.Grid1()->item(row, 1)->setText(QStringLiteral("Fr."));
        window.Grid1()->item(row, 2)->setText(QStringLiteral("Swiss franc's"));
        EXPECT_FALSE(window.commandPick());
    });
    auto p = ports();
    p.currencyPicker = &picker;
    ClientStartUp startUp(m_localDb, QString(), std::move(p));
    const qint16 started = startUp.RunStartUpStages();
    dialogs::ErrorReporter::instance().setBoxRunner({});
    EXPECT_EQ(started, -1);
    EXPECT_EQ(listed, 1); // the USD of the fixture
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_CURRNAME FROM TURCURRENCY WHERE F_CURRCODE = 'CHF'")),
              QStringLiteral("Swiss franc's"));
    // One box: its description (and its hidden detail pane).
    EXPECT_TRUE(reported.join(QLatin1Char('|')).contains(QStringLiteral("not allowed")))
        << reported.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The own company has no currency."));
}

class PasswordUserTest : public ClientStartUpTest {
protected:
    void SetUp() override
    {
        ClientStartUpTest::SetUp();
        const auto hashed = datahost::PasswordHash::hash(kPassword);
        ASSERT_TRUE(hashed.ok());
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = '%1' "
                                                  "WHERE F_UID = 5")
                                       .arg(hashed.value())));
    }
};

TEST_F(PasswordUserTest, RightPasswordAfterAWrongOneLogsIn)
{
    m_typed = {QStringLiteral("wrong"), kPassword};
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << (m_errors.isEmpty() ? "" : m_errors.at(0).description.toStdString());
    EXPECT_EQ(m_passwordAsked, 2);
    EXPECT_TRUE(startUp.PasswordRequired());
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(PasswordUserTest, GivingUpEndsWithoutABox)
{
    m_typed = {};
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST(FailureBox, ShowsSourceNumberAndDescription)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    ClientStartUp::showErrorBox(ErrorInfo{0x80040202u, QStringLiteral("QUORVEL Sales System - Client"),
                                          QStringLiteral("Remote server name has not been set.")});
    ASSERT_EQ(port->records().size(), 1);
    const auto& request = port->records().at(0).request;
    EXPECT_EQ(request.title, QStringLiteral("QUORVEL Sales System - Client"));
    EXPECT_EQ(request.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(request.text, QStringLiteral("Error: -2147220990\r\nRemote server name has not been set."));
}

TEST(Splash, ShowsAStageText)
{
    dialogs::FrmStartUp splash(QStringLiteral("QUORVEL Sales System [Bedrock Edition]"));
    splash.show();
    placeSplashStatus(splash);
    splash.setStatus(QStringLiteral("Logging in ..."));
    const QRect line = splash.Lbl_Status()->geometry();
    EXPECT_GT(line.left(), 0);
    EXPECT_LE(line.bottom(), splash.height());
    EXPECT_GT(line.top(), splash.height() / 2);
    EXPECT_EQ(splash.Lbl_Status()->text(), QStringLiteral("Logging in ..."));
    const QString shot = qEnvironmentVariable("QUORVEL_SPLASH_SHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(splash.grab().save(shot));
    }
}

} // namespace
} // namespace qv::client

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
