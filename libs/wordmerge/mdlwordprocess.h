// The Word merge library's error reporter, its texts and the routines that work on a template: open
// it, put a merge field at its selection, find and select a bookmark, end its edit session. Every procedure of the library that fails
// reports through ShowErrorMessage with its own name on its way out; the failure it passes (if
// any) is the pending error, which a procedure's caller no longer sees once the procedure ended,
// so a failure is shown once.
#pragma once

#include "value/errorinfo.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::docx {
class WordDocument;
}

namespace qv::wordmerge {

// The library's title for its own message boxes.
inline constexpr char16_t kLibraryTitle[] = u"ZKPWord";

// Text `number` of the library's string table in the language in use ("English"/"Chinese" for 0,
// the first word of error messages for 101, the title of plain messages for 102).
[[nodiscard]] QString wordText(int number);

// Shows at most one box: with a pending error (number not 0), a critical box titled procName
// reading string 101, ":", the description, a line break and detail; else, when message is not
// empty, an exclamation box with message titled string 102; else nothing.
void ShowErrorMessage(const QString& procName, const QString& message, const QString& detail,
                      const ErrorInfo& pending = {});

// A template open for editing; shared by the caller and the editor window that shows it.
using WordDoc = std::shared_ptr<docx::WordDocument>;

// Opens a .docx file; with isVisible it is also handed to the desktop's word processor. An empty
// path shows "File name can't be null!" (title "Open Word"); a file that cannot be read is reported
// under string 101. nullptr on failure.
[[nodiscard]] WordDoc OpenWordFile(const QString& PathFileName, bool IsVisible);
// Puts a merge field "MERGEFIELD <FieldName>" at the document's selection. An empty name shows
// "The insert field name can't be null!" (title "ZKPWord"); no document does nothing. True only
// when the document refused the field, which has been reported (title string 101).
[[nodiscard]] bool InsertMergeFieldAtSelection(const QString& FieldName, docx::WordDocument* WordDoc);
// Whether the document has a bookmark of exactly this name (letter case counted); the first such
// bookmark is then selected. No document shows "Word isn't a avlid object." and answers false.
[[nodiscard]] bool BookmarkExist(const QString& BookmarkName, docx::WordDocument* WordDoc);
// Ends the document's edit session: the variable no longer holds it. True only on a failure.
bool QuitWord(WordDoc& WordDoc);

// Hands a file to the desktop's program for it; the default goes through QDesktopServices. Tests
// install their own opener (nullptr puts the default back).
using DesktopOpener = std::function<bool(const QString& path)>;
void setDesktopOpener(DesktopOpener opener);
[[nodiscard]] bool openWithDesktop(const QString& path);

} // namespace qv::wordmerge
