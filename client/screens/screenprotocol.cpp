// Errors are Status values or exceptions escaping a control; the routines turn them into the
// protocol's answers. The no-authority page is one page per main window, made on first use.
#include "screenprotocol.h"

#include "childform.h"
#include "gridlayout.h"
#include "mdlprocessform.h"
#include "screenports.h"
#include "screenstexts.h"

#include "clsgridtitles.h"
#include "contentcontrol.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmmain.h"
#include "frmnoauth.h"
#include "updateslock.h"

#include <QApplication>

#include <exception>

namespace qv::screens {

namespace {

// Routines for the life of a child form: sizing it and loading its column layouts as it opens,
// saving its active control, and asking, unloading and tidying up as it closes. They share the
// main window and the no-authority page through guarded pointers, which turn null when the object
// is destroyed, so the routines test them at each use. setMainWindow has to run first for sizing,
// unloading the active screen and menu resets to have any effect.
QPointer<shell::FrmMain> s_mainWindow;
QPointer<dialogs::frmNoAuth> s_noAuth;

} // namespace

void ScreenProtocol::setMainWindow(shell::FrmMain* window)
{
    // The page is a child of the old window's screen area, so a change of window drops it and
    // ShowFrmNoAuth makes another under the new one. Setting the same window again keeps it.
    if (s_mainWindow != window)
        delete s_noAuth;
    s_mainWindow = window;
    // The lambda reads the shared pointer at each call instead of capturing the window, so it
    // answers nullptr once the window is gone. A null window installs an empty function.
    MdlProcessForm::setActiveScreenOf(window ? std::function<QWidget*()>([] {
        shell::ChildScreen* screen = s_mainWindow ? s_mainWindow->activeScreen() : nullptr;
        return screen ? screen->widget() : nullptr;
    })
                                             : std::function<QWidget*()>());
}

shell::FrmMain* ScreenProtocol::mainWindow()
{
    return s_mainWindow;
}

const QStringList& ScreenProtocol::savedControlTypes()
{
    // "Sheet" is the record sheet that stands for every record type's form of one record: it
    // holds the field being typed in, which must reach the record before any other control saves it.
    static const QStringList types{
        QStringLiteral("Grid"),        QStringLiteral("Sheet"),       QStringLiteral("Opportunity"), QStringLiteral("Account"),
        QStringLiteral("Contact"),     QStringLiteral("Activity"),    QStringLiteral("Product"),
        QStringLiteral("Expense"),     QStringLiteral("ExpenseItem"), QStringLiteral("UserInfo"),
        QStringLiteral("CompanyAccount"), QStringLiteral("ShortCompanyAccount"), QStringLiteral("PriceList"),
        QStringLiteral("Costing"),     QStringLiteral("Competitor"),  QStringLiteral("Totals"),
        QStringLiteral("Quote"),       QStringLiteral("Proposal"),    QStringLiteral("Monthly"),
        QStringLiteral("Weekly"),      QStringLiteral("Daily"),
    };
    return types;
}

// InitChildForm and TermChildForm both ask here, so the types whose layout is loaded are the ones
// whose layout is saved.
bool ScreenProtocol::hasColumnLayout(const QString& typeName)
{
    return typeName == QLatin1String("Grid") || typeName == QLatin1String("Monthly")
        || typeName == QLatin1String("Weekly");
}

qint16 ScreenProtocol::SetChildFrmSize(QWidget* form)
{
    shell::FrmMain* main = s_mainWindow;
    const ui::UpdatesLock lock(main);
    // rect() starts at 0,0, as a child of the screen area needs: an area at 200,80 sized 800 by
    // 600 gives the form 0,0,800,600, where geometry() would shift it.
    if (form && main)
        form->setGeometry(main->screenArea()->rect());
    return 0;
}

qint16 ScreenProtocol::InitChildForm(ChildForm* form)
{
    if (SetChildFrmSize(form) != 0)
        return -1;
    if (!form)
        return 0;
    // The first grid without titles ends the loop with -1, after earlier grids have been loaded. A
    // failed layout fetch is ignored and does not stop the opening.
    for (const ChildForm::Control& c : form->contentControls()) {
        if (!c.control || !hasColumnLayout(c.control->controlTypeName()))
            continue;
        grid::ClsGridTitles* titles = c.control->titlesOfControl();
        if (!titles) {
            ShowError(91, ScreensTexts::text(ScreensTexts::GridWithoutTitles).arg(c.name));
            return -1;
        }
        (void)GetSvrValGridInformation(*titles);
    }
    return 0;
}

qint16 ScreenProtocol::TermChildForm(ChildForm* form)
{
    // Runs before the null check, so the menus are reset even when no form is given.
    if (s_mainWindow)
        (void)s_mainWindow->SetMenuToolbarDefaultStatus();
    if (!form)
        return 0;
    // The try encloses the whole loop: an exception from one control skips the controls after it,
    // and the answer is still 0.
    try {
        for (const ChildForm::Control& c : form->contentControls()) {
            if (c.control && hasColumnLayout(c.control->controlTypeName())) {
                if (grid::ClsGridTitles* titles = c.control->titlesOfControl())
                    (void)SaveGridInfomationToSvr(*titles);
            }
            // The file module forgets the document as it deletes it, so this runs once.
            if (s_files && s_files->hasTempFile())
                s_files->DeleteTempFile();
        }
    } catch (const std::exception&) {
        // Tear-down never keeps a screen open.
    }
    return 0;
}

bool ScreenProtocol::SaveActiveControl(controls::ContentControl* control)
{
    if (!control)
        return false;
    // The match is exact and case-sensitive. A type not listed answers false without Save being
    // called, just as a null control does.
    if (!savedControlTypes().contains(control->controlTypeName()))
        return false;
    return control->Save();
}

qint16 ScreenProtocol::UnloadActiveFrm()
{
    shell::FrmMain* main = s_mainWindow;
    if (!main || !main->activeScreen())
        return 0;
    // The window's true means the screen stayed open, so it becomes -1 here.
    return main->UnloadActiveFrm() ? -1 : 0;
}

qint16 ScreenProtocol::UnloadChildFrm(ChildForm* form)
{
    if (!form)
        return 0;
    try {
        bool cancel = false;
        form->Form_QueryUnload(cancel);
        // Either flag stops the close before Form_Unload, so a refused close keeps the temporary
        // document and the chosen path.
        if (cancel || MdlProcessForm::UnloadCancelled)
            return -1;
        form->Form_Unload();
        if (s_files) {
            s_files->DeleteTempFile();
            s_files->forgetChosenPath();
        }
    } catch (const std::exception&) {
        return -1;
    }
    // Read again because the flag is shared and may have been set since the first test.
    return MdlProcessForm::UnloadCancelled ? -1 : 0;
}

void ScreenProtocol::SetFrmFocus(QWidget* form)
{
    if (!form)
        return;
    const QWidget* focus = QApplication::focusWidget();
    // Focus already inside the form stays where the user put it. isAncestorOf is false for the
    // form itself, so a form holding the focus goes on and can pass it to an inner control.
    if (focus && form->isAncestorOf(focus))
        return;
    QWidget* target = form;
    // The main window stands for its active screen; with none, target is null and the focus is
    // left alone.
    if (s_mainWindow && form == s_mainWindow.data()) {
        shell::ChildScreen* active = s_mainWindow->activeScreen();
        target = active ? active->widget() : nullptr;
    }
    if (!target || !target->isVisible() || !target->isEnabled())
        return;
    target->activateWindow();
    // As a window that is activated: the control that had the focus last gets it back.
    QWidget* inner = target->focusWidget();
    (inner && target->isAncestorOf(inner) ? inner : target)->setFocus(Qt::OtherFocusReason);
}

qint16 ScreenProtocol::ReleaseFrm(QPointer<QWidget>& form)
{
    // Clears only the caller's pointer; the widget is not deleted.
    form = nullptr;
    return 0;
}

void ScreenProtocol::ShowError(qint32 number, QString description)
{
    dialogs::ErrorReporter::instance().ShowErrMessage(ScreensTexts::text(ScreensTexts::Error), number, description);
}

qint16 ScreenProtocol::ShowFrmNoAuth(const QString& text)
{
    if (!s_noAuth)
        s_noAuth = new dialogs::frmNoAuth(s_mainWindow ? s_mainWindow->screenArea() : nullptr);
    s_noAuth->Title(text);
    s_noAuth->show();
    s_noAuth->raise();
    return 0;
}

void ScreenProtocol::HideFrmNoAuth()
{
    // The page is kept hidden, and the next ShowFrmNoAuth reuses it with a new title.
    if (s_noAuth)
        s_noAuth->hide();
}

dialogs::frmNoAuth* ScreenProtocol::noAuthPage()
{
    return s_noAuth;
}

} // namespace qv::screens
