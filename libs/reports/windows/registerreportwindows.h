// The one call a program makes to have the report entry open the report windows of this library.
// Kept apart from the windows' headers so that a program includes nothing else of the viewer.
#pragma once

namespace qv::reports {

// Adds the report windows to the report window table (those this library builds).
void registerReportWindows();

} // namespace qv::reports
