// Every launcher follows one shape: anchor, form, members in the fixed order with m_ParentForm
// after them (the master record's key after that), then show or load. A missing pop-up form (no
// factory registered) is a failure like any other: -1 or null, without a message.
#include "poplaunchers.h"

#include "popform.h"
#include "popformregistry.h"
#include "screenstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "userright/mdlprocessoperation.h"

#include <QObject>
#include <QWidget>

namespace qv::screens {

namespace {

// Writes a member of the pop-up through a member pointer and then names it to the form, so a form
// that reacts in memberAssigned finds the new value already stored. T and V are deduced apart,
// which lets a caller pass any type that can be assigned to the member. The compiler does not
// compare name with the member pointer: the two are kept in step by hand.
template<class T, class V>
void set(PopForm& form, T PopForm::*member, V&& value, const char* name)
{
    // A temporary such as Variant::fromString(...) is moved in, while a named argument is copied
    // and stays usable for the caller.
    form.*member = std::forward<V>(value);
    form.memberAssigned(name);
}

// The pairs live in MdlProcessForm, not in the form, so one list serves all pop-ups: each call
// here replaces what the call before it left, and a launcher that takes no pairs leaves the old
// list standing. The form learns of the change under the name PopFieldPairs, as if it were a
// member of its own.
void setPairs(PopForm& form, const PopFieldPairList& pairs)
{
    MdlProcessForm::PopFieldPairs = pairs;
    form.memberAssigned("PopFieldPairs");
}

// The QPointer turns null when the parent form is destroyed, so a pop-up that is kept longer can
// test it before use.
void setParentForm(PopForm& form, QWidget* parentForm)
{
    set(form, &PopForm::m_ParentForm, QPointer<QWidget>(parentForm), "m_ParentForm");
}

// Given and not Null: the form takes the key as text.
void setMasterRecord(PopForm& form, const Variant& masterRecordID)
{
    // On this return memberAssigned is not called either, so the form gets no sign that a key was
    // considered.
    if (masterRecordID.isMissing())
        return;
    // A key that has no text form is treated like a missing one: the member keeps its value and
    // the launcher still goes on to open the pop-up.
    const Result<QString> text = masterRecordID.toString();
    if (text.ok())
        set(form, &PopForm::m_ViewByMasterRecordID, text.value(), "m_ViewByMasterRecordID");
}

// Modeless, owned by the parent form.
void showOwned(PopForm& form, QWidget* parentForm)
{
    // A shared form may still hang on the parent of an earlier call, so it moves to the present
    // one. A visible form is left where it is, because setParent hides a widget. The window flags
    // are passed along because setParent without them would turn the pop-up into a plain child
    // widget inside the parent.
    if (parentForm && form.parentWidget() != parentForm && !form.isVisible())
        form.setParent(parentForm, form.windowFlags());
    // Loading comes after the members and the parent are set and before the form is shown, so the
    // load can work from the context that the launcher has just handed over.
    form.ensureLoaded();
    form.show();
    // For a shared form that is already on the screen show() changes nothing; this call is what
    // asks for the keyboard focus.
    form.activateWindow();
}

// For the pop-ups that are made anew on each call: members that the launcher does not set keep the
// form's initial values.
PopForm* newForm(const char* name, QWidget* parentForm)
{
    return PopFormRegistry::create(QLatin1String(name), parentForm);
}

// For the pop-ups that exist once. Members still hold what the last opening put there, so a
// launcher has to assign each member its form depends on, even when the value is empty or false.
PopForm* sharedForm(const char* name, QWidget* parentForm)
{
    return PopFormRegistry::shared(QLatin1String(name), parentForm);
}

// Local copies go to ShowErrMessage, so nothing it does to its arguments reaches the caller's
// values.
void reportError(qint32 number, const QString& description)
{
    qint32 n = number;
    QString d = description;
    dialogs::ErrorReporter::instance().ShowErrMessage(ScreensTexts::text(ScreensTexts::Error), n, d);
}

// Fills the list form for both ShowPopListID and LoadPopListID, so shown and merely loaded forms
// get the same members in the same order. It neither loads nor shows; that is left to the caller.
PopForm* prepareListID(PopForm* form, QWidget* parentForm, datasource::ClsRecordset* dataSource,
                       const QString& fieldIDName, const QString& fieldName, const Variant& value,
                       const QString& viewByString, const QString& viewByFieldIDName, const QString& viewByFieldName)
{
    // Takes a null form and hands it back, so the callers can nest the lookup in the call and test
    // the result once.
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldIDName, fieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_FieldName, fieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, value, "m_Value");
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByFieldIDName, viewByFieldIDName, "m_ViewByFieldIDName");
    set(*form, &PopForm::m_ViewByFieldName, viewByFieldName, "m_ViewByFieldName");
    // The parent goes in after the list's own members, so a form that acts on m_ParentForm has the
    // rest of its context by then.
    setParentForm(*form, parentForm);
    return form;
}

