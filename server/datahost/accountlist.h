// AccountList: the accounts of one domain as the administration screens list them (login name,
// full name, description). Item takes a 1-based position or a login name; a name matches exactly,
// letter case included, and the first match wins.
#pragma once

#include "systemaccounts.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace qv::datahost {

struct AccountEntry {
    QString DomainName;
    QString LoginName;
    QString FullName;
    QString Description;
};

class AccountList {
public:
    AccountList() = default;
    explicit AccountList(QList<AccountEntry> entries)
        : m_entries(std::move(entries))
    {
    }

    [[nodiscard]] qint32 Count() const { return qint32(m_entries.size()); }
    // None for a position outside 1..Count or a name no entry has.
    [[nodiscard]] std::optional<AccountEntry> Item(const std::variant<qint32, QString>& Index) const
    {
        if (const auto* position = std::get_if<qint32>(&Index)) {
            if (*position < 1 || *position > Count())
                return std::nullopt;
            return m_entries.at(*position - 1);
        }
        const QString& name = std::get<QString>(Index);
        for (const AccountEntry& entry : m_entries)
            if (entry.LoginName == name)
                return entry;
        return std::nullopt;
    }
    [[nodiscard]] const QList<AccountEntry>& entries() const { return m_entries; }

private:
    QList<AccountEntry> m_entries;
};

} // namespace qv::datahost
