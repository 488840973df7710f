// Where the start-up writes its progress on the splash: the status line at twelve double-blanks from
// the left and two lines above the bottom, in the dialog font at size 9, white on the dark picture.
#pragma once

namespace qv::dialogs {
class FrmStartUp;
}

namespace qv::client {

void placeSplashStatus(dialogs::FrmStartUp& splash);

} // namespace qv::client
