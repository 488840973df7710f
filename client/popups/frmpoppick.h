// The grid pop-ups over a list of their own: FrmPopPick picks a record for a key field (the row's
// key and mapped columns written into the parent's current row), FrmPopNothing shows related rows
// for reading only. Both own their data source (EventDataSource), read its field definitions and
// column titles by m_ColumnsName and fill it themselves whenever it asks for rows: from a table,
// view or statement (m_ViewByString) or from the server frame of a list id (m_ViewByColumnsName).
// The pick list reads the one-shot pick conditions (PickConditions), so an unrestricted list opens
// empty and the first find fetches rows. Field buttons of the list's rows open nested pop-ups that
// edit the list row, not the parent.
#pragma once

#include "gridpopup.h"

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"

#include <memory>

namespace qv::popups {

class ListGridPopup : public GridPopup, public datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    ListGridPopup(const QString& name, QWidget* parent);
    ~ListGridPopup() override;

    // The pop-up's own rows (null before the set-up).
    [[nodiscard]] datasource::ClsRecordset* EventDataSource() const { return m_source.get(); }

protected:
    // Creates EventDataSource with its field definitions and binds it to the grid; false after a
    // failure (the caller fails the set-up).
    bool createSource();
    // Opens the rows for condition and order, from m_ViewByString through the select text or from
    // the list id's frame; the rows go to EventDataSource, a failure is shown under operation.
    void fill(const QString& condition, const QString& orderBy, const QString& operation);
    [[nodiscard]] Variant rowValue(const QString& field, qint32 row = 0) const;
    void unloadForm() override;

    std::unique_ptr<datasource::ClsRecordset> m_source;
};

class FrmPopPick : public ListGridPopup {
    Q_OBJECT
public:
    explicit FrmPopPick(QWidget* parent = nullptr);

    // Writes the current row into the parent: 0 written, -1 refused (the pop-up keeps the focus).
    qint16 Pick();

protected:
    void loaded() override;
    void buildContent() override;

    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void DblClick() override;
    void UserCommand(const QString& Name) override;

    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceInit() override;
};

class FrmPopNothing : public ListGridPopup {
    Q_OBJECT
public:
    explicit FrmPopNothing(QWidget* parent = nullptr);

protected:
    void buildContent() override;

    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void UserCommand(const QString& Name) override;

    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
};

// The nested pop-ups that a grid pop-up opens from its rows' field buttons: the list pop-up of a
// column among listFields (prefixes, provinces, sites, countries, units) or the text pop-up of a
// column among textFields, over the pop-up's own rows. True when the column is one of them
// (opened or not; a failure to open is shown under "ButtonEvents").
bool openRowListOrText(QWidget* form, datasource::ClsRecordset* rows, const QString& fieldName,
                       const controls::Rect& rect, const QStringList& listFields, const QStringList& textFields);

// The nested pickers of the pick and add lists' rows: the account's addresses (view-only), the
// product line of the row's product template and the product template. True when the column is
// one of them.
bool openRowPickers(QWidget* form, datasource::ClsRecordset* rows, const QString& fieldName,
                    const controls::Rect& rect);

} // namespace qv::popups
