// Shared fixtures of the grid tests: a title table in memory with the columns of the local one,
// recorded message boxes, and the grid window look-up that lets the grid's error boxes show.
#pragma once

#include "gridmodulestate.h"

#include "recordingmessageboxport.h"
#include "recordset.h"
#include "scopedmessageboxport.h"
#include "variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace gridtest {

inline const QStringList kTitleColumns = {
    QStringLiteral("ColumnName"), QStringLiteral("Ordinal"), QStringLiteral("Name"), QStringLiteral("DefaultDisplay"),
    QStringLiteral("EnglishDisplayColumnName"), QStringLiteral("ChineseDisplayColumnName"),
    QStringLiteral("CommandDisplayMode"), QStringLiteral("DefaultOrder"), QStringLiteral("DefaultWidth"),
    QStringLiteral("EnglishDecription"), QStringLiteral("ChineseDecription"), QStringLiteral("DisplayCommand"),
    QStringLiteral("DisplayFormat"), QStringLiteral("EnglishDisplayName"), QStringLiteral("ChineseDisplayName"),
    QStringLiteral("Jump"), QStringLiteral("MultiLine")};

inline qv::Recordset titleTable()
{
    QList<qv::FieldInfo> fields;
    for (const QString& name : kTitleColumns)
        fields.append(qv::FieldInfo{name, qv::VarType::Empty, 0, true});
    return qv::Recordset(fields);
}

using Cells = QList<QPair<QString, qv::Variant>>;

// A row of key with name; DefaultDisplay -1, the given cells, every other cell Null.
inline void addTitleRow(qv::Recordset& table, const QString& key, const qv::Variant& name, const Cells& cells = {})
{
    QList<qv::Variant> row(kTitleColumns.size(), qv::Variant::null());
    row[0] = qv::Variant::fromString(key);
    row[1] = qv::Variant::fromLong(table.recordCount() + 1);
    row[2] = name;
    row[3] = qv::Variant::fromLong(-1);
    for (const auto& [column, value] : cells)
        row[kTitleColumns.indexOf(column)] = value;
    (void)table.appendRow(row);
}

inline qv::Variant text(const char* value)
{
    return qv::Variant::fromString(QString::fromUtf8(value));
}

// Records every box; with showBoxes the grid's own boxes show (a grid window was found).
class Boxes {
public:
    explicit Boxes(bool showBoxes = true)
        : m_port(std::make_shared<qv::ui::RecordingMessageBoxPort>()), m_scope(m_port),
          m_savedIndex(qv::grid::gridModuleState().GridWindowIndex)
    {
        qv::grid::gridModuleState().GridWindowIndex = showBoxes ? 1 : 0;
    }
    ~Boxes() { qv::grid::gridModuleState().GridWindowIndex = m_savedIndex; }

    [[nodiscard]] const QList<qv::ui::RecordingMessageBoxPort::Record>& records() const { return m_port->records(); }
    [[nodiscard]] QStringList titles() const
    {
        QStringList out;
        for (const auto& r : records())
            out.append(r.request.title);
        return out;
    }
    void clear() { m_port->clear(); }

private:
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_port;
    qv::ui::ScopedMessageBoxPort m_scope;
    qint32 m_savedIndex;
};

} // namespace gridtest
