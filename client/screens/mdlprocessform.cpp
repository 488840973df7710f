// The register holds QPointers, so a form that is deleted from outside (its owner went first) leaves
// an empty entry that the next walk drops. A walk looks the entry up again after each close, since a
// close handler may run other code that changes the list.
#include "mdlprocessform.h"

#include "popform.h"

#include <QApplication>

namespace qv::screens {

namespace {

// Puts the walking flag back on every way out.
class WalkGuard {
public:
    explicit WalkGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~WalkGuard() { m_flag = m_previous; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

// The form's window becomes the active one and the focus goes to the control that had it last, else
// to its first control that takes the focus, as a window does when it is activated.
void giveFocus(QWidget* form)
{
    if (!form)
        return;
    form->activateWindow();
    if (QWidget* inner = form->focusWidget(); inner && inner != form) {
        inner->setFocus();
        return;
    }
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
    form->setFocus();
}

} // namespace

bool MdlProcessForm::focusInside(const QWidget* form)
{
    const QWidget* focus = QApplication::focusWidget();
    return form && focus && focus != form && form->isAncestorOf(focus);
}

qint16 MdlProcessForm::AddPopFrm(QWidget* form)
{
    if (!form)
        return 0;
    Entry entry{form, form->testAttribute(Qt::WA_DeleteOnClose), {}};
    // A field's pop-up is opened through the main window for the screen the user works in.
    if (const auto* pop = qobject_cast<const PopForm*>(form);
        pop && s_mainWindow && pop->m_ParentForm == s_mainWindow && s_activeScreen)
        entry.screen = s_activeScreen();
    // Held alive while registered: a close that the register did not make must not free it.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    s_popFrms.append(entry);
    return 0;
}

bool MdlProcessForm::unloadEntry(const Entry& entry)
{
    const bool closed = entry.form->close();
    return closed && !UnloadCancelled;
}

void MdlProcessForm::release(const Entry& entry)
{
    for (qsizetype j = s_popFrms.size() - 1; j >= 0; --j) {
        if (s_popFrms.at(j).form == entry.form) {
            s_popFrms.removeAt(j);
            break;
        }
    }
    if (entry.form && entry.deleteOnClose)
        entry.form->deleteLater();
}

qint16 MdlProcessForm::UnloadChildPopFrm(QWidget* form)
{
    if (s_walking || !focusInside(form))
        return 0;
    WalkGuard guard(s_walking);
    bool closedOne = false;
    for (qsizetype i = s_popFrms.size() - 1; i >= 0; --i) {
        if (i >= s_popFrms.size())
            i = s_popFrms.size() - 1;
        if (i < 0)
            break;
        const Entry entry = s_popFrms.at(i);
        if (!entry.form) {
            s_popFrms.removeAt(i);
            continue;
        }
        if (entry.form == form)
            return 0;
        UnloadCancelled = false;
        if (!unloadEntry(entry)) {
            if (!closedOne)
                giveFocus(entry.form);
            UnloadCancelled = false;
            return -1;
        }
        release(entry);
        closedOne = true;
    }
    return 0;
}

qint16 MdlProcessForm::UnloadPopFrmsOf(QWidget* owner)
{
    if (s_walking || !owner)
        return 0;
    WalkGuard guard(s_walking);
    // The form a pop-up was opened for: its parent form, else its parent widget.
    const auto parentOf = [](const QWidget* form) -> const QWidget* {
        if (const auto* pop = qobject_cast<const PopForm*>(form); pop && pop->m_ParentForm)
            return pop->m_ParentForm;
        return form->parentWidget();
    };
    const auto ownedBy = [&](const QWidget* form) {
        for (const QWidget* at = parentOf(form); at; at = parentOf(at)) {
            if (at == owner || owner->isAncestorOf(at))
                return true;
            if (at == form)
                return false;
        }
        return false;
    };
    for (qsizetype i = s_popFrms.size() - 1; i >= 0; --i) {
        if (i >= s_popFrms.size())
            i = s_popFrms.size() - 1;
        if (i < 0)
            break;
        const Entry entry = s_popFrms.at(i);
        if (!entry.form) {
            s_popFrms.removeAt(i);
            continue;
        }
        if (!ownedBy(entry.form) && entry.screen != owner)
            continue;
        UnloadCancelled = false;
        if (!unloadEntry(entry)) {
            giveFocus(entry.form);
            UnloadCancelled = false;
            return -1;
        }
        release(entry);
    }
    return 0;
}

qint16 MdlProcessForm::SetFocusPopFrm()
{
    if (!s_popFrms.isEmpty())
        giveFocus(s_popFrms.last().form);
    return 0;
}

qint16 MdlProcessForm::UnloadPopFrm(QWidget* form)
{
    if (s_walking || !focusInside(form))
        return 0;
    WalkGuard guard(s_walking);
    for (qsizetype i = s_popFrms.size() - 1; i >= 0; --i) {
        const Entry entry = s_popFrms.at(i);
        if (!entry.form) {
            s_popFrms.removeAt(i);
            continue;
        }
        if (entry.form != form)
            continue;
        UnloadCancelled = false;
        if (!unloadEntry(entry)) {
            giveFocus(entry.form);
            return -1;
        }
        release(entry);
        return 0;
    }
    return 0;
}

qint16 MdlProcessForm::CommitPendingPopFrms()
{
    if (s_walking)
        return 0;
    // A form closed on the way may take others with it.
    QList<QPointer<QWidget>> forms;
    for (QWidget* form : PopFrms())
        forms.append(form);
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        auto* pop = qobject_cast<PopForm*>(forms.at(i).data());
        if (pop && !pop->commitPending())
            return -1;
    }
    return 0;
}

QList<QWidget*> MdlProcessForm::PopFrms()
{
    QList<QWidget*> forms;
    for (const Entry& entry : s_popFrms)
        if (entry.form)
            forms.append(entry.form);
    return forms;
}

void MdlProcessForm::resetForTests()
{
    s_popFrms.clear();
    s_walking = false;
    UnloadCancelled = false;
    PopAnchorRect = {};
    PopFieldPairs.clear();
}

} // namespace qv::screens
