// The account profit report as the report menu opens it, over a data server running in the test's
// process: five accounts of three owners, the runner who reads every record and Bob who reads only
// the records he is on. Each lists every account of the scope the user may read, by name, with the
// figures and totals a sum over the stored opportunities, forecasts, expenses and products gives.
#include "mdprocessreport.h"
#include "registerreportwindows.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"
#include "revenuereportwindows.h"

#include "opportunitiesfixture.h"

#include "clsaccount.h"
#include "childscreen.h"

#include <QMap>
#include <QRegularExpression>

namespace qv::analysis {
namespace {

using accounts::test::kBob;
using client::test::kRunner;
using opportunities::test::OpportunitiesTest;

const QString kBobPassword = QStringLiteral("bob's pass 7");

// The report window as the viewer opens it, loaded and read instead of shown.
struct ProfitSeen {
    QStringList accounts;
    QStringList totals; // revenue, expense, product cost, profit
};

class ReadProfitWindow final : public reports::AccountProfitWindow {
public:
    explicit ReadProfitWindow(ProfitSeen& seen) : m_seen(seen) {}
    void showModal() override
    {
        load();
        const reports::BookSheet& work = workBook().currentSheet();
        qint32 row = 7;
        for (; !work.text(row, 3).isEmpty(); ++row)
            m_seen.accounts << work.text(row, 3);
        for (qint32 column : {9, 11, 13, 15})
            m_seen.totals << plain(work.text(row + 1, column));
    }
    // The number of an amount cell, without its currency sign and group marks.
    static QString plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]"))); }

private:
    ProfitSeen& m_seen;
};

class ProfitScreen final : public shell::ChildScreen {
public:
    void FrmChildCommand(const QString&) override {}
    int Save() override { return 0; }
    int GetControlStatus(const QString&) override { return 0; }
    QString ActiveControlName() const override { return {}; }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    bool ActiveControlInQuery() const override { return false; }
    QWidget* widget() override { return nullptr; }
    bool RefuseUnload() override { return false; }
};

class AccountProfitTest : public OpportunitiesTest {
protected:
    AccountProfitTest() : OpportunitiesTest(true) {}

