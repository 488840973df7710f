/*
 * Draws one chart from a data source that holds a row per value, for three controls told apart by
 * one row each of a table. displayRowsPerValue reads the rows, has fieldChartArrays turn them into
 * names and values, and hands these to DrawChart. The display methods answer true when an error
 * was reported and false otherwise, an empty data source included.
 */
#include "fieldchart.h"

#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"

#include <QComboBox>

namespace qv::charts {

namespace {

struct FieldChartDef {
    const char* chartClass;
    const char* column;
    int categoryText;
    const char* newCaption;
    const char* bagCaption;
};

// What the three controls differ in.
constexpr FieldChartDef kDefs[] = {
    {"AccountType", "Type", 202, "Type", "AccountType"},
    {"State", "State", 200, "State", "State"},
    {"Industry", "Industry", 203, "Industry", "Industry"},
};

const FieldChartDef& def(FieldChart::Kind kind)
{
    // Indexes by the enum's value, so the rows of kDefs must keep the order of FieldChart::Kind.
    return kDefs[int(kind)];
}

ErrorInfo noField(const QString& name)
{
    return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name));
}

} // namespace

QString unspecifiedText()
{
    return chartText(0) == QLatin1String("Chinese") ? QStringLiteral("(未指定)") : QStringLiteral("(unspecified)");
}

Result<ChartArrays> fieldChartArrays(qv::datasource::ClsRecordset& recordset, const QString& groupColumn,
                                     const QString& valueColumn, bool pie)
{
    const qint32 n = recordset.Rows();
    qv::datasource::ClsFields* group = recordset.Item(groupColumn);
    if (!group)
        return noField(groupColumn);
    qv::datasource::ClsFields* values = nullptr;
    if (!valueColumn.isEmpty()) {
        values = recordset.Item(valueColumn);
        if (!values)
            return noField(valueColumn);
    }
    ChartArrays a;
    QList<Variant> slices;
    // Rows count from 1. The rows CA 3 and NY 5 become categories CA, NY with values {{3, 5}} in a
    // pie, and series CA, NY with values {{3}, {5}} otherwise.
    for (qint32 i = 1; i <= n; ++i) {
        const Variant v = group->GetValue(i);
        const Variant name = v.isMissing() ? Variant::fromString(unspecifiedText()) : v;
        const Variant value = values ? values->GetValue(i) : Variant();
        if (pie) {
            a.categories.append(name);
            slices.append(value);
        } else {
            a.seriesNames.append(name);
            a.values.append({value});
        }
    }
    if (pie) {
        a.seriesNames = {Variant::fromString(QString())};
        a.values = {slices};
    } else {
        a.categories = {Variant::fromString(QString())};
    }
    return a;
}

FieldChart::FieldChart(Kind kind, QWidget* parent)
    : ChartFrame(QString::fromLatin1(def(kind).chartClass), QString::fromLatin1(def(kind).newCaption),
                 QString::fromLatin1(def(kind).bagCaption), fieldChartTypeTexts(), parent),
      m_kind(kind)
{
    binding()->setAxisTitles(chartText(201), chartText(def(kind).categoryText));
    setCaptionsOfNewControl();
    // Runs this class's own version, as a virtual call in a constructor does, and needs m_kind,
    // which groupColumn reads.
    DisplayChartInit();
}

QString FieldChart::groupColumn() const
{
    return QString::fromLatin1(def(m_kind).column);
}

bool FieldChart::DisplayChartInit()
{
    return displayRowsPerValue(groupColumn(), QStringLiteral("Count"));
}

bool ChartFrame::displayRowsPerValue(const QString& groupColumn, const QString& valueColumn)
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs || rs->Rows() == 0) {
        // Having no rows is a normal state: the old chart goes and no error is answered.
        clearChart();
        return false;
    }
    const std::optional<int> type = fieldChartType(typeList()->currentIndex());
    // Without a type the comparison with Pie is false, so each row becomes its own series.
    const auto arrays = fieldChartArrays(*rs, groupColumn, valueColumn, type == charttype::Pie);
    if (!arrays) {
        reportDisplayError(arrays.error());
        return true;
    }
    const ChartArrays& a = arrays.value();
    if (const Status s = DrawChart(chartView()->space(), a.seriesNames, a.categories, a.values, chartLook(type)); !s) {
        reportDisplayError(s.error());
        return true;
    }
    return false;
}

} // namespace qv::charts
