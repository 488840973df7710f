// The loaders run the dictionary's fixed queries on the state object's connection. A counted
// collection first asks for its row count; rows beyond that count fail the load (the table changed
// between the two reads), and fewer rows simply make a shorter collection, so that no position
// ever holds an empty entry. Entries filled before a failure stay in place.
#include "datadictionary.h"

#include "observaerrors.h"
#include "rowreader.h"

#include "db/schemacatalogue.h"

#include <functional>

namespace qv::observa {
namespace {

ErrorInfo rangeError()
{
    return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kSourceMonitor));
}

QString key(const QString& name)
{
    // Names are mostly upper case already: those are taken as they are, without a copy.
    return db::upperName(name);
}

Status fillTexts(const Recordset& rs, std::initializer_list<std::pair<QStringView, QString*>> columns)
{
    for (const auto& [column, target] : columns) {
        const Result<QString> value = detail::readText(rs, column);
        if (!value.ok())
            return value.error();
        *target = detail::trimBlanks(value.value());
    }
    return {};
}

// Runs the count query and the row query of a counted collection and fills it row by row.
template<class T, class Fill>
Status loadCounted(ObservaDatabase& db, const QString& countSql, QStringView countColumn, const QString& rowSql,
                   Fill fill, const std::function<void(std::shared_ptr<const T>)>& add)
{
    const Result<Recordset> counted = db.OpenReadOnlyRecordset(countSql);
    if (!counted.ok())
        return counted.error();
    const Result<qint32> count = detail::readLong(counted.value(), countColumn);
    if (!count.ok())
        return count.error();

    Result<Recordset> rows = db.OpenReadOnlyRecordset(rowSql);
    if (!rows.ok())
        return rows.error();
    Recordset rs = std::move(rows).value();
    qint32 k = 0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (++k > count.value())
            return rangeError();
        const Status moved = rs.setAbsolutePosition(row + 1);
        if (!moved.ok())
            return moved;
        auto entry = std::make_shared<T>();
        const Status filled = fill(rs, *entry);
        if (!filled.ok())
            return filled;
        add(std::move(entry));
    }
    return {};
}

} // namespace

template<class T>
void DataDictionary::Collection<T>::add(std::shared_ptr<const T> entry, const QString& name)
{
    // The first entry of a name is the one lookups find.
    const QString k = key(name);
    if (!byName.contains(k))
        byName.insert(k, entries.size());
    entries.append(std::move(entry));
}

template<class T>
std::shared_ptr<const T> DataDictionary::Collection<T>::find(const QString& name) const
{
    const auto it = byName.constFind(key(name));
    return it == byName.cend() ? nullptr : entries.at(it.value());
}

Status DataDictionary::load(ObservaDatabase& db)
{
    for (auto loader : {&DataDictionary::LoadTableInfosFromDB, &DataDictionary::LoadEntityRecordInfosFromDB,
                        &DataDictionary::LoadFrameInfosFromDB, &DataDictionary::LoadStatisticInfosFromDB,
                        &DataDictionary::LoadReportInfosFromDB}) {
        const Status status = (this->*loader)(db);
        if (!status.ok())
            return status;
    }
    return {};
}

void DataDictionary::clear()
{
    m_tables.clear();
    m_recordTypes.fill(nullptr);
    m_recordTypesLoaded = false;
    m_frames.clear();
    m_statistics.clear();
    m_reports.clear();
}

Status DataDictionary::LoadTableInfosFromDB(ObservaDatabase& db)
{
    m_tables.clear();
    return loadCounted<TTableInfo>(
        db, QStringLiteral("SELECT COUNT(*) AS TBLCOUNT FROM SYSTBLCONTENT"), u"TBLCOUNT",
        QStringLiteral("SELECT * FROM SYSTBLCONTENT ORDER BY F_TBLNAME ASC"),
        [](const Recordset& rs, TTableInfo& entry) { return entry.LoadFromRSFields(rs); },
        [this](std::shared_ptr<const TTableInfo> entry) { m_tables.add(entry, entry->TBLNAME); });
}

Status DataDictionary::LoadEntityRecordInfosFromDB(ObservaDatabase& db)
{
    m_recordTypes.fill(nullptr);
    m_recordTypesLoaded = true;
    Result<Recordset> rows = db.OpenReadOnlyRecordset(
        QStringLiteral("SELECT F_RECTYPEIDX, F_RECTYPENAME, F_MASTERTABLE, F_RECBITSMASK\r\nFROM SYSTBLRECTYPE"));
    if (!rows.ok())
        return rows.error();
    Recordset rs = std::move(rows).value();
    for (int row = 0; row < rs.recordCount(); ++row) {
        const Status moved = rs.setAbsolutePosition(row + 1);
        if (!moved.ok())
            return moved;
        const Result<qint32> index = detail::readLong(rs, u"F_RECTYPEIDX");
        if (!index.ok())
            return index.error();
        if (index.value() < 1 || index.value() > kRecordTypeSlots)
            return rangeError();
        auto entry = std::make_shared<TEntityRecordInfo>();
        const Result<QString> name = detail::readText(rs, u"F_RECTYPENAME");
        if (!name.ok())
            return name.error();
        const Result<QString> master = detail::readText(rs, u"F_MASTERTABLE");
        if (!master.ok())
            return master.error();
        const Result<qint32> mask = detail::readLong(rs, u"F_RECBITSMASK");
        if (!mask.ok())
            return mask.error();
        entry->Name = name.value();
        entry->MasterTable = master.value();
        entry->BitsMask = mask.value();
        m_recordTypes[static_cast<std::size_t>(index.value() - 1)] = std::move(entry);
    }
    return {};
}

