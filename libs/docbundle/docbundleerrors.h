// The errors of the combined-document library: its own numbers (0x80040000 plus the text entry
// minus 100) with texts from its English and Chinese tables, the sources of its two classes, and
// the raising of the data server's last error after a negative answer.
#pragma once

#include "docbundle/docbundleserver.h"

#include "errorinfo.h"

#include <QString>

namespace qv::docbundle {

inline constexpr char kNodeSource[] = "Class Combined Document";
inline constexpr char kFileSource[] = "Class FileRecord";
inline constexpr char kNodeTable[] = "TBLCDNODE";
inline constexpr char kFileTable[] = "TBLFILE";

// Text entries of the library's errors.
enum DocBundleText : int {
    txtNodeNotFound = 101,
    txtNodeNotInitialized = 102,
    txtIndexOutOfRange = 103,
    txtUploadAborted = 104,
    txtNotAValidChild = 105,
    txtFileRecordNotFound = 106,
    txtFileNameTooLong = 107,
    txtFileTypeTooLong = 108,
    txtNodeNameTooLong = 109,
    txtNodeCommentTooLong = 110,
    txtNodeTagTooLong = 111,
};

// The error of a text entry, with the library's number for it and the given source.
[[nodiscard]] ErrorInfo docBundleError(DocBundleText entry, const char* source);
// The server's last error as it stands (number, source, description).
[[nodiscard]] ErrorInfo serverError(DocBundleServer& server);
// "Object variable not set": a call that needs the server before the host set it.
[[nodiscard]] ErrorInfo noServerError();

} // namespace qv::docbundle
