// DataDictionary: the in-memory copy of the five dictionary tables (tables, record types, frames,
// statistics, reports) that the state object loads once and the data server consults on every
// record operation. Entries are handed out as shared read-only references; lookups by name ignore
// letter case but not blanks.
#pragma once

#include "authorityenums.h"
#include "observadatabase.h"
#include "result.h"
#include "tentityrecordinfo.h"
#include "tframeinfo.h"
#include "treportinfo.h"
#include "tstatisticinfo.h"
#include "ttableinfo.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace qv::observa {

class DataDictionary {
public:
    // Runs the five loaders in order; the first failure stops the load and is answered.
    Status load(ObservaDatabase& db);
    Status LoadTableInfosFromDB(ObservaDatabase& db);
    Status LoadEntityRecordInfosFromDB(ObservaDatabase& db);
    Status LoadFrameInfosFromDB(ObservaDatabase& db);
    Status LoadStatisticInfosFromDB(ObservaDatabase& db);
    Status LoadReportInfosFromDB(ObservaDatabase& db);
    // Releases every entry; lookups then behave as on empty collections.
    void clear();

    [[nodiscard]] qint32 TableInfoCount() const { return static_cast<qint32>(m_tables.size()); }
    // Position 1..count in ascending table-name order; TableIndexOutOfRange otherwise.
    [[nodiscard]] Result<std::shared_ptr<const TTableInfo>> TableInfoByIndex(qint32 TableIndex) const;
    // By name, letter case ignored, blanks counted; InvalidTableName (the name quoted as passed).
    [[nodiscard]] Result<std::shared_ptr<const TTableInfo>> TableInfo(const QString& TableName) const;
    [[nodiscard]] Result<std::shared_ptr<const TFrameInfo>> FrameInfo(const QString& FrameName) const;
    [[nodiscard]] Result<std::shared_ptr<const TReportInfo>> ReportInfo(const QString& ReportName) const;
    [[nodiscard]] Result<std::shared_ptr<const TStatisticInfo>> StatisticInfo(const QString& StatisticName) const;
    // The record type in slot ERType (none when the type has no row); SubscriptOutOfRange for a
    // type outside 1..25 or while the record types are not loaded.
    [[nodiscard]] Result<std::shared_ptr<const TEntityRecordInfo>> EntityRecordInfo(qint32 ERType) const;

    [[nodiscard]] qint32 FrameInfoCount() const { return static_cast<qint32>(m_frames.size()); }
    [[nodiscard]] qint32 ReportInfoCount() const { return static_cast<qint32>(m_reports.size()); }
    [[nodiscard]] qint32 StatisticInfoCount() const { return static_cast<qint32>(m_statistics.size()); }

private:
    // Entries in load order and the first position of each upper-cased name.
    template<class T>
    struct Collection {
        QList<std::shared_ptr<const T>> entries;
        QHash<QString, qsizetype> byName;
        void clear() { entries.clear(); byName.clear(); }
        [[nodiscard]] qsizetype size() const { return entries.size(); }
        void add(std::shared_ptr<const T> entry, const QString& name);
        [[nodiscard]] std::shared_ptr<const T> find(const QString& name) const;
    };

    Collection<TTableInfo> m_tables;
    std::array<std::shared_ptr<const TEntityRecordInfo>, kRecordTypeSlots> m_recordTypes{};
    bool m_recordTypesLoaded = false;
    Collection<TFrameInfo> m_frames;
    Collection<TStatisticInfo> m_statistics;
    Collection<TReportInfo> m_reports;
};

} // namespace qv::observa