// Does for ShowPopPick and LoadPopPick what prepareListID does for the list form. The column names
// are wrapped in a Variant because m_ColumnsName also has to hold a number, as in
// ShowPopNewDelete.
PopForm* preparePick(PopForm* form, QWidget* parentForm, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const Variant& idValue, const QString& viewByFieldIDName,
                     const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
                     qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID)
{
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldIDName, fieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_IDValue, idValue, "m_IDValue");
    set(*form, &PopForm::m_ViewByFieldIDName, viewByFieldIDName, "m_ViewByFieldIDName");
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    // The pairs keep their place between m_ColumnsName and m_ViewByString; the form is notified in
    // exactly this order.
    setPairs(*form, fieldPairs);
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByColumnsName, viewByColumnsName, "m_ViewByColumnsName");
    set(*form, &PopForm::m_ViewByCondition, viewByCondition, "m_ViewByCondition");
    setParentForm(*form, parentForm);
    // Comes last and may do nothing: with no key given, m_ViewByMasterRecordID stays as the new
    // form initialised it.
    setMasterRecord(*form, masterRecordID);
    return form;
}

// Stops before the parent form, unlike preparePick, because LoadPopPickNew still has two text
// members to set ahead of it. Each caller must therefore call setParentForm itself before the form
// is loaded or shown.
PopForm* preparePickNew(PopForm* form, QWidget* parentForm, datasource::ClsRecordset* dataSource,
                        const QString& fieldIDName, const Variant& idValue, const QString& columnsName,
                        const PopFieldPairList& fieldPairs)
{
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldIDName, fieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_IDValue, idValue, "m_IDValue");
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    setPairs(*form, fieldPairs);
    return form;
}

// The common body of ShowPopAdd and ShowPopAddNew, which differ in the form's name and in whether
// the form is given m_Repeat.
qint16 showAdd(const char* formName, bool withRepeat, QWidget* parentForm, const PopRect& rect,
               datasource::ClsRecordset* dataSource, const QString& fieldIDName, const QString& viewByFieldIDName,
               const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
               qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID, bool repeat,
               bool updateLast)
{
    // The anchor is set before the form is created, so the form can find its position at any later
    // point, even during its creation. It is shared by all pop-ups and stays at this rectangle
    // until another launcher replaces it, also when no form is found below.
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = newForm(formName, parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldIDName, fieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_ViewByFieldIDName, viewByFieldIDName, "m_ViewByFieldIDName");
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    setPairs(*form, fieldPairs);
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByColumnsName, viewByColumnsName, "m_ViewByColumnsName");
    set(*form, &PopForm::m_ViewByCondition, viewByCondition, "m_ViewByCondition");
    set(*form, &PopForm::m_UpdateLast, updateLast, "m_UpdateLast");
    // With withRepeat false the value of repeat is ignored: m_Repeat is not written and the form
    // is not notified of it.
    if (withRepeat)
        set(*form, &PopForm::m_Repeat, repeat, "m_Repeat");
    setParentForm(*form, parentForm);
    setMasterRecord(*form, masterRecordID);
    showOwned(*form, parentForm);
    // The form is modeless, so 0 says that it was opened and nothing about what the user does in
    // it afterwards.
    return 0;
}

} // namespace

