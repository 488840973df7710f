// The contact fields' editors as one table: which pop-up a field's button opens, whether it also
// opens in query mode, its source and the pairs it copies back. Typed account names, manager
// surnames and time zones are looked up with their quotes doubled and hand a picker back when
// nothing matches. The e-mail command starts the desktop's mail program with the address as its one
// argument.
#include "clscontact.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mailaddress.h"
#include "mailcomposewindow.h"
#include "mailtexts.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popupservices.h"
#include "poplaunchers.h"
#include "sqlliteral.h"


#include <algorithm>
#include <exception>

namespace qv::accounts {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using screens::PopFieldPairList;
using sqlliteral::quoteText;

namespace {

// The contact's account columns and the account columns they are taken from.
const PopFieldPairList& accountPairs()
{
    static const PopFieldPairList pairs{
        {"ACC_SNAME", "F_ACCSNAME"},           {"F_CNTADDRID", "M_ADDR_ID"},
        {"O_ADDR_COUNTRY", "M_ADDR_COUNTRY"},   {"O_ADDR_PROVINCE", "M_ADDR_PROVINCE"},
        {"O_ADDR_CITY", "M_ADDR_CITY"},         {"O_ADDR_DETAIL", "M_ADDR_DETAIL"},
        {"O_ADDR_POSTALCODE", "M_ADDR_POSTALCODE"}, {"O_ADDR_SITE", "M_ADDR_SITE"},
        {"ACC_TYPE", "F_ACCTYPE"},             {"ACC_STATUS", "F_ACCSTATUS"},
    };
    return pairs;
}

const PopFieldPairList& managerPairs()
{
    static const PopFieldPairList pairs{{"MANAGER_SURNAME", "F_SURNAME"}, {"MANAGER_GIVENNAME", "F_GIVENNAME"}};
    return pairs;
}

enum class Kind { TextList, PickNewAccount, PickManager, Text, Address, SalesTeam, TimeZone, DateTime };

struct FieldEditor {
    const char* field;
    bool inQuery;
    Kind kind;
    const char* source; // text list: table
    const char* column; // text list: column
};

const QList<FieldEditor>& editors()
{
    static const QList<FieldEditor> table{
        {"F_PREFIX", true, Kind::TextList, "TUCNAMEPREFIX", "F_PREFIX"},
        {"ACC_SNAME", true, Kind::PickNewAccount, "", ""},
        {"MANAGER_SURNAME", true, Kind::PickManager, "", ""},
        {"F_CNTCTDESCRIPT", true, Kind::Text, "", ""},
        {"O_ADDR_DETAIL", false, Kind::Address, "", ""},
        {"O_ADDR_PROVINCE", true, Kind::TextList, "TUCPROVINCE", "F_ADDRPROVINCE"},
        {"O_ADDR_COUNTRY", true, Kind::TextList, "TUCCOUNTRY", "F_ADDRCOUNTRY"},
        {"PRIM_LOGINNAME", false, Kind::SalesTeam, "", ""},
        {"TIMEZONE_NAME", true, Kind::TimeZone, "", ""},
        {"F_BIRTHDAY", true, Kind::DateTime, "", ""},
        {"F_ANNUAL", true, Kind::DateTime, "", ""},
        {"F_DCNTCTUNUSED1", true, Kind::DateTime, "", ""},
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

void report(const QString& source, qint32 number, const QString& text)
{
    QString description = text;
    dialogs::ErrorReporter::instance().ShowErrMessage(source, number, description);
}

bool present(const Variant& v)
{
    return !v.isMissing() && !v.displayText().isEmpty();
}

} // namespace

void ClsContact::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    (void)form;
    try {
        ClsRecordset& ds = ContactRecordset;
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing)
            return;
        const FieldEditor* e = editorOf(fieldName);
        const bool query = ds.EditStatus() == Enum_EditStatus::E_Query;
        if (!e || (!e->inQuery && query))
            return;
        // The office address parts are the address's and are saved only through it: outside query
        // mode their lists would fill a field nobody saves, so their buttons open the address
        // editor instead.
        if (e->kind == Kind::TextList && fieldName.startsWith(QLatin1String("O_ADDR_")) && !query)
            e = editorOf(QStringLiteral("O_ADDR_DETAIL"));
        QWidget* main = screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        const Variant value = valueOf(ds, fieldName);
        switch (e->kind) {
        case Kind::TextList:
            (void)screens::ShowPopListText(main, at, &ds, fieldName, value, QLatin1String(e->source),
                                           QLatin1String(e->column));
            break;
        case Kind::PickNewAccount:
            screens::MdlProcessForm::PopFieldPairs = accountPairs();
            (void)screens::ShowPopPickNew(main, &ds, at, QStringLiteral("F_ACCID"), valueOf(ds, QStringLiteral("F_ACCID")),
                                          QStringLiteral("2"), accountPairs());
            break;
        case Kind::PickManager: {
            // The manager is picked among the contacts of the same account (none: the picker's
            // first, empty list).
            const Variant account = valueOf(ds, QStringLiteral("F_ACCID"));
            popups::PickConditions::instance().PickContactAccountID = present(account) ? account.displayText() : QString();
            screens::MdlProcessForm::PopFieldPairs = managerPairs();
            (void)screens::ShowPopPick(main, at, &ds, QStringLiteral("F_MANAGERID"),
                                       valueOf(ds, QStringLiteral("F_MANAGERID")), QStringLiteral("F_CNTCTID"),
                                       QStringLiteral("PickManager"), managerPairs(), QString(), 3, QString(), Variant());
            break;
        }
        case Kind::Text:
            (void)screens::ShowPopText(main, at, &ds, fieldName, value);
            break;
        case Kind::Address: {
            // The office address is one of the account's addresses: none without an account.
            if (!present(valueOf(ds, QStringLiteral("F_ACCID"))))
                return;
            const PopFieldPairList pairs{{"O_ADDR_DETAIL", "F_ADDRDETAIL"},     {"O_ADDR_CITY", "F_ADDRCITY"},
                                         {"O_ADDR_PROVINCE", "F_ADDRPROVINCE"}, {"O_ADDR_COUNTRY", "F_ADDRCOUNTRY"},
                                         {"O_ADDR_POSTALCODE", "F_POSTALCODE"}, {"O_ADDR_SITE", "F_ADDRSITE"}};
            screens::MdlProcessForm::PopFieldPairs = pairs;
            (void)screens::ShowPopNewDelete(main, at, 350, QStringLiteral("F_CNTADDRID"), this, pairs);
            break;
        }
        case Kind::SalesTeam: {
            const PopFieldPairList pairs{{"PRIM_LOGINNAME", "F_ULOGINNAME"}, {"PRIM_TEAMID", "F_TEAMID"}};
            screens::MdlProcessForm::PopFieldPairs = pairs;
            (void)screens::ShowPopNewDelete(main, at, 351, QStringLiteral("PRIM_ID"), this, pairs);
            break;
        }
        case Kind::TimeZone:
            (void)screens::ShowPopListID(main, at, &ds, QStringLiteral("F_TZIDX"), QStringLiteral("TIMEZONE_NAME"), value,
                                         QStringLiteral("TURTIMEZONE"), QStringLiteral("F_TZIDX"),
                                         QStringLiteral("F_TZNAME"));
            break;
        case Kind::DateTime:
            (void)screens::ShowPopDateTime(main, at, &ds, fieldName, value);
            break;
        }
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsContact::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                            bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)form;
    (void)cancel;
    (void)mode;
    try {
        ClsRecordset& ds = ContactRecordset;
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing || ds.EditStatus() == Enum_EditStatus::E_Query)
            return;
        const bool account = fieldName == QLatin1String("ACC_SNAME");
        const bool manager = fieldName == QLatin1String("MANAGER_SURNAME");
        const bool timeZone = fieldName == QLatin1String("TIMEZONE_NAME");
        if (!account && !manager && !timeZone)
            return;
        auto set = [&ds](const QString& name, const Variant& v) {
            if (ClsFields* f = fieldOf(ds, name))
                (void)f->SetValue(v, 0);
        };
        // The account's columns besides its name: its key and the nine that go with it.
        QList<std::pair<QString, QString>> accountColumns{{QStringLiteral("F_ACCID"), QStringLiteral("F_ACCID")}};
        for (const screens::PopFieldPair& p : accountPairs().mid(1))
            accountColumns.append({p.HostFieldName, p.PopFieldName});

