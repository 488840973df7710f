// The ordered, keyed collection behind merge groups and the catalogue: items in the order they
// were added, each under a key compared without regard to letter case (an empty key adds the item
// unkeyed), reachable by a 1-based position or by key, holding shared references. Its failures
// are the usual collection errors: 457 for a key already there, 9 for a position outside
// 1..count, 5 for a key it does not hold.
#pragma once

#include "value/result.h"
#include "value/variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::wordmerge {

namespace colerr {
inline constexpr quint32 InvalidProcedureCall = 5;
inline constexpr quint32 KeyAlreadyUsed = 457;
} // namespace colerr

[[nodiscard]] ErrorInfo collectionError(quint32 number);

template<class T>
class MergeCollection {
public:
    using Item = std::shared_ptr<T>;

    [[nodiscard]] Status append(const QString& key, Item item)
    {
        const QString folded = key.toCaseFolded();
        if (!folded.isEmpty() && indexOfKey(folded) >= 0)
            return collectionError(colerr::KeyAlreadyUsed);
        m_entries.append({folded, std::move(item)});
        return Status::success();
    }

    [[nodiscard]] Result<Item> item(const Variant& indexKey) const
    {
        const Result<qsizetype> at = indexOf(indexKey);
        if (!at.ok())
            return at.error();
        return m_entries.at(at.value()).item;
    }

    [[nodiscard]] Status remove(const Variant& indexKey)
    {
        const Result<qsizetype> at = indexOf(indexKey);
        if (!at.ok())
            return at.error();
        m_entries.removeAt(at.value());
        return Status::success();
    }

    [[nodiscard]] qint32 count() const { return qint32(m_entries.size()); }

    // The items in order (the enumerator's view).
    [[nodiscard]] QList<Item> items() const
    {
        QList<Item> out;
        for (const Entry& e : m_entries)
            out.append(e.item);
        return out;
    }

private:
    struct Entry {
        QString key; // case-folded; empty: unkeyed
        Item item;
    };

    [[nodiscard]] qsizetype indexOfKey(const QString& folded) const
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (!m_entries.at(i).key.isEmpty() && m_entries.at(i).key == folded)
                return i;
        }
        return -1;
    }

    [[nodiscard]] Result<qsizetype> indexOf(const Variant& indexKey) const
    {
        if (indexKey.isString()) {
            const qsizetype at = indexKey.stringRef().isEmpty() ? -1 : indexOfKey(indexKey.stringRef().toCaseFolded());
            if (at < 0)
                return collectionError(colerr::InvalidProcedureCall);
            return at;
        }
        if (!indexKey.isNumeric())
            return collectionError(colerr::InvalidProcedureCall);
        const Result<qint32> position = indexKey.toLong();
        if (!position.ok())
            return position.error();
        if (position.value() < 1 || position.value() > count())
            return collectionError(err::SubscriptOutOfRange);
        return qsizetype(position.value() - 1);
    }

    QList<Entry> m_entries;
};

} // namespace qv::wordmerge
