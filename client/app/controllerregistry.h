// The entity controllers the client makes at start-up, one instance each in the order they were
// registered, kept for the whole run. Business areas add their controllers to the registry as they
// come; the start-up only runs the factories, so a failing factory fails the stage with its error.
#pragma once

#include "entitycontroller.h"
#include "result.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qv::client {

class ControllerRegistry {
public:
    using Factory = std::function<Result<std::unique_ptr<EntityController>>()>;

    // The program-wide list of factories, in creation order.
    [[nodiscard]] static ControllerRegistry& instance();

    void add(const QString& name, Factory factory);
    [[nodiscard]] QStringList names() const;
    // Runs every factory in order; the first failure ends it, with nothing kept.
    [[nodiscard]] Result<std::vector<std::unique_ptr<EntityController>>> createAll() const;
    void clear() { m_entries.clear(); }

private:
    QList<std::pair<QString, Factory>> m_entries;
};

} // namespace qv::client
