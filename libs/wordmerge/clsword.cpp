// The window is deleted later, never inside one of its own handlers: a failed load unloads the
// window from within the load report it is still raising.
#include "clsword.h"

#include "clsmergetree.h"

#include "messageboxport.h"

namespace qv::wordmerge {

ClsWord::~ClsWord()
{
    releaseWindow();
}

void ClsWord::addListener(ClsWordListener* listener)
{
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void ClsWord::removeListener(ClsWordListener* listener)
{
    m_listeners.removeAll(listener);
}

void ClsWord::releaseWindow()
{
    if (!t_Form)
        return;
    t_Form->setListener(nullptr);
    if (t_Form->isLoaded())
        t_Form->setAttribute(Qt::WA_DeleteOnClose);
    else
        t_Form->deleteLater();
    t_Form = nullptr;
}

Result<WordDoc> ClsWord::WordDoument()
{
    if (!t_Form)
        return ErrorInfo{91, QStringLiteral("ZKPWord"), QStringLiteral("Object variable or With block variable not set")};
    WordDoc document = t_Form->document();
    if (!document)
        ui::messageBoxPort()->warning(QString::fromUtf16(kLibraryTitle), QStringLiteral("Word document isn't a available object!"));
    return document;
}

WordDoc ClsWord::ShowWordAndMergeFieldList(db::Connection* adoConnection, const QString& strCondition,
                                          const QString& PathFileName)
{
    const auto failureExit = [this]() -> WordDoc {
        ShowErrorMessage(QStringLiteral("ShowWordAndMergeFieldList"), {}, {});
        // Ending the template's session closes a window still open on it.
        if (t_Form && t_Form->isLoaded())
            t_Form->Unload();
        return nullptr;
    };
    if (PathFileName.isEmpty()) {
        ui::messageBoxPort()->critical(QString::fromUtf16(kLibraryTitle), QStringLiteral("The file name can't be null!"));
        return failureExit();
    }
    auto catalogue = std::make_shared<ClsMergeTree>();
    if (catalogue->ReadMergeTreeMessage(strCondition, adoConnection, QString()))
        return failureExit();

    bool cancel = false;
    ChildFormLoadBefore(cancel);
    if (cancel)
        return nullptr;

    releaseWindow();
    t_Form = new FrmMergeFields;
    t_Form->setListener(this);
    t_Form->PathFileName = PathFileName;
    t_Form->Merge_MergeTree = catalogue;
    t_Form->Load();
    // A failed load has unloaded and let go of the window already.
    if (!t_Form)
        return failureExit();
    t_Form->show();
    t_Form->raise();
    t_Form->activateWindow();
    return t_Form->document();
}

WordDoc ClsWord::OpenWordDocument(const QString& PathFileName, bool IsVisible)
{
    return OpenWordFile(PathFileName, IsVisible);
}

bool ClsWord::InsertMergeFieldToDocument(const QString& FieldName, docx::WordDocument* WordDoc)
{
    return InsertMergeFieldAtSelection(FieldName, WordDoc);
}

bool ClsWord::WordBookmarkExist(const QString& BookmarkName, docx::WordDocument* WordDoc)
{
    return BookmarkExist(BookmarkName, WordDoc);
}

void ClsWord::ChildFormLoadBefore(bool& Cancel)
{
    raise([&Cancel](ClsWordListener& l) { l.ChildFormLoadBefore(Cancel); });
}

void ClsWord::ChildFormLoad(bool Success)
{
    if (!Success && t_Form) {
        t_Form->Unload();
        releaseWindow();
    }
    raise([](ClsWordListener& l) { l.ChildFormLoad(); });
}

void ClsWord::ChildFormLoadAfter()
{
    raise([](ClsWordListener& l) { l.ChildFormLoadAfter(); });
}

void ClsWord::ChildFormUnloadBefore(bool& Cancel)
{
    raise([&Cancel](ClsWordListener& l) { l.ChildFormUnloadBefore(Cancel); });
}

void ClsWord::ChildFormUnload(bool Success)
{
    if (Success)
        raise([](ClsWordListener& l) { l.ChildFormUnload(); });
}

void ClsWord::ChildFormUnloadAfter()
{
    raise([](ClsWordListener& l) { l.ChildFormUnloadAfter(); });
}

} // namespace qv::wordmerge
