// The test host of the forecast statistics on a running client's database: it logs in to the data
// server that serves it (its local socket) as the user who runs it, as the client does, sets FSGrid
// and FSChart, clicks the user's own tree node and runs "SelfForecast" (or "AllForecast" on the node
// given) like the forecast menu, then saves pictures of the grid and the chart and prints the
// answer. Usage: forecasts_walkhost <socket> <picture folder> [node key, default M<user>] [all]
#include "clsforcasts.h"
#include "clsforcastschat.h"

#include "forecastchart.h"
#include "grid.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "othersetup.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "recordcontroller.h"
#include "rpcclient.h"

#include "db/connection.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace qv;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: forecasts_walkhost <socket> <picture folder> [node key] [all]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("Base.idb"));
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
    popups::setViewFields(&fields.value());
    popups::setViewTitles(&titles.value());

    auto client = std::make_shared<rpc::RpcClient>();
    if (!client->connectLocal(QString::fromLocal8Bit(argv[1])).ok())
        return 1;
    auto made = proxy::DataCenter::create(client);
    if (!made.ok())
        return 1;
    client::MdlDataCenter dc(std::move(made).value());
    if (dc.DCenterLogin() != 0) {
        std::fprintf(stderr, "login: %s\n", qPrintable(dc.ServerStageError().description));
        return 1;
    }
    records::RecordServices services;
    services.dataCenter = &dc;
    records::setRecordServices(services);

    forecasts::ClsForcasts statistics;
    forecasts::ClsForcastsChat chat(&statistics);
    grid::Grid grid;
    charts::ForecastChart chart;
    client::OtherSetup setup;
    setup.MonthLength = 6;
    setup.QuarterLength = 4;
    setup.YearLength = 3;
    statistics.FSGrid = &grid;
    statistics.setChat(&chat);
    chat.FSChart = &chart;
    chat.setOtherSetup(&setup);
    grid.resize(1000, 260);
    chart.resize(1000, 420);

    const QString key = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("M") + QString::number(dc.UserID);
    const bool all = argc > 4 && QByteArray(argv[4]) == "all";
    statistics.TreeNodeClick({key, true, dc.UserLoginName});
    const qint16 answer = all ? statistics.TransactWhenAddAllForcastRecord(popups::ForecastNode{key, dc.UserLoginName})
                              : statistics.TransactWhenAddSelfForcastRecord(popups::ForecastNode{key, dc.UserLoginName});
    std::printf("%s on %s as %s (%d): %d, %d rows shown\n", all ? "AllForecast" : "SelfForecast", qPrintable(key),
                qPrintable(dc.UserLoginName), dc.UserID, answer, statistics.ForcastStat.Rows());
    const QString pictures = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(pictures);
    grid.show();
    QCoreApplication::processEvents();
    (void)grid.grab().toImage().save(pictures + QStringLiteral("/walk-grid.png"));
    statistics.SwitchCommand({key, true, dc.UserLoginName});
    chart.show();
    QCoreApplication::processEvents();
    (void)chart.grab().toImage().save(pictures + QStringLiteral("/walk-chart.png"));
    chat.MyCloseRecordset();
    statistics.MyCloseRecordset();
    records::setRecordServices({});
    (void)dc.DCenterLogout();
    return answer == 0 ? 0 : 1;
}