// The braces fill PopRect by position, so its members must stay in the order left, top, right,
// bottom. The numbers pass through unchanged, with no conversion between twips and pixels.
PopRect popRectOf(const controls::Rect& rect)
{
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// Answers the form itself where the other Show launchers answer 0, so the caller can go on working
// with it. It is the shared instance: the next call returns it again with the members of another
// field, and the caller must not delete it.
PopForm* ShowPopText(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldName, const Variant& value)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = sharedForm("FrmPopText", parentForm);
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldName, fieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, value, "m_Value");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return form;
}

// Called again while the form is open, it points the same form at the new field, and showOwned
// then leaves the form's parent as it was.
qint16 ShowPopDateTime(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldName, const Variant& value)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = sharedForm("FrmPopDateTime", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldName, fieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, value, "m_Value");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Carries no ID field, in contrast to ShowPopListID: the list is described by viewByString and
// viewByFieldName, and the value belongs to fieldName alone.
qint16 ShowPopListText(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldName, const Variant& value, const QString& viewByString,
                       const QString& viewByFieldName)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = sharedForm("FrmPopListText", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_FieldName, fieldName, "m_FieldName");
    set(*form, &PopForm::m_Value, value, "m_Value");
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByFieldName, viewByFieldName, "m_ViewByFieldName");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Opens the same shared form that LoadPopListID hands out, so a call here also changes the members
// of a form that a caller got from there.
qint16 ShowPopListID(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const QString& fieldName, const Variant& value,
                     const QString& viewByString, const QString& viewByFieldIDName, const QString& viewByFieldName)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = prepareListID(sharedForm("FrmPopListID", parentForm), parentForm, dataSource, fieldIDName,
                                  fieldName, value, viewByString, viewByFieldIDName, viewByFieldName);
    // prepareListID passes a missing form through as null, and this is where it becomes -1.
    if (!form)
        return -1;
    showOwned(*form, parentForm);
    return 0;
}

// Prepares the form as ShowPopListID does but leaves out showOwned, so the form is neither shown,
// activated nor moved to another parent widget here; only m_ParentForm names the caller.
PopForm* LoadPopListID(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldIDName, const QString& fieldName, const Variant& value,
                       const QString& viewByString, const QString& viewByFieldIDName, const QString& viewByFieldName)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = prepareListID(sharedForm("FrmPopListID", parentForm), parentForm, dataSource, fieldIDName,
                                  fieldName, value, viewByString, viewByFieldIDName, viewByFieldName);
    // The caller gets a form that is ready for use; with no form the load is skipped and null goes
    // back.
    if (form)
        form->ensureLoaded();
    return form;
}

// Makes a new form on each call, so a picker opened from within another picker does not overwrite
// the first one's members. The anchor and the field pairs are shared all the same and now belong
// to the newer call.
qint16 ShowPopPick(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                   const QString& fieldIDName, const Variant& idValue, const QString& viewByFieldIDName,
                   const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
                   qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = preparePick(newForm("FrmPopPick", parentForm), parentForm, dataSource, fieldIDName, idValue,
                                viewByFieldIDName, columnsName, fieldPairs, viewByString, viewByColumnsName,
                                viewByCondition, masterRecordID);
    if (!form)
        return -1;
    showOwned(*form, parentForm);
    return 0;
}

// Takes the same arguments as ShowPopPick and prepares the form through the same helper, then
// returns it loaded and not shown.
PopForm* LoadPopPick(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const Variant& idValue, const QString& viewByFieldIDName,
                     const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
                     qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = preparePick(newForm("FrmPopPick", parentForm), parentForm, dataSource, fieldIDName, idValue,
                                viewByFieldIDName, columnsName, fieldPairs, viewByString, viewByColumnsName,
                                viewByCondition, masterRecordID);
    // By now all members are set, the master key included; a load before preparePick would run on
    // a form without its context.
    if (form)
        form->ensureLoaded();
    return form;
}

