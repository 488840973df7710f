// The Show routines keep the launchers' shape: anchor, form, members one by one (each announced
// to the form), then show. A form that cannot be made (no factory named) fails like any other
// step: -1 or none, no message, the anchor already stored.
#include "globalproperty.h"

#include "frmpoplisttextgray.h"
#include "sessionports.h"

#include "frmpoplistid.h"
#include "frmpoplisttext.h"
#include "frmpoptext.h"
#include "popform.h"
#include "popformregistry.h"
#include "popupservices.h"

#include "recordset.h"
#include "twipsscale.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace qv::manager {

namespace {

using popups::PopupBuild;
using screens::PopForm;
using screens::PopFormRegistry;

// Not owned. OpenRecordsetBySQL reads it at each call, so a change made by installPopups or
// uninstallPopups takes effect from the next query on, also for a pop-up that is already open.
DataPort* s_dataCenter = nullptr;

// The pop-ups' reads go to the data session; the system manager's pop-ups show no errors of their
// own and ask no time of day.
class ManagerPopupPort : public popups::PopupDataPort {
public:
    // Going through OpenRecordsetBySQL gives a pop-up's query the same treatment as a screen's: rs
    // is emptied first, and the answer is 0 or -1, the latter also when no session is named.
    qint16 openRecordsetByString(Recordset& rs, const QString& text) override
    {
        return GlobalProperty::OpenRecordsetBySQL(rs, text);
    }
    Variant serverTimeOfDay() override { return {}; }
    void showError(const QString&) override {}
};

// One object with static storage, because setPopupDataPort is given its address; that address is
// also how uninstallPopups recognises its own port.
ManagerPopupPort s_port;

// Stores value in the member that the pointer names, then tells the form the member's name. The
// assignment has to come first so that the form finds the new value when it is told. T and V are
// deduced separately, so the value may be of another type that converts to the member's.
template<class T, class V>
void set(PopForm& form, T PopForm::*member, V&& value, const char* name)
{
    form.*member = std::forward<V>(value);
    form.memberAssigned(name);
}

// parentForm is the parent a newly made form gets; an instance that already exists may still sit
// under another window, which showOwned puts right.
PopForm* sharedForm(const char* name, QWidget* parentForm)
{
    return PopFormRegistry::shared(QLatin1String(name), parentForm);
}

// Modeless, owned by the parent window.
void showOwned(PopForm& form, QWidget* parentForm)
{
    // setParent hides a widget, so a form that is on screen stays with its present parent. The
    // window flags are passed again because setParent without them would turn the pop-up into an
    // ordinary child drawn inside parentForm.
    if (parentForm && form.parentWidget() != parentForm && !form.isVisible())
        form.setParent(parentForm, form.windowFlags());
    // The Show routines come here after their last set call, so loading finds the members in
    // place; a member set later would miss it.
    form.ensureLoaded();
    form.show();
    // show does nothing for a form that is already visible, so the activation is asked for
    // separately.
    form.activateWindow();
}

// The common path of the two text lists, which differ just in the registered name and so in the
// class the factory makes. A member added here reaches both.
qint16 showTextList(const char* name, QWidget* parentForm, const screens::PopRect& anchor,
                    datasource::ClsRecordset* dataSource, const QString& fieldName, const Variant& value,
                    const QString& viewByString, const QString& viewByFieldName)
{
    GlobalProperty::g_PopAnchorRect = anchor;
    PopForm* form = sharedForm(name, parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldName, fieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, value, "m_Value");
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByFieldName, viewByFieldName, "m_ViewByFieldName");
    showOwned(*form, parentForm);
    return 0;
}

} // namespace

// A twip is 1/1440 inch, so a screen of 96 logical dots per inch has 1440 / 96 = 15 twips per
// pixel and one of 144 has 10. The two directions are kept apart since their densities may differ.
// The values don't follow a later change of screen: call this again then.
void GlobalProperty::GetTwipsPerPixel()
{
    QScreen* screen = nullptr;
    if (const QWidget* main = screens::MdlProcessForm::mainWindow())
        screen = main->screen();
    // Reached without a main window and also when the main window has no screen to name.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the default TwipsScale supplies the figures, so both members are still
    // assigned.
    const ui::TwipsScale s =
        screen ? ui::TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()) : ui::TwipsScale();
    g_TwipsPerPixelX = s.twipsPerPixelX();
    g_TwipsPerPixelY = s.twipsPerPixelY();
}

