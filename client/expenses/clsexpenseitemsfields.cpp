// The item fields' and the nights' editors as tables of the shared field-event engine. The opportunity's look-up is
// the one rule the engine cannot hold: it is narrowed to the item's account (a key text) only when
// the item has one, and its picker takes the same account as its one-shot filter, so it is written
// out here beside the tables.
#include "clsexpenseitemhotels.h"
#include "clsexpenseitems.h"

#include "errorreporter.h"
#include "fieldevents.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::names;
using fieldevents::Opener;
using fieldevents::Pairs;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;
using sqlliteral::quoteText;

namespace {

// Both textEvents methods compare the field name with this before they ask the tables: a typed
// opportunity goes to opportunityTyped, while an emptied one falls through to the empty rules
// below, which use the same constant.
const QString kOpportunity = QStringLiteral("OPP_NAME");

// Used twice in itemFields: without the argument as the type field's button, and with true as the
// opener handed to the look-up, where the user has already typed text for the list to start with.
Opener typeList(bool startWithText = false)
{
    return keyList("F_EPITYPEIDX", "EPITYPE_NAME", "VW_EXPNSTYPE", "F_EPITYPEIDX", "F_EPITYPE", startWithText);
}

// Follows the same two uses as typeList, for the payment method.
Opener paymentList(bool startWithText = false)
{
    return keyList("F_EPIPAYMIDX", "PAYMTHD_DESCRIPT", "TURPAYMTYPE", "F_PAYMIDX", "F_PAYMDESCRIPT", startWithText);
}

// One opener serves both the currency button and a typed code that the look-up does not find, so
// the two ways of choosing fill the same fields. In each pair the item's field comes first and the
// list's second; the key travels through keyField and listKey instead of a pair.
Opener currencyPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = QStringLiteral("F_EPIORGCURRIDX");
    o.listKey = QStringLiteral("F_CURRIDX");
    o.listName = QStringLiteral("PickCurrency");
    o.source = QStringLiteral("TURCURRENCY");
    o.pairs = {{"CURR_CODE", "F_CURRCODE", {}}, {"CURR_SIGN", "F_CURRSIGN", {}}};
    return o;
}

// The kind is 2 for accounts and 1 for opportunities, the same numbers the account look-ups and
// the read in opportunityTyped use. The pairs are the fields filled besides the key field.
Opener pickNew(const char* keyField, qint32 kind, Pairs pairs)
{
    Opener o = plain(Popup::PickNew);
    o.keyField = QLatin1String(keyField);
    o.list = kind;
    o.pairs = std::move(pairs);
    return o;
}

// Returns an empty text when the row has no account, and callers treat that in two ways: the
// opportunity rules hand it on as it is, so an earlier account does not stay in the filter, while
// the contact rules skip it. It reads the data source of the event, so it gives the item's account
// for items and the night's own for nights.
QString accountOf(const Event& e)
{
    return fieldevents::FieldEvents::hasValue(e.ds, QStringLiteral("F_ACCID"))
        ? records::RecordController::valueOf(e.ds, QStringLiteral("F_ACCID")).displayText()
        : QString();
}

