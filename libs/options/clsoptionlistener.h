// What the client hears from ClsOption: the options dialog's outcome, raised once the dialog has
// gone. Listeners hear it synchronously in the order they were attached.
#pragma once

#include <QtGlobal>

namespace qv::options {

// E_OptionCancel (a dialog closed without a save) is raised only by the column-set build.
enum class Enum_OpitonSuccess : qint32 { E_OptionSuccess = 0, E_OptionFail = 1, E_OptionCancel = 2 };

class ClsOptionListener {
public:
    virtual ~ClsOptionListener() = default;
    virtual void OptionSuccess(Enum_OpitonSuccess Option_Success) = 0;
};

} // namespace qv::options
