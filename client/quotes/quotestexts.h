// The numbered texts of the quotation controllers and screens, in the language in use.
#pragma once

#include <QString>

namespace qv::quotes {

// The ids are keys into the "Quotes" string table, loaded once in English and once in Chinese, so
// a number changed here must change in both.
class QuotesTexts {
public:
    // Each value is written out, with gaps such as 260 to 263, so an inserted entry shifts no
    // other. Being unscoped, an id converts to the int that text() takes.
    enum Id : int {
        Title = 100,
        RequestAudit = 208,
        Approve = 215,
        Disapprove = 216,
        RequestComplete = 221,
        CommentPrompt = 230,
        Locked = 231,
        DiscountRange = 232,
        NoProduct = 233,
        Copy = 234,
        FromOpportunity = 235,
        NoOpportunity = 236,
        Quantity = 237,
        PrintQuote = 238,
        ChooseTemplate = 239,
        SaveDocument = 240,
        LineNo = 241,
        Product = 242,
        PartNumber = 243,
        QuantityHeading = 244,
        Price = 245,
        LineTotal = 246,
        QuoteHeading = 247,
        AccountHeading = 248,
        ContactHeading = 249,
        OpportunityHeading = 250,
        DateHeading = 251,
        ValidityHeading = 252,
        CurrencyHeading = 253,
        ItemTotalHeading = 254,
        DiscountHeading = 255,
        TotalHeading = 256,
        TermsHeading = 257,
        Printed = 258,
        NoQuote = 259,
        DiscountWithoutListPrice = 260,
        MakeContract = 263,
        NotApproved = 264,
        NoContractRight = 265,
        Info = 266,
        SelectForAudit = 267,
        AuditRecordLost = 268,
        AuditingRecordGone = 269,
        AuditNotice = 270,
        ListPrice = 271,
        LineDiscount = 272,
        ContractLocked = 273,
    };
    // Chinese gives the Chinese text, any other language the English one. A caller that stores the
    // result keeps the old language after a switch.
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::quotes