// The tables hold no state of their own: a rule reaches the item through the event.
const fieldevents::FieldEvents& itemFields()
{
    // Built once, at the first call, and shared by every later event. The lambda captures nothing,
    // and nothing taken from a particular item or event may be put into the tables here, because
    // it would then stay for all later ones.
    static const fieldevents::FieldEvents events = [] {
        Opener amount = plain(Popup::Currency);
        amount.source = QStringLiteral("ExpenseItemCurrencyAmount");

        // Differs from the nights' contacts opener by the list number alone, 9 here and 10 there;
        // the key field and the pairs are the same.
        Opener contacts = plain(Popup::NewDelete);
        contacts.list = 9;
        contacts.keyField = QStringLiteral("M_CONTACT_ID");
        contacts.pairs = {{"M_CONTACT_SURNAME", "F_SURNAME", {}}, {"M_CONTACT_GIVENNAME", "F_GIVENNAME", {}}};

        // Each rule gives the field, when it applies, its opener and, last, an optional function
        // that receives the event. The opportunity and contact rules use that function to leave
        // the account in the shared PickConditions, since the static opener itself cannot carry a
        // value that changes from item to item.
        QList<ButtonRule> buttons{
            {"F_EPISDATE", When::Always, {}, plain(Popup::DateTime), {}},
            {"F_EPIEDATE", When::Always, {}, plain(Popup::DateTime), {}},
            {"F_EPIDESCRIPT", When::Always, {}, plain(Popup::Text), {}},
            {"EPITYPE_NAME", When::Always, {}, typeList(), {}},
            {"PAYMTHD_DESCRIPT", When::Always, {}, paymentList(), {}},
            {"F_EPIAMOUNT", When::Always, {}, amount, {}},
            {"CURR_CODE", When::Always, {}, currencyPicker(), {}},
            {"ACC_SNAME", When::Always, {}, pickNew("F_ACCID", 2, {{"ACC_SNAME", "F_ACCSNAME", {}}}), {}},
            // The item's account narrows the opportunities; the one picked brings its own account.
            {"OPP_NAME",
             When::Always,
             {},
             pickNew("F_OPPID", 1,
                     {{"F_ACCID", "F_ACCID", {}},
                      {"ACC_SNAME", "ACC_SNAME", {}},
                      {"OPP_NAME", "F_OPPNAME", {}},
                      {"F_OPPID", "F_OPPID", {}}}),
             [](const Event& e) { popups::PickConditions::instance().PickOpportunityAccountID = accountOf(e); }},
            // The contacts of a new or copied item are the ones in memory, of a stored item its links.
            {"M_CONTACT_SURNAME",
             When::NotInQuery,
             {},
             contacts,
             [](const Event& e) {
                 const QString account = accountOf(e);
                 if (!account.isEmpty())
                     popups::PickConditions::instance().PickContactAccountID = account;
             }},
        };

        // Each rule names the fields that belong to an emptied one. Emptying the opportunity takes
        // the account with it, four fields in all, while emptying the account names just its own
        // key and name here; the opportunity is dealt with by the controller's modifyBefore.
        QList<EmptyRule> empties{
            {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})},
            {kOpportunity, names({"F_OPPID", "OPP_NAME", "F_ACCID", "ACC_SNAME"})},
            {QStringLiteral("CURR_CODE"), names({"F_EPIORGCURRIDX", "CURR_SIGN"})},
            {QStringLiteral("EPITYPE_NAME"), names({"F_EPITYPEIDX", "EPITYPE_NAME"})},
            {QStringLiteral("PAYMTHD_DESCRIPT"), names({"F_EPIPAYMIDX", "PAYMTHD_DESCRIPT"})},
        };

        // An unknown account: pick-or-new with the typed text for a user who may create accounts of
        // his own, else the plain account picker.
        const Opener accountNotFound = fieldevents::accountNotFound();

        // OPP_NAME is absent on purpose, as textEvents handles a typed one before these rules are
        // reached. The account is looked up by kind 2 with no source name, the others by kind 0
        // with a named table or view. The last argument is the opener for a text that was not
        // found.
        QList<LookupRule> lookups{
            lookup("ACC_SNAME", 2, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}}, accountNotFound),
            lookup("CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")},
                   {{"CURR_CODE", "F_CURRCODE", {}},
                    {"F_EPIORGCURRIDX", "F_CURRIDX", {}},
                    {"CURR_SIGN", "F_CURRSIGN", {}}},
                   currencyPicker()),
            lookup("EPITYPE_NAME", 0, "VW_EXPNSTYPE", {typed("F_EPITYPE")}, {{"F_EPITYPEIDX", "F_EPITYPEIDX", {}}},
                   typeList(true)),
            lookup("PAYMTHD_DESCRIPT", 0, "TURPAYMTYPE", {typed("F_PAYMDESCRIPT")}, {{"F_EPIPAYMIDX", "F_PAYMIDX", {}}},
                   paymentList(true)),
        };
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
    }();
    return events;
}