    // Bob's rights are read at the server's first log-in, so they are limited before the runner's:
    // he browses and changes only the accounts, contacts and opportunities he is on.
    void SetUp() override
    {
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::ownRangeRights(QString::number(kBob))));
        ASSERT_TRUE(setPassword(kBobPassword, {kBob}));
        OpportunitiesTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_FALSE(usd.isEmpty());
        // Acme and Echo the runner's, Bolt Alice's (Bob on its opportunity), Core and Dune Bob's.
        const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
        const QString bolt = addAccount(QStringLiteral("Bolt"), kAlice);
        const QString core = addAccount(QStringLiteral("Core"), kBob);
        const QString dune = addAccount(QStringLiteral("Dune"), kBob);
        const QString echo = addAccount(QStringLiteral("Echo"), kRunner);
        const QString o1 = addOpportunity(QStringLiteral("Acme rollout"), kRunner, acme);
        const QString o2 = addOpportunity(QStringLiteral("Bolt upgrade"), kAlice, bolt, {kBob});
        const QString o3 = addOpportunity(QStringLiteral("Core audit"), kBob, core);
        const QString o4 = addOpportunity(QStringLiteral("Dune pilot"), kBob, dune);
        const QString o5 = addOpportunity(QStringLiteral("Dune spares"), kBob, dune);
        const QString o6 = addOpportunity(QStringLiteral("Echo survey"), kRunner, echo);
        // The owners' forecasts; a member's own forecast (Bob's 9,000 on Bolt) counts for nothing.
        const std::pair<QString, qint32> revenues[] = {{o1, 1000}, {o2, 500}, {o3, 300}, {o4, 200}, {o5, 100}, {o6, 700}};
        for (const auto& [opp, revenue] : revenues)
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCREVENUE = %1, F_OFCPRBBLT = 100 "
                                               "WHERE F_OPPID = '%2' AND F_UID = (SELECT F_UID FROM TBLACL WHERE "
                                               "F_RECID = '%2' AND F_ISPRIMARY = 1)")
                                    .arg(revenue)
                                    .arg(opp)));
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCREVENUE = 9000 WHERE F_OPPID = '%1' AND F_UID = %2")
                                .arg(o2)
                                .arg(kBob)));
        // Costs: Acme an expense report of 100 and two sensors at 50; Core a report of 450 (a loss);
        // Dune's spares one sensor.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDCOST) VALUES ('P1', 'Sensor', 50)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES "
                                           "('L1', '%1', 'P1', 2), ('L2', '%2', 'P1', 1)")
                                .arg(o1, o5)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_OPPID, F_CREATORID, "
                                           "F_EPTTCURRIDX) VALUES ('EA', 'EP-A', 'Acme visit', '%1', %3, %4), "
                                           "('EC', 'EP-C', 'Core trip', '%2', %5, %4)")
                                .arg(o1, o3)
                                .arg(kRunner)
                                .arg(usd)
                                .arg(kBob)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE, "
                                           "F_CREATORID) VALUES ('IA', 'EA', 1, 100, '2026-03-02 00:00:00', %1), "
                                           "('IC', 'EC', 1, 450, '2026-03-03 00:00:00', %2)")
                                .arg(kRunner)
                                .arg(kBob)));
    }

    // What the stored rows give for the accounts of the opportunities readable (an SQL condition on
    // O.F_OPPID) in the scope (an SQL condition on the opportunity's access row L): the names in
    // order, and the sums of the owner's forecast of each opportunity once, its expense reports'
    // totals and its products' costs.
    ProfitSeen fromTables(const QString& readable, const QString& scope)
    {
        QMap<QString, bool> accounts; // by name, as the report orders them
        double sums[3] = {0, 0, 0};
        for (qint32 k = 0;; ++k) {
            const QString opp = scalar(QStringLiteral("SELECT DISTINCT O.F_OPPID FROM TBLOPPORTUNITY AS O INNER JOIN "
                                                      "TBLACL AS L ON L.F_RECID = O.F_OPPID WHERE O.F_ABANDONED = 0 "
                                                      "AND O.F_ACCID IS NOT NULL AND (%1) AND (%2) ORDER BY O.F_OPPID "
                                                      "LIMIT 1 OFFSET %3")
                                           .arg(readable, scope)
                                           .arg(k));
            if (opp == QLatin1String("<null>") || opp.startsWith(u'<') || opp.isEmpty())
                break;
            accounts.insert(scalar(QStringLiteral("SELECT A.F_ACCSNAME FROM TBLACCOUNT AS A INNER JOIN TBLOPPORTUNITY AS O "
                                                  "ON O.F_ACCID = A.F_ACCID WHERE O.F_OPPID = '%1'")
                                       .arg(opp)),
                            true);
            const QString figures[3] = {
                QStringLiteral("SELECT COALESCE(SUM(F.F_OFCREVENUE), 0) FROM TBLOPPFORECAST AS F INNER JOIN TBLACL AS P "
                               "ON P.F_RECID = F.F_OPPID AND P.F_UID = F.F_UID AND P.F_ISPRIMARY = 1 WHERE F.F_OPPID = '%1'"),
                QStringLiteral("SELECT COALESCE(SUM(F_EPTTAMOUNT), 0) FROM TBLEXPNSRPT WHERE F_ABANDONED = 0 AND F_OPPID = '%1'"),
                QStringLiteral("SELECT COALESCE(SUM(V.F_PRDCOUNT * D.F_PRDCOST), 0) FROM TBLOPPVSPRD AS V INNER JOIN "
                               "TBLPRODUCT AS D ON D.F_PRDID = V.F_PRDID WHERE V.F_OPPID = '%1'")};
            for (int i = 0; i < 3; ++i)
                sums[i] += scalar(figures[i].arg(opp)).toDouble();
        }
        ProfitSeen out;
        out.accounts = accounts.keys();
        for (double sum : {sums[0], sums[1], sums[2], sums[0] - sums[1] - sums[2]})
            out.totals << QString::number(sum, 'f', 2);
        return out;
    }

    // The report the menu's command opens for the account list of scope, in the session of dc; the
    // frame may be put in place of the one the list gives, as a modified client would.
    ProfitSeen reportOf(client::MdlDataCenter& dc, qint32 scope, const QString& frame = {})
    {
        actAs(&dc);
        accounts::ClsAccount list;
        EXPECT_EQ(list.MyOpenRecordset(scope), 0) << scope;
        MdProcessReport::Sources sources;
        sources.account = &list;
        sources.menuCaption = [](const QString&) { return QStringLiteral("Account Profit"); };
        sources.userId = dc.UserID;
        ProfitSeen seen;
        reports::ScopedReportWindow window(QStringLiteral("FrmAccountProfit"), [&seen](const reports::ReportWindowOptions&) {
            return std::make_unique<ReadProfitWindow>(seen);
        });
        class NoDialog : public reports::ReportFileDialog {
        protected:
            std::optional<QString> present(Mode) override { return std::nullopt; }
        } dialog;
        const MdProcessReport::Viewer viewer = MdProcessReport::reportViewer(dc, &dialog);
        ProfitScreen screen;
        (void)MdProcessReport::ShowReport(22, {}, sources, &screen, &dc,
                                          [&viewer, &frame](ReportRequest& r) -> Result<qint32> {
                                              if (!frame.isEmpty())
                                                  r.frameName = frame;
                                              return viewer(r);
                                          });
        list.MyCloseRecordset();
        actAs(m_dc.get());
        return seen;
    }
};

