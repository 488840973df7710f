// The file system side of the file store, free of any state: unique names created exclusively, the
// check of typed names, the in-use test as Linux can answer it, deleting without following links,
// and the open dialogs' filter. Names a user or the server gives are cleaned before they become part
// of a path, so every name made here stays inside the folder it was asked for.
#pragma once

#include "errorinfo.h"
#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::files {

// The first free name folder/base[counter][.extension], counter empty first, then 1, 2, 3 ...; the
// file is created empty (mode 0600) in the same step, never through a link, so no other program
// can take the name between the choice and its use. base and extension are cleaned first
// (cleanFileNamePart); a blank base fails with error 5, a folder that cannot take the file with the
// system's reason. Without an extension the name has no dot.
[[nodiscard]] Result<QString> createUniqueFile(const QString& folder, const QString& baseName, const QString& extension);

// False when name holds any of \ / : * ? " < > |; an empty name counts as valid.
[[nodiscard]] bool isValidFileName(const QString& name);

// Why a file counts as in use, or nothing. Linux locks nothing, so a file is in use while a word
// processor's lock file stands beside it (".~lock.<name>#", "~$<name>") or another process of this
// user holds it open (/proc/<pid>/fd). A path that names a link or no regular file counts as in use
// too: nothing here reads or writes through it.
enum class InUse { Free, LockFile, OpenByProcess, NotARegularFile };
[[nodiscard]] InUse fileInUse(const QString& path);

// Error 75, "Path/File access error: " and the system's reason for errno code, naming path.
[[nodiscard]] ErrorInfo systemError(int code, const QString& path);

// Copies the content of source into target, a file a unique name has just made (never through a
// link, on either side), in pieces. The error names the system's reason.
[[nodiscard]] Status copyIntoNewFile(const QString& source, const QString& target);

// Removes the file or link at path (a link itself, never its target). True when nothing is left.
bool removeFile(const QString& path);

// The dialog filter of a filter text in the system's form ("Word Documents(*.doc)|*.doc|..."): one
// Qt filter per pair, the pattern of each pair shown in its label, and the newer document formats
// added beside the older ones (*.doc with *.docx, *.xls with *.xlsx, *.ppt with *.pptx).
[[nodiscard]] QStringList dialogFilters(const QString& filterText);

} // namespace qv::files
