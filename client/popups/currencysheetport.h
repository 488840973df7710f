// What the currency pop-up needs of the sheet it hosts and of the controller that opened it. The
// currency sheet of the sheets library is made through the factory it registers here; the entity
// controllers that open the pop-up implement PopupEventsHandler, which the pop-up calls in place of
// calling their ButtonEvents and TextEvents by name.
#pragma once

#include "controldefs.h"
#include "recordset.h"

#include <QString>

#include <functional>

class QWidget;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::popups {

// The sheet's events, as the hosting pop-up receives them.
class CurrencySheetListener {
public:
    virtual ~CurrencySheetListener() = default;
    virtual void Text(const QString& FieldName, QString& TextValue, const controls::Rect& Rect, bool& Cancel,
                      controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) = 0;
    virtual void Button(const QString& FieldName, const controls::Rect& Rect) = 0;
    // The sheet changed its size (InitDisplay built its fields).
    virtual void Resize() = 0;
    virtual void LostFocus() = 0;
};

// The currency sheet's members that the pop-up uses.
class CurrencySheetPort {
public:
    virtual ~CurrencySheetPort() = default;
    // The sheet's widget, a child of the pop-up.
    [[nodiscard]] virtual QWidget* widget() = 0;
    virtual void setListener(CurrencySheetListener* listener) = 0;
    // Loads the titles of columnsName from the kept ViewTitles rows; true when it failed.
    virtual bool ReadTitlesInformation(const Recordset& viewTitles, const QString& columnsName,
                                       const QString& otherCondition) = 0;
    [[nodiscard]] virtual QString CaptionName() const = 0;
    // Binds the sheet (null unbinds it).
    virtual void setSheetRecordset(datasource::ClsRecordset* dataSource) = 0;
    virtual void setEditModify(bool editModify) = 0;
    // Builds the fields from the titles and the data source; raises Resize with the new size.
    virtual void InitDisplay() = 0;
    // Commits the field being edited: true when the value was not written.
    virtual bool SaveField() = 0;
};

using CurrencySheetFactory = std::function<CurrencySheetPort*(QWidget* parent)>;
// The sheets library (or a test) names how a currency sheet is made; an empty factory forgets it.
void setCurrencySheetFactory(CurrencySheetFactory factory);

// The field handlers of the controller that opened a currency pop-up, called with the pop-up as the
// parent form of what they open.
class PopupEventsHandler {
public:
    virtual ~PopupEventsHandler() = default;
    virtual void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) = 0;
    virtual void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                            bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) = 0;
};

} // namespace qv::popups
