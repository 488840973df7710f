/*
 * Counts the accounts of the host list by type, state or industry and gives the chart one row per
 * distinct value. The kind set at construction picks the report title, the host column read and
 * the name of the value field. The base class calls addFields() once on opening and fill() on each
 * computation; fill() counts the whole list before it writes a row.
 */
#include "clsaccountscount.h"

#include "clsfields.h"

#include <QList>

namespace qv::analysis {

namespace {

QString titleOf(ClsAccountsCount::Kind kind)
{
    switch (kind) {
    case ClsAccountsCount::Kind::Type: return QStringLiteral("AccountsTypeRecordsetCount");
    case ClsAccountsCount::Kind::State: return QStringLiteral("StateRecordsetCount");
    case ClsAccountsCount::Kind::Industry: break;
    }
    return QStringLiteral("IndustryRecordsetCount");
}

} // namespace

ClsAccountsCount::ClsAccountsCount(Kind kind, client::EntityController& accounts)
    : AnalysisData(accounts, titleOf(kind), true), m_kind(kind)
{
}

const char* ClsAccountsCount::hostColumn() const
{
    switch (m_kind) {
    case Kind::Type: return "F_ACCTYPE";
    case Kind::State: return "M_ADDR_PROVINCE";
    case Kind::Industry: break;
    }
    return "M_IND_NAME";
}

const char* ClsAccountsCount::valueField() const
{
    switch (m_kind) {
    case Kind::Type: return "Type";
    case Kind::State: return "State";
    case Kind::Industry: break;
    }
    return "Industry";
}

void ClsAccountsCount::addFields()
{
    addField(valueField());
    addField("Count");
}

void ClsAccountsCount::fill(datasource::ClsRecordset& host)
{
    // Returning here leaves the chart empty, since the rows were cleared before the call. Only the
    // industry count also refuses a host in the E_Nothing state.
    if (!readable(host, m_kind == Kind::Industry))
        return;
    const qint32 n = host.Rows();
    datasource::ClsFields* column = hostField(host, hostColumn());
    FirstOccurrence values;
    QList<qint32> counts;
    for (qint32 j = 1; j <= n; ++j) {
        bool added = false;
        const qint32 entry = values.entryOf(column->GetValue(j), added);
        // A new value appends its count at the same position entryOf gave it, which keeps both
        // lists parallel. "A", "B", "A" ends as the counts 2 and 1.
        if (added)
            counts << 1;
        else
            ++counts[entry];
    }
    datasource::ClsRecordset& out = recordset();
    // The rows must exist before store() writes to them. They count from 1 and the entries from 0,
    // hence k + 1 below.
    out.setRows(qint32(counts.size()));
    datasource::ClsFields* value = own(valueField());
    datasource::ClsFields* count = own("Count");
    for (qint32 k = 0; k < counts.size(); ++k) {
        store(value, values.values().at(k), k + 1);
        store(count, Variant::fromLong(counts.at(k)), k + 1);
    }
}

} // namespace qv::analysis
