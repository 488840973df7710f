// The account fields' editors as one table: which pop-up a field's button opens, whether it also
// opens in query mode, its source and the pairs it copies back. Typed parent accounts and
// currencies are looked up with their quotes doubled and hand a picker back when nothing matches.
#include "clsaccount.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::accounts {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using screens::PopFieldPair;
using screens::PopFieldPairList;
using sqlliteral::quoteText;

namespace {

enum class Kind { SubList, TextList, Text, DateTime, Pick };

struct FieldEditor {
    const char* field;
    bool inQuery;
    Kind kind;
    qint32 list;          // sub-list kind or pick list id
    const char* keyField; // sub-list and pick: the account's key field
    const char* source;   // text list: table or SELECT head; pick: table or columns
    const char* column;   // text list: column; pick: columns name
    PopFieldPairList pairs;
};

const QList<FieldEditor>& editors()
{
    static const QList<FieldEditor> table{
        {"M_ADDR_DETAIL", false, Kind::SubList, 251, "M_ADDR_ID", "", "",
         {{"M_ADDR_DETAIL", "F_ADDRDETAIL"},
          {"M_ADDR_CITY", "F_ADDRCITY"},
          {"M_ADDR_PROVINCE", "F_ADDRPROVINCE"},
          {"M_ADDR_COUNTRY", "F_ADDRCOUNTRY"},
          {"M_ADDR_POSTALCODE", "F_POSTALCODE"},
          {"M_ADDR_SITE", "F_ADDRSITE"}}},
        {"PRIM_LOGINNAME", false, Kind::SubList, 250, "PRIM_ID", "", "",
         {{"PRIM_LOGINNAME", "F_ULOGINNAME"}, {"PRIM_TEAMID", "F_TEAMID"}}},
        {"M_IND_NAME", false, Kind::SubList, 252, "M_IND_IDX", "", "", {{"M_IND_NAME", "F_INDNAME"}}},
        {"M_ADDR_PROVINCE", true, Kind::TextList, 0, "", "TUCPROVINCE", "F_ADDRPROVINCE", {}},
        {"M_ADDR_COUNTRY", true, Kind::TextList, 0, "", "TUCCOUNTRY", "F_ADDRCOUNTRY", {}},
        {"M_ADDR_SITE", true, Kind::TextList, 0, "", "TUCSITE", "F_ADDRSITE", {}},
        {"F_ACCTYPE", true, Kind::TextList, 0, "", "TPCACCTYPE", "F_ACCTYPE", {}},
        {"F_ACCSTATUS", true, Kind::TextList, 0, "", "TPCACCSTATUS", "F_ACCSTATUS", {}},
        {"F_ACCDESCRIPT", true, Kind::Text, 0, "", "", "", {}},
        {"F_DACCUNUSED1", true, Kind::DateTime, 0, "", "", "", {}},
        {"SENIOR_SNAME", true, Kind::Pick, 255, "F_ACCSENIORID", "", "ParentAccount", {{"SENIOR_SNAME", "F_ACCSNAME"}}},
        {"CURR_CODE", true, Kind::Pick, 0, "F_ACCCURRIDX", "TURCURRENCY", "PickCurrency", {{"CURR_CODE", "F_CURRCODE"}}},
    };
    return table;
}

const FieldEditor* editorOf(const QString& field)
{
    for (const FieldEditor& e : editors()) {
        if (field == QLatin1String(e.field))
            return &e;
    }
    return nullptr;
}

// The pick key of a pick field's pop-up: the list's own key column.
QString listKeyOf(const FieldEditor& e)
{
    return QLatin1String(e.list == 255 ? "F_ACCID" : "F_CURRIDX");
}

} // namespace

