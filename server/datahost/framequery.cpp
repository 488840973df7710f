// Macro replacement ignores letter case, as the dictionary's rows were written in several styles.
#include "framequery.h"

#include <QStringList>

namespace qv::datahost {
namespace {

QString replaceAll(QString text, const QString& macro, const QString& value)
{
    qsizetype at = 0;
    while ((at = text.indexOf(macro, at, Qt::CaseInsensitive)) >= 0) {
        text.replace(at, macro.size(), value);
        at += value.size();
    }
    return text;
}

QString where(const QString& filter)
{
    return filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter;
}

} // namespace

QString FrameQuery::expandUserMacros(const QString& condition, qint32 uid, qint32 teamId)
{
    const QString withUser = replaceAll(condition, QStringLiteral("%SELF_UID%"), QString::number(uid));
    return replaceAll(withUser, QStringLiteral("%SELF_TEAMID%"), QString::number(teamId));
}

QString FrameQuery::expandMasterRecord(const QString& condition, const QString& masterRecordId)
{
    return replaceAll(condition, QStringLiteral("%MASTERRECID%"), quoted(masterRecordId));
}

QString FrameQuery::joinFilters(const QStringList& parts)
{
    QStringList wrapped;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            wrapped << QStringLiteral("( ") + part + QStringLiteral(" )");
    }
    return wrapped.join(QStringLiteral(" AND "));
}

QString FrameQuery::quoted(const QString& text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QString FrameQuery::build(const observa::TFrameInfo& frame, qint32 uid, qint32 teamId, const QString& masterRecordId,
                          const QString& condition, const QString& groupBy, const QString& orderBy)
{
    const QString inner = frame.InnerCondition.isEmpty() ? QString()
                                                         : expandUserMacros(frame.InnerCondition, uid, teamId);
    const QString master = (!frame.MRIDCondition.isEmpty() && !masterRecordId.isEmpty())
                               ? expandMasterRecord(frame.MRIDCondition, masterRecordId)
                               : QString();
    QString text = frame.Select_Source + where(joinFilters({inner, master, condition}));
    if (!groupBy.isEmpty())
        text += QStringLiteral(" GROUP BY ") + groupBy;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy;
    return text;
}

QString FrameQuery::frameFilter(const observa::TFrameInfo& frame, qint32 uid, qint32 teamId, const QString& condition)
{
    const QString inner = frame.InnerCondition.isEmpty() ? QString()
                                                         : expandUserMacros(frame.InnerCondition, uid, teamId);
    return joinFilters({inner, condition});
}

QStringList FrameQuery::groupColumns(const QString& groupField)
{
    // The definitions are the server's own text: columns apart at the commas outside brackets and quotes.
    QStringList columns;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : groupField) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            columns << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        columns << current.trimmed();
    return columns;
}

QString FrameQuery::reportDetail(const observa::TReportInfo& report, const QString& filter, const QString& orderBy)
{
    const QString group = report.GroupField.trimmed();
    const QString groupOrder = report.GroupOrder.trimmed();
    QString text = QStringLiteral("SELECT ") + report.SelectFields + QStringLiteral(" FROM ") + report.FromSource;
    QStringList order;
    if (!group.isEmpty() && !groupOrder.isEmpty()) {
        // Each row carries its group's place: the least order value of the group's rows, which is
        // what orders the groups. A group of several columns is met on each of them.
        const QStringList columns = groupColumns(group);
        QStringList named;
        QStringList met;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString alias = QStringLiteral("QV_GROUP") + (i == 0 ? QString() : QString::number(i + 1));
            named << columns.at(i) + QStringLiteral(" AS ") + alias;
            met << QStringLiteral("(QV_G.") + alias + QStringLiteral(" = ") + columns.at(i) + QStringLiteral(" OR (QV_G.")
                       + alias + QStringLiteral(" IS NULL AND ") + columns.at(i) + QStringLiteral(" IS NULL))");
        }
        text += QStringLiteral(" LEFT JOIN (SELECT ") + named.join(QStringLiteral(", ")) + QStringLiteral(", MIN(")
                + groupOrder + QStringLiteral(") AS QV_GROUPORDER FROM ") + report.FromSource + where(filter)
                + QStringLiteral(" GROUP BY ") + group + QStringLiteral(") AS QV_G ON ")
                + (met.size() == 1 ? met.first() : QStringLiteral("(") + met.join(QStringLiteral(" AND ")) + u')');
        order << QStringLiteral("QV_G.QV_GROUPORDER");
    }
    text += where(filter);
    if (!group.isEmpty())
        order << group;
    if (!orderBy.trimmed().isEmpty())
        order << orderBy;
    if (!order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return text;
}

QString FrameQuery::reportGroups(const observa::TReportInfo& report, const QString& filter)
{
    const QString group = report.GroupField.trimmed();
    if (group.isEmpty())
        return QStringLiteral("SELECT NULL AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM ") + report.FromSource
               + where(filter);
    const QString order = report.GroupOrder.trimmed().isEmpty()
                              ? group
                              : QStringLiteral("MIN(") + report.GroupOrder.trimmed() + QStringLiteral("), ") + group;
    // One group column answers as GROUP_VALUE; several keep their names, the count after them.
    const QString columns = groupColumns(group).size() > 1 ? group : group + QStringLiteral(" AS GROUP_VALUE");
    return QStringLiteral("SELECT ") + columns + QStringLiteral(", COUNT(*) AS GROUP_COUNT FROM ")
           + report.FromSource + where(filter) + QStringLiteral(" GROUP BY ") + group + QStringLiteral(" ORDER BY ")
           + order;
}

QString FrameQuery::statistic(const observa::TStatisticInfo& statistic, const QString& filter)
{
    if (statistic.GroupField.isEmpty())
        return QStringLiteral("SELECT ") + statistic.SelectFields + QStringLiteral(" FROM ") + statistic.FromSource
               + where(filter);
    return QStringLiteral("SELECT ") + statistic.GroupField + QStringLiteral(", ") + statistic.SelectFields
           + QStringLiteral(" FROM ") + statistic.FromSource + where(filter) + QStringLiteral(" GROUP BY ")
           + statistic.GroupField + QStringLiteral(" ORDER BY ") + statistic.GroupField;
}

} // namespace qv::datahost
