// The account fields' editors as tables of the shared field-event engine: which pop-up a field's
// button opens, whether it also opens in query mode, its source and the pairs it copies back.
// Typed parent accounts and currencies are looked up with their quotes doubled and hand a picker
// back when nothing matches.
#include "clsaccount.h"

#include "accountstexts.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>
#include <tuple>

namespace qv::accounts {

using fieldevents::ButtonRule;
using fieldevents::Event;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Pairs;
using fieldevents::Popup;
using fieldevents::plain;
using fieldevents::textList;
using fieldevents::When;

namespace {

// The address editor, which also serves the address parts outside query mode: they are the
// primary address's and are saved only through it, so their lists would fill a field nobody saves.
Opener addressEditor()
{
    Opener o;
    o.popup = Popup::NewDelete;
    o.list = 251;
    o.keyField = QStringLiteral("M_ADDR_ID");
    // The first name of each pair is a field of the account row, the second a column of the
    // address list, so M_ADDR_CITY takes F_ADDRCITY. The postal code breaks the naming pattern:
    // its column is F_POSTALCODE.
    o.pairs = {{"M_ADDR_DETAIL", "F_ADDRDETAIL", {}},     {"M_ADDR_CITY", "F_ADDRCITY", {}},
               {"M_ADDR_PROVINCE", "F_ADDRPROVINCE", {}}, {"M_ADDR_COUNTRY", "F_ADDRCOUNTRY", {}},
               {"M_ADDR_POSTALCODE", "F_POSTALCODE", {}}, {"M_ADDR_SITE", "F_ADDRSITE", {}}};
    return o;
}

Opener childRows(qint32 kind, const char* keyField, Pairs pairs)
{
    Opener o;
    o.popup = Popup::NewDelete;
    o.list = kind;
    o.keyField = QLatin1String(keyField);
    o.pairs = std::move(pairs);
    return o;
}

// Personal lists: the user's own values and those kept for everybody (-1), with their language, so
// that only those of the language in use are offered.
Opener personalList(const char* table, const char* column)
{
    // textList supplies the ordinary list and only its source is replaced. The lambda keeps the
    // two pointers, not copies of the text, and can run long after this function returns, so table
    // and column must be string literals or live as long.
    Opener o = textList(table, column);
    o.sourceOf = [table, column](const Event& e) {
        // The user is read at each event because the rules are built once and outlast it. Without
        // a session the id falls to -1, which makes both halves of the condition equal and leaves
        // just the shared values.
        const qint32 user = e.session ? e.session->UserID : -1;
        // For user 7 and the account types this gives: Select F_ACCTYPE, F_LANGUAGE from
        // TPCACCTYPE where F_UID=7 or F_UID=-1.
        return QStringLiteral("Select %1, F_LANGUAGE from %2 where F_UID=%3 or F_UID=-1")
            .arg(QLatin1String(column), QLatin1String(table), QString::number(user));
    };
    return o;
}

// Serves both the field's button and a typed name that finds no account, so both offer the same
// list. F_ACCSENIORID takes the picked F_ACCID and SENIOR_SNAME its F_ACCSNAME; the two must
// change together, or the name shown would not belong to the stored key.
Opener parentPicker()
{
    Opener o;
    o.popup = Popup::Pick;
    o.keyField = QStringLiteral("F_ACCSENIORID");
    o.listKey = QStringLiteral("F_ACCID");
    o.listName = QStringLiteral("ParentAccount");
    o.list = 255;
    o.pairs = {{"SENIOR_SNAME", "F_ACCSNAME", {}}};
    return o;
}

Opener currencyPicker()
{
    Opener o;
    o.popup = Popup::Pick;
    o.keyField = QStringLiteral("F_ACCCURRIDX");
    o.listKey = QStringLiteral("F_CURRIDX");
    o.listName = QStringLiteral("PickCurrency");
    o.source = QStringLiteral("TURCURRENCY");
    o.pairs = {{"CURR_CODE", "F_CURRCODE", {}}};
    return o;
}

const fieldevents::FieldEvents& accountFields()
{
    // Built once, on the first call, and shared by every ClsAccount. The rules must therefore hold
    // nothing of one instance, user or row; such data reaches them through the Event of each call.
    static const fieldevents::FieldEvents events = [] {
        QList<ButtonRule> buttons{
            {"M_ADDR_DETAIL", When::NotInQuery, {}, addressEditor(), {}},
            {"PRIM_LOGINNAME", When::NotInQuery, {},
             childRows(250, "PRIM_ID", {{"PRIM_LOGINNAME", "F_ULOGINNAME", {}}, {"PRIM_TEAMID", "F_TEAMID", {}}}), {}},
            {"M_IND_NAME", When::NotInQuery, {}, childRows(252, "M_IND_IDX", {{"M_IND_NAME", "F_INDNAME", {}}}), {}},
            {"F_ACCTYPE", When::Always, {}, personalList("TPCACCTYPE", "F_ACCTYPE"), {}},
            {"F_ACCSTATUS", When::Always, {}, personalList("TPCACCSTATUS", "F_ACCSTATUS"), {}},
            {"F_ACCDESCRIPT", When::Always, {}, plain(Popup::Text), {}},
            {"F_DACCUNUSED1", When::Always, {}, plain(Popup::DateTime), {}},
            {"SENIOR_SNAME", When::Always, {}, parentPicker(), {}},
            {"CURR_CODE", When::Always, {}, currencyPicker(), {}},
        };
        // Each of these address parts gets two rules that exclude each other: in query mode a
        // plain list of values, otherwise the address editor. City and postal code have no button
        // rule here.
        for (const auto& [field, table, column] :
             {std::tuple{"M_ADDR_PROVINCE", "TUCPROVINCE", "F_ADDRPROVINCE"},
              std::tuple{"M_ADDR_COUNTRY", "TUCCOUNTRY", "F_ADDRCOUNTRY"},
              std::tuple{"M_ADDR_SITE", "TUCSITE", "F_ADDRSITE"}}) {
            buttons.append({QLatin1String(field), When::InQueryOnly, {}, textList(table, column), {}});
            buttons.append({QLatin1String(field), When::NotInQuery, {}, addressEditor(), {}});
        }

        fieldevents::LookupRule parent;
        parent.field = QStringLiteral("SENIOR_SNAME");
        parent.listId = 255;
        parent.match = {{QStringLiteral("F_ACCSNAME"), Match::From::Typed, {}}};
        parent.writes = {{"F_ACCSENIORID", "F_ACCID", {}}};
        // An account is not its own parent.
        parent.refuse = [](const Event& e, Recordset& found, bool& cancel) {
            // The ids are compared as text. An account that has no id yet gives an empty text and
            // passes, since it can't be the stored account that was found.
            const QString own = records::RecordController::valueOf(e.ds, QStringLiteral("F_ACCID")).displayText();
            if (own.isEmpty() || own != found.value(QStringLiteral("F_ACCID")).displayText())
                return false;
            records::RecordController::showInformation(AccountsTexts::text(AccountsTexts::ErrorColon), AccountsTexts::text(AccountsTexts::CantPickSelfTyped));
            cancel = true;
            return true;
        };
        parent.notFound = parentPicker();

        fieldevents::LookupRule currency;
        currency.field = QStringLiteral("CURR_CODE");
        currency.table = QStringLiteral("TURCURRENCY");
        currency.match = {{QStringLiteral("F_CURRCODE"), Match::From::Typed, {}}};
        // The code is written back along with its key, so the row carries the code as TURCURRENCY
        // spells it and not as it was typed. The parent rule writes the key alone.
        currency.writes = {{"CURR_CODE", "F_CURRCODE", {}}, {"F_ACCCURRIDX", "F_CURRIDX", {}}};
        currency.notFound = currencyPicker();

        return fieldevents::FieldEvents(
            std::move(buttons),
            {{QStringLiteral("SENIOR_SNAME"), {QStringLiteral("F_ACCSENIORID")}},
             {QStringLiteral("CURR_CODE"), {QStringLiteral("F_ACCCURRIDX"), QStringLiteral("CURR_CODE")}}},
            {parent, currency});
    }();
    return events;
}

} // namespace

void ClsAccount::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    (void)form;
    // The event carries an empty typed text, and its window is the main window, not form. An
    // exception is reported here instead of travelling on to the grid or sheet that raised the
    // event.
    try {
        (void)accountFields().button({AccountRecordset, fieldName, QString(), screens::MdlProcessForm::mainWindow(),
                                      screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsAccount::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                            bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)form;
    (void)mode;
    // cancel, user and frm are handed on by the caller's reference, while mode stays untouched.
    // After an exception cancel keeps the value it had by then; the report itself doesn't reject
    // the typed text.
    try {
        accountFields().text({AccountRecordset, fieldName, textValue, screens::MdlProcessForm::mainWindow(),
                              screens::popRectOf(rect), this, session()},
                             cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::accounts
