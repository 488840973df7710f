// ImportData against a data server running in the test's process: the own company is read through
// the caller's session, the type picks the titles and the options dialog, and every refusal
// answers -1 without a window.
#include "clsimport.h"
#include "frmimport.h"
#include "importports.h"
#include "importpricelists.h"

#include "datahostfixture.h"
#include "datahostserver.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QDir>

#include <QPushButton>

namespace {

using namespace qv;
using namespace qv::import;
using namespace qv::datahost::test;

// Runs ImportData end to end: the fixture's database is served by a data host in this process, an
// RPC client over its local socket gives the DataCenter session, and ClsImport reads the own
// company through that session. Modal dialogs and the file chooser are replaced by ports, so the
// options dialog is cancelled from code and nothing waits for a user. The ports and the tests meet
// in the fixture's members, which record the dialogs shown and the titles held at that moment. The
// tests then compare the return value, the shared ImportSession and the recorded message boxes.
const QString kOwnAccount = QStringLiteral("00000000-0000-0000-0000-000000000017");

class ClsImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto c = m_fixture.connect();
        // The own company needs a currency before an import can start; NullOwnCurrencyRefuses
        // shows the answer is -1 without one. The lowest index in the table is taken so that the
        // row is sure to exist.
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT MIN(F_CURRIDX) FROM TURCURRENCY) "
                                              "WHERE F_ACCID = ?1"),
                               {Variant::fromString(kOwnAccount)})
                        .ok());
        // Read back as text, so the tests compare with whatever index the fixture's data holds.
        m_currency = m_fixture.scalar(QStringLiteral("SELECT F_ACCCURRIDX FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(kOwnAccount));
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();

        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();

        db::Connection::Options local;
        local.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
        // Read-only, so a test cannot alter the local database file named at build time.
        local.readOnly = true;
        auto conn = db::Connection::open(local);
        ASSERT_TRUE(conn.ok());
        m_local = std::move(conn).value();

        ImportPorts ports;
        ports.showModal = [this](QDialog& d) {
            m_shown << d.objectName();
            // Copied while the dialog is up, so the tests check the titles the dialog had to work
            // with, not what the session holds afterwards.
            m_titlesWhenShown = m_state.FieldTitles;
            // The click ends the options dialog without an event loop, and its result goes back to
            // the import as if a user had cancelled.
            if (auto* options = qobject_cast<FrmImport*>(&d))
                options->cmmCancel->click();
            return d.result();
        };
        // A price import is offered the Export folder's lists file (which no test here lays).
        ports.chooseFile = [](QWidget*, const QString&, const QString&) {
            return std::optional<QString>(QDir(priceExportFolder()).filePath(QStringLiteral("Price.xml")));
        };
        m_ports = std::make_unique<ScopedImportPorts>(ports);
    }
    void TearDown() override
    {
        // The port lambdas write to m_shown and m_titlesWhenShown, which are declared after
        // m_ports and so destroyed before it; dropping the ports here keeps them from outlasting
        // what they write to.
        m_ports.reset();
        // A failed assertion in SetUp skips the test body but not TearDown, so the server may not
        // have been made yet.
        if (m_server)
            m_server->close();
    }

    // Members go in reverse order of declaration: the session before the server, and the server
    // before the fixture whose data it serves.
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::unique_ptr<db::Connection> m_local;
    std::unique_ptr<ScopedImportPorts> m_ports;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    ImportSession m_state;
    QString m_currency;
    QStringList m_shown;
    QMap<int, QString> m_titlesWhenShown;
};

