// FrmShowErr of the calendar library: the plain error box with a caption, the reporting procedure's
// name, the error text and one OK button, and no detail pane. The library keeps one shared instance;
// it is loaded by the first report and released when the user closes it, so that the next report
// loads it anew. What it holds is plain state; the message-box port puts it on the screen.
#pragma once

#include <QString>

namespace qv::calendar {

struct FrmShowErr {
    bool loaded = false;        // the shared instance exists
    bool visible = false;       // it is on the screen, waiting for OK
    QString caption;            // "Error" / "错误", set when it loads
    QString Txt_Title;          // the reporting procedure's name
    QString Txt_ErrDescription; // "Error" and the number, CR LF, the description
    QString CmdOk;              // "OK" / "确定", set when it loads

    friend bool operator==(const FrmShowErr&, const FrmShowErr&) = default;
};

} // namespace qv::calendar
