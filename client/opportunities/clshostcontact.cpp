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

using records::Failed;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kContactTable = QStringLiteral("TBLCONTACT");
const QString kLinkTable = QStringLiteral("TBLOPPVSCNTCT");
const QString kContactKey = QStringLiteral("F_CNTCTID");
const QString kOpportunityKey = QStringLiteral("F_OPPID");

bool filled(const Variant& v)
{
    return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
}

QString textOrNull(const Variant& v)
{
    return filled(v) ? quoteText(v.displayText()) : QStringLiteral("Null");
}

QString numberOrNull(const Variant& v)
{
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
    : QObject(parent), HostFollowingController(kOpportunityKey, 3)
{
    declareLinked({.sources = {{&ContactRecordset, {}, {}}},
                   .keyField = kContactKey,
                   .scopes = {{1, QStringLiteral("OpportunitityContacts"), true, 107}},
                   .fetchSource = QStringLiteral("EventContactRecordset_DataSourceInitUser")});
}

ClsHostContact::~ClsHostContact()
{
    MyCloseRecordset();
}

qint32 ClsHostContact::m_SaveContactToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveContactToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = ContactRecordset;
    const auto [status, added, created] = pendingChange();
    const QString opportunity = hostKey();
    if ((added || created || status == Enum_EditStatus::E_Modify || status == Enum_EditStatus::E_Delete
         || status == Enum_EditStatus::E_ModifyDelete)
        && opportunity.isEmpty()) {
        // A link needs its opportunity: nothing is written and the row stays for another try.
        return Failed;
    }
    const Variant manager = valueOf(ds, QStringLiteral("F_MANAGERID"));
    const auto linkValues = [&](const QString& contact) {
        return quoteText(opportunity) + u',' + quoteText(contact) + u','
            + contactedFlag(valueOf(ds, QStringLiteral("CONTACT_CONTACTED"))) + u','
            + textOrNull(valueOf(ds, QStringLiteral("CONTACT_ROLE"))) + u','
            + textOrNull(valueOf(ds, QStringLiteral("CONTACT_COMMENT"))) + u','
            + numberOrNull(valueOf(ds, QStringLiteral("INFLUENCE_IDX")));
    };
    const auto insertLink = [&](const QString& contact) {
        return server.Insert(kLinkTable,
                             HostKeyField() + QStringLiteral(",F_CNTCTID,F_CONTACTED,F_CNTCTROLE,F_COMMENT,F_INFIDX"),
                             linkValues(contact), QString());
    };
    const auto updateContact = [&](const QString& contact) {
        const QString managerSet = QStringLiteral("F_MANAGERID=") + textOrNull(manager);
        const QString setList = client::GetSetList(ds);
        return server.Update(kContactTable, setList.isEmpty() ? managerSet : setList + u',' + managerSet, QString(),
                             kContactKey + u'=' + quoteText(contact));
    };
    const auto linkCondition = [&](const QString& contact) {
        return QStringLiteral("F_CNTCTID=") + quoteText(contact) + QStringLiteral(" and F_OPPID=")
            + quoteText(opportunity);
    };
    return save->run([&]() -> qint32 {
        if (added) {
            const QString contact = valueOf(ds, kContactKey).displayText();
            if (insertLink(contact) < 0)
                return save->failCall();
            // The link is the user's to make; the contact's own columns only when he may change it
            // (the check has said why not).
            if (mayChangeLinked() && updateContact(contact) < 0)
                return save->failCall();
        } else if (created) {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            const QString fields = client::GetFieldsList(ds);
            const QString values = client::GetValuesList(ds);
            if (server.Insert(kContactTable,
                              kContactKey + (fields.isEmpty() ? QString() : u',' + fields) + QStringLiteral(",F_MANAGERID"),
                              quoteText(key) + (fields.isEmpty() ? QString() : u',' + values) + u',' + textOrNull(manager),
                              key)
                < 0)
                return save->failCall();
            if (insertLink(key) < 0)
                return save->failCall();
            // A key that cannot be written back would leave a stored contact the list cannot find:
            // nothing is kept, and the row stays for another try.
            if (!writeBackNew(key))
                return save->fail(Failed);
        } else if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete) {
            // Only the link goes: the contact stays for its account and other opportunities.
            if (server.Delete(kLinkTable, linkCondition(ds.GetDeleteValue(kContactKey).displayText())) < 0)
                return save->failCall();
        } else if (status == Enum_EditStatus::E_Modify) {
            const QString contact = valueOf(ds, kContactKey).displayText();
            if (updateContact(contact) < 0)
                return save->failCall();
            const QString set = QStringLiteral("F_CONTACTED=")
                + contactedFlag(valueOf(ds, QStringLiteral("CONTACT_CONTACTED"))) + QStringLiteral(",F_CNTCTROLE=")
                + textOrNull(valueOf(ds, QStringLiteral("CONTACT_ROLE"))) + QStringLiteral(",F_COMMENT=")
                + textOrNull(valueOf(ds, QStringLiteral("CONTACT_COMMENT"))) + QStringLiteral(",F_INFIDX=")
                + numberOrNull(valueOf(ds, QStringLiteral("INFLUENCE_IDX")));
            if (server.Update(kLinkTable, set, QString(), linkCondition(contact)) < 0)
                return save->failCall();
        }
        return save->commit();
    });
}

} // namespace qv::opportunities
