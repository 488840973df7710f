// The fields' editors of an opportunity's contacts as tables of the shared field-event engine. Every
// listed button opens in query mode too. A typed account short name is looked up exactly as typed,
// blanks included, and a found account changes only the key (the contact's address stays); a typed
// manager surname is looked up among the user's own contacts, and only when none matches does the
// picker over all the contacts he may pick come back.
#include "clshostcontact.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"

#include <exception>

namespace qv::opportunities {

using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::names;
using fieldevents::Opener;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::textList;
using fieldevents::When;

// Apart from the opportunity fields' helpers of the same names.
namespace hostcontactfields {
namespace {

fieldevents::Pairs managerPairs()
{
    return {{"MANAGER_SURNAME", "F_SURNAME", {}}, {"MANAGER_GIVENNAME", "F_GIVENNAME", {}}};
}

// The roles the user keeps and those offered to every user (-1).
Opener roleList()
{
    Opener o = textList("", "F_ROLE");
    o.sourceOf = [](const fieldevents::Event& e) {
        const qint32 user = e.session ? e.session->UserID : -1;
        return QStringLiteral("select F_ROLE, F_LANGUAGE from TPCOPPCNTCTROLE where F_UID=%1 or F_UID=-1").arg(QString::number(user));
    };
    return o;
}

Opener influenceList()
{
    return fieldevents::keyList("INFLUENCE_IDX", "INFLUENCE_DESCRIPT", "TURINFLUENCE", "F_INFIDX", "F_INFLUENCE");
}

// The manager among every contact the user may pick (server list 3).
Opener managerPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = QStringLiteral("F_MANAGERID");
    o.listKey = QStringLiteral("F_CNTCTID");
    o.listName = QStringLiteral("PickManager");
    o.list = 3;
    o.pairs = managerPairs();
    return o;
}

// The tables hold no state of their own: a rule reaches the controller through the event.
const fieldevents::FieldEvents& contactFields()
{
    static const fieldevents::FieldEvents events = [] {
        const Opener accountPicker = fieldevents::accountPicker();

        QList<fieldevents::ButtonRule> buttons{
            {"CONTACT_ROLE", When::Always, {}, roleList(), {}},
            {"F_PREFIX", When::Always, {}, textList("TUCNAMEPREFIX", "F_PREFIX"), {}},
            {"CONTACT_COMMENT", When::Always, {}, plain(Popup::Text), {}},
            {"ACC_SNAME", When::Always, {}, accountPicker, {}},
            {"INFLUENCE_DESCRIPT", When::Always, {}, influenceList(), {}},
            {"MANAGER_SURNAME", When::Always, {}, managerPicker(), {}},
            {"F_BIRTHDAY", When::Always, {}, plain(Popup::DateTime), {}},
            {"F_ANNUAL", When::Always, {}, plain(Popup::DateTime), {}},
            {"F_DCNTCTUNUSED1", When::Always, {}, plain(Popup::DateTime), {}},
        };
        QList<fieldevents::EmptyRule> empties{
            {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "F_CNTADDRID"})},
            {QStringLiteral("INFLUENCE_DESCRIPT"), names({"INFLUENCE_IDX"})},
            {QStringLiteral("MANAGER_SURNAME"), names({"F_MANAGERID", "MANAGER_GIVENNAME"})},
        };

        const Opener accountNotFound = fieldevents::accountNotFound();
        LookupRule account;
        account.field = QStringLiteral("ACC_SNAME");
        account.listId = 2;
        account.match = {{QStringLiteral("F_ACCSNAME"), Match::From::Typed, {}}};
        account.writes = {{"F_ACCID", "F_ACCID", {}}};
        account.notFound = accountNotFound;

        LookupRule influence;
        influence.field = QStringLiteral("INFLUENCE_DESCRIPT");
        influence.table = QStringLiteral("TURINFLUENCE");
        influence.match = {{QStringLiteral("F_INFLUENCE"), Match::From::Typed, {}}};
        influence.writes = {{"INFLUENCE_IDX", "F_INFIDX", {}}};
        influence.notFound = influenceList();

        LookupRule manager;
        manager.field = QStringLiteral("MANAGER_SURNAME");
        manager.listId = 301;
        manager.match = {{QStringLiteral("F_SURNAME"), Match::From::Typed, {}}};
        manager.writes = {{"F_MANAGERID", "F_CNTCTID", {}}, {"MANAGER_GIVENNAME", "F_GIVENNAME", {}}};
        manager.notFound = managerPicker();

        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), {account, influence, manager});
    }();
    return events;
}

} // namespace
} // namespace hostcontactfields

const fieldevents::FieldEvents* ClsHostContact::fieldEvents() const
{
    return &hostcontactfields::contactFields();
}

} // namespace qv::opportunities
