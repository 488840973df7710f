// The waits between the link's tries run the event loop for painting only: what the user types
// meanwhile waits in the queue (the call that is waiting may be the one his last key started).
#include "connectionwatch.h"

#include "clienttexts.h"

#include "frmmain.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace qv::client {
namespace {

struct WatchState {
    QString statusBefore;
    qint64 nextAskMs = kAskAfterMs;
    bool cursorSet = false;
};

void paintFor(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, qMax(1, milliseconds - int(waited.elapsed())));
    } while (waited.elapsed() < milliseconds);
}

} // namespace

void watchConnection(proxy::DataCenter& dc, shell::FrmMain& window, std::function<bool()> signIn)
{
    const std::shared_ptr<proxy::SessionLink>& link = dc.link();
    if (!link)
        return;
    auto state = std::make_shared<WatchState>();
    shell::FrmMain* shown = &window;
    proxy::LinkEvents events;
    events.lost = [state, shown] {
        state->statusBefore = shown->panelText(QStringLiteral("Status"));
        state->nextAskMs = kAskAfterMs;
        shown->setStatusText(ClientTexts::text(210));
        if (!state->cursorSet) {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            state->cursorSet = true;
        }
        paintFor(1);
    };
    events.pause = [](int milliseconds) { paintFor(milliseconds); };
    events.keepTrying = [state](qint64 elapsedMs, const ErrorInfo& why) {
        if (elapsedMs < state->nextAskMs)
            return true;
        // The box takes the normal pointer; the wait comes back with Retry.
        if (state->cursorSet)
            QApplication::restoreOverrideCursor();
        ui::MessageBoxRequest ask;
        ask.title = ClientTexts::text(214);
        ask.text = ClientTexts::text(211).arg(elapsedMs / 1000).arg(why.description);
        ask.icon = ui::MessageIcon::Warning;
        ask.buttons = ui::MessageButtons::RetryCancel;
        ask.defaultButton = 0;
        ask.cancelText = ClientTexts::text(213);
        const ui::MessageAnswer answer = ui::messageBoxPort()->show(ask);
        if (answer == ui::MessageAnswer::Retry) {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            state->nextAskMs = elapsedMs + kAskAfterMs;
            return true;
        }
        state->cursorSet = false;
        // The call that waited returns its failure first; then the program ends.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    };
    events.ended = [state, shown](bool restored) {
        if (state->cursorSet) {
            QApplication::restoreOverrideCursor();
            state->cursorSet = false;
        }
        shown->setStatusText(restored ? ClientTexts::text(215) : state->statusBefore);
    };
    events.signIn = [state, signIn](const ErrorInfo& why) {
        if (state->cursorSet)
            QApplication::restoreOverrideCursor();
        ui::messageBoxPort()->information(why.source, why.description);
        const bool signedIn = signIn && signIn();
        if (state->cursorSet)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return signedIn;
    };
    link->setEvents(std::move(events));
}

} // namespace qv::client
