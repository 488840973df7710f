// AdminFrame: the frame every SysUsers and SysRoles method runs in. A write takes the access token,
// opens its own connection, runs the work in one transaction and, before committing, checks that
// an active user still holds the system-authority right; a failure rolls everything back. The
// connection and the token never outlive the call. Rights are those of the signed-in administrator
// as the session state knows them at the moment of the call, after it has followed every change of
// the users that the database's state version tells of (another data server's too); an
// administrator made inactive, or without an administration right, meanwhile is refused, the reads
// as well.
#pragma once

#include "accesstoken.h"
#include "datahosterrors.h"
#include "errorinformation.h"

#include "result.h"

#include <functional>
#include <memory>

namespace qv::db {
class Database;
}
namespace qv::observa {
class TObservator;
class TDBUser;
} // namespace qv::observa

namespace qv::datahost {

// What ManagingCenter hands to the objects it makes.
struct AdminContext {
    std::shared_ptr<observa::TObservator> observator;
    std::shared_ptr<observa::TDBUser> admin;
    std::shared_ptr<ErrorInformation> errInfo;
};

class AdminFrame {
public:
    explicit AdminFrame(AdminContext context);
    ~AdminFrame();
    AdminFrame(const AdminFrame&) = delete;
    AdminFrame& operator=(const AdminFrame&) = delete;

    // Clears ErrInfo, runs the work in one transaction and answers 0, or -1 with the error.
    qint32 write(const std::function<Status(db::Database&)>& work);
    // The same under the token without a transaction.
    qint32 read(const std::function<Status(db::Database&)>& work);
    // Clears ErrInfo and runs work that needs no database.
    qint32 plain(const std::function<Status()>& work);

    // The administrator's effective module word now, which the rules of adminrights.h are asked of.
    [[nodiscard]] qint32 adminModules() const;
    [[nodiscard]] qint32 adminId() const;
    [[nodiscard]] const AdminContext& context() const { return m_context; }
    // Brings the session state up to the database's state version and refuses an administrator who
    // is no longer signed in or active, or no longer holds a right that signs in (adminrights.h);
    // every call runs it first.
    [[nodiscard]] Status followChanges() const;

private:
    qint32 run(bool transaction, const std::function<Status(db::Database&)>& work);

    AdminContext m_context;
    AccessToken m_token;
};

} // namespace qv::datahost
