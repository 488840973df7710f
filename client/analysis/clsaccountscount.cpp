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
    if (!readable(host, m_kind == Kind::Industry))
        return;
    const qint32 n = host.Rows();
    datasource::ClsFields* column = hostField(host, hostColumn());
    QList<Variant> values;
    QList<qint32> counts;
    qint32 nullEntry = -1;
    for (qint32 j = 1; j <= n; ++j) {
        const Variant v = column->GetValue(j);
        qint32 found = -1;
        if (v.isMissing()) {
            found = nullEntry;
        } else {
            for (qint32 k = 0; k < values.size(); ++k) {
                if (k != nullEntry && sameValue(values.at(k), v)) {
                    found = k;
                    break;
                }
            }
        }
        if (found >= 0) {
            ++counts[found];
            continue;
        }
        if (v.isMissing())
            nullEntry = qint32(values.size());
        values << (v.isMissing() ? Variant::null() : v);
        counts << 1;
    }
    datasource::ClsRecordset& out = recordset();
    out.setRows(qint32(values.size()));
    datasource::ClsFields* value = own(valueField());
    datasource::ClsFields* count = own("Count");
    for (qint32 k = 0; k < values.size(); ++k) {
        store(value, values.at(k), k + 1);
        store(count, Variant::fromLong(counts.at(k)), k + 1);
    }
}

} // namespace qv::analysis
