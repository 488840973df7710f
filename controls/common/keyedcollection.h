// The ordered, keyed list behind the controls' collections (titles, user commands, pictures): items
// in the order of adding, each keyed by a name (letter case not counted) or unkeyed when the name is
// empty, reachable by name or by position from 1. Items are shared: the list and whoever was handed
// an item both hold it. Failures are the collection errors callers expect: 457 for a key already
// used, 5 for a name the list does not hold, 9 for a position outside 1..count; MakeError gives
// each its description and the owning library as source.
#pragma once

#include "errorinfo.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::controls {

namespace keyederr {
inline constexpr quint32 InvalidProcedureCall = 5; // a key the collection does not hold
inline constexpr quint32 KeyAlreadyUsed = 457;
} // namespace keyederr

template<class T, qv::ErrorInfo (*MakeError)(quint32, const QString&)>
class KeyedCollection {
public:
    using Item = std::shared_ptr<T>;

    // Appends item under key (unkeyed when key is empty).
    [[nodiscard]] qv::Status append(const QString& key, Item item)
    {
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty() && indexOfKey(folded) >= 0)
            return MakeError(keyederr::KeyAlreadyUsed, QString());
        m_entries.append({folded, std::move(item)});
        return {};
    }

    // The item under a name (a text) or at a position from 1 (a number).
    [[nodiscard]] qv::Result<Item> item(const qv::Variant& indexKey) const
    {
        const qv::Result<qsizetype> at = indexOf(indexKey);
        if (!at.ok())
            return at.error();
        return m_entries.at(at.value()).item;
    }

    // The item, or nullptr when absent (no error).
    [[nodiscard]] Item find(const qv::Variant& indexKey) const
    {
        const qv::Result<qsizetype> at = indexOf(indexKey);
        return at.ok() ? m_entries.at(at.value()).item : Item();
    }

    [[nodiscard]] qv::Status remove(const qv::Variant& indexKey)
    {
        const qv::Result<qsizetype> at = indexOf(indexKey);
        if (!at.ok())
            return at.error();
        m_entries.removeAt(at.value());
        return {};
    }

    void removeFirst()
    {
        if (!m_entries.isEmpty())
            m_entries.removeFirst();
    }

    [[nodiscard]] qint32 count() const { return qint32(m_entries.size()); }

    [[nodiscard]] QList<Item> items() const
    {
        QList<Item> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.append(e.item);
        return out;
    }

private:
    struct Entry {
        QString foldedKey; // empty: unkeyed
        Item item;
    };

    [[nodiscard]] qsizetype indexOfKey(const QString& folded) const
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (!m_entries.at(i).foldedKey.isEmpty() && m_entries.at(i).foldedKey == folded)
                return i;
        }
        return -1;
    }

    [[nodiscard]] qv::Result<qsizetype> indexOf(const qv::Variant& indexKey) const
    {
        if (indexKey.isString()) {
            const QString& key = indexKey.stringRef();
            const qsizetype at = key.isEmpty() ? -1 : indexOfKey(key.toCaseFolded());
            if (at < 0)
                return MakeError(keyederr::InvalidProcedureCall, QString());
            return at;
        }
        const qv::Result<qint32> position = indexKey.isNumeric()
            ? indexKey.toLong()
            : qv::Result<qint32>(MakeError(keyederr::InvalidProcedureCall, QString()));
        if (!position.ok())
            return position.error();
        if (position.value() < 1 || position.value() > count())
            return MakeError(qv::err::SubscriptOutOfRange, QString());
        return qsizetype(position.value() - 1);
    }

    QList<Entry> m_entries;
};

} // namespace qv::controls
