// ClsCategoryValues: the controller of the values of one category (TBLCATVALUE), one instance from
// start-up to shut-down. Its data source holds the values of the category current in the category
// list it follows (the first category instance's list when that one is open at the first opening,
// else the second's); a new value belongs to that category. A value that an assignment names is not
// deleted, a name is taken once per category (the database holds the same rule), and a saved row
// is written in one server transaction.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::categories {

class ClsCategoriesCategory;

class ClsCategoryValues : public records::RecordController {
public:
    ClsCategoryValues();
    ~ClsCategoryValues() override;
    // The two category instances (not owned), the first one followed while it is open.
    void setCategories(ClsCategoriesCategory* first, ClsCategoriesCategory* second);
    // The category instance whose list the screen showing the values shows beside them: followed
    // while it is open, before the first. Choosing another one while open closes the values first.
    void showFor(ClsCategoriesCategory* categories);

    datasource::ClsRecordset CategoriesValuesRecordset;

    // The first call after creation or a close reads the definitions (failure: -1), applies the
    // screen's starting query and takes the host; every call fetches the current category's values
    // and moves to the row whose F_CATVALUE is IDValue. 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    // Closes the data source and lets the host go.
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // The category list followed while open; none while closed.
    [[nodiscard]] datasource::ClsRecordset* host() const { return m_host; }

    // The save of the current row: 0 saved, 1 failed or refused by the name rule (the edit stays), 2
    // refused by the server.
    [[nodiscard]] qint32 m_SaveCategoriesValuesToDB();

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString hostKey() const;

    ClsCategoriesCategory* m_first = nullptr;
    ClsCategoriesCategory* m_second = nullptr;
    ClsCategoriesCategory* m_shownFor = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
};

} // namespace qv::categories
