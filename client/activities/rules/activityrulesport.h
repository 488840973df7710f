// ActivityRulesPort: what the activity and appointment rules need of the client's session and its
// error reporter. The program answers it over its MdlDataCenter (SessionRulesPort); tests answer it
// from memory, so the rules run without a server or a display.
#pragma once

#include "errorinfo.h"
#include "recordset.h"
#include "variant.h"

#include <QString>

namespace qv::activities {

class ActivityRulesPort {
public:
    virtual ~ActivityRulesPort() = default;

    // The rows of a SELECT text (MdlDataCenter::DCenterOpenRecordsetByString): 0, or -1 with the
    // session's error kept for ShowDCenterError.
    [[nodiscard]] virtual qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text) = 0;
    // The server's date and time to the second, asked anew at every call; Empty when the server
    // cannot be asked.
    [[nodiscard]] virtual Variant GetSysDateTime() = 0;
    // Shows the session's last error, else local, under Name (MdlDataCenter::ShowDCenterError).
    virtual void ShowDCenterError(const QString& Name, const ErrorInfo& local) = 0;
    // The client's error reporter: number 0 the information window, any other the error window.
    virtual void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description) = 0;
    // The signed-in user's id (TBLUSER.F_UID).
    [[nodiscard]] virtual qint32 UserID() const = 0;
};

} // namespace qv::activities
