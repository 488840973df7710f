// RightsCheckPort: what the rights checks need of the client around them — the scope each module's
// controller has its data sources open in, the signed-in user's number and team, and the two ways
// the client reports errors. The client shell implements it; tests record what was shown.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::userright {

class RightsCheckPort {
public:
    virtual ~RightsCheckPort() = default;

    // State of the controller of Module (opportunities 1, accounts 2, contacts 3, activities 4,
    // expenses 10): the scope its data sources were last opened with, 0 when closed.
    [[nodiscard]] virtual qint32 controllerState(qint32 module) = 0;
    // UserID and UserTeamID of the session.
    [[nodiscard]] virtual qint32 userId() = 0;
    [[nodiscard]] virtual qint32 userTeamId() = 0;
    // ShowErrMessage(title, number, description): the client's message routine.
    virtual void showErrMessage(const QString& title, qint32 number, const QString& description) = 0;
    // ShowDCenterError(where): an error raised while asking, with the place it was raised in.
    virtual void showDCenterError(const QString& where, const ErrorInfo& error) = 0;
};

} // namespace qv::userright
