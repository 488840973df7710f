// DomainList: the domains the data server's machine offers for new users. On this system that is
// the machine itself, a local domain named by its host name. Item takes a 1-based position.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qv::datahost {

struct DomainEntry {
    QString DomainName;
    bool IsLocal = false;
};

class DomainList {
public:
    DomainList() = default;
    explicit DomainList(QList<DomainEntry> entries)
        : m_entries(std::move(entries))
    {
    }

    [[nodiscard]] qint32 Count() const { return qint32(m_entries.size()); }
    [[nodiscard]] std::optional<DomainEntry> Item(qint32 Index) const
    {
        if (Index < 1 || Index > Count())
            return std::nullopt;
        return m_entries.at(Index - 1);
    }

private:
    QList<DomainEntry> m_entries;
};

} // namespace qv::datahost
