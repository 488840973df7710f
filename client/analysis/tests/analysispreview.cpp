// The test host of the analysis data: starts a data server on a fixture database, puts accounts and
// opportunities beside it, logs in as the user running it, opens the account and opportunity lists
// in the scope "all" through the controllers and lets each analysis class drive its chart as the
// analysis screens do (member, method and factor lists filled from the class, the chart's choices
// passed back), grabbing every chart to a PNG. It prints the rows and the modification counts of the
// tables read before and after, which must not move. The language is QUORVEL_LANG's.
// Usage: analysis_preview <folder>
#include "clsaccountscount.h"
#include "clsopportunitiesbusiness.h"
#include "clsopportunitiessalespip.h"
#include "clsopportunitiessource.h"

#include "business.h"
#include "clsaccount.h"
#include "clsopportunity.h"
#include "datahostfixture.h"
#include "db/connection.h"
#include "fieldchart.h"
#include "language.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "popupservices.h"
#include "previewstart.h"
#include "proxy/datacenter.h"
#include "recordcontroller.h"
#include "runningdatahost.h"
#include "salespipeline.h"
#include "sourcechart.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace qv;

namespace {

// What the tables read hold: rows and the sum of their modification counts.
QString tableState(client::test::RunningDataHost& host)
{
    // One row of seven values comes back as text. Accounts and opportunities give both a row count
    // and the sum of F_MDFCOUNT, so a changed record shows even when no row was added. Forecasts,
    // access rows and quotas are only counted.
    return host.fixture().rows(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM TBLACCOUNT), (SELECT SUM(F_MDFCOUNT) FROM TBLACCOUNT), "
        "(SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT SUM(F_MDFCOUNT) FROM TBLOPPORTUNITY), "
        "(SELECT COUNT(*) FROM TBLOPPFORECAST), (SELECT COUNT(*) FROM TBLACL), (SELECT COUNT(*) FROM TBLSALEQUOTA)"));
}