// The nights: nine amounts in the currency pop-up (each under its own titles), the date and memo
// editors, the account and opportunity pickers and the night's contacts.
const fieldevents::FieldEvents& nightFields()
{
    static const fieldevents::FieldEvents events = [] {
        // Forms one rule per amount, so that the nine differ in field and titles alone. Unlike the
        // item's own amount, these do not apply while the data source is in query mode.
        const auto amount = [](const char* field, const char* titles) {
            Opener o = plain(Popup::Currency);
            o.source = QLatin1String(titles);
            return ButtonRule{QLatin1String(field), When::NotInQuery, {}, o, {}};
        };
        Opener contacts = plain(Popup::NewDelete);
        contacts.list = 10;
        contacts.keyField = QStringLiteral("M_CONTACT_ID");
        contacts.pairs = {{"M_CONTACT_SURNAME", "F_SURNAME", {}}, {"M_CONTACT_GIVENNAME", "F_GIVENNAME", {}}};

        // The account and opportunity rules match the items' ones, but their events carry the
        // nights data source, so the filter comes from the current night's account even where it
        // differs from the item's.
        QList<ButtonRule> buttons{
            {"F_HEPIDATE", When::Always, {}, plain(Popup::DateTime), {}},
            amount("F_ROOMRATE", "ExpenseItemHotelRoomRate"),
            amount("F_ROOMTAX", "ExpenseItemHotelRoomTax"),
            amount("F_OTHERTAX", "ExpenseItemHotelOtherTaxes"),
            amount("F_BUSINESSPHN", "ExpenseItemHotelBusinessPhone"),
            amount("F_PERSONALPHN", "ExpenseItemHotelPersonalPhone"),
            amount("F_BREAKFAST", "ExpenseItemHotelBreakfast"),
            amount("F_LUNCH", "ExpenseItemHotelLunch"),
            amount("F_DINNER", "ExpenseItemHotelDinner"),
            amount("F_MISC", "ExpenseItemHotelMisc"),
            {"F_HEPIMEMO", When::Always, {}, plain(Popup::Text), {}},
            {"ACC_SNAME", When::Always, {}, pickNew("F_ACCID", 2, {{"ACC_SNAME", "F_ACCSNAME", {}}}), {}},
            {"OPP_NAME",
             When::Always,
             {},
             pickNew("F_OPPID", 1,
                     {{"F_ACCID", "F_ACCID", {}},
                      {"ACC_SNAME", "ACC_SNAME", {}},
                      {"OPP_NAME", "F_OPPNAME", {}},
                      {"F_OPPID", "F_OPPID", {}}}),
             [](const Event& e) { popups::PickConditions::instance().PickOpportunityAccountID = accountOf(e); }},
            {"M_CONTACT_SURNAME",
             When::NotInQuery,
             {},
             contacts,
             [](const Event& e) {
                 const QString account = accountOf(e);
                 if (!account.isEmpty())
                     popups::PickConditions::instance().PickContactAccountID = account;
             }},
        };
        QList<EmptyRule> empties{
            {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})},
            {kOpportunity, names({"F_OPPID", "OPP_NAME", "F_ACCID", "ACC_SNAME"})},
        };
        const Opener accountNotFound = fieldevents::accountNotFound();
        // The account is the one night field looked up through the table; a typed opportunity
        // takes the separate path in textEvents.
        QList<LookupRule> lookups{
            lookup("ACC_SNAME", 2, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}}, accountNotFound),
        };
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
    }();
    return events;
}

// For a read that fails by its return code, without an exception. It reports under the same name
// as the catch blocks of textEvents, with number 0 and no description.
void reportTextEvents()
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("TextEvents"), number, description);
}

