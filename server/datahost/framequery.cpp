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

QString FrameQuery::reportDetail(const observa::TReportInfo& report, const QString& filter, const QString& orderBy)
{
    const QString group = report.GroupField.trimmed();
    const QString groupOrder = report.GroupOrder.trimmed();
    QString text = QStringLiteral("SELECT ") + report.SelectFields + QStringLiteral(" FROM ") + report.FromSource;
    QStringList order;
    if (!group.isEmpty() && !groupOrder.isEmpty()) {
        // Each row carries its group's place: the least order value of the group's rows, which is
        // what orders the groups.
        text += QStringLiteral(" LEFT JOIN (SELECT ") + group + QStringLiteral(" AS QV_GROUP, MIN(") + groupOrder
                + QStringLiteral(") AS QV_GROUPORDER FROM ") + report.FromSource + where(filter)
                + QStringLiteral(" GROUP BY ") + group + QStringLiteral(") AS QV_G ON (QV_G.QV_GROUP = ") + group
                + QStringLiteral(" OR (QV_G.QV_GROUP IS NULL AND ") + group + QStringLiteral(" IS NULL))");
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
    return QStringLiteral("SELECT ") + group + QStringLiteral(" AS GROUP_VALUE, COUNT(*) AS GROUP_COUNT FROM ")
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
