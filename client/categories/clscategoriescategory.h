// ClsCategoriesCategory: the controller of the category definitions (TBLCATEGORY), two instances
// from start-up to shut-down ("ClsCategoriesCategory.Personal", then ".Public"). Its data source
// lists the categories with their type's names in both languages; typed type names and the type
// list resolve a row's type, a category that an assignment names is not deleted, and a saved row
// is written in one server transaction. A category's type is chosen while the row is new or copied
// and stays as saved; a name is taken once per type (the database holds the same rule).
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::categories {

class ClsCategoriesCategory : public records::RecordController {
public:
    explicit ClsCategoriesCategory(bool isPublic);
    ~ClsCategoriesCategory() override;

    datasource::ClsRecordset CategoriesCategory;

    // Lists the public categories (the public frame, IsPublic set true). The first call after
    // creation or a close reads the definitions (failure: -1) and applies the screen's starting
    // query; every call fetches the rows and moves to the row whose F_CATID is IDValue. 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // A type name typed in either language's column sets the row's type, or hands back the type
    // list; an emptied one clears it. Other columns and query mode: nothing.
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // The comments open the text pop-up, a type column of a new or copied row the type list.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The save of the current row: 0 saved, 1 failed or refused by the name rule (the edit stays), 2
    // refused by the server.
    [[nodiscard]] qint32 m_SaveCategoryToDB();

private:
    class Events;
    friend class Events;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    // The type columns take input only while the row is new or copied.
    void setTypeEditable(bool editable);

    std::unique_ptr<Events> m_events;
};

} // namespace qv::categories
