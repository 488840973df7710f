// The windows are modal: while the port shows one, handlers of the program keep running and may
// report again. Each window therefore has a per-thread "open" record that nested reports update
// instead of stacking a second box on top of the first.
#include "mdlprocess.h"

#include "datasourcetexts.h"

#include "errorinfo.h"
#include "messageboxport.h"

namespace qv::datasource::MdlProcess {

namespace {
thread_local ReportWindow t_errorWindow;
thread_local ReportWindow t_infoWindow;

// Clears the "open" mark even when the port throws, so that a later report shows its window again.
class OpenWindow {
public:
    explicit OpenWindow(ReportWindow& window) : m_window(window) { m_window.open = true; }
    ~OpenWindow() { m_window.open = false; }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

private:
    ReportWindow& m_window;
};

class ReportInProgress {
public:
    explicit ReportInProgress(ReportState& state) : m_state(state) { m_state.enter(); }
    ~ReportInProgress() { m_state.leave(); }
    ReportInProgress(const ReportInProgress&) = delete;
    ReportInProgress& operator=(const ReportInProgress&) = delete;

private:
    ReportState& m_state;
};

QString boxText(const ReportWindow& window)
{
    return window.title.isEmpty() ? window.description : window.title + QLatin1Char('\n') + window.description;
}
} // namespace

void ShowErrMessage(const QString& Source, quint32 Number, const QString& Description, ReportState& SysErrState)
{
    if (Number == 0)
        return;
    ReportInProgress inProgress(SysErrState);
    t_errorWindow.caption = Source;
    t_errorWindow.title = dsText(106) + qv::ErrorInfo::displayNumber(Number);
    t_errorWindow.description = Description;
    if (t_errorWindow.open)
        return;
    OpenWindow open(t_errorWindow);
    qv::ui::MessageBoxRequest request;
    request.title = t_errorWindow.caption;
    request.text = boxText(t_errorWindow);
    (void)qv::ui::messageBoxPort()->show(request);
}

int ShowErrMsgBox(const QString& Title, quint32 Number, const QString& Description, ReportState& SysErrState,
                  int& Buttons)
{
    if (Number == 0)
        return 0;
    ReportInProgress inProgress(SysErrState);
    const QString text = dsText(106) + qv::ErrorInfo::displayNumber(Number) + QStringLiteral("\r\n") + Description;
    return int(qv::ui::messageBoxPort()->showStyle(text, Buttons, Title));
}

void ShowInfoMessage(const QString& Text, ReportState& SysErrState)
{
    ReportInProgress inProgress(SysErrState);
    t_infoWindow.caption = dsText(602);
    t_infoWindow.title.clear();
    t_infoWindow.description = Text;
    if (t_infoWindow.open)
        return;
    OpenWindow open(t_infoWindow);
    qv::ui::MessageBoxRequest request;
    request.title = t_infoWindow.caption;
    request.text = t_infoWindow.description;
    (void)qv::ui::messageBoxPort()->show(request);
}

ReportWindow errorWindow()
{
    return t_errorWindow;
}

ReportWindow infoWindow()
{
    return t_infoWindow;
}

} // namespace qv::datasource::MdlProcess
