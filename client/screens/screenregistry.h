// The screen kinds of the client by form name: each business area registers a factory for each of
// its screens, and opening a place makes the kind's one instance from it. A place whose screen has no
// factory in this client shows no screen.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace qv::screens {

class ChildForm;

class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<ChildForm>()>;

    [[nodiscard]] static ScreenRegistry& instance();

    // Registers (or replaces) the factory of a form name.
    void add(const QString& formName, Factory factory);
    void remove(const QString& formName);
    // The factory of a form name; empty when there is none.
    [[nodiscard]] Factory factory(const QString& formName) const;

private:
    QHash<QString, Factory> m_factories;
};

} // namespace qv::screens
