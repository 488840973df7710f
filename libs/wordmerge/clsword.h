// ClsWord: the Word merge library's entry object. ShowWordAndMergeFieldList reads the merge-field
// catalogue, opens the editor window (FrmMergeFields) on a template and answers the template's
// document, which stays open for editing until the user closes the window; the window's lifecycle
// reaches the caller as six events. Three small helpers work on any document.
//
// Events are raised to the registered listeners in the system's order: a successful run gives
// ChildFormLoadBefore and ChildFormLoad, and closing the window later ChildFormUnloadBefore,
// ChildFormUnload and ChildFormUnloadAfter; a template that cannot be read gives
// ChildFormLoadBefore, the three unload events, then ChildFormLoad, and the answer nullptr.
#pragma once

#include "frmmergefields.h"
#include "mdlwordprocess.h"

#include "value/result.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace qv::db {
class Connection;
}

namespace qv::wordmerge {

// The events of ClsWord, numbered 1 to 6 in this order.
class ClsWordListener {
public:
    virtual ~ClsWordListener() = default;
    virtual void ChildFormLoadBefore(bool& Cancel) { (void)Cancel; }
    virtual void ChildFormLoad() {}
    virtual void ChildFormLoadAfter() {}
    virtual void ChildFormUnloadBefore(bool& Cancel) { (void)Cancel; }
    virtual void ChildFormUnload() {}
    virtual void ChildFormUnloadAfter() {}
};

class ClsWord : private FrmMergeFieldsListener {
public:
    ClsWord() = default;
    // Drops the window without unloading it: an open window stays open, its events reach no one.
    ~ClsWord() override;
    ClsWord(const ClsWord&) = delete;
    ClsWord& operator=(const ClsWord&) = delete;

    void addListener(ClsWordListener* listener);
    void removeListener(ClsWordListener* listener);

    // The document of the current window. With a window that holds none: "Word document isn't a
    // available object!" (title "ZKPWord") and nullptr; with no window: error 91 to the caller.
    [[nodiscard]] Result<WordDoc> WordDoument();
    // Reads the catalogue of the objects meeting strCondition through adoConnection and opens
    // the window on the template PathFileName; answers its document, or nullptr after a failure
    // (an empty path shows "The file name can't be null!"; a listener's Cancel also gives nullptr).
    [[nodiscard]] WordDoc ShowWordAndMergeFieldList(db::Connection* adoConnection, const QString& strCondition,
                                                    const QString& PathFileName);
    // OpenWordFile, InsertMergeFieldAtSelection and BookmarkExist of MdlWordProcess.
    [[nodiscard]] WordDoc OpenWordDocument(const QString& PathFileName, bool IsVisible);
    [[nodiscard]] bool InsertMergeFieldToDocument(const QString& FieldName, docx::WordDocument* WordDoc);
    [[nodiscard]] bool WordBookmarkExist(const QString& BookmarkName, docx::WordDocument* WordDoc);

    // The current window (tests and the program); nullptr when there is none.
    [[nodiscard]] FrmMergeFields* window() const { return t_Form; }

private:
    void ChildFormLoadBefore(bool& Cancel) override;
    void ChildFormLoad(bool Success) override;
    void ChildFormLoadAfter() override;
    void ChildFormUnloadBefore(bool& Cancel) override;
    void ChildFormUnload(bool Success) override;
    void ChildFormUnloadAfter() override;

    // Lets go of the current window: a closed one is deleted, an open one deletes itself when
    // it closes and raises nothing more here.
    void releaseWindow();
    template<class F> void raise(F&& call)
    {
        const QList<ClsWordListener*> listeners = m_listeners;
        for (ClsWordListener* l : listeners)
            call(*l);
    }

    QPointer<FrmMergeFields> t_Form;
    QList<ClsWordListener*> m_listeners;
};

} // namespace qv::wordmerge
