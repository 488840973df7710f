// Small items the own company's code can hand around: an account and a currency with three
// properties each, and a keyed list of each. Positions count from 1 and keys ignore letter case;
// the list's failures are the collection errors 457 (a key already used), 5 (a key the list does
// not hold) and 9 (a position outside 1..Count).
#pragma once

#include "errorinfo.h"
#include "keyedcollection.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::manager::company {

// The collection error of number with its standard text, the system manager as its source.
[[nodiscard]] qv::ErrorInfo itemListError(quint32 number, const QString& description);

class clsAccount {
public:
    QString AccountName;
    QString AccountID; // an account key
    qint32 AccountIndex = 0;
};

class clsCurrency {
public:
    QString CurrencyName;
    qint32 CurrencyID = 0; // a number, unlike an account's key
    qint32 CurrencyIndex = 0;
};

// An ordered list of items keyed by an optional text. The items are shared with whoever was handed one.
template<class T>
class ItemList {
public:
    using Ptr = std::shared_ptr<T>;

    // The item at a position from 1 (a number) or under a key (a text).
    [[nodiscard]] qv::Result<Ptr> Item(const qv::Variant& vntIndexKey) const { return m_col.item(vntIndexKey); }
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey) { return m_col.remove(vntIndexKey); }
    [[nodiscard]] qint32 Count() const { return m_col.count(); }
    // The items in order, for a for-each walk.
    [[nodiscard]] QList<Ptr> NewEnum() const { return m_col.items(); }

protected:
    [[nodiscard]] qv::Result<Ptr> append(Ptr item, const QString& sKey)
    {
        const qv::Status added = m_col.append(sKey, item);
        if (!added.ok())
            return added.error();
        return item;
    }

private:
    controls::KeyedCollection<T, &itemListError> m_col;
};

class clsAccounts : public ItemList<clsAccount> {
public:
    // A new account under sKey (without a key when sKey is empty).
    [[nodiscard]] qv::Result<Ptr> Add(qint32 AccountIndex, const QString& AccountID, const QString& AccountName,
                                       const QString& sKey = QString());
};

class clsCurrencies : public ItemList<clsCurrency> {
public:
    [[nodiscard]] qv::Result<Ptr> Add(qint32 CurrencyIndex, qint32 CurrencyID, const QString& CurrencyName,
                                       const QString& sKey = QString());
};

} // namespace qv::manager::company
