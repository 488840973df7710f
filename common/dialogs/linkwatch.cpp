// The waits between the link's tries run the event loop for painting only: what the user types
// meanwhile waits in the queue (the call that is waiting may be the one his last key started).
#include "linkwatch.h"

#include "dialogtexts.h"

#include "messageboxport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace qv::dialogs {
namespace {

struct WatchState {
    LinkWatchShow show;
    QString statusBefore;
    qint64 nextAskMs = kAskAfterMs;
    bool cursorSet = false;

    void waitCursor(bool on)
    {
        // A program without a screen (a tool run from a script) has no pointer to set.
        if (on == cursorSet || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        if (on)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
        cursorSet = on;
    }
    void setStatus(const QString& text) const
    {
        if (show.setStatus)
            show.setStatus(text);
    }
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

rpc::LinkEvents watchLink(LinkWatchShow show)
{
    auto state = std::make_shared<WatchState>();
    state->show = std::move(show);
    rpc::LinkEvents events;
    events.lost = [state] {
        state->statusBefore = state->show.status ? state->show.status() : QString();
        state->nextAskMs = kAskAfterMs;
        state->waitCursor(true);
        state->setStatus(DialogTexts::text(5010));
        paintFor(1);
    };
    events.pause = [](int milliseconds) { paintFor(milliseconds); };
    events.keepTrying = [state](qint64 elapsedMs, const ErrorInfo& why) {
        if (elapsedMs < state->nextAskMs)
            return true;
        // The box takes the normal pointer; the wait comes back with Retry.
        state->waitCursor(false);
        ui::MessageBoxRequest ask;
        ask.title = DialogTexts::text(5014);
        ask.text = DialogTexts::text(5011).arg(elapsedMs / 1000).arg(why.description);
        ask.icon = ui::MessageIcon::Warning;
        ask.buttons = ui::MessageButtons::RetryCancel;
        ask.defaultButton = 0;
        ask.cancelText = DialogTexts::text(5013);
        if (ui::messageBoxPort()->show(ask) == ui::MessageAnswer::Retry) {
            state->waitCursor(true);
            state->nextAskMs = elapsedMs + kAskAfterMs;
            return true;
        }
        // The call that waited returns its failure first; then the program ends.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    };
    events.ended = [state](bool restored) {
        state->waitCursor(false);
        state->setStatus(restored ? DialogTexts::text(5015) : state->statusBefore);
    };
    if (state->show.signInTelling) {
        events.signIn = [state](const ErrorInfo& why) {
            const bool waiting = state->cursorSet;
            state->waitCursor(false);
            const bool signedIn = state->show.signInTelling(why);
            state->waitCursor(waiting);
            return signedIn;
        };
    } else if (state->show.signIn) {
        events.signIn = [state](const ErrorInfo& why) {
            const bool waiting = state->cursorSet;
            state->waitCursor(false);
            ui::messageBoxPort()->information(why.source, why.description);
            const bool signedIn = state->show.signIn();
            state->waitCursor(waiting);
            return signedIn;
        };
    }
    return events;
}

} // namespace qv::dialogs
