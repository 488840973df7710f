// The system manager's start-up over stand-in sessions: one copy per desktop session, the order of
// the logins and of the failure handling, and the own company's currency question.
#include "fakesession.h"

#include "frmglobalmain.h"
#include "frmpickcurrency.h"
#include "mdlmain.h"

#include "frmchangepwd.h"
#include "frmlogin.h"
#include "frmstartup.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "singleinstancelock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::BoxRecorder;
using testing::FakeData;
using testing::FakeManaging;
using testing::rowsOf;

const QString kCompany = QStringLiteral("Select F_ACCID From TBLSYSINFO");
const QString kAccount = QStringLiteral("Select F_ACCCURRIDX From TBLACCOUNT Where F_ACCID = 'ACC-1'");

// The ports built here capture the fixture and write to its members, so an MdlMain made from them
// must not outlive the test body. The configuring members are read when a session is created, not
// when ports() is called; a test has to set them before Main().
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts in these tests are the English ones, whatever the language of the
        // machine. TearDown lifts the override again, because it is not tied to the fixture and
        // would reach the next test.
        text::setLanguageOverride(text::Language::English);
        m_boxes.whileOpen = nullptr;
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Ports whose sessions are stand-ins set up by configure (the own company has currency 7).
    MdlMain::Ports ports()
    {
        MdlMain::Ports p;
        // Two starts in one test share this directory, which is how the second finds the first; a
        // fresh directory for each test keeps it apart from other tests and from a real running
        // copy.
        p.instanceDirectory = m_dir.path();
        p.locateServer = [this]() -> Result<QString> {
            m_log << QStringLiteral("locate");
            return QString();
        };
        p.createManagingCenter = [this](const QString&) -> Result<std::unique_ptr<ManagingPort>> {
            m_log << QStringLiteral("create ManagingCenter");
            // The log line is written before this return, so a refused creation still leaves
            // "create ManagingCenter" as its trace. A default ErrorInfo is no error, so creation
            // succeeds unless a test sets m_managingFails.
            if (m_managingFails.isError())
                return m_managingFails;
            auto managing = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
            managing->login = m_managingLogin;
            if (m_configureManaging)
                m_configureManaging(*managing);
            // The error is in place even when the login succeeds; it only comes to light when
            // m_managingLogin refuses. The box is expected to show the low 16 bits of the number:
            // 0x0260 is 608, hence "Error608".
            managing->error = ErrorInfo{0x80040260u, QStringLiteral("QUORVEL Sales System - Data Server"),
                                        QStringLiteral("You may not administer the system.")};
            return std::unique_ptr<ManagingPort>(std::move(managing));
        };
        p.createDataCenter = [this](const QString&) -> Result<std::unique_ptr<DataPort>> {
            m_log << QStringLiteral("create DataCenter");
            auto data = std::make_unique<FakeData>(m_log);
            // By default the chain of reads is complete: the company gives ACC-1, the account of
            // ACC-1 gives currency 7, and the currency table has a row 7. No question and no error
            // box comes up.
            data->reads[kCompany] = rowsOf({QStringLiteral("F_ACCID")}, {{QStringLiteral("ACC-1")}});
            data->reads[kAccount] = rowsOf({QStringLiteral("F_ACCCURRIDX")}, {{QStringLiteral("7")}});
            data->reads[QStringLiteral("Select * From TURCURRENCY")] =
                rowsOf({QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRSIGN"),
                        QStringLiteral("F_CURRNAME"), QStringLiteral("F_CURRCOUNTRY")},
                       {{QStringLiteral("7"), QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Euro"),
                         QStringLiteral("Europe")}});
            // Runs after the default rows are in place, so a test replaces just the answer it is
            // about and keeps the rest.
            if (m_configure)
                m_configure(*data);
            return std::unique_ptr<DataPort>(std::move(data));
        };
        p.runPicker = [this](frmPickCurrency&) { m_log << QStringLiteral("picker shown"); };
        return p;
    }

    QTemporaryDir m_dir;
    // One log for the ports and both sessions, so that the order of calls across the two sessions
    // can be compared.
    QStringList m_log;
    ErrorInfo m_managingFails;
    // 0 lets the administrator session log in, -1 refuses it.
    qint32 m_managingLogin = 0;
    std::function<void(FakeData&)> m_configure;
    std::function<void(FakeManaging&)> m_configureManaging;
    BoxRecorder m_boxes;
};

