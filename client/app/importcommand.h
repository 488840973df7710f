// The client's Import command: saves the active screen first, then hands the session to the import
// library with the look of the client's pop-up windows. The column-bar group on view decides what is
// imported: contacts under "Contacts", accounts under "Accounts"; on any other screen the command
// opens nothing.
#pragma once

#include "screenstyle.h"

#include <QString>

#include <functional>

namespace qv::db {
class Connection;
}
namespace qv::import {
class ClsImport;
}
namespace qv::proxy {
class DataCenter;
}
namespace qv::shell {
class ChildScreen;
}

namespace qv::client {

struct ImportCommandContext {
    shell::ChildScreen* activeScreen = nullptr;  // none: nothing to save first
    QString titleName;                           // the column-bar group of the screen on view
    db::Connection* localConnection = nullptr;   // the local database (field titles)
    proxy::DataCenter* dataCenter = nullptr;     // the session
    dialogs::ScreenStyle style;                  // the scheme in force
    // Runs the configured import; the default is ClsImport::ImportData (tests replace it).
    std::function<qint32(import::ClsImport& importer, proxy::DataCenter* session)> importData;
};

// The pop-up font size as the import library takes it: rounded to a whole number, halves to even.
[[nodiscard]] qint16 importFontSize(float popSize);

// The command: 0 when the library was called, when the active screen did not save, or on a screen
// that imports nothing; the library's own answer is not looked at.
qint32 RunImportCommand(const ImportCommandContext& context);

} // namespace qv::client
