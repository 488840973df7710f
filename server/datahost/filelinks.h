// Records that keep stored files through a link table instead of a column of their own: the record
// table, the link table and the link's column naming the record (its other column is F_FILEID).
// The cascade deletes those files with their records; the files' rights are the records'.
#pragma once

namespace qv::datahost {

struct FileLink {
    const char* host;
    const char* link;
    const char* hostColumn;
};
inline constexpr FileLink kFileLinks[] = {{"TBLPRODUCT", "TBLPRDPICTURE", "F_PRDID"}};

} // namespace qv::datahost