TEST_F(ClsImportTest, NewObjectImportsContactsAndCancelAnswersZero)
{
    m_state.CurrentImportType = QStringLiteral("Account");  // left from an earlier import
    ClsImport import(m_state);
    import.setConn(m_local.get());
    import.setImportFontName(QStringLiteral("宋体"));
    import.setImportFontSize(9);
    import.setImportBackColor(qint32(0x8000000Fu));
    // A cancelled import answers 0, which keeps it apart from the -1 of a refusal.
    EXPECT_EQ(import.ImportData(m_session.get()), 0);
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("frmImport")});
    EXPECT_EQ(m_state.CurrentImportType, QStringLiteral("Contact"));
    // The number of titles tells the types apart: 47 for Contact here, 31 for Account and 28 for
    // Product in the next test.
    EXPECT_EQ(m_titlesWhenShown.size(), 47);
    EXPECT_EQ(m_titlesWhenShown.value(102), QStringLiteral("Last Name"));
    EXPECT_EQ(m_state.OwnAccountID, kOwnAccount);
    EXPECT_EQ(QString::number(m_state.OwnCurrencyIdx), m_currency);
    EXPECT_EQ(m_state.ImportDataCenter, m_session.get());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ClsImportTest, SecondImportKeepsTheLookAndTakesOnlyItsOwnTitles)
{
    {
        ClsImport first(m_state);
        first.setConn(m_local.get());
        first.setImportFontName(QStringLiteral("Arial"));
        first.setImportFontSize(11);
        first.setImportBackColor(0x00C0C0C0);
        first.setImportType(QStringLiteral("Account"));
        EXPECT_EQ(first.ImportData(m_session.get()), 0);
        EXPECT_EQ(m_titlesWhenShown.size(), 31);
    }
    ClsImport second(m_state);
    // The first import left Account in the shared session; a new object starts from Contact again
    // until setImportType is called.
    EXPECT_EQ(m_state.CurrentImportType, QStringLiteral("Contact"));
    second.setConn(m_local.get());
    second.setImportType(QStringLiteral("Product"));
    EXPECT_EQ(second.ImportData(m_session.get()), 0);
    // Titles left over from the 31 of the Account import would make this more than 28.
    EXPECT_EQ(m_titlesWhenShown.size(), 28);
    EXPECT_EQ(m_titlesWhenShown.value(102), QStringLiteral("Product Name"));
    // The second object sets no font or colour, so these values can come only from the session the
    // first one filled.
    EXPECT_EQ(m_state.DialogFontName, QStringLiteral("Arial"));
    EXPECT_EQ(m_state.DialogFontSize, 11);
    EXPECT_EQ(m_state.DialogBackColor, 0x00C0C0C0);
    EXPECT_EQ(m_shown.size(), 2);
}

TEST_F(ClsImportTest, RefusalsAnswerMinusOneWithoutAWindow)
{
    {
        ClsImport import(m_state);
        import.setImportType(QStringLiteral("contact"));
        // Type names are matched by case: "contact" is refused where "Contact" is taken.
        EXPECT_EQ(import.ImportData(m_session.get()), -1);
    }
    {
        ClsImport import(m_state);
        EXPECT_EQ(import.ImportData(nullptr), -1);
    }
    {
        // No exported price-list files: nothing to read.
        ClsImport import(m_state);
        import.setImportType(QStringLiteral("Price"));
        EXPECT_EQ(import.ImportData(m_session.get()), -1);
    }
    auto c = m_fixture.connect();
    // Emptied after SetUp has logged in, so the session is live and the refusal comes from
    // ImportData itself.
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLSYSINFO")).ok());
    for (const char* type : {"Contact", "Account", "Product", "Price"}) {
        ClsImport import(m_state);
        import.setConn(m_local.get());
        import.setImportType(QString::fromLatin1(type));
        EXPECT_EQ(import.ImportData(m_session.get()), -1) << type;
    }
    // Checked once at the end, so it covers the refusals of all the blocks above.
    EXPECT_TRUE(m_shown.isEmpty());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ClsImportTest, NullOwnCurrencyRefuses)
{
    auto c = m_fixture.connect();
    // Without a WHERE this also clears the currency SetUp gave the own account.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = NULL")).ok());
    ClsImport import(m_state);
    EXPECT_EQ(import.ImportData(m_session.get()), -1);
    EXPECT_TRUE(m_shown.isEmpty());
}

} // namespace