// Takes the data source before the rectangle, the reverse of LoadPopPickNew and the other pickers.
qint16 ShowPopPickNew(QWidget* parentForm, datasource::ClsRecordset* dataSource, const PopRect& rect,
                      const QString& fieldIDName, const Variant& idValue, const QString& columnsName,
                      const PopFieldPairList& fieldPairs)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = preparePickNew(newForm("FrmPopPickNew", parentForm), parentForm, dataSource, fieldIDName,
                                   idValue, columnsName, fieldPairs);
    if (!form)
        return -1;
    // preparePickNew leaves the parent out, so it is set here, right before showing.
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Takes a text field and its value beyond what ShowPopPickNew gets, and hands the loaded form back
// to the caller instead of showing it.
PopForm* LoadPopPickNew(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                        const QString& fieldIDName, const Variant& idValue, const QString& columnsName,
                        const PopFieldPairList& fieldPairs, const QString& textFieldName, const Variant& textValue)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = preparePickNew(newForm("FrmPopPickNew", parentForm), parentForm, dataSource, fieldIDName,
                                   idValue, columnsName, fieldPairs);
    if (!form)
        return nullptr;
    set(*form, &PopForm::m_TextFieldName, textFieldName, "m_TextFieldName");
    set(*form, &PopForm::m_TextValue, textValue, "m_TextValue");
    // The two text members precede the parent, which keeps m_ParentForm the last member to be set
    // before the load.
    setParentForm(*form, parentForm);
    form->ensureLoaded();
    return form;
}

// Passes true for withRepeat, so the form is told the value of repeat even when that value is
// false.
qint16 ShowPopAdd(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                  const QString& fieldIDName, const QString& viewByFieldIDName, const QString& columnsName,
                  const PopFieldPairList& fieldPairs, const QString& viewByString, qint32 viewByColumnsName,
                  const QString& viewByCondition, const Variant& masterRecordID, bool repeat, bool updateLast)
{
    return showAdd("FrmPopAdd", true, parentForm, rect, dataSource, fieldIDName, viewByFieldIDName, columnsName,
                   fieldPairs, viewByString, viewByColumnsName, viewByCondition, masterRecordID, repeat, updateLast);
}

// Has no repeat argument: the false handed on near the end only fills the parameter and never
// reaches the form.
qint16 ShowPopAddNew(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const QString& viewByFieldIDName, const QString& columnsName,
                     const PopFieldPairList& fieldPairs, const QString& viewByString, qint32 viewByColumnsName,
                     const QString& viewByCondition, const Variant& masterRecordID, bool updateLast)
{
    return showAdd("FrmPopAddNew", false, parentForm, rect, dataSource, fieldIDName, viewByFieldIDName, columnsName,
                   fieldPairs, viewByString, viewByColumnsName, viewByCondition, masterRecordID, false, updateLast);
}

// Gives the form no m_DataSource. The list is named by listNumber, which travels in m_ColumnsName
// as a Long and not as text, so the form must read that member as a number. The parent's data
// source is held weakly and turns null if it is destroyed while the modeless form is still open.
qint16 ShowPopNewDelete(QWidget* parentForm, const PopRect& rect, qint32 listNumber, const QString& fieldIDName,
                        QObject* parentDataSource, const PopFieldPairList& fieldPairs)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = newForm("FrmPopNewDelete", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_FieldIDName, fieldIDName, "m_FieldIDName");
    set(*form, &PopForm::m_ColumnsName, Variant::fromLong(listNumber), "m_ColumnsName");
    setPairs(*form, fieldPairs);
    set(*form, &PopForm::m_ParentDataSource, QPointer<QObject>(parentDataSource), "m_ParentDataSource");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Sets neither a data source nor a field name: the form gets the column names, the view conditions
// and, if given, the master key.
qint16 ShowPopNothing(QWidget* parentForm, const PopRect& rect, const QString& columnsName,
                      const QString& viewByString, qint32 viewByColumnsName, const QString& viewByCondition,
                      const Variant& masterRecordID)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = newForm("FrmPopNothing", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    set(*form, &PopForm::m_ViewByString, viewByString, "m_ViewByString");
    set(*form, &PopForm::m_ViewByColumnsName, viewByColumnsName, "m_ViewByColumnsName");
    set(*form, &PopForm::m_ViewByCondition, viewByCondition, "m_ViewByCondition");
    setParentForm(*form, parentForm);
    setMasterRecord(*form, masterRecordID);
    showOwned(*form, parentForm);
    return 0;
}

