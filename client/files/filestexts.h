// The numbered texts of the file store, in the language in use.
#pragma once

#include <QString>

namespace qv::files {

enum FilesText : int {
    TxtErrorPrefix = 1,
    TxtError = 100,
    TxtOpenFilter = 500,
    TxtInUse = 502,
    TxtLoading = 503,
    TxtSaving = 504,
    TxtCompleted = 505,
    TxtNewDocuments = 506,
    TxtCancel = 602,
    TxtCloseAndRetry = 750,
    TxtFileNotFound = 3003,
    TxtNoPrivateFolder = 3004,
    TxtNoProgram = 5840,
    TxtCannotCopy = 5841,
};

// Text id ("" for an id the table does not hold).
[[nodiscard]] QString filesText(int id);

} // namespace qv::files