// A typed opportunity name: the first opportunity of that name by key (within the item's account when
// it has one; without an order the two back-ends answer shared names in different orders) sets the key; none hands back the pick-or-new picker with the text, narrowed the same way.
void opportunityTyped(const Event& e, controls::User& user, QWidget*& frm)
{
    // Read once, so that the search and the picker opened after it are narrowed by the same
    // account.
    const QString account = accountOf(e);
    // The typed text must pass through quoteText: a name with an apostrophe, such as Children's
    // Fund, would otherwise end the SQL literal early. For an item of account A7 the condition
    // asks for that name and F_ACCID A7; with no account it asks for the name alone.
    QString condition = QStringLiteral("F_OPPNAME=") + quoteText(e.text);
    if (!account.isEmpty())
        condition += QStringLiteral(" AND F_ACCID=") + quoteText(account);
    Recordset rs;
    // Any result other than 0 is a failure: it is reported and no picker is offered, because a
    // failed read does not show that the name is unknown. The last argument is the order by key,
    // which makes the first row the same one each time.
    if (e.session->DCenterOpenRecordsetByID(rs, 1, condition, QStringLiteral("F_OPPID")) != 0) {
        rs.close();
        reportTextEvents();
        return;
    }
    if (rs.isOpen() && rs.recordCount() > 0) {
        (void)rs.moveFirst();
        // Just the key is set here, on row 0, the current row; the name and account are not
        // written by this function. Several matches are not offered for choice: with keys 12 and
        // 40 under one name, 12 is taken.
        if (datasource::ClsFields* f = records::RecordController::fieldOf(e.ds, QStringLiteral("F_OPPID")))
            (void)f->SetValue(rs.value(QStringLiteral("F_OPPID")), 0);
        rs.close();
        return;
    }
    rs.close();
    // Set before the picker is loaded, and also when it is empty, so that an account left by an
    // earlier event does not narrow this one.
    popups::PickConditions::instance().PickOpportunityAccountID = account;
    // The key is not among these pairs, unlike in the button's rule, since F_OPPID is passed to
    // the picker as its key field.
    const screens::PopFieldPairList pairs{{QStringLiteral("OPP_NAME"), QStringLiteral("F_OPPNAME")},
                                          {QStringLiteral("F_ACCID"), QStringLiteral("F_ACCID")},
                                          {QStringLiteral("ACC_SNAME"), QStringLiteral("ACC_SNAME")}};
    screens::MdlProcessForm::PopFieldPairs = pairs;
    // The form goes back to the caller through frm. The picker gets the current key as well as the
    // typed text, which is meant for F_OPPNAME.
    frm = screens::LoadPopPickNew(e.parentForm, e.at, &e.ds, QStringLiteral("F_OPPID"),
                                  records::RecordController::valueOf(e.ds, QStringLiteral("F_OPPID")),
                                  QStringLiteral("1"), pairs, QStringLiteral("F_OPPNAME"), Variant::fromString(e.text));
    // Set on this path alone: after a match or a failed read, Handled and frm stay as the caller
    // passed them.
    user.Handled = true;
}

} // namespace

void ClsExpenseItems::buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form)
{
    try {
        // Without a form the pop-up gets the main window as its parent; a form is passed when the
        // event comes from another sheet, such as the currency pop-up's.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)itemFields().button(
            {ExpenseItemsRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        // Exceptions derived from std::exception end here as a report and do not reach the code
        // that raised the event.
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsExpenseItems::textEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                 const controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const Event event{ExpenseItemsRecordset,    fieldName, textValue, parent,
                          screens::popRectOf(rect), this,      session()};
        if (fieldName == kOpportunity && !textValue.isEmpty()) {
            // opportunityTyped uses the session without testing it, so it must be tested here. In
            // query mode, with no current row or without a session, the typed name stays plain
            // text and nothing is looked up.
            if (!isQueryOrNothing(ExpenseItemsRecordset) && event.session)
                opportunityTyped(event, user, frm);
            // Returns even when no look-up was made, so a typed opportunity never reaches the
            // tables, which have no look-up rule for it.
            return;
        }
        itemFields().text(event, cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

void ClsExpenseItemHotels::buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form)
{
    try {
        // The same fallback as for items; the event differs in carrying the nights data source and
        // this controller.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)nightFields().button(
            {ExpenseItemHotels, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsExpenseItemHotels::textEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                      const controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const Event event{ExpenseItemHotels, fieldName, textValue, parent, screens::popRectOf(rect), this, session()};
        // The opportunity's look-up is narrowed to the night's account as an item's is.
        if (fieldName == kOpportunity && !textValue.isEmpty()) {
            // The query test is made on the nights, not on the items, as the key found is written
            // into the current night.
            if (!isQueryOrNothing(ExpenseItemHotels) && event.session)
                opportunityTyped(event, user, frm);
            return;
        }
        // Reached by an emptied opportunity and by every other field, typed or emptied.
        nightFields().text(event, cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::expenses
