// The controllers are made before the login (the start-up's controller stage) and told about the
// session's defaults and each other only once they are read.
#include "expenseshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "childrowkinds.h"
#include "clschildcontact.h"
#include "clsexpense.h"
#include "clsexpenseitemhotels.h"
#include "clsexpenseitems.h"
#include "frmaccountslist.h"
#include "frmexpenseitemhotels.h"
#include "frmexpenseitems.h"
#include "frmexpensesauditexpense.h"
#include "frmpopaudit.h"
#include "popformregistry.h"

namespace qv::client {

void registerExpenseControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // One name stands for all four: they are added together, so finding the first means an earlier
    // call has done the work and a second call adds nothing.
    if (registry.names().contains(QStringLiteral("ClsExpense")))
        return;
    // Only a factory is stored here; the controller is made when the registry's user calls it, and
    // the caller then owns it.
    registry.add(QStringLiteral("ClsExpense"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new expenses::ClsExpense);
    });
    registry.add(QStringLiteral("ClsExpenseItems"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new expenses::ClsExpenseItems);
    });
    registry.add(QStringLiteral("ClsExpenseItemHotels"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new expenses::ClsExpenseItemHotels);
    });
    registry.add(QStringLiteral("ClsChildContact"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new expenses::ClsChildContact);
    });
}

void installExpenses(ClientStartUp& startUp)
{
    // The cast gives null both for a controller that is absent and for one of another type, so the
    // steps below test or pass on a null pointer.
    auto* expense = dynamic_cast<expenses::ClsExpense*>(startUp.controller(QStringLiteral("ClsExpense")));
    if (expense)
        expense->setWorkingDefaults(&startUp.OtherSetup());
    // The items follow the report the expense screens show.
    auto* items = dynamic_cast<expenses::ClsExpenseItems*>(startUp.controller(QStringLiteral("ClsExpenseItems")));
    // The recordsets form a chain from report to items to nights, and a missing link passes null
    // to the next. Without ClsExpense, for example, the items get a null host while the nights
    // still follow the items.
    if (items)
        items->setReportHost(expense ? &expense->ExpensesRecordset : nullptr);
    // The nights follow the item the item screens show.
    auto* nights =
        dynamic_cast<expenses::ClsExpenseItemHotels*>(startUp.controller(QStringLiteral("ClsExpenseItemHotels")));
    if (nights)
        nights->setItemHost(items ? &items->ExpenseItemsRecordset : nullptr);
    // Runs even when the controller was not found; the null then passed is the same value
    // uninstallExpenses() uses to clear the entry.
    popups::setChildRowController(
        popups::ChildController::ChildContact,
        dynamic_cast<expenses::ClsChildContact*>(startUp.controller(QStringLiteral("ClsChildContact"))));
    // The session is set on the class, not on one window, and before the form is registered, so a
    // pop-up made by the factory below finds it already there.
    expenses::FrmPopAudit::setSession(startUp.dataCenter());
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAudit"),
                                           [](QWidget* parent) { return new expenses::FrmPopAudit(parent); });
    // The report lists are rows of the accounts' list screens; the audit screen is the expenses' own.
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Expense, expense);
    expenses::FrmExpensesAuditExpense::registerScreen(expense);
    // The item screens need the controllers of the levels above them as well as their own, so
    // these calls come after all three lookups.
    expenses::FrmExpenseItems::registerScreen(expense, items);
    expenses::FrmExpenseItemHotels::registerScreen(expense, items, nights);
}

void uninstallExpenses()
{
    // Screens are cleared first, the last registered one leading, so that they no longer refer to
    // the controllers. The pop-up form follows, and its session goes last, after the form's
    // factory has been replaced with an empty one.
    expenses::FrmExpenseItemHotels::registerScreen(nullptr, nullptr, nullptr);
    expenses::FrmExpenseItems::registerScreen(nullptr, nullptr);
    expenses::FrmExpensesAuditExpense::registerScreen(nullptr);
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Expense, nullptr);
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAudit"), {});
    popups::setChildRowController(popups::ChildController::ChildContact, nullptr);
    expenses::FrmPopAudit::setSession(nullptr);
}

} // namespace qv::client
