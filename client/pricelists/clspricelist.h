// ClsPriceList: the controller of price lists, one instance from start-up to shut-down. It owns the
// price-list data source the Price Lists screens bind and the item, orientation and goal lists
// follow; it reads every list the user may browse (scope 1) or those awaiting his audit (scope 4),
// checks typed values (a list is valid to no day before it is valid from), asks before a deletion
// and saves every change of a list in one server transaction (the records base's list controller). The audit request and the opinions
// are the records base's audit steps; what an approval locks is the server's rule.
#pragma once

#include "listcontroller.h"
#include "recordaudit.h"

#include <QObject>

#include <memory>

namespace qv::pricelists {

class ClsPriceList : public QObject, public records::ListController, public records::AuditedRecords {
    Q_OBJECT
public:
    explicit ClsPriceList(QObject* parent = nullptr);
    ~ClsPriceList() override;

    // The price-list data source (its events are handled here). Its scopes: 1 every list, 4 those
    // awaiting the user's audit, 8 the recycle bin. The currency is picked (or typed by its code),
    // the dates open the date editor, the description and target market the text editor.
    datasource::ClsRecordset PriceListRecordset;

    // "Audit" submits the chosen lists, "AuditOpinionApprove" and "AuditOpinionReject" judge the
    // chosen lists awaiting the user; the recycle bin's words.
    bool runCommand(const QString& word) override;
    // "Audit" waits for a list that is neither approved (locked) nor awaiting its audit already.
    [[nodiscard]] bool commandAvailable(const QString& word, bool rows) const override;

    // The save of the current list by the data source's edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SavePriceListToDB();

    // Whether a list valid from `from` may be valid to `to`: either unset, or to on or after from.
    [[nodiscard]] static bool validityHolds(const Variant& from, const Variant& to);

private:
    class Events;

    [[nodiscard]] const fieldevents::FieldEvents* fieldTable() const override;
    void checkTyped(const QString& fieldName, const Variant& checked, bool& cancel) override;
    [[nodiscard]] qint32 saveList() override { return m_SavePriceListToDB(); }
    [[nodiscard]] static records::RecordAudit::Texts auditTexts();

    std::unique_ptr<Events> m_events;
};

} // namespace qv::pricelists
