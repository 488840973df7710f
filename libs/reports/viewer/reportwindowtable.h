// The report windows the entry can show, by window name ("frmAccountList", "FrmRevenueAnalize", ...).
// Each window's library adds its factory when it is linked in; a name without a factory is shown as
// nothing, as an unknown report name is. Tests put recording windows in place for a scope.
#pragma once

#include "result.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace qv::reports {

// What the entry sets on a window before it shows it.
struct ReportWindowOptions {
    QString mGroupBy;  // the revenue analysis: "Account", "Team", "AccountRevenue", "ContactRevenue"
    QString GroupStr;  // the product statistics: the column it groups by
};

class ReportWindow {
public:
    virtual ~ReportWindow();
    // What the window does before it opens whose failure reaches the entry's caller and keeps the
    // window shut (a template that cannot be read); nothing by default.
    [[nodiscard]] virtual Status prepare() { return {}; }
    // Shows the window modally; returns when the user closed it. The window reads the report state
    // when it loads.
    virtual void showModal() = 0;
};

using ReportWindowFactory = std::function<std::unique_ptr<ReportWindow>(const ReportWindowOptions&)>;

class ReportWindowTable {
public:
    [[nodiscard]] static ReportWindowTable& instance();

    void add(const QString& windowName, ReportWindowFactory factory);
    void remove(const QString& windowName);
    [[nodiscard]] bool contains(const QString& windowName) const { return m_factories.contains(windowName); }
    [[nodiscard]] ReportWindowFactory factory(const QString& windowName) const { return m_factories.value(windowName); }
    // The window, or null when no window of that name is there.
    [[nodiscard]] std::unique_ptr<ReportWindow> create(const QString& windowName, const ReportWindowOptions& options) const;

private:
    QHash<QString, ReportWindowFactory> m_factories;
};

// Puts a factory in place for a scope and restores what was there before.
class ScopedReportWindow {
public:
    ScopedReportWindow(QString windowName, ReportWindowFactory factory);
    ~ScopedReportWindow();
    ScopedReportWindow(const ScopedReportWindow&) = delete;
    ScopedReportWindow& operator=(const ScopedReportWindow&) = delete;

private:
    QString m_name;
    ReportWindowFactory m_previous;
};

} // namespace qv::reports
