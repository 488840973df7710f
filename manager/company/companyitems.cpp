/*
 * Builds accounts and currencies as shared items and puts them in their keyed lists through the
 * base class's append, which returns the new item or the list's error. The collection calls
 * itemListError for its failures, so they all carry the same source name.
 */
#include "companyitems.h"

namespace qv::manager::company {

qv::ErrorInfo itemListError(quint32 number, const QString& description)
{
    // A description that was passed in wins; the standard text fills in only for an empty one. Any
    // other number, such as 9, keeps its description unchanged.
    QString text = description;
    if (text.isEmpty() && number == controls::keyederr::KeyAlreadyUsed)
        text = QStringLiteral("This key is already associated with an element of this collection");
    else if (text.isEmpty() && number == controls::keyederr::InvalidProcedureCall)
        text = QStringLiteral("Invalid procedure call or argument");
    return qv::ErrorInfo::make(number, text, QStringLiteral("AdminDesk"));
}

qv::Result<clsAccounts::Ptr> clsAccounts::Add(qint32 AccountIndex, const QString& AccountID,
                                               const QString& AccountName, const QString& sKey)
{
    auto item = std::make_shared<clsAccount>();
    item->AccountIndex = AccountIndex;
    item->AccountID = AccountID;
    item->AccountName = AccountName;
    return append(std::move(item), sKey);
}

qv::Result<clsCurrencies::Ptr> clsCurrencies::Add(qint32 CurrencyIndex, qint32 CurrencyID,
                                                   const QString& CurrencyName, const QString& sKey)
{
    auto item = std::make_shared<clsCurrency>();
    item->CurrencyIndex = CurrencyIndex;
    item->CurrencyID = CurrencyID;
    item->CurrencyName = CurrencyName;
    return append(std::move(item), sKey);
}

} // namespace qv::manager::company
