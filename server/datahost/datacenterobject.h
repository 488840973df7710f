// DataCenterObject: a DataCenter session offered over the component transport as the class
// "QUVO_DataServer.DataCenter". One connection holds one; its members are called by name with the
// system's argument order, result sets travel as by-reference arguments, and the sub-objects
// ErrInfo and MyInfo are handed out as object ids of the same connection. When the connection
// closes the session logs out, which rolls back a transaction left open.
#pragma once

#include "datacenter.h"

#include "callcontext.h"
#include "remoteobject.h"
#include "result.h"

#include <memory>

namespace qv::datahost {

class ErrorInformationObject;
class PersonalInformationObject;
class LongDataFieldObject;
class SerialNumberObject;
class DocBundleObject;

class DataCenterObject : public rpc::RemoteObject {
public:
    // The class id clients create.
    static constexpr const char kClassId[] = "QUVO_DataServer.DataCenter";

    explicit DataCenterObject(std::unique_ptr<DataCenter> session);
    ~DataCenterObject() override;

    // The root object of a new connection: the caller is known from the socket's credentials
    // (local) or left to log in with a password (TLS). A local connection without credentials, or
    // with a user id that has no account, is refused.
    [[nodiscard]] static Result<std::shared_ptr<rpc::RemoteObject>> create(const rpc::ConnectionInfo& connection,
                                                                           DataCenter::ObservatorProvider observator,
                                                                           int transactionIdleMs = 0);

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;
    void connectionClosed() override;
    // Until the session has logged in, the transport keeps the connection to small frames and cuts
    // it when the login takes too long.
    [[nodiscard]] bool authenticated() const override { return m_session->Logined(); }
    // A client transaction left idle past the session's limit is rolled back.
    [[nodiscard]] std::optional<std::chrono::milliseconds> idleLimit() const override;
    void idleExpired() override;

    [[nodiscard]] DataCenter& session() { return *m_session; }

private:
    rpc::Answer errInfo(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer myInfo(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logined(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer login(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logout(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer changePassword(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer changeLoginSettings(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer recordReferenced(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer refresh(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer openRecordset(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer getReport(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer getStatistic(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer openRecordsetByString(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer sysDateTime(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer insert(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer newGuid(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer update(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer deleteRows(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer deleteEx(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer duplicate(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer updateEx(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer upgrade(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer updateOpp(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer shareGrant(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer shareRevoke(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer ownershipTransfer(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer abandon(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer recover(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer destroy(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer requestAuditing(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer audit(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer inTransaction(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer beginTrans(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer commitTrans(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer rollbackTrans(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer fileField(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer serialNo(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer docBundle(rpc::Arguments& args, rpc::CallContext& context);

    std::unique_ptr<DataCenter> m_session;
    std::shared_ptr<ErrorInformationObject> m_errInfo;
    std::shared_ptr<PersonalInformationObject> m_myInfo;
    std::shared_ptr<LongDataFieldObject> m_fileField;
    std::shared_ptr<SerialNumberObject> m_serialNo;
    std::shared_ptr<DocBundleObject> m_docBundle;
};

} // namespace qv::datahost
