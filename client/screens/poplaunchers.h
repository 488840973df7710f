// The pop-up editor launchers: the one place where a controller that handles a field's button or
// typed text opens the pop-up of the field. Each hands the caller's context to the members of one
// pop-up form, in a fixed order, and shows it modeless beside the field (ShowPop...) or loads it
// without showing it and returns it (LoadPop...), for the caller to hand back to the control.
// Text, date, list, currency and appointment pop-ups exist once; pick, add, new-delete, nothing,
// audit and input pop-ups are new on every call, so pickers open from pickers.
// Results: 0 / -1; a form, or null on failure. Only ShowPopAudit shows a message.
#pragma once

#include "mdlprocessform.h"

#include "controldefs.h"
#include "variant.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::screens {

class PopForm;

using PopFieldPairList = QList<PopFieldPair>;

// The anchor of a rectangle that a control hands out with its Button or Text event (screen twips).
[[nodiscard]] PopRect popRectOf(const controls::Rect& rect);

PopForm* ShowPopText(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldName, const Variant& value);
qint16 ShowPopDateTime(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldName, const Variant& value);
qint16 ShowPopListText(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldName, const Variant& value, const QString& viewByString,
                       const QString& viewByFieldName);
qint16 ShowPopListID(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const QString& fieldName, const Variant& value,
                     const QString& viewByString, const QString& viewByFieldIDName, const QString& viewByFieldName);
PopForm* LoadPopListID(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& fieldIDName, const QString& fieldName, const Variant& value,
                       const QString& viewByString, const QString& viewByFieldIDName, const QString& viewByFieldName);
// masterRecordID: Empty (not given) or Null leaves the form's member as it is.
qint16 ShowPopPick(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                   const QString& fieldIDName, const Variant& idValue, const QString& viewByFieldIDName,
                   const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
                   qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID = {});
PopForm* LoadPopPick(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const Variant& idValue, const QString& viewByFieldIDName,
                     const QString& columnsName, const PopFieldPairList& fieldPairs, const QString& viewByString,
                     qint32 viewByColumnsName, const QString& viewByCondition, const Variant& masterRecordID = {});
qint16 ShowPopPickNew(QWidget* parentForm, datasource::ClsRecordset* dataSource, const PopRect& rect,
                      const QString& fieldIDName, const Variant& idValue, const QString& columnsName,
                      const PopFieldPairList& fieldPairs);
PopForm* LoadPopPickNew(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                        const QString& fieldIDName, const Variant& idValue, const QString& columnsName,
                        const PopFieldPairList& fieldPairs, const QString& textFieldName, const Variant& textValue);
qint16 ShowPopAdd(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                  const QString& fieldIDName, const QString& viewByFieldIDName, const QString& columnsName,
                  const PopFieldPairList& fieldPairs, const QString& viewByString, qint32 viewByColumnsName,
                  const QString& viewByCondition, const Variant& masterRecordID, bool repeat, bool updateLast);
qint16 ShowPopAddNew(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                     const QString& fieldIDName, const QString& viewByFieldIDName, const QString& columnsName,
                     const PopFieldPairList& fieldPairs, const QString& viewByString, qint32 viewByColumnsName,
                     const QString& viewByCondition, const Variant& masterRecordID, bool updateLast);
qint16 ShowPopNewDelete(QWidget* parentForm, const PopRect& rect, qint32 listNumber, const QString& fieldIDName,
                        QObject* parentDataSource, const PopFieldPairList& fieldPairs);
qint16 ShowPopNothing(QWidget* parentForm, const PopRect& rect, const QString& columnsName,
                      const QString& viewByString, qint32 viewByColumnsName, const QString& viewByCondition,
                      const Variant& masterRecordID = {});
qint16 ShowPopCurrency(QWidget* parentForm, const PopRect& rect, datasource::ClsRecordset* dataSource,
                       const QString& columnsName, QObject* columnsDataSource, bool edit);
// Leaves PopAnchorRect as it is.
qint16 ShowPopAppointment(QWidget* parentForm, datasource::ClsRecordset* dataSource, const QString& columnsName,
                          QObject* columnsDataSource);
// Asks the record's audit status first: a failed check (it showed its own message) opens nothing
// and answers 0; a record never submitted shows text 2341 and answers -1.
qint16 ShowPopAudit(QWidget* parentForm, const PopRect& rect, const QString& tableName, const Variant& recordID);
// The modal input box: 0 when OK was pressed (text takes what was typed), -1 otherwise (text as it
// was). Leaves PopAnchorRect as it is.
qint16 ShowPopInputText(QWidget* ownerForm, const QString& prompt, QString& text, qint32 sizeLimit);

} // namespace qv::screens
