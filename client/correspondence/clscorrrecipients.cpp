// The save runs in one server transaction (SaveTransaction): the contact and its link are written
// together or not at all. Keys and values placed into SQL text are formed by the quoting helpers.
#include "clscorrrecipients.h"

#include "correspondencetexts.h"
#include "mergedata.h"

#include "messageboxport.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::correspondence {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Pairs;
using fieldevents::Popup;
using fieldevents::When;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kRecipientLinks = QStringLiteral("TBLRECEIPTOR");
const QString kRecipientContacts = QStringLiteral("TBLCONTACT");
const QString kRecipientKey = QStringLiteral("F_CNTCTID");

// The recipient's account and, as the recipient's own, the account's main address.
Pairs recipientAccountPairs()
{
    // Each pair is the recipient's column first, then the account's. The M_ADDR columns are used
    // twice, once for ACC_ADDR and once for O_ADDR, so choosing an account also replaces the
    // recipient's own address. F_ACCID is not in the list: the openers carry it as their key
    // field, and the lookup adds it itself.
    return {{"ACC_SNAME", "F_ACCSNAME", {}},           {"ACC_ADDR_COUNTRY", "M_ADDR_COUNTRY", {}},
            {"ACC_ADDR_PROVINCE", "M_ADDR_PROVINCE", {}}, {"ACC_ADDR_CITY", "M_ADDR_CITY", {}},
            {"ACC_ADDR_DETAIL", "M_ADDR_DETAIL", {}},   {"ACC_ADDR_POSTALCODE", "M_ADDR_POSTALCODE", {}},
            {"ACC_FAX", "F_ACCFAX", {}},                {"ACC_TEL", "F_ACCTEL", {}},
            {"F_CNTADDRID", "M_ADDR_ID", {}},           {"O_ADDR_COUNTRY", "M_ADDR_COUNTRY", {}},
            {"O_ADDR_PROVINCE", "M_ADDR_PROVINCE", {}}, {"O_ADDR_CITY", "M_ADDR_CITY", {}},
            {"O_ADDR_DETAIL", "M_ADDR_DETAIL", {}},     {"O_ADDR_POSTALCODE", "M_ADDR_POSTALCODE", {}},
            {"ACC_NAME", "F_ACCNAME", {}},              {"SENIOR_SNAME", "SENIOR_SNAME", {}},
            {"ACC_CURR_CODE", "CURR_CODE", {}},         {"ACC_IND_NAME", "M_IND_NAME", {}},
            {"ACC_STATUS", "F_ACCSTATUS", {}},          {"ACC_TYPE", "F_ACCTYPE", {}},
            {"ACC_URL", "F_ACCURL", {}},                {"ACC_ADDR_SITE", "M_ADDR_SITE", {}},
            {"O_ADDR_SITE", "M_ADDR_SITE", {}}};
}