// Has to run before the first Show routine, which finds its form by the names registered here. The
// factories capture nothing, so they hold no tie to dataCenter and stay usable after
// uninstallPopups.
void GlobalProperty::installPopups(DataPort* dataCenter)
{
    s_dataCenter = dataCenter;
    PopFormRegistry::registerForm(QStringLiteral("FrmPopListText"), [](QWidget* parent) -> PopForm* {
        return new popups::FrmPopListText(parent, PopupBuild::SystemManager);
    });
    PopFormRegistry::registerForm(QStringLiteral("FrmPopListID"), [](QWidget* parent) -> PopForm* {
        return new popups::FrmPopListID(parent, PopupBuild::SystemManager);
    });
    PopFormRegistry::registerForm(QStringLiteral("FrmPopText"), [](QWidget* parent) -> PopForm* {
        return new popups::FrmPopText(parent, PopupBuild::SystemManager);
    });
    // No build is passed here: the grey list's constructor chooses the text kind and the system
    // manager build itself.
    PopFormRegistry::registerForm(QStringLiteral("FrmPopListTextGray"),
                                  [](QWidget* parent) -> PopForm* { return new FrmPopListTextGray(parent); });
    popups::setPopupDataPort(&s_port);
}

// Call it before the data session is destroyed, since s_dataCenter is a plain pointer that would
// otherwise dangle. Queries made afterwards answer -1.
void GlobalProperty::uninstallPopups()
{
    s_dataCenter = nullptr;
    // A port that someone else has set in the meantime stays in force; ours is withdrawn only
    // while it is the current one.
    if (popups::popupDataPort() == &s_port)
        popups::setPopupDataPort(nullptr);
}

// Does not use showTextList because this list works with a pair of fields, the ID and the name, on
// both the record's side and the list's, and is also told its parent window. That window is held
// in a QPointer, which turns null if the window is destroyed while the pop-up still exists.
qint16 GlobalProperty::ShowPopListID(QWidget* parentForm, const screens::PopRect& anchor,
                                     datasource::ClsRecordset* dataSource, const QString& FieldIDName,
                                     const QString& FieldName, const Variant& Value, const QString& ViewByString,
                                     const QString& ViewByFieldIDName, const QString& ViewByFieldName)
{
    g_PopAnchorRect = anchor;
    PopForm* form = sharedForm("FrmPopListID", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldIDName, FieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_FieldName, FieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, Value, "m_Value");
    set(*form, &PopForm::m_ViewByString, ViewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByFieldIDName, ViewByFieldIDName, "m_ViewByFieldIDName");
    set(*form, &PopForm::m_ViewByFieldName, ViewByFieldName, "m_ViewByFieldName");
    set(*form, &PopForm::m_ParentForm, QPointer<QWidget>(parentForm), "m_ParentForm");
    showOwned(*form, parentForm);
    return 0;
}

qint16 GlobalProperty::ShowPopListText(QWidget* parentForm, const screens::PopRect& anchor,
                                       datasource::ClsRecordset* dataSource, const QString& FieldName,
                                       const Variant& Value, const QString& ViewByString,
                                       const QString& ViewByFieldName)
{
    return showTextList("FrmPopListText", parentForm, anchor, dataSource, FieldName, Value, ViewByString,
                        ViewByFieldName);
}

qint16 GlobalProperty::ShowPopListTextGray(QWidget* parentForm, const screens::PopRect& anchor,
                                           datasource::ClsRecordset* dataSource, const QString& FieldName,
                                           const Variant& Value, const QString& ViewByString,
                                           const QString& ViewByFieldName)
{
    return showTextList("FrmPopListTextGray", parentForm, anchor, dataSource, FieldName, Value, ViewByString,
                        ViewByFieldName);
}

// Hands back the form so that the caller can go on working with it. The caller does not own it and
// must not keep the pointer past the form's closing, as the form drops itself then.
PopForm* GlobalProperty::ShowPopText(QWidget* parentForm, const screens::PopRect& anchor,
                                     datasource::ClsRecordset* dataSource, const QString& FieldName,
                                     const Variant& Value)
{
    g_PopAnchorRect = anchor;
    PopForm* form = sharedForm("FrmPopText", parentForm);
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldName, FieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, Value, "m_Value");
    showOwned(*form, parentForm);
    return form;
}

// Whatever the outcome, the rows vRecordset held before are gone, so a caller can't mistake old
// rows for the answer to a failed query.
qint16 GlobalProperty::OpenRecordsetBySQL(Recordset& vRecordset, const QString& sql)
{
    vRecordset.close();
    vRecordset = Recordset();
    // Tested after the reset, so that a call without a session leaves an empty recordset too.
    if (!s_dataCenter)
        return -1;
    // Any negative answer becomes -1 and anything else 0: an answer of 5 gives 0, one of -3 gives
    // -1.
    return s_dataCenter->OpenRecordsetByString(vRecordset, sql) < 0 ? -1 : 0;
}

} // namespace qv::manager
