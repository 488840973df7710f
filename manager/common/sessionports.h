// What the system manager uses of its two data-server sessions, as small interfaces: the shell and
// its screens work through them, the program hands in the proxies (sessionproxies.h) and tests hand
// in fakes. Members keep the data server's names and 0/-1 answers; errInfo() is the session's
// last error (Number, Source, Description).
#pragma once

#include "errorinfo.h"
#include "result.h"

#include <QString>

#include <memory>
#include <optional>

namespace qv {
class Recordset;
}
namespace qv::proxy {
class DataCenter;
class ManagingCenter;
}

namespace qv::manager {

// The signed-in user as the data server sees him (g_MyInfo).
class RightsPort {
public:
    virtual ~RightsPort() = default;
    [[nodiscard]] virtual Result<qint32> ModuleAuthorities() const = 0;
    // A TPermissionStatus value; 3 (psEnabled) allows.
    [[nodiscard]] virtual Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const = 0;
    // The user's F_UID; a stand-in that does not know it answers an error.
    [[nodiscard]] virtual Result<qint32> UID() const
    {
        return ErrorInfo{quint32(-1), QStringLiteral("PersonalInformation"), QStringLiteral("No user id.")};
    }
};

// A session that logs in and out.
class SessionPort {
public:
    virtual ~SessionPort() = default;
    [[nodiscard]] virtual qint32 Login() = 0;
    // The login with a name and a password, as a server on another machine asks for (a stand-in
    // without it logs in as Login does).
    [[nodiscard]] virtual qint32 LoginAs(const QString& LoginName, const QString& Password)
    {
        (void)LoginName, (void)Password;
        return Login();
    }
    virtual qint32 Logout() = 0;
    [[nodiscard]] virtual bool Logined() = 0;
    [[nodiscard]] virtual ErrorInfo errInfo() = 0;
};

// The administrator session (g_ManagingCenter).
class ManagingPort : public SessionPort {
public:
    // The proxy behind it, for the administration screens; null in tests.
    [[nodiscard]] virtual proxy::ManagingCenter* managingCenter() { return nullptr; }
};

// The data session (g_DataCenter): reads and writes.
class DataPort : public SessionPort {
public:
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) = 0;
    [[nodiscard]] virtual qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                        const QString& Condition) = 0;
    // None before Login (the reason in errInfo()).
    [[nodiscard]] virtual std::shared_ptr<RightsPort> MyInfo() = 0;
    // Row writes and the session's transaction, for the screens that add and delete rows. A
    // session without them (a stand-in that leaves them out) refuses each call with -1.
    [[nodiscard]] virtual qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                        const QString& GUID)
    {
        (void)TableName, (void)FieldsList, (void)ValuesList, (void)GUID;
        return -1;
    }
    [[nodiscard]] virtual qint32 Delete(const QString& TableName, const QString& Condition)
    {
        (void)TableName, (void)Condition;
        return -1;
    }
    // 0 when no other record refers to the record RecordID of TableName (rows that go with it do
    // not count), any other answer when one does; -1 when the server could not tell (the reason in
    // errInfo()). A session without it refuses with -1.
    [[nodiscard]] virtual qint32 RecordReferenced(const QString& TableName, const QString& RecordID)
    {
        (void)TableName, (void)RecordID;
        return -1;
    }
    // A new key (a GUID text); empty when the session could not make one.
    [[nodiscard]] virtual QString NewGUID() { return {}; }
    // Checks OldPassword and stores the new password (when given) and the start-up request; a
    // session without it refuses with -1.
    [[nodiscard]] virtual qint32 ChangeLoginSettings(const QString& OldPassword,
                                                     const std::optional<QString>& NewPassword, bool AskAtLogin)
    {
        (void)OldPassword, (void)NewPassword, (void)AskAtLogin;
        return -1;
    }
    [[nodiscard]] virtual qint32 BeginTrans() { return -1; }
    [[nodiscard]] virtual qint32 CommitTrans() { return -1; }
    virtual qint32 RollbackTrans() { return -1; }
    // The proxy behind it, for the administration screens; null in tests.
    [[nodiscard]] virtual proxy::DataCenter* dataCenter() { return nullptr; }
};

// A data session that is not there (a screen made without one): every read fails with that reason.
[[nodiscard]] DataPort& noDataSession();

// The program-wide session: set once before the main window shows, released when it unloads.
struct ManagerSession {
    QString g_ServerName;
    std::unique_ptr<ManagingPort> g_ManagingCenter;
    std::unique_ptr<DataPort> g_DataCenter;
    std::shared_ptr<RightsPort> g_MyInfo;
};

} // namespace qv::manager
