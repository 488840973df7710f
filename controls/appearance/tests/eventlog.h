// A listener of the item tree and of the editor that writes every event as one line, so that tests
// compare whole sequences; an optional hook runs inside an event (to see what a listener after the
// editor sees).
#pragma once

#include "appearancevaluesetlistener.h"
#include "clsitemlistener.h"

#include <QStringList>

#include <functional>

namespace qv::appearance::testing {

class EventLog : public ClsItemListener, public AppearanceValueSetListener {
public:
    // Lines go to lines and, when sink is given, to a log shared with other listeners.
    explicit EventLog(QString prefix = {}, QStringList* sink = nullptr) : m_prefix(std::move(prefix)), m_sink(sink) {}

    QStringList lines;
    std::function<void(const QString& event)> hook;

    void SelectMainItem(const QString& n) override { add(QStringLiteral("SelectMainItem(%1)").arg(n)); }
    void SelectItem(const QString& n) override { add(QStringLiteral("SelectItem(%1)").arg(n)); }
    void ChangeItemValue(const QString& n, const QString& v) override { add(QStringLiteral("ChangeItemValue(%1,%2)").arg(n, v)); }
    void InitItems() override { add(QStringLiteral("InitItems")); }
    void Refresh() override { add(QStringLiteral("Refresh")); }
    void ChangeItemName(const QString& m, const QString& n) override { add(QStringLiteral("ChangeItemName(%1,%2)").arg(m, n)); }
    void Click(const QString& t) override { add(QStringLiteral("Click(%1)").arg(t)); }
    void Error(const QString& m, qint32 n, const QString&) override { add(QStringLiteral("Error(%1,%2)").arg(m).arg(n)); }
    void ShowMessage(const QString& m, const QString& s) override { add(QStringLiteral("ShowMessage(%1,%2)").arg(m, s)); }

private:
    void add(const QString& line)
    {
        lines.append(m_prefix + line);
        if (m_sink)
            m_sink->append(m_prefix + line);
        if (hook)
            hook(line);
    }
    QString m_prefix;
    QStringList* m_sink;
};

} // namespace qv::appearance::testing
