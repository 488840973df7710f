// The field charts: how many records fall on each value of one column. AccountType, State and
// Industry are one control with another grouped column and other texts (the table in
// fieldchart.cpp). The host fills the data source with one row per value: the value in the grouped
// column and the number in "Count"; the chart draws the rows as they come, each value its own
// series (the legend lists the values), or one slice per value in a pie.
#pragma once

#include "chartframe.h"

namespace qv::charts {

// The three arrays DrawChart takes.
struct ChartArrays {
    QList<Variant> seriesNames;
    QList<Variant> categories;
    QList<QList<Variant>> values;
};

// "(unspecified)", or "(未指定)" in a Chinese system: the name of a missing value.
[[nodiscard]] QString unspecifiedText();

// The arrays for rows 1..Rows of recordset: the name from groupColumn (missing: unspecifiedText()),
// the value from valueColumn (none given: the value stays Empty). A pie is one unnamed series with a
// slice per row; any other chart a series per row over one empty category. Fails when a column is
// not in the data source (which has reported it already).
[[nodiscard]] Result<ChartArrays> fieldChartArrays(qv::datasource::ClsRecordset& recordset, const QString& groupColumn,
                                                   const QString& valueColumn, bool pie);

class FieldChart : public ChartFrame {
    Q_OBJECT
public:
    enum class Kind { AccountType, State, Industry };

    explicit FieldChart(Kind kind, QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The column the rows are grouped by: "Type", "State" or "Industry".
    [[nodiscard]] QString groupColumn() const;

    bool DisplayChartInit() override;

private:
    Kind m_kind;
};

} // namespace qv::charts
