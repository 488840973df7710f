// The currency picker against a data server in the test's process: Pick is written only when the
// user may change the own company; a user who keeps the users but not the own company is refused
// by the server, sees its text and the currency stays unset.
#include "fakesession.h"

#include "frmpickcurrency.h"
#include "owncompanycurrency.h"
#include "sessionproxies.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::BoxRecorder;

// The closing query reads the currency of the account with this key, so it must be the company
// that CheckOwnCompanyCurrency writes to.
const QString kOwnCompany = QStringLiteral("00000000-0000-0000-0000-000000000017");

// Runs the same pick twice, with and without the right to the own company. Each case has its own
// database, server and session, so neither the right nor a stored currency passes from one to the
// other.
TEST(OwnerCurrencyOnTheServer, PickIsWrittenOnlyWithTheOwnCompanysRight)
{
    text::setLanguageOverride(text::Language::English);
    struct Case {
        const char* name;
        bool ownCompanyRight;
    } cases[] = {{"keeps the users only", false}, {"keeps the own company too", true}};
    for (const Case& c : cases) {
        datahost::test::DataHostFixture fixture;
        ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
        fixture.addCurrentAccount();
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216, F_ISDBO = 0 WHERE F_UID = 5")));
        ASSERT_TRUE(fixture.execute(datahost::test::DataHostFixture::browseEveryRange(QStringLiteral("5"))));
        // The only difference between the cases; it is in the database before the server starts
        // and the user logs in.
        if (c.ownCompanyRight) {
            ASSERT_TRUE(fixture.execute(datahost::test::DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("17"))));
        }
        ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO TURCURRENCY (F_CURRCODE, F_CURRSIGN, F_CURRNAME, F_CURRCOUNTRY) "
                                                   "VALUES ('QVX', '¤', 'Test money', 'Nowhere')")));
        // The insert names no index, so the one the database assigned is read back for the
        // comparison with the stored value.
        const QString index = fixture.scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'QVX'"));
        // Counted after the insert, so the new currency is included in the number the picker must
        // list.
        const QString count = fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY"));
        auto observator = fixture.makeObservator();
        datahost::DataHostServer server([observator] { return observator; });
        // The server must be listening before the client connects to its socket.
        ASSERT_TRUE(fixture.startServer(server).ok());
        auto local = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(local->connectLocal(server.socketPath()).ok());
        auto made = proxy::DataCenter::create(local);
        ASSERT_TRUE(made.ok());
        auto session = dataPortOver(std::move(made).value());
        ASSERT_EQ(session->Login(), 0) << session->errInfo().description.toStdString();

        BoxRecorder boxes;
        auto port = std::make_shared<ui::RecordingMessageBoxPort>();
        ui::ScopedMessageBoxPort scoped(port);
        // Queued beforehand, because the question is put inside CheckOwnCompanyCurrency, before
        // the picker runs.
        port->enqueueAnswer(ui::MessageAnswer::Ok);
        // Stays -1 if the picker is never run, which an empty list, with 0 rows, could not be
        // confused with.
        int listed = -1;
        // Returns 0 in both cases: a refused write does not make the check itself fail. Only the
        // error box and the stored value tell the cases apart.
        EXPECT_EQ(CheckOwnCompanyCurrency(*session, [&](frmPickCurrency& picker) {
                      datasource::ClsRecordset& rows = picker.rsPickCurrency();
                      listed = rows.Rows();
                      // Rows count from 1 up to and including Rows(). GetValue(row) names its row,
                      // so moving the position on a match does not disturb the search.
                      for (qint32 row = 1; row <= rows.Rows(); ++row)
                          if (rows.Item(QStringLiteral("F_CURRCODE"))->GetValue(row).displayText() == u"QVX")
                              (void)rows.setAbsolutePosition(row);
                      picker.show();
                      picker.UserCommand(QStringLiteral("Pick"));
                  }),
                  0)
            << c.name;
        EXPECT_EQ(port->records().size(), 1) << c.name; // the question
        EXPECT_EQ(QString::number(listed), count) << c.name;
        const QString stored =
            fixture.scalar(QStringLiteral("SELECT F_ACCCURRIDX FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(kOwnCompany));
        if (c.ownCompanyRight) {
            EXPECT_TRUE(boxes.shown.isEmpty()) << c.name;
            EXPECT_EQ(stored, index) << c.name;
            // No other account changed.
            EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCCURRIDX IS NOT NULL")),
                      QStringLiteral("1"));
        } else {
            ASSERT_EQ(boxes.shown.size(), 1) << c.name;
            EXPECT_EQ(boxes.shown[0].kind, QStringLiteral("error")) << c.name;
            EXPECT_FALSE(boxes.shown[0].description.isEmpty()) << c.name;
            // The fixture returns an SQL NULL as this text, so it can be told from an empty
            // string.
            EXPECT_EQ(stored, QStringLiteral("<null>")) << c.name; // still unset
        }
    }
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::manager