TEST_F(StartUpTest, RunsItsStepsInOrderAndShowsTheMainWindow)
{
    MdlMain start(ports());
    auto window = start.Main();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The administrator session is created first but logs in second: the data session's login
    // comes between. The company is read before the account because the account's statement needs
    // its key.
    EXPECT_EQ(m_log, (QStringList{QStringLiteral("locate"), QStringLiteral("create ManagingCenter"),
                                  QStringLiteral("create DataCenter"), QStringLiteral("DataCenter.Login"),
                                  QStringLiteral("ManagingCenter.Login"), QStringLiteral("read ") + kCompany,
                                  QStringLiteral("read ") + kAccount}));
    EXPECT_EQ(start.statusLines(),
              (QStringList{QStringLiteral("Creating Server Data Connection ..."), QStringLiteral("Logging in ..."),
                           QStringLiteral("Logging information of current user ..."),
                           QStringLiteral("Initializing the main window ...")}));
    EXPECT_TRUE(m_boxes.shown.isEmpty());
    EXPECT_EQ(window->navigation().g_UserShowMode, 1);
    EXPECT_TRUE(window->menuItem(QStringLiteral("mnu_ActiveUsers"))->isChecked());
    // Unloading releases both sessions without logging out.
    m_log.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->sessionReleased());
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(StartUpTest, SplashLinesInChinese)
{
    // Replaces the English override of SetUp before the start-up object exists, so that its splash
    // lines and the window title are both built in Chinese.
    text::setLanguageOverride(text::Language::Chinese);
    MdlMain start(ports());
    auto window = start.Main();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(start.statusLines(),
              (QStringList{QStringLiteral("正在创建服务器的连接 ..."), QStringLiteral("正在登录到服务器 ..."),
                           QStringLiteral("正在加载当前用户个人信息 ..."), QStringLiteral("正在初始化主窗体 ...")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUORVEL 销售管理系统 - 系统管理"));
}

TEST_F(StartUpTest, ASecondStartShowsTheRunningWindowAndEndsWithoutSplash)
{
    MdlMain first(ports());
    auto window = first.Main();
    ASSERT_NE(window, nullptr);
    // The pending show and layout events are handled first; otherwise the geometry remembered here
    // could still change by itself and the comparison at the end would fail.
    QCoreApplication::processEvents();
    const QRect where = window->geometry();
    // Hidden on purpose: if the window is visible again later, the second start must have brought
    // it back.
    window->hide();
    m_log.clear();
    MdlMain second(ports());
    EXPECT_EQ(second.Main(), nullptr);
    EXPECT_EQ(second.splashLoads(), 0);
    EXPECT_TRUE(m_log.isEmpty()); // nothing located, no session made
    // The wish to show the window is handled by this process's own event loop, so the test has to
    // keep it running. The loop ends as soon as the window is visible; the 30 seconds are only the
    // upper limit.
    QDeadlineTimer deadline(30000); // for a busy machine
    while (!window->isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), where);
}

TEST_F(StartUpTest, AStartDuringAnotherProgramsSplashEndsSilently)
{
    // The lock is held under the splash's caption, in the directory the ports use, until the test
    // ends. Here there is no main window to bring forward, so the start has to end with no splash,
    // no session and no box.
    dialogs::SingleInstanceLock splash(dialogs::FrmStartUp::Caption, m_dir.path());
    ASSERT_TRUE(splash.tryLock());
    MdlMain start(ports());
    EXPECT_EQ(start.Main(), nullptr);
    EXPECT_EQ(start.splashLoads(), 0);
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(m_boxes.shown.isEmpty());
}

TEST_F(StartUpTest, AnAdministratorLoginRefusedLogsTheDataSessionOutBeforeTheBox)
{
    m_managingLogin = -1;
    // Writes "box" into the common log while the box is open, which makes its place after the
    // logout visible in the order of the lines.
    m_boxes.whileOpen = [this] { m_log << QStringLiteral("box"); };
    MdlMain start(ports());
    EXPECT_EQ(start.Main(), nullptr);
    // The first three lines, the search for the server and the two creations, are skipped.
    EXPECT_EQ(m_log.mid(3), (QStringList{QStringLiteral("DataCenter.Login"), QStringLiteral("ManagingCenter.Login"),
                                         QStringLiteral("DataCenter.Logout"), QStringLiteral("box")}));
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("QUORVEL Sales System - Data Server"));
    EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("Error608"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("You may not administer the system."));
}

TEST_F(StartUpTest, ACreationFailureKeepsNeitherObjectAndShowsItsError)
{
    // The administrator session is the first to be created, so its failure has to stop the
    // start-up there: the log must not contain "create DataCenter". The number 429 is expected
    // unchanged as "Error429".
    m_managingFails = ErrorInfo{429, QStringLiteral("ObjectActivator"), QStringLiteral("The data server did not start.")};
    MdlMain start(ports());
    EXPECT_EQ(start.Main(), nullptr);
    EXPECT_EQ(m_log, (QStringList{QStringLiteral("locate"), QStringLiteral("create ManagingCenter")}));
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("ObjectActivator"));
    EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("Error429"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("The data server did not start."));
}

