// SessionScreenRights: the screen framework's rights over the signed-in user's authority object.
// LoadFromDB reloads the user's rights through the session; HavePermission asks the client's rights
// rules, which read the scope a module's controller has open (its State) for scope 0, or the state
// a place being restored brings along. Errors of a check are shown through the client's error box.
#pragma once

#include "screenports.h"

#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"
#include "userright/rightscheckport.h"
#include "userright/userrightsource.h"

#include <functional>
#include <memory>

namespace qv::client {
class EntityController;
}

namespace qv::screens {

class SessionScreenRights final : public ScreenRights, private userright::RightsCheckPort {
public:
    struct Session {
        // The controller of an instance name, or nullptr.
        std::function<client::EntityController*(const QString&)> controller;
        std::function<qint32()> userId;
        std::function<qint32()> userTeamId;
    };

    // user and source must outlive this object.
    SessionScreenRights(userright::PersonalInformation& user, userright::UserRightSource& source, Session session);
    ~SessionScreenRights() override;

    [[nodiscard]] bool LoadFromDB(qint32& number, QString& description) override;
    [[nodiscard]] bool HavePermission(qint32 module, qint32 scope, qint32 operation,
                                      std::optional<qint32> stateForScopeZero = std::nullopt) override;
    // Reads the user's rights again and answers true when they differ from those held, which are
    // then replaced (the open screen and the commands follow them). A read that fails keeps the
    // rights held and answers false; only the server's word that the account is no longer active
    // is shown (its box lets the user go), any other failure stays silent until the next look.
    [[nodiscard]] bool FollowRights();
    // The rules themselves, for the client's other checks (pop-up launchers).
    [[nodiscard]] const userright::MdlProcessOperation& operations() const { return *m_operations; }

    // The controller whose State a module's scope 0 stands for; empty for modules without one.
    [[nodiscard]] static QString controllerOfModule(qint32 module);

private:
    [[nodiscard]] qint32 controllerState(qint32 module) override;
    [[nodiscard]] qint32 userId() override;
    [[nodiscard]] qint32 userTeamId() override;
    void showErrMessage(const QString& title, qint32 number, const QString& description) override;
    void showDCenterError(const QString& where, const ErrorInfo& error) override;

    userright::PersonalInformation& m_user;
    userright::UserRightSource& m_source;
    Session m_session;
    std::unique_ptr<userright::MdlProcessOperation> m_operations;
    std::optional<qint32> m_stateOverride;
};

} // namespace qv::screens
