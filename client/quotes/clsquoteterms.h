// ClsQuoteTerms: the terms of the quotation current in the quotation list named by setHost (each a
// numbered text), read again whenever that list moves and saved one term at a time. The terms of an
// approved quotation are read-only; the server refuses their change anyway.
#pragma once

#include "recordcontroller.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::quotes {

class ClsQuoteTerms : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsQuoteTerms(QObject* parent = nullptr);
    ~ClsQuoteTerms() override;

    datasource::ClsRecordset TermsRecordset;

    void setHost(datasource::ClsRecordset* quotes);

    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveTermToDB();

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;

    [[nodiscard]] QString quoteKey() const;
    [[nodiscard]] QString masterKey() const override { return quoteKey(); }
    [[nodiscard]] bool refusesLocked();
    void newTerm();

    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_host = nullptr;
};

} // namespace qv::quotes
