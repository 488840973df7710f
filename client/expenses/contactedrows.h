// ContactedRows: what the item and night controllers share. Their rows belong to the current record
// of a host list (the report's items, the item's nights), followed through a host link: another
// record reads the rows again. A new or copied row starts without contacts and is stored with the
// contacts chosen for it, the main one primary, in the row's own server transaction; a deletion is
// asked first; the rows' clock is the server's. The rows' own rules (a new row's presets, a typed
// value's checks) and the field editors, of the grid and of the currency pop-up's sheet alike, are
// the controller's.
#pragma once

#include "currencysheetport.h"
#include "hostlink.h"
#include "recordcontroller.h"

#include <memory>

namespace qv::expenses {

class ContactedRows : public records::RecordController, public popups::PopupEventsHandler {
public:
    // The contacts of the row being created or copied, stored with it.
    datasource::ClsRecordset ContactsRecordset;

    // The row fields' editors (the rows' grid, form: the window that owns the pop-up).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // PopupEventsHandler: the same editors for the currency pop-up's sheet.
    void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) override;
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                    bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) override;

    // The host column whose value is the master record (while open, else empty).
    [[nodiscard]] const QString& HostKeyField() const { return m_link.keyField(); }

    // EntityController. The first opening of an open cycle reads the definitions (openCycle); every
    // opening locks the rows while their host record cannot be changed, reads the rows of the host's
    // current record and lands on IDValue: 0, or -1 when the definitions or the starting query could
    // not be read or an error occurred.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Closes both data sources, lets the host go and forgets the remembered row.
    void MyCloseRecordset() override;

    // Inserts the contacts of the row rowID just inserted, the main one (else the current row)
    // primary and the others not, inside the row's transaction: 0, 1 or 2 as the saves answer. It
    // reports its failure as the table says and never rolls back (the caller does).
    [[nodiscard]] qint32 m_SaveContactsRecordsetToDB(datasource::ClsRecordset& contacts, const QString& rowID);

protected:
    // Where a row and its contacts are stored.
    struct ContactedTable {
        QString table{};      // the rows' table (TBLEXPNSITEM, TBLHOTELEPI)
        QString contactTable{}; // their contacts' table, keyed by the row's key
        QString saveSource{}; // the name the save reports under
        // The name a failed contact is reported under; empty: the save reports it, once.
        QString contactsSource{};
        // Whether the server's stamps of a saved row are read back.
        bool readsStamps = false;
    };
    // hostKey: the host's key column.
    ContactedRows(QString hostKey, ContactedTable table);
    ~ContactedRows() override;

    // Declares the rows (scope 1, the rows of the host's record) with the contacts beside them;
    // called by the constructor's body, since the rows are a member of the controller.
    void declareContacted(Declaration declaration);
    // The save of the current row by its edit status, a new row with its contacts: 0 saved, 1
    // failed (the edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 saveWithContacts();
    // Reads the definitions and follows the host, once an open cycle: false when the screen cannot
    // go on (the next opening tries again).
    [[nodiscard]] virtual bool openCycle() = 0;
    // Before every read of the rows: 0, or -1 to stop the opening.
    [[nodiscard]] virtual qint16 beforeRead() { return 0; }
    // A value of the host's current record changed (its column).
    virtual void hostValueChange(qint32 col) { (void)col; }
    // The host that the next opening follows; none: no rows.
    void setHost(datasource::ClsRecordset* host) { m_link.name(host); }

    // The rows' own events, after the contacts were started anew for a new row.
    virtual void newRowAfter() {}
    virtual void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
    {
        (void)fieldName;
        (void)value;
        (void)cancel;
    }
    virtual void modifyAfter() {}
    virtual void recordPointerChange() {}
    // The field editors behind ButtonEvents and TextEvents.
    virtual void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form) = 0;
    virtual void textEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                            const controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm) = 0;

    records::HostLink m_link;

private:
    class RowEvents;

    ContactedTable m_table;
    std::unique_ptr<records::LocalListEvents> m_contactEvents;
    std::unique_ptr<RowEvents> m_rowEvents;
    // The definitions were read in this open cycle.
    bool m_opened = false;
};

} // namespace qv::expenses
