// The category and value pickers: the lists the pick pop-up shows when a category or a value is
// chosen for a record, one instance of each from start-up to shut-down. ClsPickCategory lists the
// public categories of one type (its State, the open mode: 1 to 8); ClsPickCategroyValue the values
// of the category in the opener's current row (its CategoryRecordset, named by the opener before
// it opens). Each carries the rules of its rows wherever a grid lets them be added or deleted: the
// name rule, the reference test and the question, and a save in one server transaction.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::categories {

class ClsPickCategory : public records::RecordController {
public:
    ClsPickCategory();
    ~ClsPickCategory() override;

    datasource::ClsRecordset CategoryRecordset;

    // Opens the list of the type openMode: the same mode again answers 0 and does nothing (no
    // refetch, no move); another one reads the definitions (failure: -1), fetches and moves to the
    // row whose F_CATID is IDValue. No starting query.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> openMode = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // 0 saved, 1 failed or refused by the name rule (the row stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveCategoryToDB();

private:
    class Events;
    friend class Events;
    void fetchRows(const QString& condition, const QString& orderBy) override;

    std::unique_ptr<Events> m_events;
};

class ClsPickCategroyValue : public records::RecordController {
public:
    ClsPickCategroyValue();
    ~ClsPickCategroyValue() override;

    datasource::ClsRecordset CategoryValueRecordset;
    // The opener's data source, whose current row names the category (not owned); released when
    // the list closes.
    datasource::ClsRecordset* CategoryRecordset = nullptr;

    // Once open, further openings answer 0 without refetching until the list is closed. The first
    // reads the definitions (failure: -1), fetches and moves to the row whose F_CVID or F_CATVALUE
    // is IDValue.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // 0 saved, 1 failed or refused by the name rule (the row stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveCategoryValueToDB();

private:
    class Events;
    friend class Events;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString openerCategory() const;

    std::unique_ptr<Events> m_events;
};

} // namespace qv::categories
