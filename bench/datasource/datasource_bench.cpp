// Measures what opening costs on the size the system's lists reach: a table of 100,000 rows and 20
// columns (texts, whole numbers, doubles, money, dates, about 5% Null). Stages:
//   read      SQLite reads the rows into a detached recordset (the owner's fetch, the baseline)
//   copy      InitDataSource in owner mode with the rows already fetched (the data source's own work)
//   owner     InitDataSource in owner mode, the owner's handler fetching the rows
//   own       InitDataSource on the data source's own read-only connection (dialect translation)
//   moves     MoveNext from the first row to the last with a listener attached
//   reads     one GetValue per row of a text column, through the current row
// Each stage runs three times; the best time counts. Usage: datasource_bench [rows]
#include "clsrecordset.h"

#include "connection.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using qv::datasource::ClsRecordset;
using qv::datasource::ClsRecordsetListener;

constexpr int Runs = 3;

double best(const std::function<void()>& stage)
{
    double fastest = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        stage();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

const char* const kColumns[20][2] = {
    {"F_ID", "VARCHAR(36)"},   {"F_NAME", "VARCHAR(60)"}, {"F_CITY", "VARCHAR(30)"},  {"F_PHONE", "VARCHAR(20)"},
    {"F_MAIL", "VARCHAR(60)"}, {"F_NOTE", "VARCHAR(200)"}, {"F_QTY", "INT"},          {"F_RANK", "INT"},
    {"F_TYPE", "SMALLINT"},    {"F_STATE", "INT"},         {"F_RATE", "FLOAT"},        {"F_SHARE", "FLOAT"},
    {"F_PRICE", "MONEY"},      {"F_COST", "MONEY"},        {"F_TOTAL", "MONEY"},       {"F_CREATED", "DATETIME"},
    {"F_DUE", "DATETIME"},     {"F_DONE", "DATETIME"},     {"F_FLAG", "BIT"},          {"F_LOCKED", "INT"},
};

bool buildTable(qv::db::Connection& db, int rows)
{
    QString create = QStringLiteral("CREATE TABLE TBLBENCH (");
    for (int c = 0; c < 20; ++c)
        create += QString::fromLatin1(kColumns[c][0]) + QLatin1Char(' ') + QString::fromLatin1(kColumns[c][1])
            + (c < 19 ? QStringLiteral(", ") : QStringLiteral(")"));
    if (!db.executeScript(create).ok())
        return false;
    // One INSERT ... SELECT over a counter keeps the build short; every 20th cell of a row is Null.
    const QString fill = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO TBLBENCH SELECT printf('ID-%08d', i), 'Name ' || i, CASE WHEN i % 20 = 0 THEN NULL ELSE 'City ' || (i % 97) END, "
        "'+86 21 ' || (5550000 + i), 'user' || i || '@example.com', 'A note of some length for row ' || i, "
        "i % 1000, i % 17, i % 5, CASE WHEN i % 20 = 1 THEN NULL ELSE i % 3 END, i * 0.5, (i % 100) / 100.0, "
        "(i % 5000) + 0.25, CASE WHEN i % 20 = 2 THEN NULL ELSE (i % 300) + 0.5 END, i * 1.25, "
        "datetime('2020-01-01', '+' || (i % 1500) || ' days', '+' || (i % 86400) || ' seconds'), "
        "date('2021-01-01', '+' || (i % 700) || ' days'), CASE WHEN i % 20 = 3 THEN NULL ELSE datetime('2022-06-01 08:00:00', '+' || i || ' minutes') END, "
        "i % 2, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n").arg(rows);
    return db.execute(fill).ok();
}

void defineFields(ClsRecordset& rs)
{
    using qv::datasource::Enum_FieldType;
    for (const auto& column : kColumns) {
        qv::datasource::ClsFields* field = rs.Add(QString::fromLatin1(column[0]));
        const QByteArray type(column[1]);
        if (type.startsWith("VARCHAR"))
            field->FieldType = Enum_FieldType::F_Text;
        else if (type == "MONEY")
            field->FieldType = Enum_FieldType::F_Other; // no sign column in this table
        else if (type == "DATETIME")
            field->FieldType = Enum_FieldType::F_Date;
        else
            field->FieldType = Enum_FieldType::F_Numeral;
    }
    rs.Item(QStringLiteral("F_LOCKED"))->FieldType = Enum_FieldType::F_Locked;
    rs.Item(QStringLiteral("F_QTY"))->IsSum = true;
    rs.TableName = QStringLiteral("TBLBENCH");
}

struct Mover : ClsRecordsetListener {
    qint64 events = 0;
    void SysMoveRecordAfter() override { ++events; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    qv::ui::ScopedMessageBoxPort boxes(std::make_shared<qv::ui::RecordingMessageBoxPort>());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    qv::db::Connection::Options options;
    options.path = path;
    options.create = true;
    auto opened = qv::db::Connection::open(options);
    if (!opened.ok() || !buildTable(*opened.value(), rows)) {
        std::fprintf(stderr, "cannot build the benchmark table\n");
        return 1;
    }
    qv::db::Connection& db = *opened.value();

    qv::Recordset fetched;
    const double read = best([&] { fetched = db.query(QStringLiteral("SELECT * FROM TBLBENCH")).value(); });
    std::printf("rows %d, columns 20\n", fetched.recordCount());
    std::printf("%-8s %9.1f ms\n", "read", read);

    ClsRecordset rs;
    defineFields(rs);
    struct Owner : ClsRecordsetListener {
        std::function<void()> fetch;
        void DataSourceInitUser(const QString&, const QString&) override { fetch(); }
    } owner;
    rs.addListener(&owner);

    owner.fetch = [&] { rs.SFRecordset = fetched; };
    const double copy = best([&] { (void)rs.InitDataSource(); });
    std::printf("%-8s %9.1f ms   (read + copy) / read = %.2f\n", "copy", copy, (read + copy) / read);

    owner.fetch = [&] { rs.SFRecordset = db.query(QStringLiteral("SELECT * FROM TBLBENCH")).value(); };
    const double ownerOpen = best([&] { (void)rs.InitDataSource(); });
    std::printf("%-8s %9.1f ms   / read = %.2f\n", "owner", ownerOpen, ownerOpen / read);

    ClsRecordset own;
    defineFields(own);
    const double ownOpen = best([&] {
        own.UserOpenMode = qv::datasource::Enum_UserMode::U_Auto;
        own.ConnectString = QStringLiteral("Data Source=") + path;
        (void)own.InitDataSource();
    });
    std::printf("%-8s %9.1f ms   / read = %.2f   (rows %d)\n", "own", ownOpen, ownOpen / read, own.Rows());

    Mover mover;
    rs.addListener(&mover);
    const double moves = best([&] {
        (void)rs.MoveFirst();
        while (rs.AbsolutePosition() < rs.Rows())
            (void)rs.MoveNext();
    });
    std::printf("%-8s %9.1f ms   (%.2f us per move, %lld moves)\n", "moves", moves, moves * 1000.0 * Runs / double(mover.events),
                static_cast<long long>(mover.events));

    qv::datasource::ClsFields* name = rs.Item(QStringLiteral("F_NAME"));
    qint64 length = 0;
    const double reads = best([&] {
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            length += name->GetValue(row).stringRef().size();
    });
    std::printf("%-8s %9.1f ms   (%lld characters)\n", "reads", reads, static_cast<long long>(length / Runs));
    return 0;
}
