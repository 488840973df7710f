// The cached definitions of the editable enumeration tables (SYSTBLENUMINFO), read once per run
// by the main window and read by the reference tables screen. Entries are numbered from 1, in the
// order of F_ENTITYNAME ascending; each holds up to eight field name and label pairs. In Chinese the
// display name and labels are the Chinese ones (F_CENTITYNAME, F_CFIELDLABELn) where given.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace qv::manager {

class DataPort;

struct TEnumTableInfo {
    struct Field {
        QString FieldName;
        QString FieldLabel;
        friend bool operator==(const Field&, const Field&) = default;
    };
    QString TblName;
    QString EntityName;
    qint32 EnumType = 0;
    qint32 FieldCount = 0;
    // Pairs 1 to FieldCount are filled (Fields[0] is pair 1); the others stay empty.
    std::array<Field, 8> Fields;
    friend bool operator==(const TEnumTableInfo&, const TEnumTableInfo&) = default;
};

class EnumTableCache {
public:
    // 0 when the cache holds the table (read now or before), -1 without a message when it could
    // not be read: the server's refusal, an empty table, more rows than counted, a FieldCount
    // outside 0..8 or a missing name or label. A failed read is tried again next time.
    [[nodiscard]] qint32 LoadEnumTableInfo(DataPort& dataCenter);

    [[nodiscard]] bool g_EnumTableInfoLoaded() const { return m_loaded; }
    [[nodiscard]] qint32 g_EnumTableCount() const { return qint32(m_entries.size()); }
    // Entry 1 .. g_EnumTableCount().
    [[nodiscard]] const TEnumTableInfo& g_EnumTableInfo(qint32 index) const { return m_entries.at(index - 1); }
    // How often the table was read from the server (every attempt counts).
    [[nodiscard]] int reads() const { return m_reads; }

private:
    QList<TEnumTableInfo> m_entries;
    bool m_loaded = false;
    int m_reads = 0;
};

} // namespace qv::manager
