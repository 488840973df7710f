// MdlWordMergeFieldsProcess: how the client's screens open a Word document in the merge-field editor
// (Word merge's panel, ClsWord). The program makes one ClsWord with its main window and names it
// here with the local configuration database (the merge-object catalogue) and the main window; the
// correspondence templates, the requests and the document-node files then open their working copies
// through OpenWordMergeFields, which shows the panel and returns at once (the user edits on, beside
// the client).
//
// While the panel is open the main window is disabled (WordWindowGate, a listener of the ClsWord):
// ChildFormLoadBefore disables it, ChildFormUnloadAfter enables it again and gives the focus back to
// the active screen. The panel itself is a window of its own, so it stays usable.
#pragma once

#include "clsword.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qv::db {
class Connection;
}

namespace qv::correspondence {

class MdlWordMergeFieldsProcess {
public:
    // What the program names (none owned): its ClsWord, the local database and the main window.
    struct Wiring {
        wordmerge::ClsWord* word = nullptr;
        db::Connection* baseConn = nullptr;
        QWidget* mainWindow = nullptr;
    };
    static void setWiring(const Wiring& wiring);
    [[nodiscard]] static const Wiring& wiring();

    // Shows the merge-field editor on the local file FileName with the merge objects that meet
    // Condition ("ObjectType='AutoCorr'" for correspondence), without waiting for it to close.
    // 0: the editor is open (the main window shown). -1: it could not be opened; the failure has
    // been reported (under "OpenWordMergeFields" when the library had not reported it itself) and
    // the main window is enabled again.
    [[nodiscard]] static qint16 OpenWordMergeFields(const QString& Condition, const QString& FileName);
};

// Keeps the main window disabled while the ClsWord's panel is open.
class WordWindowGate final : public wordmerge::ClsWordListener {
public:
    // focusActive: gives the focus back to the active screen once the window is enabled (none: nothing).
    explicit WordWindowGate(QWidget* mainWindow, std::function<void()> focusActive = {})
        : m_main(mainWindow), m_focusActive(std::move(focusActive))
    {
    }
    void ChildFormLoadBefore(bool& Cancel) override;
    void ChildFormUnloadAfter() override;

private:
    QPointer<QWidget> m_main;
    std::function<void()> m_focusActive;
};

} // namespace qv::correspondence
