// Measures the recordset on the size the lists of the system reach: 100,000 rows of 20 mixed
// columns (texts, longs, doubles, dates, currency, a flag, a small number, about 5% Null).
// Prints the time of each stage and the peak resident memory (VmHWM). Usage:
//   recordset_bench [rows]
#include "recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// Peak resident memory as the kernel reports it, for example "51200 kB": the text after the six
// characters of "VmHWM:". The figure is a high-water mark, so it never falls between stages; a
// stage that needs less than an earlier one repeats the earlier number.
QString peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // Files under /proc report a size of 0, so the text is read whole and then split instead of
    // being looped over until atEnd().
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("unknown");
}

// Prints the time since the timer last started. The restart comes after the printing, so reading
// /proc and writing the line are not charged to the next stage.
void report(const char* stage, QElapsedTimer& timer)
{
    std::printf("%-28s %8.1f ms   peak RSS %s\n", stage, double(timer.nsecsElapsed()) / 1e6,
                qPrintable(peakResident()));
    timer.restart();
}

QList<qv::FieldInfo> fields()
{
    using qv::VarType;
    QList<qv::FieldInfo> f;
    // The order matters to main: it sorts by index 0 (text) and 6 (long) and fetches F_COL16, the
    // first currency column.
    const VarType types[] = {VarType::String,   VarType::String, VarType::String,  VarType::String, VarType::String,
                             VarType::String,   VarType::Long,   VarType::Long,    VarType::Long,   VarType::Long,
                             VarType::Double,   VarType::Double, VarType::Double,  VarType::Date,   VarType::Date,
                             VarType::Date,     VarType::Currency, VarType::Currency, VarType::Boolean, VarType::Integer};
    int i = 0;
    // Names run from F_COL00 to F_COL19, padded to two digits.
    for (VarType type : types)
        f.append({QStringLiteral("F_COL%1").arg(i++, 2, 10, QLatin1Char('0')), type, type == VarType::String ? 100 : 8,
                  true});
    return f;
}

// One random value for a column. The Null draw comes first, one chance in 20 whatever the type.
// Texts carry their row number, so two rows never share one.
qv::Variant cell(QRandomGenerator& random, qv::VarType type, int row)
{
    using qv::Variant;
    if (random.bounded(20) == 0)
        return Variant::null();
    switch (type) {
    case qv::VarType::String:
        return Variant::fromString(QStringLiteral("客户 %1 Company Ltd. %2").arg(row).arg(random.bounded(100000)));
    case qv::VarType::Long: return Variant::fromLong(qint32(random.generate()));
    case qv::VarType::Double: return Variant::fromDouble(random.generateDouble() * 1e6);
    case qv::VarType::Date: return Variant::fromDate(36526.0 + random.bounded(9000) + random.generateDouble());
    case qv::VarType::Currency:
        return Variant::fromCurrency(qv::Currency::fromScaled(qint64(random.bounded(1000000000))));
    case qv::VarType::Boolean: return Variant::fromBoolean(random.bounded(2) == 1);
    // Takes the Integer column; the bound of 30000 keeps the value within qint16.
    default: return Variant::fromInteger(qint16(random.bounded(30000)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An argument that is not a number gives 0 rows.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    // A fixed seed fills the same cells on every run with the same row count, so runs can be
    // compared.
    QRandomGenerator random(4711);
    const QList<qv::FieldInfo> columns = fields();
    std::printf("recordset_bench: %d rows x %d columns, sizeof(Variant) = %zu\n", rows, int(columns.size()),
                sizeof(qv::Variant));
    std::printf("%-28s %8s ms   peak RSS %s\n", "start", "", qPrintable(peakResident()));

    QElapsedTimer timer;
    timer.start();
    qv::Recordset rs(columns);
    rs.reserveRows(rows);
    // The build time includes making the random values, not just storing them.
    for (int r = 0; r < rows; ++r) {
        const int row = rs.addRow();
        for (int c = 0; c < columns.size(); ++c)
            (void)rs.setValue(row, c, cell(random, columns.at(c).type, r));
    }
    report("build (addRow + setValue)", timer);

    const QByteArray bytes = rs.serialize();
    report("serialize", timer);
    std::printf("%-28s %8.1f MB\n", "wire size", double(bytes.size()) / (1024.0 * 1024.0));

    // Declared outside the block so that it outlives the deserialize result, which is released at
    // the closing brace.
    qv::Recordset walked;
    {
        qv::Result<qv::Recordset> back = qv::Recordset::deserialize(bytes);
        // Reported before the comparison, which visits the whole set and would distort the figure.
        report("deserialize", timer);
        if (!back.ok() || !(back.value() == rs)) {
            std::fprintf(stderr, "round trip failed: %s\n", qPrintable(back.error().description));
            return 1;
        }
        walked = back.value();
    }
    // Only the copy that was read back stays, as in a client that received it.
    rs.close();
    // Drops the time spent on comparing, copying and closing.
    timer.restart();
    double sum = 0;
    qsizetype textLength = 0;
    qint64 steps = 0;
    // Ends at the end of the rows or at the first failed move; the step count printed below shows
    // how far it got.
    for (qv::Status s = walked.moveFirst(); s.ok() && !walked.eof(); s = walked.moveNext()) {
        for (int c = 0; c < columns.size(); ++c) {
            const qv::Variant v = walked.value(c);
            if (v.isString())
                textLength += v.stringRef().size();
            else if (v.isNumeric())
                sum += v.toDouble().value();
        }
        ++steps;
    }
    report("walk (moveNext + value)", timer);

    // Since texts differ from row to row, the second key decides only among rows whose first
    // column is Null, about 5,000 of 100,000.
    qv::Status sorted = walked.sort({{0, true, Qt::CaseInsensitive}, {6, false}});
    report("sort (text, long desc)", timer);

    const auto columnsOut = walked.getRows(QStringList{QStringLiteral("F_COL00"), QStringLiteral("F_COL16")});
    report("getRows (2 columns)", timer);

    // The isEmpty test keeps at(0) from being called on an empty result.
    std::printf("checks: %lld rows walked, text length %lld, sum %.3g, sort %s, getRows %lld x %lld\n",
                static_cast<long long>(steps), static_cast<long long>(textLength), sum, sorted.ok() ? "ok" : "failed",
                static_cast<long long>(columnsOut.value().size()),
                static_cast<long long>(columnsOut.value().isEmpty() ? 0 : columnsOut.value().at(0).size()));
    return 0;
}