// Edit is assigned on every call, also when false, because the form is shared and would otherwise
// keep the mode of its last opening.
qint16 ShowPopCurrency(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& columnsName, QObject* columnsDataSource, bool edit)
{
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = sharedForm("FrmPopCurrency", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_ClsColumnsDataSource, QPointer<QObject>(columnsDataSource), "m_ClsColumnsDataSource");
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    set(*form, &PopForm::Edit, edit, "Edit");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Sets no anchor, so a form that reads PopAnchorRect finds the rectangle of whichever pop-up was
// opened before.
qint16 ShowPopAppointment(QWidget* parentForm, datasource::ClsRecordset* dataSource, const QString& columnsName,
                          QObject* columnsDataSource)
{
    PopForm* form = sharedForm("FrmPopAppointment", parentForm);
    if (!form)
        return -1;
    set(*form, &PopForm::m_DataSource, dataSource, "m_DataSource");
    set(*form, &PopForm::m_ClsColumnsDataSource, QPointer<QObject>(columnsDataSource), "m_ClsColumnsDataSource");
    set(*form, &PopForm::m_ColumnsName, Variant::fromString(columnsName), "m_ColumnsName");
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Runs its checks before touching anything shared: until the status allows the pop-up, no form is
// made and PopAnchorRect still belongs to the pop-up before it.
qint16 ShowPopAudit(QWidget* parentForm, const PopRect& rect, const QString& tableName, const Variant& recordID)
{
    // With no operations object the status cannot be asked, which is reported as an error and does
    // not count as a permission.
    const userright::MdlProcessOperation* operations = MdlProcessForm::operations();
    if (!operations) {
        reportError(-1, ScreensTexts::text(ScreensTexts::NoRightsCheck));
        return -1;
    }
    const qint32 status = operations->QueryUserRequestAudit(tableName, recordID);
    // The answer 0 here means that nothing is left to report, so a caller cannot conclude from 0
    // that the form is on the screen.
    if (status == -1)
        return 0;
    if (status == userright::asNoSubmitted) {
        reportError(-1, ScreensTexts::text(ScreensTexts::CannotRequestAudit));
        return -1;
    }
    MdlProcessForm::PopAnchorRect = rect;
    PopForm* form = newForm("FrmPopAudit", parentForm);
    // Reports the missing form by name, where the other launchers answer -1 silently.
    if (!form) {
        reportError(-1, ScreensTexts::text(ScreensTexts::PopFormMissing).arg(QStringLiteral("FrmPopAudit")));
        return -1;
    }
    set(*form, &PopForm::m_TableName, tableName, "m_TableName");
    set(*form, &PopForm::m_RecID, recordID.toString().valueOr(QString()), "m_RecID");
    set(*form, &PopForm::m_RetVal, status, "m_RetVal");
    // By now the form has the record key as text, empty when the key has no text form, and the
    // status fetched above in m_RetVal.
    setParentForm(*form, parentForm);
    showOwned(*form, parentForm);
    return 0;
}

// Runs the box to its end within this call. The parameter text is both the proposed text and,
// after an OK, the result.
qint16 ShowPopInputText(QWidget* ownerForm, const QString& prompt, QString& text, qint32 sizeLimit)
{
    PopForm* box = newForm("FrmPopInputText", ownerForm);
    if (!box)
        return -1;
    set(*box, &PopForm::Caption, prompt, "Caption");
    box->setWindowTitle(prompt);
    set(*box, &PopForm::m_UserText, text, "m_UserText");
    set(*box, &PopForm::m_TextSize, sizeLimit, "m_TextSize");
    // Blocks until the user has ended the box, so all members must be set before it, and the
    // answers can be read right after it.
    box->ShowModal(ownerForm);
    // Read this flag against its name: true counts as cancelled and gives -1, false counts as
    // accepted and gives 0.
    const bool cancelled = box->m_ClickOK;
    // Only an OK takes the box's text; Cancel and closing give the caller's text back as it was.
    if (!cancelled)
        text = box->m_UserText;
    // The flag and the text have been copied out by now, so the box can be destroyed; this
    // function made it and no one else receives it.
    box->close();
    delete box;
    return cancelled ? -1 : 0;
}

} // namespace qv::screens
