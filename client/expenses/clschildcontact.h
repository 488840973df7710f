// ClsChildContact: the contacts of one stored expense item (mode 1) or of one stored night of a
// hotel item (mode 2), one shared instance that the child-row editor opens beside the row. Each
// added or deleted contact is written to the mode's link table at once in a server transaction of
// its own; a contact made the main one is flagged and the master's other contacts lose their flag in
// the same transaction, so a master keeps one main contact. Any other mode reads and writes nothing.
#pragma once

#include "childrows.h"

namespace qv::expenses {

// The contacts linked to the master (an item's F_EPIID in mode 1, a night's F_HEPITEMID in mode 2).
class ClsChildContact : public records::ChildRows {
public:
    ClsChildContact();

    datasource::ClsRecordset& ChildContactRecordset;

    // Writes the current contact row for the master parentID by its edit status: 0 saved (or
    // nothing to write), 1 failed (kept), 2 refused by the server (undone).
    [[nodiscard]] qint32 m_SaveChildContactToDB(const QString& parentID);

protected:
    [[nodiscard]] qint16 openRows() override;
    // The master alone decides the rows: the data source's own condition is not applied.
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void mainFieldChange() override;
    [[nodiscard]] qint32 saveCurrent(qint32) override { return m_SaveChildContactToDB(m_master); }

private:
    // The mode's link table and master column; empty outside modes 1 and 2.
    [[nodiscard]] QString table() const;
    [[nodiscard]] QString masterColumn() const;
    // Clears the flag of master's contacts other than contact, in the open transaction: true when
    // the call failed.
    [[nodiscard]] bool clearOtherFlags(const QString& contact, const QString& master);
};

} // namespace qv::expenses
