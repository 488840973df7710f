// The system manager whose session ticket the data server refuses, against a data server in the
// test's process: the start-up's sessions lose their connections after another administrator gave
// the user a one-time password, so neither can be taken up with the ticket. The save of a typed
// user row then asks for the sign-in and, with the given password, for the password change, takes
// the administrators' session up again with the new ticket and saves the row. Where the sign-in is
// declined the save is refused with the reason and the row stays typed; the next save asks again. A
// restart under a save whose ticket holds asks nothing.
#include "fakesession.h"

#include "frmglobalmain.h"
#include "mdlmain.h"
#include "sessionproxies.h"

#include "navigationstate.h"
#include "useradmin.h"
#include "userfields.h"
#include "usersave.h"

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmchangepwd.h"
#include "frmlogin.h"
#include "language.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/sessionlink.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using datahost::test::DataHostFixture;
using datahost::test::kBob;
using datasource::Enum_EditRecord;

constexpr qint32 kRunner = 5;
constexpr qint32 kAdministration = 0x40000000 | 0x1000000 | 0x2000000;
const QString kGiven = QStringLiteral("given 1");
const QString kOwn = QStringLiteral("my own 2");

class ResignInTest : public ::testing::Test, private datasource::ClsRecordsetListener {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 "
                                                     "WHERE F_UID IN (1, %2)")
                                          .arg(kAdministration)
                                          .arg(kRunner)));
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    }
    void TearDown() override
    {
        if (m_rs)
            m_rs->removeListener(this);
        m_window.reset();
        if (m_server)
            m_server->close();
        text::setLanguageOverride(std::nullopt);
    }

    rpc::ObjectActivator activator() const
    {
        rpc::ActivationSettings settings;
        settings.socketPath = m_server->socketPath();
        return rpc::ObjectActivator(settings);
    }

    // The program's start-up over the server, its dialogs answered by typing: the login dialog
    // takes m_typedPassword (a null one cancels), the password change replaces it by kOwn.
    void start()
    {
        MdlMain::Ports ports;
        ports.instanceDirectory = m_dir.path();
        ports.locateServer = []() -> Result<QString> { return QString(); };
        ports.loginNameFor = [](const QString&) { return QString(); };
        ports.localLoginName = QStringLiteral("runner");
        const rpc::ObjectActivator on = activator();
        ports.createManagingCenter = [on](const QString& host) -> Result<std::unique_ptr<ManagingPort>> {
            auto made = proxy::ManagingCenter::create(on, host);
            if (!made.ok())
                return made.error();
            return managingPortOver(std::move(made).value());
        };
        ports.createDataCenter = [on](const QString& host) -> Result<std::unique_ptr<DataPort>> {
            auto made = proxy::DataCenter::create(on, host);
            if (!made.ok())
                return made.error();
            return dataPortOver(std::move(made).value());
        };
        ports.runPicker = [](frmPickCurrency&) {};
        ports.loginDialog = [this](dialogs::FrmLogin& dialog) {
            m_asked << QStringLiteral("password");
            if (m_typedPassword.isNull()) {
                dialog.cmdCancel()->click();
                return;
            }
            dialog.TxtPwd()->setText(m_typedPassword);
            dialog.cmdOK()->click();
        };
        ports.runDialog = [this](QDialog& dialog) {
            auto* change = dynamic_cast<dialogs::FrmChangePWD*>(&dialog);
            ASSERT_NE(change, nullptr);
            m_asked << QStringLiteral("change");
            EXPECT_FALSE(change->chkChangePWD()->isEnabled()) << "a given password can only be replaced";
            change->TxtOldPWD()->setText(m_typedPassword);
            change->txtNewPWD()->setText(kOwn);
            change->txtConfirmPWD()->setText(kOwn);
            change->cmdOK()->click();
        };
        m_start = std::make_unique<MdlMain>(std::move(ports));
        m_window = m_start->Main();
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_asked.isEmpty()) << "no password asked at the start";
        m_dc = m_window->session().g_DataCenter->dataCenter();
        m_mc = m_window->session().g_ManagingCenter->managingCenter();
        ASSERT_TRUE(m_dc && m_mc);
        m_admin = users::userAdminPortOver(*m_mc);
        m_rs = std::make_unique<datasource::ClsRecordset>();
        users::DefineUserFields(*m_rs);
        m_rs->addListener(this);
        ASSERT_FALSE(m_rs->InitDataSource());
        for (qint32 row = 1; row <= m_rs->Rows(); ++row)
            if (m_rs->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().value() == kBob)
                m_rs->setAbsolutePosition(row);
    }

    // Another administrator gives the user a one-time password: his rights' digest changes, so the
    // data server refuses the ticket his sessions hold. Then both their connections drop.
    void giveOneTimePasswordAndDropTheLinks()
    {
        auto other = proxy::ManagingCenter::create(activator());
        ASSERT_TRUE(other.ok());
        ASSERT_EQ(other.value()->Login(), 0) << other.value()->ErrInfo().Description().toStdString();
        auto users = other.value()->Users();
        ASSERT_TRUE(users);
        ASSERT_EQ(users->SetOneTimePassword(kRunner, kGiven), 0) << other.value()->ErrInfo().Description().toStdString();
        (void)other.value()->Logout();
        m_dc->client()->disconnectFromServer();
        m_mc->client()->disconnectFromServer();
    }

    QString stored(const char* columns)
    {
        return m_fixture.rows(QStringLiteral("SELECT %1 FROM TBLUSER WHERE F_UID = %2").arg(QString::fromLatin1(columns)).arg(kBob));
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& record : m_boxes->records())
            texts << record.request.text;
        return texts;
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    QTemporaryDir m_dir;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    testing::BoxRecorder m_errors;
    std::unique_ptr<MdlMain> m_start;
    std::unique_ptr<frmGlobalMain> m_window;
    proxy::DataCenter* m_dc = nullptr;
    proxy::ManagingCenter* m_mc = nullptr;
    std::unique_ptr<users::UserAdminPort> m_admin;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    NavigationState m_navigation;
    QStringList m_asked;
    QString m_typedPassword;

