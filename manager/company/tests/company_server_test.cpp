// The own company screen and its address picker against a data server in the test's process: the
// phone and tax number saved with new stamps, two addresses added and the second marked primary,
// its street handed back and saved, exactly one primary address stored; and a user without the
// own company's change and create rights refused by the server, the rows left as they were.
#include "companytestsupport.h"

#include "frmmycompany.h"
#include "frmpickaddress.h"

#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "recordsheet.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "sessionproxies.h"

#include <gtest/gtest.h>

namespace qv::manager::company {
namespace {

using testing::BoxRecorder;

// Runs the own-company screen through a logged-in data session and a local socket to a server
// living in the same process, then checks the outcome by reading the database beside that path.
// start() prepares the rows and rights, brings up the server, logs a client in and hands the
// session to the main window, over which the screen is built; a test calls it first, because the
// screen and m_data are null before it. Writes travel from the screen, the picker or m_data to the
// server, while stored() reads the tables and field() tells what the screen holds.
const QString kOwnCompany = QStringLiteral("00000000-0000-0000-0000-000000000017");

class CompanyOnTheServer : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override
    {
        // The screen was built from parts of the main window, and the main window owns the session
        // connected to the server, so each goes before what it leans on. m_data points into that
        // session and must not be used once m_main is reset.
        m_screen.reset();
        m_main.reset();
        m_server.reset();
        text::setLanguageOverride(std::nullopt);
    }

    // Starts the server with user 5 holding every own-company right or none of its writes, and
    // opens the main window over his session.
    void start(bool ownCompanyRights)
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = 5")));
        ASSERT_TRUE(m_fixture.execute(datahost::test::DataHostFixture::browseEveryRange(QStringLiteral("5"))));
        ASSERT_TRUE(m_fixture.execute(
            ownCompanyRights ? datahost::test::DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("17"))
                             : QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_UID = 5 AND F_RECTYPEIDX = 17")));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTEL = '100', F_TAXNO = 'OLD' WHERE F_ACCID = '%1'")
                                          .arg(kOwnCompany)));
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        // The server has to be started before the client can connect, since connectLocal() takes
        // the path of its socket.
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        auto local = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(local->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(local);
        ASSERT_TRUE(made.ok());
        auto data = dataPortOver(std::move(made).value());
        // Login() answers 0 on success and comes before MyInfo(), whose result the session carries
        // as g_MyInfo.
        ASSERT_EQ(data->Login(), 0) << data->errInfo().description.toStdString();
        // The raw pointer is taken before data is moved into the session, which then owns the
        // object; it stays good as long as m_main lives and lets a test send statements past the
        // screen.
        m_data = data.get();
        ManagerSession session;
        session.g_MyInfo = data->MyInfo();
        ASSERT_TRUE(session.g_MyInfo != nullptr);
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<manager::testing::FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmMyCompany>(context);
    }
    // %1 in the statement becomes the own company's key. The read goes through the fixture and not
    // through the user's session, so his rights have no part in the result.
    QString stored(const QString& sql) { return m_fixture.scalar(sql.arg(kOwnCompany)); }
    QString field(const char* name)
    {
        return m_screen->rsMyCompany()->Item(QString::fromLatin1(name))->GetValue(0).displayText();
    }

    QStringList m_log;
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    DataPort* m_data = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmMyCompany> m_screen;
};

