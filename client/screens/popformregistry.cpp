// Shared instances are QPointers: when a shared pop-up is deleted (its owner closed), the next call
// makes a new one.
#include "popformregistry.h"

#include "popform.h"

namespace qv::screens {

void PopFormRegistry::registerForm(const QString& name, Factory factory)
{
    if (factory)
        s_factories.insert(name, std::move(factory));
    else
        s_factories.remove(name);
}

bool PopFormRegistry::hasForm(const QString& name)
{
    return s_factories.contains(name);
}

PopForm* PopFormRegistry::create(const QString& name, QWidget* parent)
{
    const auto it = s_factories.constFind(name);
    if (it == s_factories.cend())
        return nullptr;
    return (*it)(parent);
}

// A null parent leaves a living instance under its present owner.
PopForm* PopFormRegistry::shared(const QString& name, QWidget* parent)
{
    if (PopForm* form = sharedInstance(name)) {
        // Reparenting hides a widget, so a visible pop-up stays where it is. The flags are passed
        // along because setParent without them would turn the window into a plain child.
        if (parent && form->parentWidget() != parent && !form->isVisible())
            form->setParent(parent, form->windowFlags());
        return form;
    }
    PopForm* form = create(name, parent);
    // A failed creation stores nothing, so the next call tries again; a success overwrites the
    // entry of a deleted instance.
    if (form)
        s_shared.insert(name, form);
    return form;
}

void PopFormRegistry::releaseShared(const PopForm* form)
{
    // erase already returns the next entry, so only the other branch advances.
    for (auto it = s_shared.begin(); it != s_shared.end();) {
        if (it->data() == form)
            it = s_shared.erase(it);
        else
            ++it;
    }
}

PopForm* PopFormRegistry::sharedInstance(const QString& name)
{
    const auto it = s_shared.constFind(name);
    return it == s_shared.cend() ? nullptr : it->data();
}

// Living pop-ups are not deleted here, since QPointer does not own them.
void PopFormRegistry::clear()
{
    s_factories.clear();
    s_shared.clear();
}

} // namespace qv::screens
