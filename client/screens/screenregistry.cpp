// Form names are compared exactly, as the place table names them.
#include "screenregistry.h"

#include "childform.h"

namespace qv::screens {

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString& formName, Factory factory)
{
    m_factories.insert(formName, std::move(factory));
}

void ScreenRegistry::remove(const QString& formName)
{
    m_factories.remove(formName);
}

ScreenRegistry::Factory ScreenRegistry::factory(const QString& formName) const
{
    return m_factories.value(formName);
}

} // namespace qv::screens
