// The printed quote as a Word document: the quotation's head, its lines as a table, its totals and
// terms, written into a .docx template the user chose (or into a plain page without one). A
// template's merge fields named like the head's values (QuoteNo, QuoteName, Account, Contact,
// Opportunity, Currency, QuoteDate, Validity, ItemTotal, DiscountRate, Discount, Total) are filled;
// the lines, totals and terms follow at the end of its body, so a letterhead, headers, footers and
// page setup of the template stay as they are.
#pragma once

#include "errorinfo.h"

#include <QList>
#include <QString>

#include <utility>

namespace qv::quotes {

struct QuoteContent {
    struct Line {
        QString number, product, partNumber, quantity, price, lineTotal, description;
        // The list price and the discount the line's price gives off it ("10%"), empty without one.
        QString listPrice = {}, discount = {};
    };
    // The head as (merge field name, text) pairs, in the order a plain page shows them.
    QList<std::pair<QString, QString>> head;
    QList<Line> lines;
    QStringList terms;
    [[nodiscard]] QString value(const QString& name) const;
};

// An amount or a quantity as the printed quote shows it ("4,940.00"; a quantity without decimals
// when it is whole); an empty or non-numeric text stays as it is.
[[nodiscard]] QString printedAmount(const QString& text);
[[nodiscard]] QString printedQuantity(const QString& text);

// Writes the document to outPath (through a temporary file: a failed write leaves no half file).
// templatePath empty: a plain page. An unreadable or foreign template is the error.
[[nodiscard]] Status writeQuoteDocx(const QuoteContent& content, const QString& templatePath, const QString& outPath);

} // namespace qv::quotes