private:
    void DataSourceInitUser(const QString& c, const QString& o) override
    {
        Recordset rows;
        ASSERT_EQ(m_window->session().g_DataCenter->OpenRecordsetByString(rows, users::QueryUserListText(0, c, o)), 0);
        m_rs->SFRecordset = std::move(rows);
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(users::TransactUserRecord(
            users::UserSaveContext{*m_rs, *m_admin, *m_window->session().g_DataCenter, m_navigation},
            users::UserSaveOptions::userAudit(nullptr)));
    }
};

TEST_F(ResignInTest, ARefusedTicketAsksTheSignInAndThePasswordChangeAndTheTypedRowIsSaved)
{
    start();
    giveOneTimePasswordAndDropTheLinks();
    m_boxes->clear();
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0199"))));
    m_typedPassword = kGiven;
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed) << m_mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(stored("F_OFFICETEL"), QStringLiteral("555-0199"));
    // One sign-in, with the password change the server demands; the user is told why once each.
    EXPECT_EQ(m_asked, (QStringList{QStringLiteral("password"), QStringLiteral("change")}));
    EXPECT_TRUE(m_errors.shown.isEmpty());
    ASSERT_EQ(m_boxes->records().size(), 3) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_PSWDMUSTCHANGE FROM TBLUSER WHERE F_UID = 5")), QStringLiteral("False"));
    EXPECT_TRUE(m_mc->Logined());
    EXPECT_TRUE(m_dc->MyInfo() != nullptr) << "the data session serves again";

    // The new ticket is honoured: the next loss is ridden out without asking anything.
    m_asked.clear();
    m_dc->client()->disconnectFromServer();
    m_mc->client()->disconnectFromServer();
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0200"))));
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed) << m_mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(stored("F_OFFICETEL"), QStringLiteral("555-0200"));
    EXPECT_TRUE(m_asked.isEmpty());
}

// A restart of the data server under a save: the ticket holds, nothing is asked, the row is saved once.
TEST_F(ResignInTest, ARestartUnderASaveIsRiddenOutWithoutASignIn)
{
    start();
    const qint32 count = stored("F_MDFCOUNT").toInt();
    m_server->close();
    auto observator = m_fixture.makeObservator();
    m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
    ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
    m_boxes->clear();
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0150"))));
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed) << m_mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(stored("F_OFFICETEL"), QStringLiteral("555-0150"));
    EXPECT_EQ(stored("F_MDFCOUNT").toInt(), count + 1) << "saved once";
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_TRUE(m_errors.shown.isEmpty());
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_GE(m_mc->link()->restores(), 1);
}

// After the declined sign-in the next call of either session asks again: the save itself (through
// the administrators' session), or first a read of the data session, after which the save asks
// nothing more.
class DeclinedSignInTest : public ResignInTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeclinedSignInTest, ADeclinedSignInKeepsTheTypedRowAndTheNextCallAsksAgain)
{
    const bool readFirst = GetParam();
    start();
    const QString before = stored("F_OFFICETEL, F_MDFCOUNT");
    giveOneTimePasswordAndDropTheLinks();
    ASSERT_FALSE(m_rs->Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555-0177"))));
    m_typedPassword = QString(); // Cancel
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("password")}) << "asked once, not once per session";
    // The save was refused with the reason; the row keeps what was typed, still to be saved.
    ASSERT_EQ(m_errors.shown.size(), 1);
    EXPECT_FALSE(m_errors.shown[0].description.isEmpty());
    EXPECT_EQ(m_rs->Item(QStringLiteral("F_OFFICETEL"))->GetValue(0).displayText(), QStringLiteral("555-0177"));
    EXPECT_NE(m_rs->EditStatus(), datasource::Enum_EditStatus::E_Default);
    EXPECT_EQ(stored("F_OFFICETEL, F_MDFCOUNT"), before);

    m_asked.clear();
    m_typedPassword = kGiven;
    const QStringList signIn{QStringLiteral("password"), QStringLiteral("change")};
    if (readFirst) {
        Recordset rows;
        EXPECT_EQ(m_window->session().g_DataCenter->OpenRecordsetByString(
                      rows, QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_UID = %1").arg(kRunner)),
                  0)
            << m_dc->ErrInfo().Description().toStdString();
        EXPECT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(m_asked, signIn) << "the data session's read asks the sign-in again";
        m_asked.clear();
    }
    EXPECT_EQ(m_rs->UpdateRecord(), Enum_EditRecord::E_Succeed) << m_mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_asked, readFirst ? QStringList() : signIn);
    EXPECT_EQ(stored("F_OFFICETEL"), QStringLiteral("555-0177"));
    EXPECT_EQ(m_rs->EditStatus(), datasource::Enum_EditStatus::E_Default);
}

INSTANTIATE_TEST_SUITE_P(NextCall, DeclinedSignInTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ADataRead" : "TheSave"; });

} // namespace
} // namespace qv::manager
