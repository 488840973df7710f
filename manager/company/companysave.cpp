/*
 * Turns a row's values into pieces of SQL text and reads flag values. Values come through a
 * callback by column name, so the functions need no recordset, and each text passes through
 * quoteText before it is joined in.
 */
#include "companysave.h"

#include "sqlliteral.h"

#include <QStringList>

namespace qv::manager::company {

QString companySetList(const RowValue& value)
{
    static const char* const order[] = {"F_ACCSNAME", "F_ACCNAME", "F_ACCDESCRIPT", "F_TAXNO", "F_BANKNAME",
                                        "F_BANKNO",   "F_ACCURL",  "F_ACCTEL",      "F_ACCFAX"};
    QStringList pieces;
    for (const char* column : order) {
        const QString name = QString::fromLatin1(column);
        const Variant v = value(name);
        // Only a missing value becomes NULL here. An empty text is written as '', unlike in an
        // address, where it becomes NULL too.
        if (v.isMissing())
            pieces << name + QStringLiteral("=NULL");
        else
            pieces << name + u'=' + sqlliteral::quoteText(v.displayText());
    }
    return pieces.join(QStringLiteral(", "));
}

const QStringList& addressTextColumns()
{
    static const QStringList columns = {
        QStringLiteral("F_ADDRCOUNTRY"), QStringLiteral("F_ADDRPROVINCE"), QStringLiteral("F_ADDRCITY"),
        QStringLiteral("F_ADDRDETAIL"),  QStringLiteral("F_ADDRTEL"),      QStringLiteral("F_ADDRFAX"),
        QStringLiteral("F_POSTALCODE"),
    };
    return columns;
}

AddressLists addressLists(const RowValue& value)
{
    AddressLists lists;
    // Both lists grow in the same pass, so the insert values stay in the order of
    // addressTextColumns.
    for (const QString& column : addressTextColumns()) {
        const Variant v = value(column);
        const QString text = v.isMissing() ? QString() : v.displayText();
        if (text.isEmpty()) {
            lists.updateList += column + QStringLiteral(" = NULL, ");
            lists.insertList += QStringLiteral("NULL, ");
        } else {
            const QString literal = sqlliteral::quoteText(text);
            lists.updateList += column + QStringLiteral(" = ") + literal + QStringLiteral(", ");
            lists.insertList += literal + QStringLiteral(", ");
            lists.allMissing = false;
        }
    }
    return lists;
}

bool flagIsSet(const Variant& flag)
{
    if (flag.isMissing())
        return false;
    // Text must read as a number: " 1 " is set, while "0", "true" and an empty text are not.
    if (flag.isString()) {
        bool ok = false;
        const double number = flag.stringRef().trimmed().toDouble(&ok);
        return ok && number != 0;
    }
    const Result<double> number = flag.toDouble();
    return number.ok() && number.value() != 0;
}

} // namespace qv::manager::company
