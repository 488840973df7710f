// FrameQuery: the select texts the data server composes from dictionary entries and a client's
// fragments: a frame's query (its own filter with the user's id and team put in, the master-record
// filter, the caller's condition, grouping and order), a report's group and detail queries and a
// statistic's query. Pure text work; the caller checks the client's fragments with the guard before
// it runs the result.
#pragma once

#include "tframeinfo.h"
#include "treportinfo.h"
#include "tstatisticinfo.h"

#include <QString>

namespace qv::datahost {

class FrameQuery {
public:
    // Replaces every %SELF_UID% and then every %SELF_TEAMID% (any letter case) by the numbers.
    [[nodiscard]] static QString expandUserMacros(const QString& condition, qint32 uid, qint32 teamId);
    // Replaces every %MASTERRECID% (any letter case) by the id as a quoted string literal.
    [[nodiscard]] static QString expandMasterRecord(const QString& condition, const QString& masterRecordId);
    // The non-empty parts, each wrapped in "( " and " )", joined by " AND "; empty when all are.
    [[nodiscard]] static QString joinFilters(const QStringList& parts);
    // A text as a string literal of the dialect: in single quotes, embedded quotes doubled.
    [[nodiscard]] static QString quoted(const QString& text);

    // Select_Source [WHERE filter] [GROUP BY GroupBy] [ORDER BY OrderBy], the filter joining the
    // frame's own condition, the master-record condition (when both it and the id are given) and
    // the caller's condition.
    [[nodiscard]] static QString build(const observa::TFrameInfo& frame, qint32 uid, qint32 teamId,
                                       const QString& masterRecordId, const QString& condition,
                                       const QString& groupBy, const QString& orderBy);

    // The frame's own filter with the user's macros expanded, joined with the caller's condition.
    [[nodiscard]] static QString frameFilter(const observa::TFrameInfo& frame, qint32 uid, qint32 teamId,
                                             const QString& condition);

    // A report's detail rows: SELECT SelectFields FROM FromSource [WHERE filter] [ORDER BY order],
    // ordered by the group field first when the report has one and no order is given.
    [[nodiscard]] static QString reportDetail(const observa::TReportInfo& report, const QString& filter,
                                              const QString& orderBy);
    // A report's groups: the distinct values of the group field with the number of detail rows in
    // each (column GROUP_COUNT), in the group field's order; one row with the total count when
    // the report has no group field.
    [[nodiscard]] static QString reportGroups(const observa::TReportInfo& report, const QString& filter);
    // A statistic: SELECT [GroupField, ]SelectFields FROM FromSource [WHERE filter]
    // [GROUP BY GroupField ORDER BY GroupField].
    [[nodiscard]] static QString statistic(const observa::TStatisticInfo& statistic, const QString& filter);
};

} // namespace qv::datahost
