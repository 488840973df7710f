// ClsQuoteTerms: the terms of the quotation current in the quotation list named by setHost (each a
// numbered text), read again whenever that list moves and saved one term at a time. The terms of an
// approved quotation are read-only; the server refuses their change anyway.
#pragma once

#include "documentpart.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::quotes {

class ClsQuoteTerms : public DocumentPart {
    Q_OBJECT
public:
    explicit ClsQuoteTerms(QObject* parent = nullptr);
    ~ClsQuoteTerms() override;

    datasource::ClsRecordset TermsRecordset;

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] qint32 m_SaveTermToDB();

private:
    class Events;
    friend class Events;

    void newTerm();

    std::unique_ptr<Events> m_events;
};

} // namespace qv::quotes
