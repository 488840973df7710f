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
#include <QStringList>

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

    // A report's detail rows: SELECT SelectFields FROM FromSource [WHERE filter] ORDER BY the group
    // field first, then the caller's order. The windows find a group's rows by counting the rows of
    // the groups before it, so the rows must come group after group in the groups' order whatever
    // order the caller asks for; the caller's order only sorts the rows inside each group. With a
    // group order the rows come by their group's least order value first.
    [[nodiscard]] static QString reportDetail(const observa::TReportInfo& report, const QString& filter,
                                              const QString& orderBy);
    // A report's groups, in print order: the group field's value (column GROUP_VALUE, Null
    // allowed) and the number of its detail rows (column GROUP_COUNT), ordered as the detail rows
    // are (by the least group-order value, then the value, when the report has a group order); one
    // row (Null, the number of all rows) when the report has no group field.
    // A group field of several columns (a record's key and the columns its heading prints) answers
    // them under their own names, then GROUP_COUNT.
    [[nodiscard]] static QString reportGroups(const observa::TReportInfo& report, const QString& filter);
    // The columns of a group field, apart at its top-level commas.
    [[nodiscard]] static QStringList groupColumns(const QString& groupField);
    // A statistic: SELECT [GroupField, ]SelectFields FROM FromSource [WHERE filter]
    // [GROUP BY GroupField ORDER BY GroupField].
    [[nodiscard]] static QString statistic(const observa::TStatisticInfo& statistic, const QString& filter);
};

} // namespace qv::datahost
