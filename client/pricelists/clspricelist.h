// ClsPriceList: the controller of price lists, one instance from start-up to shut-down. It owns the
// price-list data source the Price Lists screens bind and the item, orientation and goal lists
// follow; it reads every list the user may browse (scope 1) or those awaiting his audit (scope 4),
// checks typed values (a list is valid to no day before it is valid from), asks before a deletion
// and saves every change of a list in one server transaction. The audit request and the opinions
// are the records base's audit steps; what an approval locks is the server's rule.
#pragma once

#include "recordaudit.h"
#include "recordcontroller.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::pricelists {

class ClsPriceList : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsPriceList(QObject* parent = nullptr);
    ~ClsPriceList() override;

    // The price-list data source (its events are handled here).
    datasource::ClsRecordset PriceListRecordset;

    // EntityController. 0 while closed opens scope 1; 0 while open only leaves query mode; another
    // scope (1 every list, 4 awaiting the user's audit) reads its rows.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // The sheet's and grid's field editors: the currency is picked (or typed by its code), the dates
    // open the date editor, the description and target market the text editor.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // "Audit" submits the chosen lists, "AuditOpinionApprove" and "AuditOpinionReject" judge the
    // chosen lists awaiting the user.
    bool runCommand(const QString& word) override;
    // "Audit" waits for a list that is neither approved (locked) nor awaiting its audit already.
    [[nodiscard]] bool commandAvailable(const QString& word, bool rows) const override;
    [[nodiscard]] records::RecordAudit& audit() { return m_audit; }

    // The save of the current list by the data source's edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SavePriceListToDB();

    // Whether a list valid from `from` may be valid to `to`: either unset, or to on or after from.
    [[nodiscard]] static bool validityHolds(const Variant& from, const Variant& to);

private:
    class Events;
    friend class Events;

    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    [[nodiscard]] static records::RecordAudit::Texts auditTexts();

    std::unique_ptr<Events> m_events;
    records::RecordAudit m_audit;
};

} // namespace qv::pricelists
