// The library reports its own failures and leaves nothing pending; this side reports only what it
// finds missing itself (no panel object or no catalogue to read).
#include "mdlwordmergefieldsprocess.h"

#include "mdlwordprocess.h"

#include "value/errorinfo.h"

namespace qv::correspondence {

namespace {

MdlWordMergeFieldsProcess::Wiring& state()
{
    static MdlWordMergeFieldsProcess::Wiring wiring;
    return wiring;
}

const QString kSource = QStringLiteral("OpenWordMergeFields");

} // namespace

void MdlWordMergeFieldsProcess::setWiring(const Wiring& wiring)
{
    state() = wiring;
}

const MdlWordMergeFieldsProcess::Wiring& MdlWordMergeFieldsProcess::wiring()
{
    return state();
}

qint16 MdlWordMergeFieldsProcess::OpenWordMergeFields(const QString& Condition, const QString& FileName)
{
    const Wiring& w = state();
    const auto failed = [&w](const ErrorInfo& pending) -> qint16 {
        wordmerge::ShowErrorMessage(kSource, {}, {}, pending);
        if (w.mainWindow)
            w.mainWindow->setEnabled(true);
        return -1;
    };
    if (!w.word)
        return failed(ErrorInfo{91, kSource, QStringLiteral("Object variable or With block variable not set")});
    if (!w.baseConn)
        return failed(ErrorInfo{91, kSource, QStringLiteral("The local database is not open.")});
    // The panel fails a document it cannot read without a word; read here first, such a document
    // is reported (and the panel never opens on it).
    if (!FileName.isEmpty() && !wordmerge::OpenWordFile(FileName, false))
        return failed({});
    const wordmerge::WordDoc document = w.word->ShowWordAndMergeFieldList(w.baseConn, Condition, FileName);
    if (!document)
        return failed({});
    if (w.mainWindow)
        w.mainWindow->show();
    return 0;
}

void WordWindowGate::ChildFormLoadBefore(bool&)
{
    if (m_main)
        m_main->setEnabled(false);
}

void WordWindowGate::ChildFormUnloadAfter()
{
    if (m_main)
        m_main->setEnabled(true);
    if (m_focusActive)
        m_focusActive();
}

} // namespace qv::correspondence