TEST_F(StartUpTest, AnUnsetCurrencyAsksOnceAndOkOpensThePicker)
{
    m_configure = [](FakeData& data) { data.reads[kAccount] = rowsOf({QStringLiteral("F_ACCCURRIDX")}, {{QStringLiteral("NULL")}}); };
    for (const ui::MessageAnswer answer : {ui::MessageAnswer::Ok, ui::MessageAnswer::Cancel}) {
        // A new port for each round starts with no records, so the count of one below holds for
        // both answers. The answer is queued before Main(), since the question is asked while
        // Main() runs.
        auto port = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::ScopedMessageBoxPort scoped(port);
        port->enqueueAnswer(answer);
        m_log.clear();
        MdlMain start(ports());
        auto window = start.Main();
        EXPECT_NE(window, nullptr);
        ASSERT_EQ(port->records().size(), 1);
        const ui::MessageBoxRequest& asked = port->records()[0].request;
        EXPECT_EQ(asked.title, QStringLiteral("QUORVEL Sales System - System Manager"));
        EXPECT_EQ(asked.text, QStringLiteral("The currency of my company havn't been set, do you select one now ?"));
        EXPECT_EQ(asked.icon, ui::MessageIcon::Question);
        EXPECT_EQ(asked.buttons, ui::MessageButtons::OkCancel);
        // Ok shows the picker once and Cancel not at all; the main window opens either way.
        EXPECT_EQ(m_log.count(QStringLiteral("picker shown")), answer == ui::MessageAnswer::Ok ? 1 : 0);
        EXPECT_EQ(m_log.count(QStringLiteral("read ") + kAccount), 1); // asked once, not read again
    }
}

TEST_F(StartUpTest, WithoutTheOwnCompanyTheErrorIsShownAndTheMainWindowOpens)
{
    // Three breaks in the same chain of reads: no company, a company without an account key, and a
    // key without an account. They must all end in the same box, with the main window still open.
    struct Case {
        const char* name;
        std::function<void(FakeData&)> configure;
    } cases[] = {
        {"no TBLSYSINFO row", [](FakeData& d) { d.reads[kCompany] = rowsOf({QStringLiteral("F_ACCID")}, {}); }},
        {"an empty account key", [](FakeData& d) { d.reads[kCompany] = rowsOf({QStringLiteral("F_ACCID")}, {{QStringLiteral("NULL")}}); }},
        {"no account row", [](FakeData& d) { d.reads[kAccount] = rowsOf({QStringLiteral("F_ACCCURRIDX")}, {}); }},
    };
    for (const Case& c : cases) {
        m_configure = c.configure;
        // The recorder belongs to the fixture; without clearing it the second round would count
        // two boxes. The window and the start-up object are local to the round, so the next round
        // does not meet a running copy.
        m_boxes.shown.clear();
        MdlMain start(ports());
        auto window = start.Main();
        EXPECT_NE(window, nullptr) << c.name;
        ASSERT_EQ(m_boxes.shown.size(), 1) << c.name;
        EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("QueryMyCompanyRS")) << c.name;
        EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("Error1")) << c.name;
        EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("Can't find the information of my company!")) << c.name;
    }
}

