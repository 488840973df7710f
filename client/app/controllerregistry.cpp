// Factories are held by name so that tests and diagnostics can list what a start-up makes.
#include "controllerregistry.h"

namespace qv::client {

ControllerRegistry& ControllerRegistry::instance()
{
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::add(const QString& name, Factory factory)
{
    m_entries.append({name, std::move(factory)});
}

QStringList ControllerRegistry::names() const
{
    QStringList list;
    for (const auto& entry : m_entries)
        list << entry.first;
    return list;
}

Result<std::vector<std::unique_ptr<EntityController>>> ControllerRegistry::createAll() const
{
    std::vector<std::unique_ptr<EntityController>> made;
    for (const auto& entry : m_entries) {
        Result<std::unique_ptr<EntityController>> one = entry.second();
        if (!one.ok())
            return one.error();
        made.push_back(std::move(one).value());
    }
    return made;
}

} // namespace qv::client
