// ClsDocumentLines: the controller of a sales document's lines (TBLQTITEM: a quotation's, a
// contract's or a proposal's products), independent of the screen that shows them. It follows the
// document list named by setHost: the lines of the document current there are read again whenever
// it moves. A line is a product, a quantity, a description and, when the user typed one, a price
// agreed by hand (typed as the net price or as a discount in per cent of the list price, which the
// line then stores as that net price); the server numbers the line, prices it from the price list in force for the
// document (quantity discounts included) and keeps the document's totals. After a save the line's
// prices and the document's totals are read back, so the screen shows what the server stored. The
// lines of a locked (approved) document are read-only; the server refuses their change anyway.
#pragma once

#include "childrows.h"

#include <QObject>

#include <optional>

namespace qv::quotes {

class ClsDocumentLines : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    // What the lines are of: the document key of the host's rows ("F_QTLID"), the view and frame
    // the lines are read by ("QuoteDetail", 505) and the rights module of the document (32 quotes).
    struct Document {
        QString hostKeyField;
        QString view;
        qint32 frame = 0;
        qint32 module = 32;
    };
    explicit ClsDocumentLines(Document document, QObject* parent = nullptr);

    datasource::ClsRecordset& LinesRecordset;

    // The document list followed (not owned; none: no lines). Told once a line was saved, with the
    // document's key (setSavedHandler): the document's controller reads its totals back.
    void setHost(datasource::ClsRecordset* documents);

protected:
    // A line is saved with its document and a product.
    [[nodiscard]] qint32 saveCurrent(qint32 given) override;
    void rowsRead() override { showDiscount(); }
    void newRow() override;
    void rowUndone() override { m_pendingDiscount.reset(); }
    void modifyRow(const QString& fieldName, const Variant& checked, bool& cancel) override;
    void lockedRefusal() override;
    // A price typed in is written as agreed by hand; a discount typed before the server priced the
    // line is applied to that price in the same save; the line's prices are read back.
    void extraCells(sqlliteral::RowText& cells, bool adding) override;
    [[nodiscard]] qint32 afterInsert(SaveTransaction& save, const QString& number) override;
    void rowSaved(const QString& number) override;
    // The product is picked from the effective products by name.
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;

private:
    // The discount column (a percentage of the list price, where the lines have one): shown from the
    // stored prices for a row (0: every row); a typed discount becomes the net price agreed by hand.
    void showDiscount(qint32 row = 0);
    void takeDiscount(const Variant& typed, bool& cancel);
    [[nodiscard]] QString lineCondition(const QString& number) const;

    Document m_document;
    // The user typed the price of the line being edited: it is written as agreed by hand.
    bool m_priceTyped = false;
    // A discount typed on a new line before the server gave it its list price: applied to that
    // price in the same save.
    std::optional<double> m_pendingDiscount;
    // The line just saved is new: the lines are read again in their numbers' order, on it.
    bool m_inserted = false;
};

} // namespace qv::quotes
