// How the organisation chart's rebuild scales with the people in its data source. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/orgchart/orgchart_bench [rounds]
// Data sources of 1,000, 10,000 and 50,000 people in two shapes: balanced trees (every manager has
// four reports) and long chains (ten chains, each person managing the next). One rebuild reads the
// rows, checks the chains of managers, measures every person's texts, places every box and sizes
// the canvas, as the chart does on a data source event. Figures are medians of the rounds (at least
// 5), per person; the goal is that a person costs at 50,000 at most twice what it costs at 1,000.
// The data source lives in memory: the figures are the chart's own work, no database is read.
#include "controlfixture.h"
#include "organization.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using qv::Variant;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Shape { Balanced, Chains };

void fill(qv::datasource::ClsRecordset& rs, int people, Shape shape)
{
    QList<QList<Variant>> rows;
    rows.reserve(people);
    const int chainLength = people / 10;
    for (int i = 0; i < people; ++i) {
        Variant manager;
        if (shape == Shape::Balanced && i > 0)
            manager = Variant::fromLong((i - 1) / 4);
        else if (shape == Shape::Chains && i % chainLength != 0)
            manager = Variant::fromLong(i - 1);
        rows.append({Variant::fromLong(i), manager, Variant::fromString(QStringLiteral("First%1").arg(i % 97)),
                     Variant::fromString(QStringLiteral("Last%1").arg(i % 89)),
                     Variant::fromString(QStringLiteral("Job title %1").arg(i % 13)),
                     Variant::fromString(QStringLiteral("555-%1").arg(i, 5, 10, QLatin1Char('0')))});
    }
    qv::charts::fixture::fillRecordset(rs, {"ID", "Manager", "First", "Last", "Job", "Phone"}, rows);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    const qv::ui::ScopedMessageBoxPort scoped(port);

    std::printf("%-9s %8s %12s %14s\n", "shape", "people", "rebuild ms", "us per person");
    bool met = true;
    for (const Shape shape : {Shape::Balanced, Shape::Chains}) {
        const char* name = shape == Shape::Balanced ? "balanced" : "chains";
        double first = 0;
        for (const int people : {1000, 10000, 50000}) {
            qv::datasource::ClsRecordset rs;
            fill(rs, people, shape);
            qv::charts::Organization chart;
            chart.setF_MainID(QStringLiteral("ID"));
            chart.setF_ParentID(QStringLiteral("Manager"));
            chart.setF_FirstName(QStringLiteral("First"));
            chart.setF_LastName(QStringLiteral("Last"));
            chart.setF_JobTitle(QStringLiteral("Job"));
            chart.setF_WorkPhone(QStringLiteral("Phone"));
            chart.setChartRecordset(&rs);
            std::vector<double> ms;
            for (int r = 0; r < rounds; ++r) {
                QElapsedTimer timer;
                timer.start();
                const bool failed = chart.DisplayChartInit();
                ms.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (failed || chart.layout().boxes.size() != size_t(people)) {
                    std::fprintf(stderr, "%s %d: the chart was not built\n", name, people);
                    return 1;
                }
            }
            const double m = median(ms);
            const double perPerson = m * 1000 / people;
            if (people == 1000)
                first = perPerson;
            std::printf("%-9s %8d %12.1f %14.2f\n", name, people, m, perPerson);
            if (people == 50000) {
                const double ratio = perPerson / first;
                std::printf("%-9s 50,000 against 1,000 per person: %.2f (goal at most 2)\n", name, ratio);
                met = met && ratio <= 2;
            }
        }
    }
    return met ? 0 : 2;
}