// The rules are built on the first call and shared from then on, so nothing that depends on a row,
// a user or an instance may be stored in them; such things arrive with each event.
const fieldevents::FieldEvents& recipientFields()
{
    static const fieldevents::FieldEvents events = [] {
        // The picker writes all the pairs, the short name included, because the user chose a row
        // and did not type the name.
        Opener accountPicker = fieldevents::plain(Popup::PickNew);
        accountPicker.keyField = QStringLiteral("F_ACCID");
        accountPicker.list = 2;
        accountPicker.pairs = recipientAccountPairs();
        // These pairs fill only the O_ADDR columns, so choosing another address leaves the account
        // and its main address as they were.
        Opener addresses = fieldevents::plain(Popup::NewDelete);
        addresses.keyField = QStringLiteral("F_CNTADDRID");
        addresses.list = 1350;
        addresses.pairs = {{"O_ADDR_DETAIL", "F_ADDRDETAIL", {}},     {"O_ADDR_CITY", "F_ADDRCITY", {}},
                           {"O_ADDR_PROVINCE", "F_ADDRPROVINCE", {}}, {"O_ADDR_COUNTRY", "F_ADDRCOUNTRY", {}},
                           {"O_ADDR_POSTALCODE", "F_POSTALCODE", {}}, {"O_ADDR_SITE", "F_ADDRSITE", {}}};
        QList<ButtonRule> buttons{
            {"F_PREFIX", When::Always, {}, fieldevents::textList("TUCNAMEPREFIX", "F_PREFIX"), {}},
            {"ACC_SNAME", When::Always, {}, accountPicker, {}},
            {"F_CNTCTDESCRIPT", When::Always, {}, fieldevents::plain(Popup::Text), {}},
            // The addresses of the recipient's account: none without one.
            {"O_ADDR_DETAIL", When::NotInQuery, {QStringLiteral("F_ACCID")}, addresses, {}},
            {"O_ADDR_PROVINCE", When::Always, {}, fieldevents::textList("TUCPROVINCE", "F_ADDRPROVINCE"), {}},
            {"O_ADDR_COUNTRY", When::Always, {}, fieldevents::textList("TUCCOUNTRY", "F_ADDRCOUNTRY"), {}},
            {"F_DCNTCTUNUSED1", When::Always, {}, fieldevents::plain(Popup::DateTime), {}},
        };
        // Emptying the account name must also empty everything that came from the account, or the
        // recipient would keep a key and an address of an account no longer shown. ACC_SNAME is
        // left out, being the field the user has just emptied: F_ACCID and 22 of the 23 pairs make
        // 23 columns. A pair added to recipientAccountPairs is cleared here without further work.
        QStringList cleared{QStringLiteral("F_ACCID")};
        for (const fieldevents::Pair& p : recipientAccountPairs()) {
            if (p.target != QLatin1String("ACC_SNAME"))
                cleared << p.target;
        }
        QList<EmptyRule> empties{{QStringLiteral("ACC_SNAME"), cleared}};
        // Not found: pick-or-new for a user who may make contacts of his own, else the picker.
        Opener notFound = fieldevents::plain(Popup::PickOrNew);
        notFound.keyField = QStringLiteral("F_ACCID");
        notFound.list = 2;
        notFound.listKey = QStringLiteral("F_ACCID");
        notFound.listName = QStringLiteral("PickAccount");
        notFound.textField = QStringLiteral("F_ACCSNAME");
        notFound.pairs = recipientAccountPairs();
        notFound.newRightModule = 3;
        // A typed name is looked up against F_ACCSNAME in the same list the picker shows. A match
        // writes the key and the 22 other account columns; the typed field itself is not among the
        // writes.
        LookupRule account;
        account.field = QStringLiteral("ACC_SNAME");
        account.listId = 2;
        account.match = {{QStringLiteral("F_ACCSNAME"), Match::From::Typed, {}}};
        account.writes = {{"F_ACCID", "F_ACCID", {}}};
        for (const fieldevents::Pair& p : recipientAccountPairs()) {
            if (p.target != QLatin1String("ACC_SNAME"))
                account.writes << p;
        }
        // The opener is copied into the rule, so it must be complete by this point.
        account.notFound = notFound;
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), {account});
    }();
    return events;
}

} // namespace

// The base follows the request list by F_CRSPDID. The recordset is a member of this class and is
// declared to the base only here, once it has been constructed.
ClsCorrRecipients::ClsCorrRecipients(QObject* parent)
    : QObject(parent), HostFollowingController(QStringLiteral("F_CRSPDID"), 3)
{
    declareLinked({.sources = {{&CorrespondenceRecipientsRecordset, QStringLiteral("CorrespondenceRecipientsRecordset"), {}}},
                   .keyField = kRecipientKey,
                   .scopes = {{1, QStringLiteral("CorrespondenceRecipients"), true, 1302}},
                   .fetchSource = QStringLiteral("EventCorrespondenceRecipientsRecordset_DataSourceInitUser")});
}

// Closing happens here, while the member recordset still exists; the base class destructor would
// run after it has been destroyed.
ClsCorrRecipients::~ClsCorrRecipients()
{
    MyCloseRecordset();
}

