// One table for the process, filled on the user-interface thread.
#include "reportwindowtable.h"

namespace qv::reports {

// Keeps window factories by name and builds a window from them on request; a scoped entry swaps
// one factory in and puts the earlier one back when it ends.
ReportWindow::~ReportWindow() = default;

ReportWindowTable& ReportWindowTable::instance()
{
    static ReportWindowTable s_table;
    return s_table;
}

void ReportWindowTable::add(const QString& windowName, ReportWindowFactory factory)
{
    // An empty factory is not stored but erases the name, so a name in the table has something
    // callable behind it.
    if (factory)
        m_factories.insert(windowName, std::move(factory));
    else
        m_factories.remove(windowName);
}

void ReportWindowTable::remove(const QString& windowName)
{
    m_factories.remove(windowName);
}

std::unique_ptr<ReportWindow> ReportWindowTable::create(const QString& windowName, const ReportWindowOptions& options) const
{
    const auto it = m_factories.constFind(windowName);
    if (it == m_factories.constEnd())
        return nullptr;
    return it.value()(options);
}

ScopedReportWindow::ScopedReportWindow(QString windowName, ReportWindowFactory factory) : m_name(std::move(windowName))
{
    auto& table = ReportWindowTable::instance();
    // Empty when the name was not registered; the destructor then hands the empty factory to
    // add(), which removes the name again.
    m_previous = table.factory(m_name);
    table.add(m_name, std::move(factory));
}

ScopedReportWindow::~ScopedReportWindow()
{
    ReportWindowTable::instance().add(m_name, std::move(m_previous));
}

} // namespace qv::reports
