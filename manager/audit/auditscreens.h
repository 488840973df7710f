// How the system manager opens the audit rule screens.
#pragma once

namespace qv::manager::audit {

// Registers frmAudit with the main window's screen factories: opened over the session's DataCenter
// proxy, with the main window's Mnu_Audit as its pop-up menu and the rule, level and auditor grid.
void registerAuditScreen();

} // namespace qv::manager::audit
