// The report fields' editors as two tables: which pop-up a field's button opens (with its key
// field, source, column set and the pairs it copies back), and how typed text is looked up (the
// list, the columns written back when a row is found and the picker handed back when none is).
// The rows carry data only, so that they can move onto a shared field-event engine as they stand.
// Typed text reaches SQL only through the quoting helpers; the one-shot account filters of the
// contact and opportunity pickers are set just before those pickers open.
#include "clsexpense.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using screens::PopFieldPairList;
using sqlliteral::quoteText;

namespace {

enum class Opens { Audit, Text, DateTime, PickNew, Pick, Amount };
// Which one-shot account filter a picker takes from the report's account.
enum class AccountFilter { None, Opportunity, Contact };

struct ButtonRow {
    const char* field;
    Opens opens;
    bool inQuery;
    const char* keyField; // pick and pick-or-new: the report's key field
    const char* listKey;  // pick: the picked row's key column
    const char* columns;  // pick-or-new: the column set; pick and amount: the columns name
    const char* source;   // pick: the source table
    AccountFilter filter;
    PopFieldPairList pairs; // the contact's: without an account, the contactAccountPairs follow
};

const PopFieldPairList kContactAccountPairs{{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}};

// One row a field.
// clang-format off
const QList<ButtonRow>& buttonRows()
{
    static const QList<ButtonRow> table{
        {"AUDIT_STATUS", Opens::Audit, false, "", "", "", "", AccountFilter::None, {}},
        {"F_EPDESCRIPT", Opens::Text, true, "", "", "", "", AccountFilter::None, {}},
        {"F_EPMEMO", Opens::Text, true, "", "", "", "", AccountFilter::None, {}},
        {"F_EPADVDATE", Opens::DateTime, true, "", "", "", "", AccountFilter::None, {}},
        {"F_EPTTDATE", Opens::DateTime, true, "", "", "", "", AccountFilter::None, {}},
        {"ACC_SNAME", Opens::PickNew, true, "F_ACCID", "", "2", "", AccountFilter::None, {{"ACC_SNAME", "F_ACCSNAME"}}},
        {"OPP_NAME", Opens::PickNew, true, "F_OPPID", "", "1", "", AccountFilter::Opportunity,
         {{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}, {"OPP_NAME", "F_OPPNAME"}, {"F_OPPID", "F_OPPID"}}},
        {"CONTACT_SURNAME", Opens::PickNew, true, "F_CNTCTID", "", "3", "", AccountFilter::Contact,
         {{"CONTACT_SURNAME", "F_SURNAME"}, {"CONTACT_GIVENNAME", "F_GIVENNAME"}}},
        {"ADVCURR_CODE", Opens::Pick, true, "F_EPADVCURRIDX", "F_CURRIDX", "PickCurrency", "TURCURRENCY",
         AccountFilter::None, {{"ADVCURR_CODE", "F_CURRCODE"}, {"ADVCURR_SIGN", "F_CURRSIGN"}}},
        {"TTCURR_CODE", Opens::Pick, true, "F_EPTTCURRIDX", "F_CURRIDX", "PickCurrency", "TURCURRENCY",
         AccountFilter::None, {{"TTCURR_CODE", "F_CURRCODE"}, {"TTCURR_SIGN", "F_CURRSIGN"}}},
        {"FCURR_CODE", Opens::Pick, true, "F_FRGNCURRIDX", "F_CURRIDX", "PickCurrency", "TURCURRENCY",
         AccountFilter::None, {{"FCURR_CODE", "F_CURRCODE"}, {"FCURR_SIGN", "F_CURRSIGN"}}},
        {"F_EPADVPAID", Opens::Amount, true, "", "", "ExpenseCashAdvance", "", AccountFilter::None, {}},
        {"F_EPTTAMOUNT", Opens::Amount, true, "", "", "ExpenseTotalAmount", "", AccountFilter::None, {}},
        {"F_EPPAYAMOUNT", Opens::Amount, true, "", "", "ExpensePaidAmount", "", AccountFilter::None, {}},
    };
    return table;
}
// clang-format on

enum class Lookup { Account, Opportunity, Contact, Currency };

struct TextRow {
    const char* field;
    Lookup lookup;
    qint32 list;        // the server list; 0: a select text of TURCURRENCY
    const char* column; // the column the typed text is compared with
    bool withinAccount; // the report's account narrows the lookup
    // Written from the found row (report field, row column): always, then only without an account.
    PopFieldPairList found;
    PopFieldPairList foundWithoutAccount;
    QList<const char*> emptied; // set to Null when the text is emptied
    // The picker handed back when nothing is found takes the button's pairs unless these are given.
    PopFieldPairList pickerPairs;
};

// One row a field.
// clang-format off
const QList<TextRow>& textRows()
{
    static const QList<TextRow> table{
        {"ACC_SNAME", Lookup::Account, 2, "F_ACCSNAME", false, {{"F_ACCID", "F_ACCID"}}, {}, {"F_ACCID", "ACC_SNAME"}, {}},
        {"OPP_NAME", Lookup::Opportunity, 1, "F_OPPNAME", true,
         {{"F_OPPID", "F_OPPID"}, {"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}, {},
         {"F_OPPID", "F_ACCID", "ACC_SNAME"},
         {{"OPP_NAME", "F_OPPNAME"}, {"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}},
        {"CONTACT_SURNAME", Lookup::Contact, 3, "F_SURNAME", true,
         {{"F_CNTCTID", "F_CNTCTID"}, {"CONTACT_GIVENNAME", "F_GIVENNAME"}},
         {{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}, {"F_CNTCTID", "CONTACT_GIVENNAME"}, {}},
        {"ADVCURR_CODE", Lookup::Currency, 0, "F_CURRCODE", false,
         {{"ADVCURR_CODE", "F_CURRCODE"}, {"F_EPADVCURRIDX", "F_CURRIDX"}, {"ADVCURR_SIGN", "F_CURRSIGN"}}, {},
         {"F_EPADVCURRIDX", "ADVCURR_SIGN", "ADVCURR_CODE"}, {}},
        {"TTCURR_CODE", Lookup::Currency, 0, "F_CURRCODE", false,
         {{"TTCURR_CODE", "F_CURRCODE"}, {"F_EPTTCURRIDX", "F_CURRIDX"}, {"TTCURR_SIGN", "F_CURRSIGN"}}, {},
         {"F_EPTTCURRIDX", "TTCURR_SIGN", "TTCURR_CODE"}, {}},
        {"FCURR_CODE", Lookup::Currency, 0, "F_CURRCODE", false,
         {{"FCURR_CODE", "F_CURRCODE"}, {"F_FRGNCURRIDX", "F_CURRIDX"}, {"FCURR_SIGN", "F_CURRSIGN"}}, {},
         {"F_FRGNCURRIDX", "FCURR_SIGN", "FCURR_CODE"}, {}},
    };
    return table;
}
// clang-format on

template<class Row>
const Row* rowOf(const QList<Row>& table, const QString& field)
{
    for (const Row& r : table) {
        if (field == QLatin1String(r.field))
            return &r;
    }
    return nullptr;
}

bool present(const Variant& v)
{
    return !v.isMissing() && !v.displayText().isEmpty();
}

// The report's account, or an empty text without one.
QString accountOf(ClsRecordset& ds)
{
    const Variant account = records::RecordController::valueOf(ds, QStringLiteral("F_ACCID"));
    return present(account) ? account.displayText() : QString();
}

// The pairs a button's picker copies back: the contact's take the account too when the report has
// none.
PopFieldPairList pairsOf(const ButtonRow& row, const QString& account)
{
    PopFieldPairList pairs = row.pairs;
    if (row.filter == AccountFilter::Contact && account.isEmpty())
        pairs += kContactAccountPairs;
    return pairs;
}

// Sets the one-shot account filter of the picker about to open.
void armFilter(const ButtonRow& row, const QString& account)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    if (row.filter == AccountFilter::Opportunity)
        conditions.PickOpportunityAccountID = account;
    else if (row.filter == AccountFilter::Contact)
        conditions.PickContactAccountID = account;
}

void report(const QString& source, const QString& description)
{
    qint32 number = 0;
    QString text = description;
    dialogs::ErrorReporter::instance().ShowErrMessage(source, number, text);
}

} // namespace

void ClsExpense::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        ClsRecordset& ds = ExpensesRecordset;
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing)
            return;
        const ButtonRow* row = rowOf(buttonRows(), fieldName);
        if (!row || (!row->inQuery && ds.EditStatus() == Enum_EditStatus::E_Query))
            return;
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        const Variant value = valueOf(ds, fieldName);
        const QString account = accountOf(ds);
        const PopFieldPairList pairs = pairsOf(*row, account);
        const QString keyField = QLatin1String(row->keyField);
        screens::MdlProcessForm::PopFieldPairs = pairs;
        switch (row->opens) {
        case Opens::Audit:
            (void)screens::ShowPopAudit(parent, at, QStringLiteral("TBLEXPNSRPT"),
                                        valueOf(ds, QStringLiteral("F_EPID")));
            break;
        case Opens::Text:
            (void)screens::ShowPopText(parent, at, &ds, fieldName, value);
            break;
        case Opens::DateTime:
            (void)screens::ShowPopDateTime(parent, at, &ds, fieldName, value);
            break;
        case Opens::PickNew:
            armFilter(*row, account);
            (void)screens::ShowPopPickNew(parent, &ds, at, keyField, valueOf(ds, keyField), QLatin1String(row->columns),
                                          pairs);
            break;
        case Opens::Pick:
            (void)screens::ShowPopPick(parent, at, &ds, keyField, valueOf(ds, keyField), QLatin1String(row->listKey),
                                       QLatin1String(row->columns), pairs, QLatin1String(row->source), 0, QString(),
                                       Variant());
            break;
        case Opens::Amount:
            // The reports of others (team, all, awaiting the user's audit) are only looked at.
            (void)screens::ShowPopCurrency(parent, at, &ds, QLatin1String(row->columns), this,
                                           State != 2 && State != 3 && State != 4);
            break;
        }
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsExpense::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                            bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)cancel;
    (void)mode;
    try {
        ClsRecordset& ds = ExpensesRecordset;
        if (isQueryOrNothing(ds))
            return;
        const TextRow* row = rowOf(textRows(), fieldName);
        if (!row)
            return;
        auto set = [&ds](const QString& name, const Variant& v) {
            if (ClsFields* f = fieldOf(ds, name))
                (void)f->SetValue(v, 0);
        };
        if (textValue.isEmpty()) {
            for (const char* name : row->emptied)
                set(QLatin1String(name), Variant::null());
            return;
        }
        client::MdlDataCenter* dc = session();
        if (!dc)
            return;
        const QString account = accountOf(ds);
        QString condition = QLatin1String(row->column) + u'=' + quoteText(textValue);
        if (row->withinAccount && !account.isEmpty())
            condition += QStringLiteral(" AND F_ACCID=") + quoteText(account);
        Recordset rs;
        // A name listed twice takes the first row by the record's key (its first written column), the
        // same on both back-ends.
        const qint16 fetched = row->list != 0
            ? dc->DCenterOpenRecordsetByID(rs, row->list, condition, row->found.first().PopFieldName)
            : dc->DCenterOpenRecordsetByString(rs, QStringLiteral("select * from TURCURRENCY where ") + condition);
        if (fetched != 0) {
            rs.close();
            report(QStringLiteral("TextEvents"), QString());
            return;
        }
        if (rs.isOpen() && rs.recordCount() > 0) {
            (void)rs.moveFirst();
            for (const screens::PopFieldPair& p : row->found)
                set(p.HostFieldName, rs.value(p.PopFieldName));
            if (account.isEmpty()) {
                for (const screens::PopFieldPair& p : row->foundWithoutAccount)
                    set(p.HostFieldName, rs.value(p.PopFieldName));
            }
            rs.close();
            return;
        }
        rs.close();
        // Nothing matched: a picker goes back for the control to show.
        const ButtonRow* button = rowOf(buttonRows(), fieldName);
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        const QString keyField = QLatin1String(button->keyField);
        const Variant key = valueOf(ds, keyField);
        const PopFieldPairList pairs = row->pickerPairs.isEmpty() ? pairsOf(*button, account) : row->pickerPairs;
        screens::MdlProcessForm::PopFieldPairs = pairs;
        if (row->lookup == Lookup::Currency) {
            frm = screens::LoadPopPick(parent, at, &ds, keyField, key, QLatin1String(button->listKey),
                                       QLatin1String(button->columns), pairs, QLatin1String(button->source), 0,
                                       QString(), Variant());
        } else if (row->lookup == Lookup::Account && !popups::havePermission(2, 1, 2)) {
            // Without the right to create an account of his own the user only picks one.
            frm = screens::LoadPopPick(parent, at, &ds, keyField, key, keyField, QStringLiteral("PickAccount"), pairs,
                                       QString(), 2, QString(), Variant());
        } else {
            armFilter(*button, account);
            frm = screens::LoadPopPickNew(parent, at, &ds, keyField, key, QLatin1String(button->columns), pairs,
                                          QLatin1String(row->column), Variant::fromString(textValue));
        }
        user.Handled = true;
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::expenses
