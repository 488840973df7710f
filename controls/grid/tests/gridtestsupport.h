// Shared fixtures of the grid tests: a title table in memory with the columns of the local one, and
// recorded message boxes and error boxes.
#pragma once

#include "griderrorbox.h"
#include "gridmodulestate.h"

#include "frmshowerr.h"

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

// Records every box: message boxes as they are asked for, the library's error boxes as a critical
// box with the title line as its title and the description as its text (line breaks as CR LF, as
// the library writes them), through the port installed now. showBoxes only sets the grid window look-up, which no box depends on.
class Boxes {
public:
    explicit Boxes(bool showBoxes = true)
        : m_port(std::make_shared<qv::ui::RecordingMessageBoxPort>()), m_scope(m_port),
          m_savedIndex(qv::grid::gridModuleState().GridWindowIndex)
    {
        qv::grid::gridModuleState().GridWindowIndex = showBoxes ? 1 : 0;
        qv::grid::setGridErrorBoxRunner([](qv::dialogs::FrmShowErr& box) {
            qv::ui::MessageBoxRequest request;
            request.title = box.titleLine();
            request.text = box.description().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            request.icon = qv::ui::MessageIcon::Critical;
            (void)qv::ui::messageBoxPort()->show(request);
        });
    }
    ~Boxes()
    {
        qv::grid::setGridErrorBoxRunner({});
        qv::grid::gridModuleState().GridWindowIndex = m_savedIndex;
    }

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
