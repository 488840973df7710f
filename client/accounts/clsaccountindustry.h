// The index lists of one stored master record: the industries of an account (ClsAccountIndustry,
// one instance, the child-row editor's kind 252) and its twins, the market orientations and the
// pricing goals of a price list (ClsMarketOrientations, ClsPricingGoals, one instance each, the
// lists of the price-list tabs, which follow the price list current on the tab's sheet). A row is
// the master's key and an index together, one of them flagged primary. Every added, changed or
// deleted row is written at once in a server transaction of its own; a changed row is found by the
// index it had before the edit, and a row flagged primary clears the master's other flags in the
// same transaction, so the master keeps one primary row.
#pragma once

#include "childrows.h"

namespace qv::accounts {

class ClsMasterIndexList : public records::ChildRows {
public:
    // What the twins differ in.
    struct Kind {
        QString table;
        QString masterColumn;
        QString indexColumn;
        QString view;
        qint32 listId = 0;   // the frame of the rows; 0: read by the select below
        QString select = {}; // the rows' select (before its master condition), listId 0 only
        QString fetchSource; // the fetch error's report
        QString saveSource;  // the save error's report
        bool descriptionEditor = false;
        // The index's name column the grid shows, whose button opens the index table's names
        // (nameTable's nameColumn keyed by the index column); empty: none.
        QString nameField = {};
        QString nameTable = {};
        QString nameColumn = {};
    };

    explicit ClsMasterIndexList(Kind kind);

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                      datasource::ClsRecordset* dataSource) override;
    // A tab's grid over the list: the same editors on the list's own rows.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override
    {
        ButtonEvents(fieldName, rect, form, nullptr);
    }

protected:
    // Lists the master's rows and lands on the primary one. Mode 1 reads the definitions; another
    // mode keeps those of the last opening with mode 1.
    [[nodiscard]] qint16 openRows() override;
    // The master's rows by the kind's frame or select, whatever the mode; a master not stored yet
    // has none (the server is not asked).
    void fetchRows(const QString& condition, const QString& orderBy) override;
    // The save of the current row for master: 0 saved, 1 failed (kept), 2 refused (undone).
    [[nodiscard]] qint32 saveRow(const QString& master);
    void mainFieldChange() override;
    [[nodiscard]] qint32 saveCurrent(qint32) override { return saveRow(m_master); }

private:
    // The condition of one row of master by its index; empty when the index is no number.
    [[nodiscard]] QString rowCondition(const Variant& index, const QString& master) const;
    // Clears the master's flags on every row but the one of index, in the open transaction: true
    // when the call failed.
    [[nodiscard]] bool clearOtherFlags(const Variant& index, const QString& master);

    Kind m_kind;
};

class ClsAccountIndustry : public ClsMasterIndexList {
public:
    ClsAccountIndustry();
    datasource::ClsRecordset& AccountIndustryRecordset;
    [[nodiscard]] qint32 m_SaveAccountIndustryToDB(const QString& accountID) { return saveRow(accountID); }
};

class ClsMarketOrientations : public ClsMasterIndexList {
public:
    ClsMarketOrientations();
    datasource::ClsRecordset& MarketOrientations;
    [[nodiscard]] qint32 m_SaveMarketOrientationToDB(const QString& priceListID) { return saveRow(priceListID); }
};

class ClsPricingGoals : public ClsMasterIndexList {
public:
    ClsPricingGoals();
    datasource::ClsRecordset& PricingGoals;
    [[nodiscard]] qint32 m_SavePricingGoalToDB(const QString& priceListID) { return saveRow(priceListID); }
};

} // namespace qv::accounts
