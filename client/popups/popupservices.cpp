// The session is reached only through the port, so a pop-up opened without a session (a preview,
// a test) still lists the two local number lists.
#include "popupservices.h"

#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "screenports.h"

#include "datevalue.h"

#include <QApplication>
#include <QTime>
#include <QWidget>

namespace qv::popups {

namespace {
// None of the four pointers is owned here. Whoever sets one has to set null again before its
// object goes, because the functions below use whatever non-null pointer they find.
PopupDataPort* s_port = nullptr;
const Recordset* s_viewTitles = nullptr;
const Recordset* s_viewFields = nullptr;
screens::ScreenRights* s_rights = nullptr;
} // namespace

void setViewFields(const Recordset* viewFields)
{
    s_viewFields = viewFields;
}

const Recordset& viewFields()
{
    // A reference is returned, so the fallback must outlive the call; one static empty recordset
    // serves every caller that finds no rows named.
    static const Recordset none;
    return s_viewFields ? *s_viewFields : none;
}

void setPopupRights(screens::ScreenRights* rights)
{
    s_rights = rights;
}

bool havePermission(qint32 module, qint32 scope, qint32 operation)
{
    return s_rights && s_rights->HavePermission(module, scope, operation);
}

qint16 openListByID(Recordset& rs, qint32 listId, const QString& condition, const QString& orderBy,
                    const QString& groupBy, const QString& masterRecordID)
{
    // Without a port the answer is -1 and rs is left as the caller passed it.
    return s_port ? s_port->openRecordsetByID(rs, listId, condition, orderBy, groupBy, masterRecordID) : qint16(-1);
}

void showDCenterError(const QString& name)
{
    if (s_port)
        s_port->showError(name);
}

void setViewTitles(const Recordset* viewTitles)
{
    s_viewTitles = viewTitles;
}

const Recordset& viewTitles()
{
    static const Recordset none;
    return s_viewTitles ? *s_viewTitles : none;
}

qint16 DataCenterPopupPort::openRecordsetByString(Recordset& rs, const QString& text)
{
    return m_dataCenter.DCenterOpenRecordsetByString(rs, text);
}

Variant DataCenterPopupPort::serverTimeOfDay()
{
    return m_dataCenter.GetSysTime();
}

void DataCenterPopupPort::showError(const QString& name)
{
    m_dataCenter.ShowDCenterError(name);
}

qint16 DataCenterPopupPort::openRecordsetByID(Recordset& rs, qint32 listId, const QString& condition,
                                              const QString& orderBy, const QString& groupBy,
                                              const QString& masterRecordID)
{
    return m_dataCenter.DCenterOpenRecordsetByID(rs, listId, condition, orderBy, groupBy, masterRecordID);
}

void setPopupDataPort(PopupDataPort* port)
{
    s_port = port;
}

PopupDataPort* popupDataPort()
{
    return s_port;
}

qint16 openListSource(Recordset& rs, const QString& text)
{
    // Once a port is set it also answers the local number lists; the fallback below is reached
    // without one.
    if (s_port)
        return s_port->openRecordsetByString(rs, text);
    // rs is replaced before the result is known, so after -1 its former rows are gone too.
    rs = client::localPickList(text);
    return rs.isOpen() ? 0 : -1;
}

Variant serverTimeOfDay()
{
    if (s_port)
        return s_port->serverTimeOfDay();
    // The time of day is carried as a date value on the epoch day, so the date part stays fixed. A
    // failed conversion gives an empty Variant.
    const Result<double> day = dates::fromDateTime(dates::epoch(), QTime::currentTime());
    return day.ok() ? Variant::fromDate(day.value()) : Variant();
}

void setFrmFocus(QWidget* form)
{
    // Focus that is already inside stays where it is, so the user is not moved out of the control
    // in use.
    if (!form || screens::MdlProcessForm::focusInside(form))
        return;
    form->activateWindow();
    // Qt remembers the child that last had the focus even while the window is inactive. The form
    // itself does not count, so that case goes on to the search.
    if (QWidget* inner = form->focusWidget(); inner && inner != form) {
        inner->setFocus();
        return;
    }
    // The focus chain is a ring through the whole window: reaching form again ends the search, and
    // the ancestor test skips controls outside it. isVisibleTo also accepts controls of a form
    // that is not shown yet.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
    // No child takes the focus by Tab, so the form gets it itself.
    form->setFocus();
}

} // namespace qv::popups