// Builds the whole list of statements first and runs it in order at the end, since later rows
// refer to earlier ones: stages to their method, addresses, industries and access rows to their
// account or opportunity. False means that a statement or the final grant failed, and main then
// stops before the login.
bool seed(client::test::RunningDataHost& host)
{
    // The currency UPDATE runs before the account inserts below, so it touches only the accounts
    // the fixture already holds. Method 1 has four stages and method 2 only one. The quotas cover
    // method 1 alone: uid -1 has a row for each of the stages 11 to 14, uid 5 only for 11 and 12,
    // so a personal quota covers fewer stages than the general one.
    QStringList sql{
        datahost::test::DataHostFixture::everyRight(QString::number(client::test::kRunner), QStringLiteral("1,2,3,18")),
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')"),
        QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Solution selling', 1), "
                       "(2, 'Quick sale', 0)"),
        QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                       "(11, 1, 1, 'Qualify'), (12, 1, 2, 'Propose'), (13, 1, 3, 'Negotiate'), (14, 1, 4, 'Close'), "
                       "(21, 2, 1, 'Close')"),
        QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA, F_USERQUOTA) VALUES "
                       "(-1, 3, 11, 1, 40000, 10), (-1, 3, 12, 1, 30000, 8), (-1, 3, 13, 1, 20000, 6), "
                       "(-1, 3, 14, 1, 10000, 4), (5, 1, 11, 1, 9000, 2), (5, 1, 12, 1, 6000, 2)"),
    };
    // Both tables have eight entries, and a null stands for a missing value, so the charts also
    // meet accounts without a type or a province.
    const char* types[] = {"Customer", "Partner", "Prospect", nullptr, "Customer", "Customer", "Partner", "Competitor"};
    const char* provinces[] = {"Ontario", "Quebec", "Ontario", "Alberta", nullptr, "Ontario", "Quebec", "Ontario"};
    // Sixteen accounts go through each table twice. The province index steps by 3, which has no
    // common factor with 8, so each entry is still reached but type and province do not run in
    // parallel. Account 3 takes type 3 (null) and province 9 % 8 = 1, Quebec; account 4 takes
    // province 12 % 8 = 4, which is null.
    for (int i = 0; i < 16; ++i) {
        const QString id = QStringLiteral("acc-%1").arg(i);
        const char* type = types[i % 8];
        const char* province = provinces[(i * 3) % 8];
        // The quotes are part of the type argument and not of the statement, because a missing
        // type must arrive as a bare NULL and not as the text 'NULL'. Every third account from 0
        // on goes to user 1 (six of them), the other ten to user 5.
        sql << QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTYPE) VALUES ('%1', 'Account %2', %3)")
                   .arg(id)
                   .arg(i)
                   .arg(type ? u'\'' + QLatin1String(type) + u'\'' : QStringLiteral("NULL"))
            << QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(i % 3 == 0 ? 1 : 5);
        // Accounts 4 and 12 get no address row at all, which is a different case from an address
        // with an empty province.
        if (province) {
            sql << QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRPROVINCE) VALUES ('adr-%1', '%1', 1, '%2')")
                       .arg(id, QLatin1String(province));
        }
        // Accounts 4, 9 and 14 stay without an industry; the others get index 1 to 4.
        if (i % 5 != 4)
            sql << QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(1 + i % 4);
    }
    // Of each eight opportunities four go to user 5, two to user 1 and one each to users 2 and 3,
    // so the 24 split into 12, 6, 3 and 3 and the member choices have different rows to show.
    const qint32 owners[] = {5, 5, 1, 2, 3, 5, 1, 5};
    for (int i = 0; i < 24; ++i) {
        const QString id = QStringLiteral("opp-%1").arg(i);
        const qint32 owner = owners[i % 8];
        // Opportunities 5, 11, 17 and 23 have no lead source. The value is text in both cases, so
        // that NULL can go into the statement unquoted.
        const QString source = i % 6 == 5 ? QStringLiteral("NULL") : QString::number(1 + i % 4);
        // Opportunity 7 traced: owner 5, source 1 + 3 = 4, stage 11 + 3 = 14, created 2026-08-03,
        // closing month 1 + 35 % 12 = 12, so 2027-12-15. Its forecast has signal 0, revenue 2000 +
        // 750 * 0 = 2000, rate 1.5 and probability 20 + 10 = 30. The months are padded to two
        // digits to keep the dates well formed. The step of 5 over 12 months spreads the closing
        // dates over the whole year, two in each month.
        sql << QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_SMETHODIDX, F_SSTAGEIDX, F_CLUESRCIDX, F_CREATTIME, "
                              "F_OPPCLSDATE, F_OPPUSERDEFINE) VALUES ('%1', 'Deal %2', 1, %3, %4, '2026-%5-03 10:00:00', "
                              "'2027-%6-15', '%7')")
                   .arg(id)
                   .arg(i)
                   .arg(11 + i % 4)
                   .arg(source)
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + (i * 5) % 12, 2, 10, QLatin1Char('0'))
                   .arg(i % 3 + 1)
            << QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)
            << QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCSIGNAL, F_OFCREVENUE, F_OFCEXRATE, F_OFCPRBBLT) "
                              "VALUES ('%1', %2, %3, %4, %5, %6)")
                   .arg(id)
                   .arg(owner)
                   .arg(i % 3 == 0 ? 1 : 0)
                   .arg(2000 + 750 * (i % 7))
                   .arg(i % 4 == 3 ? QStringLiteral("1.5") : QStringLiteral("1"))
                   .arg(20 + 10 * (i % 6));
    }
    // Stops at the first statement that fails and prints it, because the rows after it may depend
    // on it.
    for (const QString& s : sql) {
        if (!host.execute(s)) {
            std::fprintf(stderr, "seed: %s\n", qPrintable(s));
            return false;
        }
    }
    // The grant comes last, when all accounts are in the table, and its result is the result of
    // the seeding.
    return host.grantAccountsAndContacts(client::test::kRunner);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 is kept for a wrong call; a failed step or a moved table gives 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: analysis_preview <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    controls::PreviewStart start;
    // Read before the server starts, because that start changes the language; the value is put
    // back further down.
    start.language = text::currentLanguage();
    // QApplication has already taken its own options out of argv, so the first argument left is
    // the folder.
    start.folder = QDir(QString::fromLocal8Bit(argv[1]));
    (void)QDir().mkpath(start.folder.path());

    // Declared before the connection and the host, so it is destroyed after them and the database
    // file is closed by the time the folder is deleted.
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("Base.idb"));
    // The view fields and titles come from a local database built afresh from the SQL files, so
    // the run does not depend on an installed client.
    if (!localdb::buildLocalDatabase(local, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR))).ok())
        return 1;
    auto fields = localdb::readViewFields(local);
    db::Connection::Options options;
    options.path = local;
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    if (!fields.ok() || !opened.ok())
        return 1;
    auto titles = opened.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    if (!titles.ok())
        return 1;
    // The pop-ups receive addresses of values that live in main's own variables. These must stay
    // in place until both pointers are set back to null at the end.
    popups::setViewFields(&fields.value());
    popups::setViewTitles(&titles.value());

    // The constructor starts the server; a failure shows only in problem(), so it has to be asked
    // before anything is sent.
    client::test::RunningDataHost host;
    if (!host.problem().isEmpty()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(host.problem()));
        return 1;
    }
    // The server's start takes a language of its own; the pictures are in the one asked for.
    text::setLanguageOverride(start.language);
    if (!seed(host))
        return 1;
    client::MdlDataCenter dc(host.session());
    if (dc.DCenterLogin() != 0) {
        std::fprintf(stderr, "login: %s\n", qPrintable(dc.ServerStageError().description));
        return 1;
    }
    // The controllers below reach the session through these services, so they are set before the
    // first list is opened. They point at dc, which must outlive their use.
    records::RecordServices services;
    services.dataCenter = &dc;
    records::setRecordServices(services);
    // Taken after the seeding and the login, so a difference at the end can only come from the
    // lists and the analyses.
    const QString before = tableState(host);

    accounts::ClsAccount accounts;
    opportunities::ClsOpportunity opportunities;
    // Scope 3 is the scope "all". The analyses below work on these two open lists, so without both
    // of them there is nothing to draw.
    if (accounts.MyOpenRecordset(3) != 0 || opportunities.MyOpenRecordset(3) != 0) {
        std::fprintf(stderr, "the lists did not open\n");
        return 1;
    }
    std::printf("accounts listed: %d, opportunities listed: %d\n", accounts.AccountRecordset.Rows(),
                opportunities.OpportunityRecordset.Rows());
    // Collects the result of every later step. The call always stands left of "&& ok", so it still
    // runs after an earlier failure and one bad chart does not keep the other pictures from being
    // made.
    bool ok = true;

    // The account counts, each in its field chart.
    const std::pair<charts::FieldChart::Kind, analysis::ClsAccountsCount::Kind> counts[] = {
        {charts::FieldChart::Kind::AccountType, analysis::ClsAccountsCount::Kind::Type},
        {charts::FieldChart::Kind::State, analysis::ClsAccountsCount::Kind::State},
        {charts::FieldChart::Kind::Industry, analysis::ClsAccountsCount::Kind::Industry},
    };
    // The chart is handed the address of the recordset while it is still empty, and opening then
    // fills that same object. The name of the value field serves both the printed line and, in
    // lower case, the picture's file name.
    for (const auto& [chartKind, kind] : counts) {
        charts::FieldChart chart(chartKind);
        analysis::ClsAccountsCount data(kind, accounts);
        data.setDataCenter(&dc);
        chart.resize(760, 460);
        chart.setChartRecordset(&data.recordset());
        ok = data.MyOpenRecordset() == 0 && ok;
        chart.show();
        std::printf("%s: %d values\n", data.valueField(), data.recordset().Rows());
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QString::fromLatin1(data.valueField()).toLower()) && ok;
        data.MyCloseRecordset();
    }

    // The sales pipeline: lists filled in the screen's order, the chart's choices passed back.
    {
        // The three handlers hold data by reference and are connected before any list is filled,
        // so a choice the chart signals while it is being filled already reaches the class.
        charts::SalesPipeline chart;
        analysis::ClsOpportunitiesSalesPip data(opportunities);
        data.setDataCenter(&dc);
        chart.resize(860, 520);
        chart.setSymbol(dc.SelfCurrencySign);
        chart.setChartRecordset(&data.OpportunitiesSalesPipelineRecordset());
        QObject::connect(&chart, &charts::SalesPipeline::MemberClick, [&](int i) { data.setMemberIndex(i); });
        QObject::connect(&chart, &charts::SalesPipeline::SalesMethodClick, [&](int i) { data.setSalesMethodIndex(i); });
        QObject::connect(&chart, &charts::SalesPipeline::QuotaFactorClick, [&](int i) { data.setQuotaFactorIndex(i); });
        // Kept as a function because it runs twice: the factors are listed again after the member
        // has changed. The list is cleared first, otherwise the second run would append to the
        // first.
        const auto fillFactors = [&] {
            chart.ClearQuotaFactor();
            for (qint32 i = 0; i < data.QuotaFactorCount(); ++i)
                chart.AddQuotaFactor(data.GetQuotaFactorName(i));
            (void)chart.SelectQuotaFactorIndex(QString::number(data.QuotaFactorIndex()));
        };
        // Members, methods and factors are read one after the other, each list shown with the
        // class's current choice, and the recordset is opened only when all three are settled.
        ok = data.ReadMemberInformation() == 0 && ok;
        chart.ClearMember();
        for (qint32 i = 0; i < data.MemberCount(); ++i)
            chart.AddMember(data.GetMemberName(i));
        (void)chart.SelectMemberIndex(QString::number(data.MemberIndex()));
        ok = data.ReadSalesMethodInformation() == 0 && ok;
        chart.ClearSalesMethod();
        for (qint32 i = 0; i < data.SalesMethodCount(); ++i)
            chart.AddSalesMethod(data.GetSalesMethodName(i));
        (void)chart.SelectSalesMethodIndex(QString::number(data.SalesMethodIndex()));
        ok = data.ReadQuotaFactorInformation() == 0 && ok;
        fillFactors();
        ok = data.MyOpenRecordset() == 0 && ok;
        chart.show();
        std::printf("pipeline, %s: %d stages\n", qPrintable(data.GetMemberName(data.MemberIndex())),
                    data.OpportunitiesSalesPipelineRecordset().Rows());
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QStringLiteral("pipeline-all")) && ok;
        // The runner chosen in the chart: his personal quota.
        (void)chart.SelectMemberIndex(QString::number(data.MemberCount() - 1));
        fillFactors();
        std::printf("pipeline, %s: %d stages, %s\n", qPrintable(data.GetMemberName(data.MemberIndex())),
                    data.OpportunitiesSalesPipelineRecordset().Rows(), qPrintable(data.lastQuotaQuery()));
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QStringLiteral("pipeline-user")) && ok;
        data.MyCloseRecordset();
    }

    // The sales by period.
    {
        // The same steps as for the pipeline, but with a member list only; this analysis has no
        // method or factor to choose.
        charts::Business chart;
        analysis::ClsOpportunitiesBusiness data(opportunities);
        data.setDataCenter(&dc);
        chart.resize(860, 520);
        chart.setSymbol(dc.SelfCurrencySign);
        chart.setChartRecordset(&data.OpportunitiesBusinessRecordset());
        QObject::connect(&chart, &charts::Business::MemberClick, [&](int i) { data.setMemberIndex(i); });
        ok = data.ReadMemberInformation() == 0 && ok;
        chart.ClearMember();
        for (qint32 i = 0; i < data.MemberCount(); ++i)
            chart.AddMember(data.GetMemberName(i));
        (void)chart.SelectMemberIndex(QString::number(data.MemberIndex()));
        ok = data.MyOpenRecordset() == 0 && ok;
        chart.show();
        std::printf("business, %s: %d opportunities\n", qPrintable(data.GetMemberName(data.MemberIndex())),
                    data.OpportunitiesBusinessRecordset().Rows());
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QStringLiteral("business")) && ok;
        data.MyCloseRecordset();
    }

    // The lead sources, all and one team.
    {
        // Draws the same chart twice, the second time after a member change made through the chart
        // and without opening the recordset again.
        charts::SourceChart chart;
        analysis::ClsOpportunitiesSource data(opportunities);
        data.setDataCenter(&dc);
        chart.resize(760, 460);
        chart.setSymbol(dc.SelfCurrencySign);
        chart.setChartRecordset(&data.OpportunitiesSourceRecordset());
        QObject::connect(&chart, &charts::SourceChart::MemberClick, [&](int i) { data.setMemberIndex(i); });
        ok = data.ReadMemberInformation() == 0 && ok;
        chart.ClearMember();
        for (qint32 i = 0; i < data.MemberCount(); ++i)
            chart.AddMember(data.GetMemberName(i));
        (void)chart.SelectMemberIndex(QString::number(data.MemberIndex()));
        ok = data.MyOpenRecordset() == 0 && ok;
        chart.show();
        std::printf("sources, %s: %d sources\n", qPrintable(data.GetMemberName(data.MemberIndex())),
                    data.OpportunitiesSourceRecordset().Rows());
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QStringLiteral("source-all")) && ok;
        (void)chart.SelectMemberIndex(QStringLiteral("2"));
        std::printf("sources, %s: %d sources\n", qPrintable(data.GetMemberName(data.MemberIndex())),
                    data.OpportunitiesSourceRecordset().Rows());
        ok = controls::savePreview(chart, start, QStringLiteral("analysis"), QStringLiteral("source-team")) && ok;
        data.MyCloseRecordset();
    }

    // The lists are closed before the second count, so a write made on closing would show in it
    // too, and while the services and the session still stand.
    accounts.MyCloseRecordset();
    opportunities.MyCloseRecordset();
    const QString after = tableState(host);
    std::printf("tables before: %s\ntables after:  %s\n", qPrintable(before), qPrintable(after));
    records::setRecordServices({});
    (void)dc.DCenterLogout();
    popups::setViewFields(nullptr);
    popups::setViewTitles(nullptr);
    // Success needs both: every step went well and the two table states are equal as text.
    return ok && before == after ? 0 : 1;
}
