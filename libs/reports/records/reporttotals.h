// The totals a business report window shows under its rows. The window owns one and hands it to its
// loader, which writes the fields that belong to that window and leaves the others alone.
#pragma once

#include <QtGlobal>

namespace qv::reports {

struct ReportTotals {
    qint32 m_TotalValue = 0;   // category scores: the group's sum of scores
    double Sum1 = 0;           // profit reports: revenue
    double Sum2 = 0;           // expense
    double Sum3 = 0;           // product cost
    double Sum4 = 0;           // profit
    double mTotalPercent = 0;  // service surveys: the average ratio
    double TotalShould = 0;    // contract payments: the unpaid total
    double TotalRev = 0;       // revenue analyses: the revenue total

    friend bool operator==(const ReportTotals&, const ReportTotals&) = default;
};

} // namespace qv::reports
