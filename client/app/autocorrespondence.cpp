// Keys and names go into the inserts as quoted literals; the creator and the creation time are the
// server's to stamp. Every failure between the first insert and the commit rolls all of it back.
#include "autocorrespondence.h"

#include "childscreen.h"
#include "clscorrespondence.h"
#include "correspondencetexts.h"
#include "mdlfile.h"
#include "mdlprocessformat.h"
#include "navigationstate.h"
#include "proxy/datacenter.h"
#include "recordcontroller.h"
#include "sqlliteral.h"

#include <QFileInfo>
#include <QSet>

namespace qv::client {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using records::RecordController;
using sqlliteral::quoteText;

namespace {

// Makes a correspondence request from the place where the user stands. The current screen is saved
// and a new document is made; one transaction then inserts the file row, stores the document, and
// inserts the request and a row for each distinct selected contact. Title, list and active control
// are turned into a context by a table, and the context decides whose list supplies the
// recipients. The navigation state and the requests screen are touched only after the commit, and
// the temporary document is deleted at the end.
const QString kAutoSource = QStringLiteral("AutoCorrespondence");

// A row applies when the title is among its titles and the list among its lists; the control then
// chooses the answer. Where the control differs and otherAnswer is empty, the row decides nothing
// and the search goes on.
struct ContextRow {
    QStringList titles;
    QStringList lists;
    QString control;      // empty: any control
    QString answer;       // with that control
    QString otherAnswer;  // with any other control (empty: none)
};

// The contexts by column-bar title and list, and the control that must be active.
const QList<ContextRow>& contextTable()
{
    // Built once, on the first call. Two rows may share a title and a list, as Calendar with Daily
    // does: with Grid1 active the Grid2 row does not decide, and the row after it answers
    // "Activity".
    static const QList<ContextRow> table = [] {
        const QString grid1 = QStringLiteral("Grid1");
        QList<ContextRow> rows{
            {{"Opportunities"}, {"Contacts", "OrganizationAnalysis"}, grid1, "HostContact", {}},
            {{"Opportunities"}, {"Activities"}, grid1, "Activity", {}},
            {{"Opportunities", "Accounts"}, {"Quotes"}, grid1, "Quote", {}},
            {{"Opportunities", "Accounts"}, {"Contracts"}, grid1, "Contract", {}},
            {{"Opportunities", "Accounts"}, {"Proposals"}, grid1, "Proposal", {}},
            {{"Accounts"}, {"Contacts", "OrganizationAnalysis"}, grid1, "Contact", {}},
            {{"Accounts"}, {"Activities"}, grid1, "Activity", {}},
            {{"Contacts"}, {"MyContacts", "MyTeamContacts", "AllContacts"}, {}, "Contact", {}},
            {{"Contacts"}, {"Attachments", "Categories", "Notes", "Opportunities"}, "Contact1", "Contact", {}},
            {{"Contacts"}, {"Activities"}, "Contact1", "Contact", "Activity"},
            {{"Contacts"}, {"Quotes"}, "Contact1", "Contact", "Quote"},
            {{"Contacts"}, {"Contracts"}, "Contact1", "Contact", "Contract"},
            {{"Contacts"}, {"Proposals"}, "Contact1", "Contact", "Proposal"},
            {{"Activities"}, {"MyToDoList", "MyAssignedActivities", "MyTeamActivities", "AllActivities"}, {}, "Activity", {}},
            {{"Activities"}, {"Attachments"}, "Activity1", "Activity", {}},
            {{"Quotes"}, {"MyQuotes", "MyTeamQuotes", "AllQuotes", "QuotesAuditing"}, {}, "Quote", {}},
            {{"Quotes"}, {"QuotesDetail", "QuoteTerms", "Attachments", "Categories"}, "Quote1", "Quote", {}},
            {{"Contracts"}, {"MyContracts", "MyTeamContracts", "AllContracts", "ContractsAuditing"}, {}, "Contract", {}},
            {{"Contracts"}, {"ProductsList", "Attachments", "Categories"}, "Contract1", "Contract", {}},
            {{"Proposals"}, {"MyProposals", "MyTeamProposals", "AllProposals", "ProposalsAuditing"}, {}, "Proposal", {}},
            {{"Proposals"}, {"Attachments", "Categories"}, "Proposal1", "Proposal", {}},
            {{"Calendar"}, {"Daily"}, "Grid2", "CalendarActivityList", {}},
            {{"Calendar"}, {"Daily"}, grid1, "Activity", {}},
            {{"Correspondence"}, {"MyCorrespondenceRequests"}, {}, "Correspondence", {}},
            {{"Categories"}, {"Contact"}, {}, "CateContact", {}},
        };
        return rows;
    }();
    return table;
}

// The controller whose list gives the recipients of a context; empty for none. On the contacts by
// category the browser's rows are the contacts' assignments, each carrying its contact's key.
QString recipientSource(const QString& context)
{
    if (context == QLatin1String("HostContact"))
        return QStringLiteral("ClsHostContact");
    if (context == QLatin1String("Contact"))
        return QStringLiteral("ClsContact");
    if (context == QLatin1String("Activity"))
        return QStringLiteral("ClsActivity");
    if (context == QLatin1String("CalendarActivityList"))
        return QStringLiteral("ClsCalendarActivityList");
    if (context == QLatin1String("CateContact"))
        return QStringLiteral("ClsCategoriesContact");
    // Quote, Contract, Proposal and Correspondence end here with an empty name, so a request made
    // from those places is stored without recipients.
    return {};
}

} // namespace

// The first row that decides wins, and names are compared with their case. For Contacts and
// Quotes, the control Contact1 gives "Contact" and any other control gives "Quote"; for Contacts
// and Notes, any control but Contact1 gives an empty name.
QString GetCorrespondenceName(const QString& titleName, const QString& listName, const QString& activeControl)
{
    for (const ContextRow& row : contextTable()) {
        if (!row.titles.contains(titleName) || !row.lists.contains(listName))
            continue;
        if (row.control.isEmpty() || row.control == activeControl)
            return row.answer;
        if (!row.otherAnswer.isEmpty())
            return row.otherAnswer;
    }
    return {};
}

// Optional parts of the context may be left out: without a store the shared MdlFile instance is
// used, and without navigation, requests or selectColumnbar the steps that need them are skipped.
qint32 RunAutoCorrespondence(const AutoCorrespondenceContext& context)
{
    // Pending edits are saved before anything is created, so a refused save ends the run with
    // nothing to undo.
    if (context.activeScreen && context.activeScreen->Save() != 0)
        return 0;
    files::MdlFile& store = context.store ? *context.store : files::MdlFile::instance();
    // The new document (its own failure shown); a copy left from an earlier run is replaced.
    if (store.NewWordDocument() != 0) {
        // The server has not been touched yet, so clearing the temporary file is enough and the
        // run counts as having changed nothing.
        store.DeleteTempFile();
        return 0;
    }
    const QString document = store.TempFile();
    // Opened only once the document exists, so no transaction is held while the document is being
    // made.
    auto save = RecordController::SaveTransaction::open(kAutoSource);
    if (!save)
        return -1;
    proxy::DataCenter& server = save->server();
    // False when no test function is set, so an ordinary run passes every one of these checks.
    const auto injected = [&](const QString& table) {
        return context.failAfterInsert && context.failAfterInsert(table);
    };
    // Without an active screen the context stays empty, which later means no recipients.
    const QString contextName = context.activeScreen
        ? GetCorrespondenceName(context.titleName, context.listName, context.activeScreen->ActiveControlName())
        : QString();
    // Declared outside the transaction body because the steps after the commit need it to find the
    // new request.
    QString requestKey;
    // Every way out of the body goes through fail, failCall or commit. failCall is used where an
    // insert answered below zero, fail with a code for the other failures.
    const qint32 failed = save->run([&]() -> qint32 {
        // Both checks must answer 0 before a key is asked for or a row is inserted.
        if (store.GetFileInformation(document) != 0 || store.FileIsInUse(document) != 0)
            return save->fail(1);
        const QFileInfo info(document);
        const Result<QString> fileKey = server.NewGUID();
        if (!fileKey.ok())
            return save->fail(1);
        // The file name is split at its last dot: "letter.v2.doc" is stored as "letter.v2" and
        // "doc". Each part is shortened, to 32 and 8, before it is quoted, so the limit applies to
        // the text itself and the literal keeps its closing quote.
        if (server.Insert(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                          quoteText(fileKey.value()) + u',' + quoteText(datasource::MdlProcess::GetLeftBytes(info.completeBaseName(), 32))
                              + u',' + quoteText(datasource::MdlProcess::GetLeftBytes(info.suffix(), 8)),
                          fileKey.value())
            < 0)
            return save->failCall();
        if (injected(QStringLiteral("TBLFILE")))
            return save->fail(1);
        // The document is stored under the key of the file row just inserted. A result of 2 is
        // passed on as 2; every other failure becomes 1.
        const qint16 uploaded = store.SaveFile(fileKey.value(), document, context.mainForm);
        if (uploaded != 0)
            return save->fail(uploaded == 2 ? 2 : 1);
        const Result<QString> key = server.NewGUID();
        if (!key.ok())
            return save->fail(1);
        requestKey = key.value();
        // The request points to its document through F_FILEID, so it carries the file's key beside
        // its own.
        if (server.Insert(QStringLiteral("TBLCRSPD"), QStringLiteral("F_CRSPDID,F_CRSPDNAME,F_FILEID"),
                          quoteText(requestKey) + u','
                              + quoteText(correspondence::CorrespondenceTexts::text(correspondence::CorrespondenceTexts::NewWord))
                              + u',' + quoteText(fileKey.value()),
                          requestKey)
            < 0)
            return save->failCall();
        if (injected(QStringLiteral("TBLCRSPD")))
            return save->fail(1);
        const QString source = recipientSource(contextName);
        // Null when the context has no source of recipients or the caller gave no lookup; the
        // request is then stored alone.
        ClsRecordset* people = source.isEmpty() || !context.dataSource ? nullptr : context.dataSource(source);
        if (people && !RecordController::isQueryOrNothing(*people) && people->Rows() > 0) {
            // A contact is one recipient however many selected rows name it (the contacts by
            // category list a contact once per category; a second link row would fail the run).
            QSet<QString> taken;
            // Rows are counted from 1, so the last one is Rows() itself.
            for (qint32 row = 1; row <= people->Rows(); ++row) {
                if (!people->GetSelectRow(row))
                    continue;
                const Variant contact = RecordController::valueOf(*people, QStringLiteral("F_CNTCTID"), row);
                // A selected row that names no contact is left out and does not fail the run.
                if (contact.isMissing() || contact.displayText().isEmpty())
                    continue;
                // Keys are compared in lower case, so "AB1" and "ab1" count as one contact; the
                // row that comes first is inserted with its key as it was read.
                if (taken.contains(contact.displayText().toLower()))
                    continue;
                taken.insert(contact.displayText().toLower());
                if (server.Insert(QStringLiteral("TBLRECEIPTOR"), QStringLiteral("F_CRSPDID,F_CNTCTID"),
                                  quoteText(requestKey) + u',' + quoteText(contact.displayText()), QString())
                    < 0)
                    return save->failCall();
                if (injected(QStringLiteral("TBLRECEIPTOR")))
                    return save->fail(1);
            }
        }
        // Reached only when the upload and every insert went through.
        return save->commit();
    });
    if (failed != 0)
        return -1; // reported; the document stays until the next run replaces it
    // Local state is changed only after the commit, so a failed run leaves the navigation and the
    // requests controller as they were.
    if (context.navigation)
        context.navigation->NavigationKind = shell::NavAutoCorrespondence;
    if (context.requests)
        context.requests->IDValue = Variant::fromString(requestKey);
    if (contextName == QLatin1String("Correspondence") && context.requests) {
        // The requests screen is the one open: its list is read again and lands on the new request.
        ClsRecordset& list = context.requests->Correspondence;
        // Query mode is ended before the refresh, so that the search below runs over rows read
        // from the server.
        if (list.EditStatus() == Enum_EditStatus::E_Query)
            (void)list.CancelQuery();
        (void)list.RefreshDataSource();
        // When the refreshed list does not hold the new request, no row matches and the position
        // stays where the refresh left it.
        for (qint32 row = 1; row <= list.Rows(); ++row) {
            if (RecordController::valueOf(list, QStringLiteral("F_CRSPDID"), row).displayText() == requestKey) {
                list.setAbsolutePosition(row);
                break;
            }
        }
    } else if (context.selectColumnbar
               && context.selectColumnbar(QStringLiteral("Correspondence"), QStringLiteral("MyCorrespondenceRequests"))
               && !recipientSource(contextName).isEmpty()) {
        // The request and its recipients are stored; only the opening of their screen failed.
        save->session().ShowDCenterError(kAutoSource);
        // Reached only for a context with a source of recipients. From Quote, for example, a
        // requests screen that does not open is not reported here, and the run goes on to delete
        // the document and answer 0.
        return -1;
    }
    store.DeleteTempFile();
    return 0;
}

} // namespace qv::client