Status DataDictionary::LoadFrameInfosFromDB(ObservaDatabase& db)
{
    m_frames.clear();
    return loadCounted<TFrameInfo>(
        db, QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM SYSTBLQUERYINFO "), u"F_COUNT",
        QStringLiteral("SELECT * FROM SYSTBLQUERYINFO ORDER BY F_QINAME ASC "),
        [](const Recordset& rs, TFrameInfo& entry) -> Status {
            const Result<qint32> id = detail::readLong(rs, u"F_QIID");
            if (!id.ok())
                return id.error();
            entry.ID = id.value();
            return fillTexts(rs, {{u"F_QINAME", &entry.Name},
                                  {u"F_QI_Select_Source", &entry.Select_Source},
                                  {u"F_QI_InnerCondition", &entry.InnerCondition},
                                  {u"F_QI_MRIDCondition", &entry.MRIDCondition}});
        },
        [this](std::shared_ptr<const TFrameInfo> entry) { m_frames.add(entry, entry->Name); });
}

Status DataDictionary::LoadStatisticInfosFromDB(ObservaDatabase& db)
{
    m_statistics.clear();
    return loadCounted<TStatisticInfo>(
        db, QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM SYSTBLSTATINFO "), u"F_COUNT",
        QStringLiteral("SELECT * FROM SYSTBLSTATINFO ORDER BY F_StatisticName ASC "),
        [](const Recordset& rs, TStatisticInfo& entry) {
            return fillTexts(rs, {{u"F_StatisticName", &entry.Name},
                                  {u"F_SelectFields", &entry.SelectFields},
                                  {u"F_FromSource", &entry.FromSource},
                                  {u"F_GroupField", &entry.GroupField}});
        },
        [this](std::shared_ptr<const TStatisticInfo> entry) { m_statistics.add(entry, entry->Name); });
}

Status DataDictionary::LoadReportInfosFromDB(ObservaDatabase& db)
{
    m_reports.clear();
    return loadCounted<TReportInfo>(
        db, QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM SYSTBLREPORTINFO "), u"F_COUNT",
        QStringLiteral("SELECT * FROM SYSTBLREPORTINFO ORDER BY F_ReportName ASC "),
        [](const Recordset& rs, TReportInfo& entry) {
            if (Status s = fillTexts(rs, {{u"F_ReportName", &entry.Name},
                                          {u"F_SelectFields", &entry.SelectFields},
                                          {u"F_FromSource", &entry.FromSource},
                                          {u"F_GroupField", &entry.GroupField}});
                !s.ok())
                return s;
            // The group order came with a later step; a dictionary without it orders by value.
            if (rs.fieldIndex(u"F_GroupOrder") < 0)
                return Status{};
            return fillTexts(rs, {{u"F_GroupOrder", &entry.GroupOrder}});
        },
        [this](std::shared_ptr<const TReportInfo> entry) { m_reports.add(entry, entry->Name); });
}

Result<std::shared_ptr<const TTableInfo>> DataDictionary::TableInfoByIndex(qint32 TableIndex) const
{
    if (TableIndex < 1 || TableIndex > m_tables.size())
        return makeError(errors::TableIndexOutOfRange, kSourceMonitor);
    return m_tables.entries.at(TableIndex - 1);
}

Result<std::shared_ptr<const TTableInfo>> DataDictionary::TableInfo(const QString& TableName) const
{
    if (auto entry = m_tables.find(TableName))
        return entry;
    return makeError(errors::InvalidTableName, kSourceMonitor, {TableName});
}

Result<std::shared_ptr<const TFrameInfo>> DataDictionary::FrameInfo(const QString& FrameName) const
{
    if (auto entry = m_frames.find(FrameName))
        return entry;
    return makeError(errors::InvalidFrameName, kSourceMonitor, {FrameName});
}

Result<std::shared_ptr<const TReportInfo>> DataDictionary::ReportInfo(const QString& ReportName) const
{
    if (auto entry = m_reports.find(ReportName))
        return entry;
    return makeError(errors::InvalidReportName, kSourceMonitor, {ReportName});
}

Result<std::shared_ptr<const TStatisticInfo>> DataDictionary::StatisticInfo(const QString& StatisticName) const
{
    if (auto entry = m_statistics.find(StatisticName))
        return entry;
    return makeError(errors::InvalidStatisticName, kSourceMonitor, {StatisticName});
}

Result<std::shared_ptr<const TEntityRecordInfo>> DataDictionary::EntityRecordInfo(qint32 ERType) const
{
    if (!m_recordTypesLoaded || ERType < 1 || ERType > kRecordTypeSlots)
        return rangeError();
    return m_recordTypes[static_cast<std::size_t>(ERType - 1)];
}

} // namespace qv::observa
