// ChildRows: the base of the rows of a child table under one master record. It owns the one list,
// keeps the mode and the master record it was opened for, opens the list again for a refresh in the
// same mode, closes it, and hands the list's events to the list's own rules. The child-row editor
// opens such lists beside a stored record (an account's addresses, a record's sales team, an
// account's industries or a plan's market orientations, an expense item's contacts). A list may
// also follow a host list (followHostList): the record current there is then its master, so that a
// tab shows the rows of the record current on its sheet or in another list (a price list's items,
// an item's quantity discounts, a sales document's lines, terms and payments, an opportunity's
// products and competitors, a competitor's products).
//
// A list whose rows are stored in one table under the master (storeRows) is the table of its
// columns and rules over this base: the base writes the current row's pending change in a server
// transaction of its own (a new row under a key the server makes, the database numbers or the row
// names, the master's key written with it; a deleted row by its key; a changed one by the key it
// was stored with), asks before a deletion, checks a typed value against its field, shows the rows
// of a locked host record read-only and refuses any change of them, reports a refused write and undoes it, and reads back
// the sum the master keeps of its rows. The list's rules are the hooks below.
#pragma once

#include "childrowkinds.h"
#include "hostlink.h"
#include "recordcontroller.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv::records {

class ChildRows : public RecordController, public popups::ChildRowController {
public:
    ~ChildRows() override;

    // Keeps mode and masterRecordID before anything can fail, then opens the list (openRows): 0, or
    // -1 when the definitions could not be read or an error occurred.
    [[nodiscard]] qint16 MyOpenRecordset(qint32 mode, const QString& masterRecordID) final;
    // Opens the list again in its mode (scope when given) for the same master.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) final;
    // Closes the list and the work rows; the row to mark and the mode start again.
    void MyCloseRecordset() final;
    void closeRecordsets() final { MyCloseRecordset(); }
    [[nodiscard]] datasource::ClsRecordset* childDataSource() final { return &m_rows; }
    [[nodiscard]] const QString& masterRecordID() const { return m_master; }

    // Names the host list whose current record's keyField is the master while the list is open
    // without one of its own: every opening through the one-argument MyOpenRecordset takes the
    // host's current key (nothing stored, in query mode: no master, no rows) and follows the host,
    // whose moves open the rows again; closing lets the host go. None: no host.
    // lock: how the rows follow the lock of the host's current record. An open list follows a new
    // host at once.
    enum class HostLock {
        // They open read-only (no command, no editable cell); a change that starts all the same (the
        // record was approved while they were open) is refused as it starts, said by lockedRefusal().
        Grid,
        Server, // the server alone refuses their change
    };
    void followHostList(datasource::ClsRecordset* host, const QString& keyField, HostLock lock = HostLock::Grid);
    [[nodiscard]] datasource::ClsRecordset* hostList() const { return m_hostLink ? m_hostLink->host() : nullptr; }

    // Copies the record source with the rows that hang on it in one step of the server's (Duplicate:
    // a copy of the record type; Upgrade: the next document of a sale made by that upgrade type)
    // under a new key the server makes: the copy's key, or none when it failed (reported under
    // reportAs).
    enum class CopyKind { Duplicate, Upgrade };
    [[nodiscard]] static std::optional<QString> copyWithChildren(CopyKind how, qint32 type, const QString& source,
                                                                 const QString& reportAs);

    // Told once a stored row was saved, with the master's key (the master reads back what it sums).
    void setSavedHandler(std::function<void(const QString& master)> handler) { m_saved = std::move(handler); }

    // The field editors of the rows' grid, by the list's table of field events (rowFields; none:
    // nothing opens).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

protected:
    ChildRows();

    // Declares the list as the only source (under the first source's member name, when the
    // declaration names one) and then follows its events (after the declared defaults, as every
    // controller's own listeners).
    void declareRows(Declaration declaration);

