// ClsQuoteTerms: the terms of the quotation current in the quotation list named by setHost (each a
// numbered text, TBLQTTERM, frame QuoteTerm), read again whenever that list moves and saved one term
// at a time under a key the server makes; a new term takes the next number. The terms of an
// approved quotation are read-only; the server refuses their change anyway.
#pragma once

#include "childrows.h"

#include <QObject>

namespace qv::quotes {

class ClsQuoteTerms : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    explicit ClsQuoteTerms(QObject* parent = nullptr);

    datasource::ClsRecordset& TermsRecordset;

    // The quotation list followed (not owned; none: no terms).
    void setHost(datasource::ClsRecordset* quotes);

protected:
    void newRow() override;
    void lockedRefusal() override;
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;
};

} // namespace qv::quotes
