// One state for the process: report windows are modal, so only one builds or shows a report at a time.
#include "reportstate.h"

namespace qv::reports {

void ReportState::beginReport(qint32 pageHeight)
{
    PageHeight = pageHeight;
    CurrentRow = 1;
    PageFirstRow = 1;
    CurrentPage = 1;
    ZoomPercent = 100;
    PageBreaks.clear();
    LastRecordWritten = false;
}

ReportState& reportState()
{
    static ReportState s_state;
    return s_state;
}

} // namespace qv::reports