TEST_F(AccountProfitTest, TheReportListsEveryAccountTheUserReadsByNameWithTheTotalsOfTheStoredRows)
{
    auto bob = remoteLogin(QStringLiteral("bob"), kBobPassword, kBob);
    ASSERT_TRUE(bob);
    const QString everything = QStringLiteral("1 = 1");
    const QString bobOn = QStringLiteral("O.F_OPPID IN (SELECT F_RECID FROM TBLACL WHERE F_UID = %1)").arg(kBob);
    const struct {
        const char* name;
        client::MdlDataCenter* dc;
        qint32 scope;
        QString frame;
        QString readable;
        QString inScope;
        QStringList listed;
    } cases[] = {
        {"the runner's own", m_dc.get(), 1, {}, everything, QStringLiteral("L.F_UID = %1").arg(kRunner), {"Acme", "Echo"}},
        {"every account", m_dc.get(), 3, {}, everything, QStringLiteral("L.F_ISPRIMARY = 1"),
         {"Acme", "Bolt", "Core", "Dune", "Echo"}},
        // Bob's own: those whose opportunity he is on, Alice's Bolt by her forecast.
        {"Bob's own", bob.get(), 1, {}, bobOn, QStringLiteral("L.F_UID = %1").arg(kBob), {"Bolt", "Core", "Dune"}},
        // A client that asks for every account gets only what the server lets Bob read.
        {"Bob asking for all", bob.get(), 1, QStringLiteral("AccountAllAccount"), bobOn, QStringLiteral("L.F_ISPRIMARY = 1"),
         {"Bolt", "Core", "Dune"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfitSeen expected = fromTables(c.readable, c.inScope);
        ASSERT_EQ(expected.accounts, c.listed) << "the fixture's own sum";
        const ProfitSeen seen = reportOf(*c.dc, c.scope, c.frame);
        EXPECT_EQ(seen.accounts, expected.accounts);
        EXPECT_EQ(seen.totals, expected.totals);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace qv::analysis