qint32 ClsCorrRecipients::m_SaveRecipientsToDB()
{
    ClsRecordset& ds = CorrespondenceRecipientsRecordset;
    // Two flags split the new rows: added means an existing contact was picked and needs only a
    // link, created means the contact itself must be written too. The status covers the remaining
    // cases.
    const auto [status, added, created] = pendingChange();
    const QString request = hostKey();
    // The three statuses let through here match none of the status tests further down. For the
    // others an empty request key would produce a link, or a delete condition, that belongs to no
    // request.
    if (status != Enum_EditStatus::E_Default && status != Enum_EditStatus::E_AddNewDelete
        && status != Enum_EditStatus::E_CopyDelete && request.isEmpty())
        return Failed; // a link needs its request: nothing is written, the row stays
    // The check runs before the transaction opens, so a duplicate costs no server call. It sees
    // only the rows in the list.
    if (added) {
        // A contact picked a second time stays one recipient: the user is told, the pick undone.
        const QString contact = valueOf(ds, kRecipientKey).displayText();
        // Rows count from 1, and the current row is skipped because it holds the picked contact
        // itself. If the pick stands at row 5 and row 2 has the same key, row 2 ends the search
        // with Refused.
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (row == ds.AbsolutePosition() || valueOf(ds, kRecipientKey, row).displayText() != contact)
                continue;
            // A contact with neither surname nor given name is shown by its key, so the message
            // always names something.
            const QString name = contactDisplayName(valueOf(ds, QStringLiteral("F_SURNAME"), row).displayText(),
                                                    valueOf(ds, QStringLiteral("F_GIVENNAME"), row).displayText());
            (void)ui::messageBoxPort()->information(
                QString(), CorrespondenceTexts::text(CorrespondenceTexts::AlreadyRecipient).arg(name.isEmpty() ? contact : name));
            return records::Refused;
        }
    }
    auto save = SaveTransaction::open(QStringLiteral("m_SaveCorrespondenceToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    // Takes the contact key as an argument because a picked contact has its key already, while a
    // new one gets it during the save. A negative answer means failure, and the callers must test
    // it.
    const auto link = [&](const QString& contact) {
        return server.Insert(kRecipientLinks, QStringLiteral("F_CRSPDID,F_CNTCTID"),
                             quoteText(request) + u',' + quoteText(contact), QString());
    };
    // Every way out of this body goes through failCall, fail or commit, so the transaction is told
    // its outcome in each case.
    return save->run([&]() -> qint32 {
        if (added) {
            if (link(valueOf(ds, kRecipientKey).displayText()) < 0)
                return save->failCall();
        } else if (created) {
            // The key is fetched before anything is written, since both the contact and its link
            // need it. Should the link fail after the contact was inserted, failCall ends the
            // whole save, so no contact is left without its request.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kRecipientContacts, kRecipientKey, quoteText(key), client::GetFieldsList(ds),
                          client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            if (link(key) < 0)
                return save->failCall();
            // A key that cannot be written back would leave a stored contact the list cannot find.
            ClsFields* id = fieldOf(ds, kRecipientKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
        } else if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete) {
            // Only the link goes: the contact stays.
            if (server.Delete(kRecipientLinks, kRecipientKey + u'=' + quoteText(ds.GetDeleteValue(kRecipientKey).displayText())
                                                   + QStringLiteral(" and F_CRSPDID=") + quoteText(request))
                < 0)
                return save->failCall();
        } else if (status == Enum_EditStatus::E_Modify) {
            const QString set = client::GetSetList(ds);
            // With no changed columns there is neither a permission check nor an update, and the
            // save still commits. So a user who may not change the contact is stopped only when
            // there is something to write.
            if (!set.isEmpty()) {
                if (!mayChangeLinked())
                    return save->fail(Failed);
                if (server.Update(kRecipientContacts, set, QString(),
                                  kRecipientKey + u'=' + quoteText(valueOf(ds, kRecipientKey).displayText()))
                    < 0)
                    return save->failCall();
            }
        }
        // A status that matches no branch arrives here with nothing written and commits an empty
        // transaction.
        return save->commit();
    });
}

// A missing form is replaced by the main window, so the pop-up has a parent. Exceptions end here
// and are reported, not passed back to the grid.
void ClsCorrRecipients::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)recipientFields().button({CorrespondenceRecipientsRecordset, fieldName, QString(), parent,
                                        screens::popRectOf(rect), this, session()});
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

// The answer goes back through cancel, user and frm, which the field rules may set. The mode
// argument is unnamed because these rules do not use it.
void ClsCorrRecipients::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                   controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32&)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        recipientFields().text({CorrespondenceRecipientsRecordset, fieldName, textValue, parent, screens::popRectOf(rect),
                                this, session()},
                               cancel, user, frm);
    } catch (const std::exception& e) {
        reportException(QStringLiteral("TextEvents"), e);
    }
}

} // namespace qv::correspondence
