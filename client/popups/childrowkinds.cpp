/*
 * Describes, in one fixed table, how each child list behaves: its parent and controller, its
 * rights, what New does, what the picker copies back and how a row is taken back. The small
 * builders fill one entry in steps, makeKinds strings the entries together, and callers look an
 * entry up by its numeric id. Beside the table sit two run-time slots, the row controllers and the
 * ownership transfer port, which start empty and hold plain pointers that are not deleted here.
 * The table is constant once built, while the slots may be set, replaced or cleared later.
 */
#include "childrowkinds.h"

#include <QHash>

namespace qv::popups {

namespace {

// The static lives inside the function so that it is constructed on first use. A controller
// registered during another file's static initialisation therefore still finds a ready hash.
QHash<int, ChildRowController*>& childRowControllers()
{
    static QHash<int, ChildRowController*> named;
    return named;
}

// Returns a reference to the pointer itself, so the setter can assign through the call. It is null
// until a port is set.
OwnershipTransferPort*& transferPort()
{
    static OwnershipTransferPort* port = nullptr;
    return port;
}

using K = ChildRowKind;
using screens::PopFieldPair;

// For lists whose columns have the same name on both sides: "F_INDNAME" becomes the pair
// {F_INDNAME, F_INDNAME}. The order given is the order kept.
QList<PopFieldPair> samePairs(std::initializer_list<const char*> names)
{
    QList<PopFieldPair> pairs;
    for (const char* n : names)
        pairs.append({QLatin1String(n), QLatin1String(n)});
    return pairs;
}

// The first step for each entry. Whatever is not set here or by a later builder keeps the default
// from ChildRowKind, so an entry that skips picker or takeBack relies on those defaults.
K rowsOf(qint32 id, const char* parent, const char* inMemory, ChildController controller, qint32 scope,
         const char* master, const char* titles, bool rowNoted)
{
    K k;
    k.id = id;
    k.parentMember = QLatin1String(parent);
    k.inMemoryMember = QLatin1String(inMemory);
    k.controller = controller;
    k.scope = scope;
    k.masterField = QLatin1String(master);
    k.titles = QLatin1String(titles);
    k.rowNoted = rowNoted;
    // The address, industry and contact lists mark the parent's current key primary.
    k.setsIDVaule = controller != ChildController::SalesTeam;
    return k;
}

// Changes the entry in place and hands the same reference back, as the builders below do, so calls
// can be nested. The entry must be a named variable, because a temporary does not bind to K&.
K& rules(K& k, K::StatusTest test, qint32 module, qint32 scope, bool editCopyOff, K::NewAction action,
         bool lastStays, K::Buttons buttons)
{
    k.statusTest = test;
    k.permissionModule = module;
    k.permissionScope = scope;
    k.editCopyOff = editCopyOff;
    k.newAction = action;
    k.lastMemberStays = lastStays;
    k.buttons = buttons;
    return k;
}

// Called for exactly the kinds whose New is AddPicker; a new kind with that action needs this call
// too.
K& picker(K& k, const char* list, const char* key, const char* source, qint32 listId, QList<PopFieldPair> pairs)
{
    k.pickList = QLatin1String(list);
    k.pickKey = QLatin1String(key);
    k.pickSource = QLatin1String(source);
    k.pickListId = listId;
    k.pickPairs = std::move(pairs);
    return k;
}

K& takeBack(K& k, K::TakeBack how, const char* key, const char* flag)
{
    k.takeBack = how;
    k.keyColumn = QLatin1String(key);
    k.primaryFlag = QLatin1String(flag);
    return k;
}

// Used for the three team lists taken back with TakeBack::SalesTeam. In each, the id field is the
// same column as the master field, so change both together.
K& owner(K& k, OwnedRecord record, const char* idField)
{
    k.owned = record;
    k.recordIdField = QLatin1String(idField);
    return k;
}

QList<ChildRowKind> makeKinds()
{
    using S = K::StatusTest;
    using N = K::NewAction;
    using B = K::Buttons;
    using T = K::TakeBack;
    using C = ChildController;
    const auto salesTeamPairs = [] {
        return samePairs({"F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY",
                          "TEAM_NAME", "F_TEAMID"});
    };
    // The opportunity's team names its columns differently, so the pairs are written out. The
    // second halves are the names that the account and contact teams use on both sides; swapping
    // the halves would break the mapping.
    const QList<PopFieldPair> opportunityTeamPairs = {
        {"USER_LOGINNAME", "F_ULOGINNAME"}, {"USER_SURNAME", "F_USURNAME"},  {"USER_GIVENNAME", "F_UGIVENNAME"},
        {"USER_PREFIX", "F_UPREFIX"},       {"USER_JOBTITLE", "F_UJOBTITLE"}, {"USER_DUTY", "F_UDUTY"},
        {"USERTEAM_NAME", "TEAM_NAME"},     {"USER_OFFICEFAX", "F_OFFICEFAX"}, {"USER_EMAIL", "F_EMAIL"},
        {"USERTEAM_ID", "F_TEAMID"}};

    QList<K> kinds;
    auto add = [&kinds](K k) { kinds.append(std::move(k)); };

    // Both contact lists share their rules, picker and take-back. They differ in parent, scope and
    // master field: 9 has scope 1 with F_EPIID, 10 has scope 2 with F_HEPITEMID.
    for (qint32 id : {9, 10}) {
        K k = id == 9 ? rowsOf(9, "ExpenseItemsRecordset", "ContactsRecordset", C::ChildContact, 1, "F_EPIID",
                               "ChildContact", false)
                      : rowsOf(10, "ExpenseItemHotels", "ContactsRecordset", C::ChildContact, 2, "F_HEPITEMID",
                               "ChildContact", false);
        rules(k, S::Full, 0, 0, true, N::AddPicker, false, B::TextFields);
        picker(k, "PickContact", "F_CNTCTID", "", 3, samePairs({"F_GIVENNAME", "F_SURNAME", "F_JOBTITLE"}));
        takeBack(k, T::Value, "F_CNTCTID", "F_ISPRIMARY");
        add(k);
    }
    {
        K k = rowsOf(150, "OpportunityRecordset", "SalesTeamRecordset", C::SalesTeam, 1, "F_OPPID",
                     "OpportunitySalesTeamMembers", true);
        rules(k, S::Full, 0, 0, true, N::AddPicker, true, B::Controller);
        picker(k, "AllMembers", "F_UID", "", 5, opportunityTeamPairs);
        owner(takeBack(k, T::SalesTeam, "F_UID", "ACL_ISPRIMARY"), OwnedRecord::Opportunity, "F_OPPID");
        add(k);
    }
    {
        // The master field is F_ACCID although the parent is the opportunity recordset; the
        // contact's address list, 350, does the same.
        K k = rowsOf(151, "OpportunityRecordset", "", C::Address, 1, "F_ACCID", "OpportunityAddresses", true);
        rules(k, S::None, 2, 0, false, N::BlankRow, false, B::Controller);
        takeBack(k, T::Edit, "F_ADDRID", "F_ISPRIMARY");
        add(k);
    }
    {
        K k = rowsOf(250, "AccountRecordset", "SalesTeamRecordset", C::SalesTeam, 2, "F_ACCID", "SalesTeamMembers",
                     true);
        rules(k, S::Full, 0, 0, true, N::AddPicker, true, B::Controller);
        picker(k, "AllMembers", "F_UID", "", 5, salesTeamPairs());
        owner(takeBack(k, T::SalesTeam, "F_UID", "ACL_ISPRIMARY"), OwnedRecord::Account, "F_ACCID");
        add(k);
    }
    {
        K k = rowsOf(251, "AccountRecordset", "Addresses", C::Address, 2, "F_ACCID", "AccountAddresses", false);
        // Set directly because no builder takes it; this is the one kind that turns it on.
        k.titlesBeforeGate = true;
        rules(k, S::Full, 2, 0, false, N::BlankRow, false, B::Controller);
        takeBack(k, T::Value, "F_ADDRID", "F_ISPRIMARY");
        add(k);
    }
    {
        K k = rowsOf(252, "AccountRecordset", "Industries", C::AccountIndustry, 1, "F_ACCID", "AccountIndustries",
                     false);
        rules(k, S::Full, 0, 0, true, N::AddPicker, false, B::Controller);
        picker(k, "AddIndustries", "F_INDIDX", "TURINDUSTRY", 0, samePairs({"F_INDNAME", "F_INDCODE", "F_INDCDTYPE"}));
        takeBack(k, T::Value, "F_INDIDX", "F_ISPRIMARY");
        add(k);
    }
    {
        K k = rowsOf(350, "ContactRecordset", "", C::Address, 3, "F_ACCID", "ContactAddresses", true);
        rules(k, S::None, 2, 1, false, N::BlankRow, false, B::Controller);
        takeBack(k, T::Edit, "F_ADDRID", "F_ISPRIMARY");
        add(k);
    }
    {
        K k = rowsOf(351, "ContactRecordset", "SalesTeamRecordset", C::SalesTeam, 3, "F_CNTCTID", "SalesTeamMembers",
                     true);
        rules(k, S::Full, 0, 0, true, N::AddPicker, true, B::Controller);
        picker(k, "AllMembers", "F_UID", "", 5, salesTeamPairs());
        owner(takeBack(k, T::SalesTeam, "F_UID", "ACL_ISPRIMARY"), OwnedRecord::Contact, "F_CNTCTID");
        add(k);
    }
    {
        // New is off here, yet the take-back is still set, unlike the category lists below, which
        // have neither.
        K k = rowsOf(1350, "CorrespondenceRecipientsRecordset", "", C::Address, 7, "F_ACCID", "ContactAddresses",
                     true);
        rules(k, S::None, 2, 1, false, N::None, false, B::Controller);
        takeBack(k, T::Edit, "F_ADDRID", "F_ISPRIMARY");
        add(k);
    }
    {
        // The three category team lists reuse the scopes and master fields of the editable ones:
        // 1450 matches 150, 1451 matches 250 and 1452 matches 351.
        K k = rowsOf(1450, "CategoryRecordset", "", C::SalesTeam, 1, "F_OPPID", "OpportunitySalesTeamMembers", true);
        rules(k, S::QueryOnly, 0, 0, true, N::None, false, B::TextFields);
        add(k);
    }
    {
        // The sales team of the account of a row of the accounts by category.
        K k = rowsOf(1451, "CategoryRecordset", "", C::SalesTeam, 2, "F_ACCID", "SalesTeamMembers", true);
        rules(k, S::QueryOnly, 0, 0, true, N::None, false, B::TextFields);
        add(k);
    }
    {
        K k = rowsOf(1452, "CategoryRecordset", "", C::SalesTeam, 3, "F_CNTCTID", "SalesTeamMembers", true);
        rules(k, S::QueryOnly, 0, 0, true, N::None, false, B::TextFields);
        add(k);
    }
    {
        K k = rowsOf(1456, "CategoryRecordset", "", C::Address, 4, "F_ACCID", "OpportunityAddresses", true);
        rules(k, S::None, 2, 1, false, N::None, false, B::Controller);
        add(k);
    }
    {
        // Differs from its neighbours 1456 and 1458 in two ways: the status test is QueryOnly
        // rather than None, and rowNoted is false, as for 251.
        K k = rowsOf(1457, "CategoryRecordset", "", C::Address, 5, "F_ACCID", "AccountAddresses", false);
        rules(k, S::QueryOnly, 2, 1, false, N::None, false, B::Controller);
        add(k);
    }
    {
        K k = rowsOf(1458, "CategoryRecordset", "", C::Address, 6, "F_ACCID", "ContactAddresses", true);
        rules(k, S::None, 2, 1, false, N::None, false, B::Controller);
        add(k);
    }
    {
        K k = rowsOf(1459, "CategoryRecordset", "", C::AccountIndustry, 1, "F_ACCID", "AccountIndustries", false);
        rules(k, S::QueryOnly, 0, 0, true, N::None, false, B::TextFields);
        add(k);
    }
    {
        // Shares the Address controller and scope 2 with 251, so those two values do not identify
        // a kind; the id does.
        K k = rowsOf(1651, "CompanyInformation", "", C::Address, 2, "F_ACCID", "CompanyAddresses", true);
        rules(k, S::None, 11, 0, false, N::BlankRow, false, B::Controller);
        takeBack(k, T::Value, "F_ADDRID", "F_ISPRIMARY");
        add(k);
    }
    return kinds;
}

} // namespace

// Keeps one controller per kind, so a second call replaces the first. The pointer is not owned:
// pass null before destroying a controller, or later lookups return a dangling pointer.
void setChildRowController(ChildController which, ChildRowController* controller)
{
    if (controller)
        childRowControllers().insert(int(which), controller);
    else
        childRowControllers().remove(int(which));
}

ChildRowController* childRowController(ChildController which)
{
    // value() gives null for an unregistered kind without inserting an entry, as operator[] would.
    return childRowControllers().value(int(which), nullptr);
}

void setOwnershipTransfer(OwnershipTransferPort* port)
{
    transferPort() = port;
}

OwnershipTransferPort* ownershipTransfer()
{
    return transferPort();
}

const QList<ChildRowKind>& childRowKinds()
{
    // Built on the first call and never changed afterwards, so references and pointers into the
    // list stay valid.
    static const QList<ChildRowKind> kinds = makeKinds();
    return kinds;
}

// Scans in table order and returns the first match, so ids must stay unique. For example, 1451
// finds the account team of a category row, while 11 matches nothing and gives null, which callers
// must check.
const ChildRowKind* childRowKind(qint32 id)
{
    for (const ChildRowKind& k : childRowKinds())
        if (k.id == id)
            return &k;
    return nullptr;
}

} // namespace qv::popups
