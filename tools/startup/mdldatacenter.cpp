// The login passes no name: on this machine the socket tells the server who calls, and a server
// elsewhere asks for the password, which the login dialog then sends with the login name.
#include "mdldatacenter.h"

#include "messageboxport.h"
#include "proxy/datacenter.h"

namespace qv::toolstartup {

qint16 MdlDataCenter::DCenterLogin(proxy::DataCenter& session, ErrorInfo& error)
{
    if (session.Login() < 0) {
        error = session.ErrInfo().error();
        return -1;
    }
    return 0;
}

qint16 MdlDataCenter::DCenterLogout(proxy::DataCenter& session, const QString& failureText)
{
    if (session.Logout() < 0) {
        ui::messageBoxPort()->showStyle(failureText + session.ErrInfo().Description(), 0);
        return -1;
    }
    return 0;
}

bool MdlDataCenter::asksPassword(quint32 refusal)
{
    return refusal == kWrongPassword || refusal == kPasswordRequired;
}

} // namespace qv::toolstartup