        if (textValue.isEmpty()) {
            if (account) {
                for (const auto& [column, from] : accountColumns)
                    set(column, Variant::null());
            } else if (manager) {
                set(QStringLiteral("F_MANAGERID"), Variant::null());
                set(QStringLiteral("MANAGER_GIVENNAME"), Variant::null());
            } else {
                set(QStringLiteral("F_TZIDX"), Variant::null());
            }
            return;
        }
        client::MdlDataCenter* dc = session();
        if (!dc)
            return;
        QWidget* main = screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        Recordset rs;
        qint16 fetched = 0;
        if (account)
            // A name two rows share takes the first by key, the same on both back-ends.
            fetched = dc->DCenterOpenRecordsetByID(rs, 2, QStringLiteral("F_ACCSNAME=") + quoteText(textValue),
                                                   QStringLiteral("F_ACCID"));
        else if (manager)
            fetched = dc->DCenterOpenRecordsetByID(rs, 301, QStringLiteral("F_SURNAME=") + quoteText(textValue),
                                                   QStringLiteral("F_CNTCTID"));
        else
            // A zone is known by its name in either language (the list shows the user's).
            fetched = dc->DCenterOpenRecordsetByString(rs, QStringLiteral("select * from TURTIMEZONE where F_TZNAME=")
                                                               + quoteText(textValue) + QStringLiteral(" or F_TZCNAME=")
                                                               + quoteText(textValue));
        if (fetched != 0) {
            rs.close();
            report(QStringLiteral("TextEvents"), 0, QString());
            return;
        }
        if (rs.isOpen() && rs.recordCount() > 0) {
            (void)rs.moveFirst();
            if (account) {
                for (const auto& [column, from] : accountColumns)
                    set(column, rs.value(from));
            } else if (manager) {
                set(QStringLiteral("F_MANAGERID"), rs.value(QStringLiteral("F_CNTCTID")));
                set(QStringLiteral("MANAGER_GIVENNAME"), rs.value(QStringLiteral("F_GIVENNAME")));
            } else {
                set(QStringLiteral("F_TZIDX"), rs.value(QStringLiteral("F_TZIDX")));
                set(QStringLiteral("TIMEZONE_NAME"), rs.value(QStringLiteral("F_TZNAME")));
            }
            rs.close();
            return;
        }
        rs.close();
        // Nothing matched: a picker goes back for the control to show.
        if (account) {
            screens::MdlProcessForm::PopFieldPairs = accountPairs();
            const Variant key = valueOf(ds, QStringLiteral("F_ACCID"));
            if (popups::havePermission(2, 1, 2))
                frm = screens::LoadPopPickNew(main, at, &ds, QStringLiteral("F_ACCID"), key, QStringLiteral("2"),
                                              accountPairs(), QStringLiteral("F_ACCSNAME"), Variant::fromString(textValue));
            else
                frm = screens::LoadPopPick(main, at, &ds, QStringLiteral("F_ACCID"), key, QStringLiteral("F_ACCID"),
                                           QStringLiteral("PickAccount"), accountPairs(), QString(), 2, QString(),
                                           Variant());
        } else if (manager) {
            screens::MdlProcessForm::PopFieldPairs = managerPairs();
            frm = screens::LoadPopPick(main, at, &ds, QStringLiteral("F_MANAGERID"),
                                       valueOf(ds, QStringLiteral("F_MANAGERID")), QStringLiteral("F_CNTCTID"),
                                       QStringLiteral("PickManager"), managerPairs(), QString(), 3, QString(), Variant());
        } else {
            frm = screens::LoadPopListID(main, at, &ds, QStringLiteral("F_TZIDX"), QStringLiteral("TIMEZONE_NAME"),
                                         valueOf(ds, QStringLiteral("TIMEZONE_NAME")), QStringLiteral("TURTIMEZONE"),
                                         QStringLiteral("F_TZIDX"), QStringLiteral("F_TZNAME"));
        }
        user.Handled = true;
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

bool ClsContact::SendEmail(const QString& address)
{
    // Another user may have stored any text here: only one plain address goes on (the address rule),
    // and the mail transport hands it over without a shell, so the text can add no recipient,
    // header or attachment and is never read as an option of the program. A hand-over the program
    // does not confirm is reported, never taken as done.
    if (!mail::parseAddress(address)) {
        report(AccountsTexts::text(AccountsTexts::Error), 0, mail::addressRefusal(address));
        return true;
    }
    mail::MailMessage message;
    message.to = {{QString(), address}};
    const mail::MailResult result = mail::openMessage(message);
    if (!result.sent) {
        const ErrorInfo error{429, AccountsTexts::text(AccountsTexts::Error), result.error};
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(AccountsTexts::text(AccountsTexts::Error), error);
        else
            report(error.source, qint32(error.number), error.description);
        return true;
    }
    return false;
}

} // namespace qv::accounts