// A server on another machine: the password is asked once, for the account named in the prompt, and
// signs in both sessions; a one-time password is changed first and the new one signs in the
// administrator session; Cancel ends the start-up without a box.
TEST_F(StartUpTest, ARemoteServerAsksThePasswordOnceForBothSessions)
{
    struct Case {
        const char* name;
        QString typed;      // "<cancel>" cancels the login dialog
        bool oneTime;       // the server holds the session for a password change
        // Only as many lines as listed are compared. With the right password these are the three
        // logins at positions 3 to 5; the company reads that follow are left out.
        QStringList logins; // the log from the data login on
        bool window;
    };
    const Case cases[] = {
        {"password right",
         QStringLiteral("secret1"),
         false,
         {QStringLiteral("DataCenter.Login"), QStringLiteral("DataCenter.LoginAs(alice, secret1)"),
          QStringLiteral("ManagingCenter.LoginAs(alice, secret1)")},
         true},
        {"one-time password changed first",
         QStringLiteral("Otp12345"),
         true,
         {QStringLiteral("DataCenter.Login"), QStringLiteral("DataCenter.LoginAs(alice, Otp12345)"),
          QStringLiteral("ChangeLoginSettings(Otp12345, mine12, 1)"),
          QStringLiteral("ManagingCenter.LoginAs(alice, mine12)")},
         true},
        {"cancelled", QStringLiteral("<cancel>"), false, {QStringLiteral("DataCenter.Login")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        m_boxes.shown.clear();
        auto recording = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::ScopedMessageBoxPort scoped(recording);
        m_configure = [&c](FakeData& data) {
            // The login without a password is refused, and this refusal is what leads to the
            // password dialog.
            data.login = -1;
            data.error = ErrorInfo{0x800402BEu, QStringLiteral("DataCenter"),
                                   QStringLiteral("A login name and a password are required.")};
            // Just the typed password is accepted. The flag for the forced change is raised by the
            // login itself, so a one-time password is first accepted and then has to be replaced.
            data.loginAs = [&data, &c](const QString&, const QString& password) {
                data.mustChange = c.oneTime;
                return password == c.typed ? 0 : -1;
            };
        };
        // Stays empty unless the login dialog runs, so the check for "alice" below also proves
        // that the dialog was shown, in the cancelled case too.
        QString prompt;
        MdlMain::Ports p = ports();
        p.loginNameFor = [](const QString&) { return QStringLiteral("alice"); };
        p.loginDialog = [&](dialogs::FrmLogin& dialog) {
            prompt = dialog.Label()->text();
            if (c.typed == u"<cancel>") {
                dialog.cmdCancel()->click();
                return;
            }
            dialog.TxtPwd()->setText(c.typed);
            dialog.cmdOK()->click();
        };
        p.runDialog = [&](QDialog& shown) {
            // The only dialog expected here is the password change. A failing ASSERT leaves just
            // this lambda, and the checks after Main() still run.
            auto* change = qobject_cast<dialogs::FrmChangePWD*>(&shown);
            ASSERT_NE(change, nullptr);
            // The start-up itself must have ticked the box; the test does not click it. The old
            // and new password typed below come back in the log as ChangeLoginSettings(Otp12345,
            // mine12, 1).
            EXPECT_TRUE(change->chkChangePWD()->isChecked());
            change->TxtOldPWD()->setText(c.typed);
            change->txtNewPWD()->setText(QStringLiteral("mine12"));
            change->txtConfirmPWD()->setText(QStringLiteral("mine12"));
            change->cmdOK()->click();
        };
        MdlMain start(std::move(p));
        auto window = start.Main();
        EXPECT_EQ(window != nullptr, c.window);
        EXPECT_EQ(m_log.mid(3, c.logins.size()), c.logins);
        EXPECT_TRUE(prompt.contains(QStringLiteral("alice"))) << prompt.toStdString();
        EXPECT_TRUE(m_boxes.shown.isEmpty());
        // The one-time password's box gives the server's reason before the change.
        const bool toldWhy = !recording->records().isEmpty()
            && recording->records().first().request.text
                   == QStringLiteral("The password must be changed before anything else.");
        // In the other two cases no message, or a first message with another text, gives false,
        // which equals their oneTime value.
        EXPECT_EQ(toldWhy, c.oneTime);
        // Closed so that this copy has released its sessions before the next case starts in the
        // same directory.
        if (window)
            (void)window->close();
    }
}

} // namespace
} // namespace qv::manager
