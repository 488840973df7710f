// The error window is modal: while the port shows it, handlers keep running and may report again. The
// window's state is therefore loaded around the port's call only, and a nested report rewrites the
// texts of the window on the screen instead of opening a second one.
#include "mdlsheets.h"

#include "sftext.h"
#include "sheettexts.h"

#include "errorinfo.h"
#include "messageboxport.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qv::sheets {

namespace {

thread_local FrmShowErr t_window;

// Releases the window when the user has closed it, also when the port throws.
class LoadedWindow {
public:
    LoadedWindow()
    {
        t_window.loaded = true;
        t_window.Caption = sheetText(600);
        t_window.CmdOk = sheetText(600);
    }
    ~LoadedWindow() { t_window = FrmShowErr(); }
    LoadedWindow(const LoadedWindow&) = delete;
    LoadedWindow& operator=(const LoadedWindow&) = delete;
};

} // namespace

void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description)
{
    if (Number == 0 && Description.isEmpty())
        return;
    const QString message =
        sheetText(1) + qv::ErrorInfo::displayNumber(quint32(Number)) + QStringLiteral("\r\n") + Description;
    if (t_window.loaded) {
        t_window.Txt_Title = Title;
        t_window.Txt_ErrDescription = message;
        return;
    }
    LoadedWindow window;
    t_window.Txt_Title = Title;
    t_window.Txt_ErrDescription = message;
    qv::ui::MessageBoxRequest request;
    request.title = t_window.Caption;
    request.text = t_window.Txt_Title + QLatin1Char('\n') + t_window.Txt_ErrDescription;
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

FrmShowErr errorWindow()
{
    return t_window;
}

qint32 TxtEditCommand(SFText* Field, qint32 EditMode)
{
    if (Field == nullptr || EditMode < 0 || EditMode > 5)
        return 0;
    // A locked box gives its text to the clipboard and takes no change, as read-only text boxes do.
    if (Field->Locked() && EditMode != 0)
        return 0;
    if (Field->activeBox() == 0) {
        QLineEdit* box = Field->singleLineBox();
        switch (EditMode) {
        case 0: box->copy(); return 0;
        case 1: box->cut(); return 0;
        case 2: box->paste(); return 0;
        case 3:
            if (!box->isUndoAvailable())
                return 0;
            box->undo();
            return 1;
        case 4:
            if (!box->isRedoAvailable())
                return 0;
            box->redo();
            return 1;
        default:
            // With nothing selected the character after the caret goes.
            if (!box->hasSelectedText())
                box->del();
            else
                box->insert(QString());
            return 0;
        }
    }
    QPlainTextEdit* box = Field->multiLineBox();
    QTextDocument* document = box->document();
    switch (EditMode) {
    case 0: box->copy(); return 0;
    case 1: box->cut(); return 0;
    case 2: box->paste(); return 0;
    case 3:
        if (!document->isUndoAvailable())
            return 0;
        box->undo();
        return 1;
    case 4:
        if (!document->isRedoAvailable())
            return 0;
        box->redo();
        return 1;
    default: {
        QTextCursor cursor = box->textCursor();
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
        return 0;
    }
    }
}

} // namespace qv::sheets
