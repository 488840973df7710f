// The session ports over the data server's proxies: what the program itself uses.
#pragma once

#include "sessionports.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace qv::proxy {
class DataCenter;
class PersonalInformation;
}

namespace qv::manager {

[[nodiscard]] std::unique_ptr<ManagingPort> managingPortOver(std::unique_ptr<proxy::ManagingCenter> center);
[[nodiscard]] std::unique_ptr<DataPort> dataPortOver(std::unique_ptr<proxy::DataCenter> center);
[[nodiscard]] std::shared_ptr<RightsPort> rightsPortOver(std::shared_ptr<proxy::PersonalInformation> info);

// The Chinese names of the record types, for the reads of a session that show them: a read that
// names record types (F_RECTYPEIDX beside F_RECTYPENAME) shows their Chinese names where
// SYSTBLRECTYPE gives one, while the manager speaks Chinese. The names are read once, at the first
// such read; a failed read of them leaves the English names and is tried again next time.
class ChineseRecordTypeNames {
public:
    void apply(proxy::DataCenter& center, Recordset& rows);

private:
    std::optional<QHash<qint32, QString>> m_names;
};

} // namespace qv::manager
