// The controller is made before the login (the start-up's controller stage) and told about the
// session's defaults only once they are read.
#include "expenseshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsexpense.h"
#include "frmpopaudit.h"
#include "popformregistry.h"

namespace qv::client {

void registerExpenseControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QStringLiteral("ClsExpense")))
        return;
    registry.add(QStringLiteral("ClsExpense"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new expenses::ClsExpense);
    });
}

void installExpenses(ClientStartUp& startUp)
{
    if (auto* expense = dynamic_cast<expenses::ClsExpense*>(startUp.controller(QStringLiteral("ClsExpense"))))
        expense->setWorkingDefaults(&startUp.OtherSetup());
    expenses::FrmPopAudit::setSession(startUp.dataCenter());
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAudit"),
                                           [](QWidget* parent) { return new expenses::FrmPopAudit(parent); });
}

void uninstallExpenses()
{
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAudit"), {});
    expenses::FrmPopAudit::setSession(nullptr);
}

} // namespace qv::client
