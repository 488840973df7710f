/*
 * Ties each declared scope to a link on another list and passes that list's current key and values
 * to the list that follows it. The constructor builds the links without a host, follow names one
 * later, and the lookups and copyInto all find their entry by scope number. A move in a host calls
 * back here, where the open scope decides whether to reopen.
 */
#include "scopehosts.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "recordcontroller.h"

namespace qv::records {

using datasource::ClsFields;
using datasource::ClsRecordset;

QList<ScopeHosts::Host> ScopeHosts::salesHosts(const QList<qint32>& scopes)
{
    const Copy account{QStringLiteral("F_ACCID"), QStringLiteral("F_ACCID")};
    const Copy accountName{QStringLiteral("ACC_SNAME"), QStringLiteral("ACC_SNAME")};
    const QList<Host> all{
        {5, QStringLiteral("F_ACCID"), {{QStringLiteral("ACC_SNAME"), QStringLiteral("F_ACCSNAME")}}},
        {6,
         QStringLiteral("F_CNTCTID"),
         {account, accountName, {QStringLiteral("CONTACT_SURNAME"), QStringLiteral("F_SURNAME")},
          {QStringLiteral("CONTACT_GIVENNAME"), QStringLiteral("F_GIVENNAME")}}},
        {7, QStringLiteral("F_OPPID"), {{QStringLiteral("OPP_NAME"), QStringLiteral("F_OPPNAME")}, account, accountName}}};
    QList<Host> asked;
    // Walking the table rather than scopes keeps table order and drops duplicates: {7, 5, 5} gives
    // 5, then 7.
    for (const Host& h : all) {
        if (scopes.contains(h.scope))
            asked.append(h);
    }
    return asked;
}

ScopeHosts::ScopeHosts(QList<Host> hosts, std::function<qint32()> openScope, std::function<void()> reopen)
    : m_openScope(std::move(openScope)), m_reopen(std::move(reopen))
{
    m_hosts.reserve(std::size_t(hosts.size()));
    for (Host& h : hosts) {
        // Copied out because h is moved from below, after the link has read its key field. The
        // callback also holds this, so the object must stay at its address.
        const qint32 scope = h.scope;
        auto link = std::make_unique<HostLink>(h.keyField, HostLink::Calls{.moved = [this, scope] {
                                                                              if (m_openScope() == scope)
                                                                                  m_reopen();
                                                                          },
                                                                          .valueChanged = {}});
        m_hosts.push_back({std::move(h), std::move(link)});
    }
}

ScopeHosts::~ScopeHosts() = default;

const ScopeHosts::Followed* ScopeHosts::of(qint32 scope) const
{
    // The first match wins, so a scope declared twice would only ever reach its first entry.
    for (const Followed& f : m_hosts) {
        if (f.host.scope == scope)
            return &f;
    }
    return nullptr;
}

void ScopeHosts::follow(qint32 scope, ClsRecordset* host)
{
    if (const Followed* f = of(scope)) {
        f->link->name(host);
        f->link->attach();
    }
}

ClsRecordset* ScopeHosts::host(qint32 scope) const
{
    const Followed* f = of(scope);
    return f ? f->link->host() : nullptr;
}

QString ScopeHosts::keyField(qint32 scope) const
{
    const Followed* f = of(scope);
    return f && f->link->host() ? f->host.keyField : QString();
}

QString ScopeHosts::masterKey(qint32 scope) const
{
    const Followed* f = of(scope);
    // The host may be null here and is passed on unchecked.
    return f ? RecordController::hostKeyOf(f->link->host(), f->host.keyField) : QString();
}

void ScopeHosts::copyInto(ClsRecordset& ds, qint32 scope, Into into) const
{
    const Followed* f = of(scope);
    ClsRecordset* host = f ? f->link->host() : nullptr;
    // The null test must come first, as the other two read the host.
    if (!host || RecordController::isQueryOrNothing(*host) || host->Rows() == 0)
        return;
    const auto put = [&](const QString& field, const QString& from) {
        ClsFields* target = RecordController::fieldOf(ds, field);
        // A column that ds lacks is skipped and the rest are still copied.
        if (!target)
            return;
        const Variant value = RecordController::valueOf(*host, from);
        if (into == Into::Defaults)
            target->DefaultValue = value;
        else
            (void)target->SetValue(value, 0);
    };
    // For scope 6 this writes F_CNTCTID first, then F_ACCID, ACC_SNAME, CONTACT_SURNAME (from
    // F_SURNAME) and CONTACT_GIVENNAME (from F_GIVENNAME).
    put(f->host.keyField, f->host.keyField);
    for (const Copy& c : f->host.copies)
        put(c.field, c.from);
}

} // namespace qv::records
