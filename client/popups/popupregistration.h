// Names the pop-up forms of this library to the screen framework's launchers and connects them to
// the client's session and kept field titles. The client's start-up installs them once its session
// is logged in and uninstalls them at shut-down.
#pragma once

#include "recordset.h"

namespace qv::client {
class MdlDataCenter;
}

namespace qv::popups {

// Registers the factories of FrmPopListText, FrmPopListID, FrmPopListOtherText, FrmPopText,
// FrmPopInputText, FrmPopDateTime, FrmPopCurrency, FrmPopPick, FrmPopNothing, FrmPopPickNew,
// FrmPopAdd, FrmPopAddNew and FrmPopNewDelete.
void registerPopupForms();
// Registers the forms and reads list sources and the server's time through dataCenter; viewTitles
// and viewFields are the kept ViewTitles and ViewFields rows. All must outlive uninstallPopups().
void installPopups(client::MdlDataCenter* dataCenter, const Recordset* viewTitles,
                   const Recordset* viewFields = nullptr);
void uninstallPopups();

} // namespace qv::popups
