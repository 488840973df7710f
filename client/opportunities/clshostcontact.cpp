// The contacts data source's events and those of the host opportunity list reach the controller
// through the linked rows' listeners. Every key and value placed into SQL text is formed by the quoting
// helpers of common/sqlliteral.
#include "clshostcontact.h"

#include "clsfields.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::opportunities {

using datasource::ClsRecordset;
using sqlliteral::quoteText;

namespace {

const QString kContactTable = QStringLiteral("TBLCONTACT");

// The number 0 counts as filled, and so does text made only of blanks; only a missing value or a
// zero-length string does not.
bool filled(const Variant& v)
{
    return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
}

QString textOrNull(const Variant& v)
{
    // An emptied field is written as the bare SQL word Null, not as a quoted empty string.
    return filled(v) ? quoteText(v.displayText()) : QStringLiteral("Null");
}

QString numberOrNull(const Variant& v)
{
    // The value is formed as F_Numeral whatever type the variant holds, so the column receives a
    // numeric literal.
    return filled(v) ? sqlliteral::sqlLiteral(v, datasource::Enum_FieldType::F_Numeral, QString())
                      : QStringLiteral("Null");
}

// Any value but an empty one or 0 marks the contact as contacted.
QString contactedFlag(const Variant& v)
{
    if (!filled(v))
        return QStringLiteral("0");
    const Result<double> number = v.toDouble();
    return number.ok() && number.value() == 0.0 ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

ClsHostContact::ClsHostContact(QObject* parent)
    : QObject(parent), HostFollowingController(links::kOpportunityKey, 3)
{
    // This stands in the body because ContactRecordset is a member, constructed only after the
    // bases.
    declareLinked(ContactRecordset, QStringLiteral("ContactRecordset"), links::kContactKey, QStringLiteral("OpportunitityContacts"), 107,
                  false);
}

ClsHostContact::~ClsHostContact()
{
    // The close belongs here: members are destroyed before a base's destructor runs, so by then
    // ContactRecordset would be gone.
    MyCloseRecordset();
}

// The callbacks hold ContactRecordset by reference and read its values when they run, not when
// they are built, so they must not outlive this controller. Each reports success as true, and a
// server result of 0 still passes.
HostFollowingController::LinkedWrites ClsHostContact::linkedWrites()
{
    ClsRecordset& ds = ContactRecordset;
    const auto insertLink = [this, &ds](proxy::DataCenter& server, const QString& opportunity, const QString& contact) {
        // The explicit this-> reaches the inherited method, since the lambda's own name hides it.
        // The values must keep the order of the four columns: a blank contacted mark, a role, no
        // comment and index 3 give 0, the quoted role, Null, 3.
        return this->insertLink(server, links::kTable, opportunity, contact, QStringLiteral("F_CONTACTED,F_CNTCTROLE,F_COMMENT,F_INFIDX"),
                                contactedFlag(valueOf(ds, QStringLiteral("CONTACT_CONTACTED"))) + u','
                                    + textOrNull(valueOf(ds, QStringLiteral("CONTACT_ROLE"))) + u','
                                    + textOrNull(valueOf(ds, QStringLiteral("CONTACT_COMMENT"))) + u','
                                    + numberOrNull(valueOf(ds, QStringLiteral("INFLUENCE_IDX"))));
    };
    const auto updateContact = [&ds](proxy::DataCenter& server, const QString&, const QString& contact) {
        const QString managerSet =
            QStringLiteral("F_MANAGERID=") + textOrNull(valueOf(ds, QStringLiteral("F_MANAGERID")));
        const QString setList = client::GetSetList(ds);
        // The manager assignment is always present, so the SET list is never empty; joining it to
        // an empty setList would leave a leading comma.
        return server.Update(kContactTable, setList.isEmpty() ? managerSet : setList + u',' + managerSet, QString(),
                             links::kContactKey + u'=' + quoteText(contact))
            >= 0;
    };
    return {
        .linkTable = links::kTable,
        .link = insertLink,
        .changeLinked = updateContact,
        .create =
            [&ds, insertLink](proxy::DataCenter& server, const QString& opportunity, const QString& key) {
                const QString fields = client::GetFieldsList(ds);
                const QString values = client::GetValuesList(ds);
                const QString manager = textOrNull(valueOf(ds, QStringLiteral("F_MANAGERID")));
                // Key first, the row's own columns next, manager last, in both lists alike. The
                // link is inserted only once the contact's insert has succeeded.
                return server.Insert(kContactTable,
                                     links::kContactKey + (fields.isEmpty() ? QString() : u',' + fields)
                                         + QStringLiteral(",F_MANAGERID"),
                                     quoteText(key) + (fields.isEmpty() ? QString() : u',' + values) + u',' + manager,
                                     key)
                    >= 0
                    && insertLink(server, opportunity, key);
            },
        .modify =
            [this, &ds, updateContact](proxy::DataCenter& server, const QString& opportunity, const QString& contact) {
                if (!updateContact(server, opportunity, contact))
                    return false;
                // All four link columns are rewritten on each save, so a role or comment the user
                // cleared is stored as Null.
                const QString set = QStringLiteral("F_CONTACTED=")
                    + contactedFlag(valueOf(ds, QStringLiteral("CONTACT_CONTACTED")))
                    + QStringLiteral(",F_CNTCTROLE=") + textOrNull(valueOf(ds, QStringLiteral("CONTACT_ROLE")))
                    + QStringLiteral(",F_COMMENT=") + textOrNull(valueOf(ds, QStringLiteral("CONTACT_COMMENT")))
                    + QStringLiteral(",F_INFIDX=") + numberOrNull(valueOf(ds, QStringLiteral("INFLUENCE_IDX")));
                return server.Update(links::kTable, set, QString(), linkCondition(opportunity, contact)) >= 0;
            },
    };
}

} // namespace qv::opportunities
