// clsCompanyAccount: the controller of the own company's record, one instance from start-up to
// shut-down. It holds the one row of the own company (read from VW_ACCOUNT_SELF by the key the
// login kept) in CompanyInformation, which the own company screen and the briefing screen show,
// saves a changed row to TBLACCOUNT in a transaction of its own, and opens the address editor and
// the currency picker of its fields. It has no scopes and no position worth remembering.
#pragma once

#include "recordcontroller.h"

#include <QObject>

#include <memory>

namespace qv::accounts {

class ClsCompanyAccount : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsCompanyAccount(QObject* parent = nullptr);
    ~ClsCompanyAccount() override;

    datasource::ClsRecordset CompanyInformation;

    // Mode 0 (or none) reads the definitions and the record: 0, or -1 when the definitions could
    // not be read. Any other mode does nothing and answers 0.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Always an empty text: the own company is one record, not a list with positions.
    [[nodiscard]] Variant GetValue() const override;

    // The field buttons of the sheets that show the record: the address editor (not in query
    // mode) and the currency picker (also in query mode).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // Saves a changed record: 0 saved (or nothing to save), 1 failed (the edit stays open; a
    // refusal by the server too).
    [[nodiscard]] qint32 m_SaveContactToDB();

private:
    class Events;
    friend class Events;
    // The own company's row, by the key the login kept.
    void fetchRows(const QString& condition, const QString& orderBy) override;

    std::unique_ptr<Events> m_events;
};

} // namespace qv::accounts