void ClsAccount::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    (void)form;
    try {
        ClsRecordset& ds = AccountRecordset;
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing)
            return;
        const FieldEditor* e = editorOf(fieldName);
        if (!e || (!e->inQuery && ds.EditStatus() == Enum_EditStatus::E_Query))
            return;
        // The address parts are the primary address's and are saved only through it: outside
        // query mode their lists would fill a field nobody saves, so their buttons open the
        // address editor instead.
        if (e->kind == Kind::TextList && fieldName.startsWith(QLatin1String("M_ADDR_"))
            && ds.EditStatus() != Enum_EditStatus::E_Query)
            e = editorOf(QStringLiteral("M_ADDR_DETAIL"));
        QWidget* main = screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        const Variant value = valueOf(ds, fieldName);
        screens::MdlProcessForm::PopFieldPairs = e->pairs;
        switch (e->kind) {
        case Kind::SubList:
            (void)screens::ShowPopNewDelete(main, at, e->list, QLatin1String(e->keyField), this, e->pairs);
            break;
        case Kind::TextList: {
            QString source = QLatin1String(e->source);
            if (fieldName == QLatin1String("F_ACCTYPE") || fieldName == QLatin1String("F_ACCSTATUS")) {
                // Personal lists: the user's own values and those kept for everybody (-1), with
                // their language, so that only those of the language in use are offered.
                const qint32 user = session() ? session()->UserID : -1;
                source = QStringLiteral("Select %1, F_LANGUAGE from %2 where F_UID=%3 or F_UID=-1")
                             .arg(fieldName, source, QString::number(user));
            }
            (void)screens::ShowPopListText(main, at, &ds, fieldName, value, source, QLatin1String(e->column));
            break;
        }
        case Kind::Text:
            (void)screens::ShowPopText(main, at, &ds, fieldName, value);
            break;
        case Kind::DateTime:
            (void)screens::ShowPopDateTime(main, at, &ds, fieldName, value);
            break;
        case Kind::Pick:
            (void)screens::ShowPopPick(main, at, &ds, QLatin1String(e->keyField), valueOf(ds, QLatin1String(e->keyField)),
                                       listKeyOf(*e), QLatin1String(e->column), e->pairs, QLatin1String(e->source),
                                       e->list, QString(), Variant());
            break;
        }
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsAccount::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                            bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)form;
    (void)mode;
    try {
        ClsRecordset& ds = AccountRecordset;
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing || ds.EditStatus() == Enum_EditStatus::E_Query)
            return;
        const bool parent = fieldName == QLatin1String("SENIOR_SNAME");
        const bool currency = fieldName == QLatin1String("CURR_CODE");
        if (!parent && !currency)
            return;
        auto set = [&ds](const char* name, const Variant& v) {
            if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
                (void)f->SetValue(v, 0);
        };
        if (textValue.isEmpty()) {
            if (parent) {
                set("F_ACCSENIORID", Variant::null());
            } else {
                set("F_ACCCURRIDX", Variant::null());
                set("CURR_CODE", Variant::null());
            }
            return;
        }
        client::MdlDataCenter* dc = session();
        if (!dc)
            return;
        const FieldEditor* e = editorOf(fieldName);
        Recordset rs;
        const qint16 fetched = parent
            ? dc->DCenterOpenRecordsetByID(rs, 255, QStringLiteral("F_ACCSNAME=") + quoteText(textValue))
            : dc->DCenterOpenRecordsetByString(rs, QStringLiteral("select * from TURCURRENCY where F_CURRCODE=")
                                                       + quoteText(textValue));
        if (fetched != 0) {
            qint32 number = 0;
            QString description;
            dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("TextEvents"), number, description);
            return;
        }
        if (!rs.isOpen() || rs.recordCount() == 0) {
            rs.close();
            screens::MdlProcessForm::PopFieldPairs = e->pairs;
            frm = screens::LoadPopPick(screens::MdlProcessForm::mainWindow(), screens::popRectOf(rect), &ds,
                                       QLatin1String(e->keyField), valueOf(ds, QLatin1String(e->keyField)), listKeyOf(*e),
                                       QLatin1String(e->column), e->pairs, QLatin1String(e->source), e->list, QString(),
                                       Variant());
            user.Handled = true;
            return;
        }
        (void)rs.moveFirst();
        if (parent) {
            const QString own = valueOf(ds, QStringLiteral("F_ACCID")).displayText();
            const Variant found = rs.value(QStringLiteral("F_ACCID"));
            if (!own.isEmpty() && own == found.displayText()) {
                showInformation(AccountsTexts::ErrorColon, AccountsTexts::CantPickSelfTyped);
                cancel = true;
            } else {
                set("F_ACCSENIORID", found);
            }
        } else {
            set("CURR_CODE", rs.value(QStringLiteral("F_CURRCODE")));
            set("F_ACCCURRIDX", rs.value(QStringLiteral("F_CURRIDX")));
        }
        rs.close();
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::accounts
