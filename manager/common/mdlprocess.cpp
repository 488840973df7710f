// The boxes are the common dialogs' error reporter in its plain wording: the client's own number
// replacements and detail pane are not the system manager's. The arguments are copies, so the
// reporter's offset stays inside.
#include "mdlprocess.h"

#include "admintexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

namespace qv::manager {

void MdlProcess::ReportError(QString source, qint32 number, QString description)
{
    dialogs::ErrorReporter& reporter = dialogs::ErrorReporter::instance();
    reporter.setWording(dialogs::ErrorReporter::Wording::Plain, AdminTexts::text(1));
    reporter.ShowErrMessage(source, number, description);
}

void MdlProcess::ReportError(const ErrorInfo& error)
{
    ReportError(error.source, qint32(error.number), error.description);
}

} // namespace qv::manager
