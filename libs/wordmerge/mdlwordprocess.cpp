// Boxes go through the process's message-box port, so tests record them instead of waiting. The
// word processor's automation is our own document model: "opening" reads the file, and "showing"
// it hands the file to whatever program the desktop uses for .docx files.
#include "mdlwordprocess.h"

#include "messageboxport.h"
#include "stringtable.h"

#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordselection.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv::wordmerge {

namespace {

// The function-local static is built on first use, so an opener can be installed at any time
// without depending on start-up order. It starts empty, and empty stands for the default route.
DesktopOpener& desktopOpener()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

QString wordText(int number)
{
    return text::StringTable::load(QStringLiteral("ZKPWord")).text(number);
}

void ShowErrorMessage(const QString& procName, const QString& message, const QString& detail, const ErrorInfo& pending)
{
    // A pending error wins: `message` is then dropped, and `detail` appears only in this box. With
    // neither an error nor a message the call is silent, so callers may report on their way out
    // unconditionally.
    if (pending.isError()) {
        ui::messageBoxPort()->critical(procName, wordText(101) + u':' + pending.description + QStringLiteral("\r\n") + detail);
        return;
    }
    if (!message.isEmpty())
        ui::messageBoxPort()->warning(wordText(102), message);
}

void setDesktopOpener(DesktopOpener opener)
{
    desktopOpener() = std::move(opener);
}

bool openWithDesktop(const QString& path)
{
    // An installed opener's answer is final: when it returns false, the desktop is not tried after
    // it.
    if (desktopOpener())
        return desktopOpener()(path);
    // fromLocalFile keeps a plain path from being parsed as a URL, where the drive letter of
    // "C:/a.docx" would be taken for a scheme.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

WordDoc OpenWordFile(const QString& PathFileName, bool IsVisible)
{
    if (PathFileName.isEmpty()) {
        ui::messageBoxPort()->warning(QStringLiteral("Open Word"), QStringLiteral("File name can't be null!"));
        return nullptr;
    }
    Result<std::unique_ptr<docx::WordDocument>> opened = docx::WordDocument::open(PathFileName);
    if (!opened.ok()) {
        ShowErrorMessage(wordText(101), {}, {}, opened.error());
        return nullptr;
    }
    // Moving the result out turns the sole ownership of the unique_ptr into the shared one that
    // WordDoc stands for.
    WordDoc document(std::move(opened).value());
    // The desktop's program is a separate process: not finding one leaves the document open here.
    if (IsVisible && !openWithDesktop(PathFileName))
        ShowErrorMessage(wordText(101), {}, {},
                         ErrorInfo::make(err::ObjectClosed, QStringLiteral("No program of the desktop opens %1.").arg(PathFileName),
                                         QStringLiteral("OpenWordFile")));
    return document;
}

bool InsertMergeFieldAtSelection(const QString& FieldName, docx::WordDocument* WordDoc)
{
    if (FieldName.isEmpty()) {
        ui::messageBoxPort()->warning(QString::fromUtf16(kLibraryTitle), QStringLiteral("The insert field name can't be null!"));
        return false;
    }
    if (!WordDoc)
        return false;
    docx::Selection& selection = WordDoc->selection();
    // The field is added with the empty type, so its kind comes from the text: the name "City"
    // gives "MERGEFIELD City".
    const Status added = selection.addField(selection.range(), docx::wd::FieldEmpty, QStringLiteral("MERGEFIELD ") + FieldName, false);
    if (added.ok())
        return false;
    ShowErrorMessage(wordText(101), {}, {}, added.error());
    return true;
}

bool BookmarkExist(const QString& BookmarkName, docx::WordDocument* WordDoc)
{
    if (!WordDoc) {
        ShowErrorMessage(wordText(102), QStringLiteral("Word isn't a avlid object."), {});
        // Shows nothing, as it carries neither message nor error; the line before has already put
        // up the one box.
        ShowErrorMessage(QStringLiteral("BookmarkExist"), {}, {});
        return false;
    }
    docx::Bookmarks bookmarks = WordDoc->bookmarks();
    const int count = bookmarks.count();
    // Bookmarks are numbered from 1, so the last index is `count` itself.
    for (int i = 1; i <= count; ++i) {
        Result<docx::Bookmark> bookmark = bookmarks.item(i);
        Status failure = bookmark.ok() ? Status::success() : Status(bookmark.error());
        if (failure.ok() && bookmark.value().name() == BookmarkName) {
            docx::Bookmark found = bookmark.value();
            // Finding the name moves the document's selection, so a caller that displays the
            // document has to refresh it. True needs both the match and a successful select.
            failure = found.select();
            if (failure.ok())
                return true;
        }
        // A failed read or select ends the search at once; later bookmarks are not tried.
        if (!failure.ok()) {
            ShowErrorMessage(QStringLiteral("BookmarkExist"), {}, {}, failure.error());
            return false;
        }
    }
    return false;
}

bool QuitWord(WordDoc& WordDoc)
{
    // Drops only the caller's share: the document lives on while another holder keeps it, and
    // nothing is saved here.
    WordDoc.reset();
    return false;
}

} // namespace qv::wordmerge
