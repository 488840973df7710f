// The login passes no name: on this machine the socket tells the server who calls, and a server
// elsewhere asks for the password, which the login dialog then sends with the login name.
#include "mdldatacenter.h"

#include "toolstartup.h"

#include "messageboxport.h"
#include "proxy/datacenter.h"

namespace qv::toolstartup {

qint16 MdlDataCenter::DCenterLogin(ToolStartUp& main)
{
    if (main.g_DataCenter->Login() < 0) {
        main.ServerStageError = main.g_DataCenter->ErrInfo().error();
        return -1;
    }
    return 0;
}

qint16 MdlDataCenter::DCenterLogout(ToolStartUp& main)
{
    if (main.g_DataCenter->Logout() < 0) {
        ui::messageBoxPort()->showStyle(main.text(102) + main.g_DataCenter->ErrInfo().Description(), 0);
        return -1;
    }
    return 0;
}

bool MdlDataCenter::asksPassword(quint32 refusal)
{
    return refusal == kWrongPassword || refusal == kPasswordRequired;
}

} // namespace qv::toolstartup
