// What one transfer run reads once instead of once per record: the user's rights, his id and the
// field formats of the local database. A RunCache lives for the run; each value is read on first
// use and dropped when the run ends, so a change between runs is seen. Outside a run every question
// is read afresh. A stale answer within a run costs at most a write the data server refuses.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace qv::userright {
class PersonalInformation;
}

namespace qv::sync {

// A SynFields row: valid is false when its type or size is Null or no number.
struct FieldFormatRow {
    qint32 type = 0;
    qint32 size = 0;
    bool valid = false;
};

class RunCache {
public:
    RunCache();
    ~RunCache();
    RunCache(const RunCache&) = delete;
    RunCache& operator=(const RunCache&) = delete;

    // The run under way (the outermost one when runs nest), nullptr outside a run.
    [[nodiscard]] static RunCache* current();

    std::shared_ptr<const userright::PersonalInformation> rights;
    std::optional<qint32> uid;
    // The first row of each field name, read from formatsPath.
    std::optional<QHash<QString, FieldFormatRow>> formats;
    QString formatsPath;
    // The own company's currency index, which new accounts take.
    std::optional<qint32> ownCurrency;
    // The account look-ups of the batch being written, by short name: an empty key for a name read
    // and not found. Dropped with a batch rolled back, and a name whose account the run makes.
    struct FoundAccount {
        QString key;
        QString mainAddress;
    };
    QHash<QString, FoundAccount> accounts;

private:
    bool m_owner = false;
};

} // namespace qv::sync