    // Where a list's rows are stored, and how one row is found there.
    struct RowStore {
        QString table{};
        // The master's key in a row; a new row gets it unless its own cells carry it.
        QString masterField{};
        // How a new row is keyed (the declared keyField): Made, a key the server makes, written
        // first; Numbered, the database numbers it and the master's highest number is read back;
        // Named, a value of the row itself (the account it names), found with its master.
        enum class Key { Made, Numbered, Named };
        Key key = Key::Made;
        // Numbered rows are found by master and number (the number counts within the master).
        bool numberedInMaster = false;
        // A deletion takes the rows that hang on the row with it (the server's cascade).
        bool withDependents = false;
        // The name a failed save is reported under.
        QString source{};
    };
    void storeRows(RowStore store);
    // The sum a master keeps of its rows (column of table, keyed keyField), read into the host's
    // current row after every save of a row.
    struct MasterSum {
        QString table{};
        QString keyField{};
        QString column{};
    };
    void sumInMaster(MasterSum sum) { m_sum = std::move(sum); }
    // The master's sum as the server keeps it now; empty without a master or when it cannot be read.
    [[nodiscard]] Variant masterSum() const;

    // The save of the current row to the store by its edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone). A new row, and any row found with its
    // master, needs a master.
    [[nodiscard]] qint32 saveStored();

    // Opens the list of State for m_master (both kept already); throws or answers -1 on failure. By
    // default: the definitions of State's scope (the first declared one when State is none of
    // them) once an opening cycle, the rows read, the row of IDValue made current.
    [[nodiscard]] virtual qint16 openRows();
    // The main flag of a stored row changed; the list writes it.
    virtual void mainFieldChange() {}
    // The list's row to write (UserUpdateRecord): given is the data source's answer so far. By
    // default the store's save.
    [[nodiscard]] virtual qint32 saveCurrent(qint32 given);
    // The list's other events where it has rules for them.
    virtual void listInit() {}
    virtual void deleteBefore(bool& cancel) { (void)cancel; }
    // The rows were read (every opening and refresh).
    virtual void rowsRead() {}
    // A new or copied row began; a change was undone; a row was written.
    virtual void newRow() {}
    virtual void rowUndone() {}
    virtual void rowWritten() {}
    // A value typed into a stored list's row, once it passed the field's own check (checked).
    virtual void modifyRow(const QString& fieldName, const Variant& checked, bool& cancel)
    {
        (void)fieldName, (void)checked, (void)cancel;
    }
    // Says why a change of a locked host record's rows was refused (HostLock::Grid).
    virtual void lockedRefusal() {}
    // The list whose current record's lock the rows follow: the host by default (a discount follows
    // the price list its item's host stands on).
    [[nodiscard]] virtual datasource::ClsRecordset* lockHost() const { return hostList(); }
    // The store's save: whether a new row names what it must (else the save fails, reported); cells
    // a new row gets after its key and master; cells added to a new or changed row's own; a step
    // inside the transaction after a new row's insert (Saved, or the failure's answer through
    // save); after the commit, with the row's key (empty after a delete).
    [[nodiscard]] virtual bool newRowComplete() { return true; }
    virtual void newCells(sqlliteral::RowText& head) { (void)head; }
    virtual void extraCells(sqlliteral::RowText& cells, bool adding) { (void)cells, (void)adding; }
    [[nodiscard]] virtual qint32 afterInsert(SaveTransaction& save, const QString& key)
    {
        (void)save, (void)key;
        return Saved;
    }
    virtual void rowSaved(const QString& key) { (void)key; }
    // The table of the grid's field editors; none by default.
    [[nodiscard]] virtual const fieldevents::FieldEvents* rowFields() const { return nullptr; }

    // Whether the lock host's current record is locked (approved): said (lockedRefusal), and true.
    [[nodiscard]] bool refusesLocked();
    // The next number after the highest of field among the rows (1 without rows).
    [[nodiscard]] qint32 nextNumber(const QString& field);

    // The master opened for; while a host is followed, the key of its current record.
    [[nodiscard]] QString masterKey() const override;

    // Lands on the row whose flag is set; none set: marks the row whose keyField is the caller's
    // IDVaule (else the first) in the list only and lands on it. Nothing without rows or fields.
    void landOnPrimary(const QString& flagField, const QString& keyField);

    datasource::ClsRecordset m_rows;
    QString m_master;

private:
    class Events;
    class Guard;
    [[nodiscard]] QString rowCondition(const QString& master, const Variant& key) const;

    std::unique_ptr<Events> m_events;
    std::unique_ptr<Guard> m_guard;
    std::unique_ptr<HostLink> m_hostLink;
    QString m_hostKeyField;
    HostLock m_hostLock = HostLock::Grid;
    std::optional<RowStore> m_store;
    std::optional<MasterSum> m_sum;
    std::function<void(const QString&)> m_saved;
    // The scope whose definitions this opening cycle read; 0: none yet.
    qint32 m_prepared = 0;
};

} // namespace qv::records
