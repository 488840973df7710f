// SysUsersObject: SysUsers over the transport, one handler per member of the contract. Out values
// (UID of Add, the masks and words of the Get methods) are filled into the by-reference argument
// the method names; IsOnline answers a truth value and fails as a call for an unknown user.
#pragma once

#include "sysusers.h"

#include "managingcentercontract.h"

#include "callcontext.h"
#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

// Each handler is an overload of one name, serve, told apart by its first parameter, a contract
// type that stands for the method. That tag is needed because Delete, Activate, Deactivate and
// UnlockLogin otherwise take the same single qint32.
class SysUsersObject : public rpc::RemoteObject {
public:
    explicit SysUsersObject(std::shared_ptr<SysUsers> users) : m_users(std::move(users)) {}
    // The arguments come in by non-const reference because out values travel back in them, such as
    // the new UID of Add.
    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    // The handlers are private and the contract's serve template is no member, so without this
    // friendship its calls to them would not compile. The signature must match the template's own,
    // or another function is befriended.
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    using Context = rpc::CallContext;
    // A Result keeps "not connected" (false) apart from a failed call, which a bare bool could
    // not.
    Result<bool> serve(contract::sysusers::IsOnline, Context&, qint32 uid);
    // A login such as O'Neil arrives here as O''Neil, but in Rename as O'Neil, so the two must not
    // share their quoting.
    qint32 serve(contract::sysusers::Add, Context&, qint32& uid, const QString& domain, const QString& login);
    qint32 serve(contract::sysusers::Update, Context&, qint32 uid, const QString& setList);
    qint32 serve(contract::sysusers::Delete, Context&, qint32 uid);
    qint32 serve(contract::sysusers::Activate, Context&, qint32 uid);
    qint32 serve(contract::sysusers::Deactivate, Context&, qint32 uid);
    qint32 serve(contract::sysusers::UnlockLogin, Context&, qint32 uid);
    qint32 serve(contract::sysusers::UnlockAddress, Context&, const QString& address);
    qint32 serve(contract::sysusers::Rename, Context&, qint32 uid, const QString& domain, const QString& login);
    qint32 serve(contract::sysusers::GetRolesMask, Context&, qint32 uid, qint32& mask);
    // Here mask is the user's whole new set of roles; in AddToRole and RemoveFromRole it is the
    // one role to change.
    qint32 serve(contract::sysusers::SetRolesMask, Context&, qint32 uid, qint32 mask);
    qint32 serve(contract::sysusers::AddToRole, Context&, qint32 uid, qint32 mask);
    qint32 serve(contract::sysusers::RemoveFromRole, Context&, qint32 uid, qint32 mask);
    qint32 serve(contract::sysusers::GetHeritageModuleAuthorities, Context&, qint32 uid, qint32& value);
    qint32 serve(contract::sysusers::GetAdditionalModuleAuthorities, Context&, qint32 uid, qint32& value);
    qint32 serve(contract::sysusers::GetModuleAuthorities, Context&, qint32 uid, qint32& value);
    qint32 serve(contract::sysusers::SetAdditionalModuleAuthorities, Context&, qint32 uid, qint32 value);
    qint32 serve(contract::sysusers::GetHeritageRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value);
    qint32 serve(contract::sysusers::GetAdditionalRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value);
    qint32 serve(contract::sysusers::GetRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value);
    qint32 serve(contract::sysusers::SetAdditionalRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32 value);
    qint32 serve(contract::sysusers::SetAuditRule, Context&, qint32 uid, qint32 erType, const QString& ruleId);
    // All three numbers are qint32, so the compiler does not notice a swapped order: type, giver,
    // receiver.
    qint32 serve(contract::sysusers::HandOver, Context&, qint32 erType, qint32 fromUser, qint32 toUser);
    qint32 serve(contract::sysusers::SetOneTimePassword, Context&, qint32 uid, const QString& password);

    // Shared ownership keeps the SysUsers alive for as long as this object can be called.
    std::shared_ptr<SysUsers> m_users;
};

} // namespace qv::datahost
