// PopFormRegistry: the pop-up forms the launchers can open, each made by a factory that the pop-up
// subsystem registers under the form's name ("FrmPopPick", ...). A form named as shared exists once:
// the registry keeps that instance and hands it out again while it lives, so a second call while
// it is open works on the same window; every other call makes a new instance.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace qv::screens {

class PopForm;

class PopFormRegistry {
public:
    using Factory = std::function<PopForm*(QWidget* parent)>;

    // Registers (or replaces) the factory of name; an empty factory removes it.
    static void registerForm(const QString& name, Factory factory);
    [[nodiscard]] static bool hasForm(const QString& name);
    // A new instance owned by parent; null when no factory is registered or it made none.
    [[nodiscard]] static PopForm* create(const QString& name, QWidget* parent);
    // The one instance of name, made when there is none; moved under parent when it has another owner
    // and is not shown.
    [[nodiscard]] static PopForm* shared(const QString& name, QWidget* parent);
    // Forgets form as a shared instance (a form that drops itself at its unload), so the next call
    // makes a new one even before the old one is freed.
    static void releaseShared(const PopForm* form);
    // The living shared instance of name, or null.
    [[nodiscard]] static PopForm* sharedInstance(const QString& name);
    // Forgets every factory and shared instance (tests).
    static void clear();

private:
    static inline QHash<QString, Factory> s_factories;
    static inline QHash<QString, QPointer<PopForm>> s_shared;
};

} // namespace qv::screens
