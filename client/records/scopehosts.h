// ScopeHosts: the host lists a main list follows by its open scope (an account's, a contact's or an
// opportunity's tab of quotations, say). Each host is another controller's list, not owned, followed
// through a HostLink from the moment it is named, so that its going is known in any scope; its
// record moving reads the list again only while the list has that host's scope open. The scope's
// host gives the list its master key and a new row its values (the host's key and the names beside
// it).
#pragma once

#include "hostlink.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::records {

class ScopeHosts {
public:
    // A field of a new row and the host column it is taken from.
    struct Copy {
        QString field;
        QString from;
    };
    // The scope whose rows belong to the host's current record, the host's key column (the same
    // column in the list) and what else a new row takes from the host, in that order.
    struct Host {
        qint32 scope = 0;
        QString keyField;
        QList<Copy> copies{};
    };
    // The hosts of a sales record's tabs, those of scopes asked: 5 the account (its short name
    // beside), 6 the contact (its account and names), 7 the opportunity (its name and account).
    [[nodiscard]] static QList<Host> salesHosts(const QList<qint32>& scopes = {5, 6, 7});
    // openScope: the scope the list has open now; reopen: reads the list again.
    ScopeHosts(QList<Host> hosts, std::function<qint32()> openScope, std::function<void()> reopen);
    ~ScopeHosts();
    ScopeHosts(const ScopeHosts&) = delete;
    ScopeHosts& operator=(const ScopeHosts&) = delete;

    // Names the host of scope (none: that scope lists nothing); a scope not declared is ignored.
    void follow(qint32 scope, datasource::ClsRecordset* host);
    // The host of scope, none when it has none or is gone.
    [[nodiscard]] datasource::ClsRecordset* host(qint32 scope) const;
    // The key column of scope's host; empty for a scope without a host list, or while it has none.
    [[nodiscard]] QString keyField(qint32 scope) const;
    // The key of the current record of scope's host; empty when there is none.
    [[nodiscard]] QString masterKey(qint32 scope) const;
    // Where copyInto writes: the fields' defaults (for the rows added later) or the current row.
    enum class Into { Defaults, Values };
    // The host's key and copies into ds while scope's host stands on a record; else nothing.
    void copyInto(datasource::ClsRecordset& ds, qint32 scope, Into into) const;

private:
    struct Followed {
        Host host;
        std::unique_ptr<HostLink> link;
    };
    [[nodiscard]] const Followed* of(qint32 scope) const;

    std::vector<Followed> m_hosts;
    std::function<qint32()> m_openScope;
    std::function<void()> m_reopen;
};

} // namespace qv::records