TEST_F(CompanyOnTheServer, PhoneTaxNumberAndOnePrimaryAddressAreStored)
{
    start(true);
    BoxRecorder boxes;
    datasource::ClsRecordset& rs = *m_screen->rsMyCompany();
    ASSERT_EQ(rs.Rows(), 1);
    EXPECT_TRUE(m_screen->sheetMyCompany()->EditModify());
    const QString countBefore = field("F_MDFCOUNT");
    // Modify() answers true when it refuses, so false is the good result here and for
    // SaveMyCompanySheet() and Save() below. The apostrophe in the phone must come back from the
    // table unchanged, which needs it to be escaped in the statement.
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("010-6666 x'1"))));
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_TAXNO"), Variant::fromString(QStringLiteral("TAX-2027"))));
    EXPECT_FALSE(m_screen->SaveMyCompanySheet());
    EXPECT_TRUE(boxes.shown.isEmpty()) << (boxes.shown.isEmpty() ? "" : boxes.shown[0].description.toStdString());
    EXPECT_EQ(stored(QStringLiteral("SELECT F_ACCTEL FROM TBLACCOUNT WHERE F_ACCID = '%1'")), QStringLiteral("010-6666 x'1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_TAXNO FROM TBLACCOUNT WHERE F_ACCID = '%1'")), QStringLiteral("TAX-2027"));
    // The first check shows that the count changed, the second that screen and table agree on the
    // new value without the test asking for a refresh.
    EXPECT_NE(field("F_MDFCOUNT"), countBefore);
    EXPECT_EQ(field("F_MDFCOUNT"), stored(QStringLiteral("SELECT F_MDFCOUNT FROM TBLACCOUNT WHERE F_ACCID = '%1'")));
    EXPECT_FALSE(field("MRMPSN_LOGINNAME").isEmpty());

    // The runner takes the place of showing the dialog: OpenAddressPicker() calls it with the
    // picker ready, so it has to be set before that call, and all the picking happens inside it.
    m_screen->setPickerRunner([&](frmPickAddress& picker) {
        datasource::ClsRecordset& addresses = *picker.rsPickAddress();
        EXPECT_EQ(addresses.Rows(), 0);
        for (const char* street : {"First Street 1", "Second Street 2"}) {
            picker.UserCommand(QStringLiteral("New"));
            ASSERT_FALSE(addresses.Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QString::fromLatin1(street))));
            ASSERT_FALSE(addresses.Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("Beijing"))));
            EXPECT_FALSE(picker.gridAddress()->Save());
        }
        ASSERT_EQ(addresses.Rows(), 2);
        // The second row, ticked: written at once, the first one's flag cleared with it.
        for (qint32 row = 1; row <= 2; ++row)
            if (addresses.Item(QStringLiteral("F_ADDRDETAIL"))->GetValue(row).displayText() == u"Second Street 2")
                addresses.setAbsolutePosition(row);
        ASSERT_FALSE(addresses.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
        EXPECT_EQ(stored(QStringLiteral("SELECT F_ADDRDETAIL FROM TBLADDRESS WHERE F_ACCID = '%1' AND F_ISPRIMARY = 1")),
                  QStringLiteral("Second Street 2"));
        picker.UserCommand(QStringLiteral("Close"));
    });
    m_screen->OpenAddressPicker();
    EXPECT_TRUE(boxes.shown.isEmpty()) << (boxes.shown.isEmpty() ? "" : boxes.shown[0].description.toStdString());
    EXPECT_EQ(field("M_ADDR_DETAIL"), QStringLiteral("Second Street 2"));
    // Handing back the street counts as an edit of the company, which is why another save follows;
    // the two counts after it show that this save adds no address and leaves a single primary one.
    EXPECT_EQ(rs.EditStatus(), datasource::Enum_EditStatus::E_Modify);
    EXPECT_FALSE(m_screen->SaveMyCompanySheet());
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TBLADDRESS WHERE F_ACCID = '%1'")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TBLADDRESS WHERE F_ACCID = '%1' AND F_ISPRIMARY = 1")),
              QStringLiteral("1"));
    // Read again, the view shows the primary street.
    (void)rs.RefreshDataSource();
    EXPECT_EQ(field("M_ADDR_DETAIL"), QStringLiteral("Second Street 2"));
    EXPECT_EQ(field("F_TAXNO"), QStringLiteral("TAX-2027"));
}

TEST_F(CompanyOnTheServer, WithoutTheOwnCompanyRightsTheServerRefusesTheWrites)
{
    start(false);
    BoxRecorder boxes;
    // The screen opens read-only with the select right.
    EXPECT_FALSE(m_screen->sheetMyCompany()->EditModify());
    EXPECT_EQ(field("F_TAXNO"), QStringLiteral("OLD"));
    // Read from the table before anything is sent, to be compared after the refusals; an unchanged
    // count means that no update touched the stamp either.
    const QString countBefore = stored(QStringLiteral("SELECT F_MDFCOUNT FROM TBLACCOUNT WHERE F_ACCID = '%1'"));

    // What the screen and the picker would send, sent anyway: the server says no.
    EXPECT_LT(m_data->Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCTEL='999', F_TAXNO='NEW'"), QString(),
                             QStringLiteral("F_ACCID='%1'").arg(kOwnCompany)),
              0);
    // Kept in its own variable, because the refused Insert that follows reports through the same
    // session and its error must be told apart from this one.
    const ErrorInfo updateRefused = m_data->errInfo();
    EXPECT_NE(updateRefused.number, 0u);
    EXPECT_FALSE(updateRefused.description.isEmpty());
    // The new key goes in twice, as the value of F_ADDRID and as the separate last argument. The
    // count of 0 at the end of the test proves that no such row was left behind.
    EXPECT_LT(m_data->Insert(QStringLiteral("TBLADDRESS"),
                             QStringLiteral("F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY"),
                             QStringLiteral("'A-1', '%1', 'Nowhere 1', 1").arg(kOwnCompany), QStringLiteral("A-1")),
              0);
    const ErrorInfo insertRefused = m_data->errInfo();
    EXPECT_NE(insertRefused.number, 0u);
    EXPECT_FALSE(insertRefused.description.isEmpty());

    // The picker without the rights offers only Close and takes no new row.
    m_screen->setPickerRunner([&](frmPickAddress& picker) {
        EXPECT_FALSE(picker.gridAddress()->EditAddNew());
        EXPECT_FALSE(picker.gridAddress()->EditModify());
        EXPECT_TRUE(picker.rsPickAddress()->NewRecord());
        picker.UserCommand(QStringLiteral("Close"));
    });
    m_screen->OpenAddressPicker();

    EXPECT_EQ(stored(QStringLiteral("SELECT F_ACCTEL FROM TBLACCOUNT WHERE F_ACCID = '%1'")), QStringLiteral("100"));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_TAXNO FROM TBLACCOUNT WHERE F_ACCID = '%1'")), QStringLiteral("OLD"));
    EXPECT_EQ(stored(QStringLiteral("SELECT F_MDFCOUNT FROM TBLACCOUNT WHERE F_ACCID = '%1'")), countBefore);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TBLADDRESS WHERE F_ACCID = '%1'")), QStringLiteral("0"));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

} // namespace
} // namespace qv::manager::company
