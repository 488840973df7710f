// Shared fixtures of the sheet tests: recorded message boxes, a title table in memory with the
// columns of the local one, a language switch for one scope, and a shown top-level window that
// holds the focus.
#pragma once

#include "language.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "scopedmessageboxport.h"
#include "variant.h"

#include <QApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

namespace sheettest {

class RecordedBoxes {
public:
    RecordedBoxes() : m_port(std::make_shared<qv::ui::RecordingMessageBoxPort>()), m_scope(m_port) {}
    [[nodiscard]] const QList<qv::ui::RecordingMessageBoxPort::Record>& records() const { return m_port->records(); }
    void clear() { m_port->clear(); }

private:
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_port;
    qv::ui::ScopedMessageBoxPort m_scope;
};

class LanguageScope {
public:
    explicit LanguageScope(qv::text::Language language) { qv::text::setLanguageOverride(language); }
    ~LanguageScope() { qv::text::setLanguageOverride(qv::text::Language::English); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

inline const QStringList kTitleColumns = {
    QStringLiteral("ColumnName"), QStringLiteral("Name"), QStringLiteral("EnglishDisplayColumnName"),
    QStringLiteral("ChineseDisplayColumnName"), QStringLiteral("EnglishDecription"), QStringLiteral("ChineseDecription"),
    QStringLiteral("EnglishDisplayName"), QStringLiteral("ChineseDisplayName"), QStringLiteral("MultiLine"),
    QStringLiteral("DisplayFormat"), QStringLiteral("DisplayCommand"), QStringLiteral("DefaultDisplay")};

inline qv::Recordset titleTable()
{
    QList<qv::FieldInfo> fields;
    for (const QString& name : kTitleColumns)
        fields.append(qv::FieldInfo{name, qv::VarType::Empty, 0, true});
    return qv::Recordset(fields);
}

using Cells = QList<QPair<QString, qv::Variant>>;

// A row of key with name, the given cells, every other cell Null.
inline void addTitleRow(qv::Recordset& table, const QString& key, const qv::Variant& name, const Cells& cells = {})
{
    QList<qv::Variant> row(kTitleColumns.size(), qv::Variant::null());
    row[0] = qv::Variant::fromString(key);
    row[1] = name;
    for (const auto& [column, value] : cells)
        row[kTitleColumns.indexOf(column)] = value;
    (void)table.appendRow(row);
}

inline qv::Variant text(const char* s) { return qv::Variant::fromString(QString::fromUtf8(s)); }

// A top-level window, shown and active, so that focus changes happen as for a user.
class ActiveWindow : public QWidget {
public:
    ActiveWindow()
    {
        resize(900, 400);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        (void)QTest::qWaitForWindowActive(this);
    }
};

} // namespace sheettest
