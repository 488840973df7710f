// What the rest of the client uses of the correspondence, e-mail and fax code, one row per member as
// its users name it, with what serves it here and a check that it is there and behaves as they rely
// on: the controllers the start-up makes and the members the framework, the history, the address
// mode 7 and the commands read; the screens; the send context, the template dialog and the send
// procedures; the shared helpers (attachment names and copies, placeholders, formats); the
// merge-field editor. Where a member is carried by a behaviour test of this program, the row names
// that test and fails when it is gone. The desktop mail program's automation objects have no
// counterpart: a message goes to the transport the user's settings choose, which keeps at most one
// message open, so "the item still open" is the transport's answer.
#include "templatesfixture.h"

#include "clscorrespondence.h"
#include "clscorrrecipients.h"
#include "frmcorrespondencemycorrespondencerequests.h"
#include "frmcorrespondencetemplates.h"

#include "childrowkinds.h"
#include "commandwords.h"
#include "controllerregistry.h"
#include "correspondencehook.h"
#include "emailfaxtexts.h"
#include "exportattachment.h"
#include "frmsendemailfax.h"
#include "mdlemailfaxglobal.h"
#include "mergefields.h"
#include "placetable.h"
#include "screenregistry.h"
#include "sendprocedures.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>

namespace qv::correspondence::test {
namespace {

using emailfax::EmailFaxTexts;
using emailfax::MdlEmailFaxGlobal;

// One line of the coverage table. The checks are closures run later by the loop at the end of the
// test, in table order, so what one check opens, closes or clears is what the next one finds. They
// capture by reference, so whatever they use must outlive the vector of rows.
struct Row {
    const char* used;     // the member as they name it
    const char* servedBy; // what serves it here
    std::function<bool()> check;
};

// Walks the test framework's own list of registered tests and compares the full "Suite.Name", so a
// renamed or disabled test no longer matches. It proves that the test is linked into this program,
// not that it ran or passed.
bool testExists(const char* fullName)
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    // The total counts take in tests left out by a run filter. With the to-run counts, running
    // this test alone would make the rows that name other tests fail.
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const testing::TestSuite* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t)
            if (std::string(suite->name()) + '.' + suite->GetTestInfo(t)->name() == fullName)
                return true;
    }
    return false;
}

// True only when each name is found; the search stops at the first one missing. A failing row
// therefore shows the row's text but not which of its tests is gone.
bool testsExist(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (!testExists(n))
            return false;
    return true;
}

// A closed controller: nothing open, no remembered key.
bool closedAfter(RecordController& c)
{
    // A key is planted first, so an empty key afterwards shows that the close cleared it rather
    // than that none was set. The controller is left closed, and a later row that needs its list
    // has to open it again.
    c.IDValue = Variant::fromString(QStringLiteral("K"));
    c.MyCloseRecordset();
    return c.State == 0 && c.IDValue.displayText().isEmpty() && c.GetValue().displayText().isEmpty();
}

bool screenRegistered(const char* form)
{
    // Only the presence of a factory is tested: an empty one converts to false, and no screen is
    // made. The names are there because the test registers the screens before it builds the table.
    return bool(screens::ScreenRegistry::instance().factory(QLatin1String(form)));
}

// A send of kind over a recording transport: what reached the transport and what was reported.
struct SendProbe {
    // Subjects of the messages handed to the transport, in sending order. An empty list together
    // with an empty reported list means that the send had no visible effect.
    QStringList opened;
    QStringList reported;
    // What SendByKind returned. It starts as false and is set after the call, while the two lists
    // are filled during it.
    bool answer = false;
};
SendProbe sendOf(qint32 kind, bool email, datasource::ClsRecordset* records, const QString& templateFolder,
                 const QString& templateName)
{
    SendProbe probe;
    // A context of its own, not MdlEmailFaxGlobal::instance(), so a probe neither sees nor changes
    // the settings that the client shares.
    MdlEmailFaxGlobal context;
    context.SendKind = kind;
    context.SendAsEmail = email;
    context.RecipientSource = records;
    context.TemplateFolder = templateFolder;
    emailfax::SendPorts ports;
    // The closures hold probe by reference, which works because SendByKind is called while probe
    // is still alive in this function. The transport answers success, so the send carries on as if
    // the message had been opened.
    ports.open = [&probe](const mail::MailMessage& m) {
        probe.opened << m.subject;
        return mail::MailResult{true, {}};
    };
    ports.report = [&probe](const QString& source, const QString&) { probe.reported << source; };
    // Answers -1, the same value that the ExportAttachmentFile row below expects for a file that
    // cannot be exported.
    ports.exportAttachment = [](const QString&, const QString&) -> qint16 { return -1; };
    // No fax number comes from here, and the contact row of the test has no F_OFFICEFAX value
    // either, so the fax sends run without a number.
    ports.contactFax = [](const QString&) { return QString(); };
    probe.answer = emailfax::SendByKind({context, mail::MailSettings{}, ports}, templateName);
    return probe;
}

// Registers the controllers and screens, prepares a template folder and one contact row, then
// builds the table and runs it. The order of the rows matters: the first ones rely on closed
// controllers, a middle one opens lists, the next closes them, and a later one opens requests and
// recipients again.
TEST_F(TemplatesTest, EveryMemberTheNeighboursUseIsServed)
{
    client::registerCorrespondenceControllers();
    // Read after the registration, since the order of these names is what the first row checks.
    const QStringList made = client::ControllerRegistry::instance().names();
    ClsCorrespondence requests;
    ClsCorrRecipients recipients;
    requests.setFileStore(&m_store);
    // The recipients follow the current row of this recordset, so the link has to be in place
    // before the recipients are opened.
    recipients.setRequestHost(&requests.Correspondence);
    // The registration is given the addresses of objects local to this test, which is why the last
    // lines of the test register null pointers in their place.
    FrmCorrespondenceMyCorrespondenceRequests::registerScreen(&requests, &recipients);
    FrmCorrespondenceTemplates::registerScreens(&m_personal, &m_public);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The names are out of order and include a .doc on purpose: the dialog row can then tell
    // sorting and filtering from the order of creation. Each file's first line is the subject that
    // the kind 12 send must show.
    for (const char* name : {"b.txt", "a.rtf", "a.txt", "notes.doc"})
        writeFile(folder.filePath(QLatin1String(name)), "Subject line\nBody line\n");

    // Built by hand, with no query behind it. Columns that get no value below still exist, so a
    // lookup by name finds them.
    ClsRecordset contacts;
    // One contact row for the sends and the placeholders, with every column the contact's placeholders name.
    for (const char* f : {"F_CNTCTID", "F_SURNAME", "F_GIVENNAME", "F_EMAIL", "F_OFFICEFAX", "F_OFFICETEL", "F_PREFIX",
                          "F_JOBTITLE", "F_BIRTHDAY", "ACC_SNAME", "O_ADDR_DETAIL", "O_ADDR_CITY"})
        contacts.Add(QLatin1String(f));
    contacts.setRows(1);
    // Positions count from 1, so this makes the single row current; the values below are written
    // to that same row 1.
    contacts.setAbsolutePosition(1);
    {
        // Lives only to the closing brace, so it covers the three assignments and nothing after
        // them.
        datasource::QuietAssignment quiet;
        (void)contacts.Item(QStringLiteral("F_CNTCTID"))->SetValue(Variant::fromString(QStringLiteral("c1")), 1);
        (void)contacts.Item(QStringLiteral("F_SURNAME"))->SetValue(Variant::fromString(QStringLiteral("Lee")), 1);
        (void)contacts.Item(QStringLiteral("F_EMAIL"))->SetValue(Variant::fromString(QStringLiteral("lee@example.org")), 1);
    }

    // True when the names occur in made in the given order, with others allowed between them. For
    // names at positions 1 and 3, at goes from -1 to 1 to 3; the reverse order stops at the second
    // name because 1 <= 3.
    const auto madeInOrder = [&made](std::initializer_list<const char*> names) {
        qsizetype at = -1;
        for (const char* n : names) {
            const qsizetype i = made.indexOf(QLatin1String(n));
            // A missing name gives -1, and at is never below -1, so this one comparison also
            // catches absence. A name given twice fails too, as its position does not rise.
            if (i <= at)
                return false;
            at = i;
        }
        return true;
    };
    // Compares addresses, not contents: the source at index 0 and the source found by name must
    // both be the very recordset that the controller exposes as a member.
    const auto member = [](RecordController& c, datasource::ClsRecordset& ds, const char* name) {
        return c.dataSource(0) == &ds && c.memberDataSource(QLatin1String(name)) == &ds;
    };
    const QStringList mergeMenus{"Mnu_PrintforAllRecipients", "Mnu_PrintforCurrentRecipients",
                                 "Mnu_ViewforAllRecipients",  "Mnu_ViewforCurrentRecipients",
                                 "Mnu_MailforAllRecipients",  "Mnu_MailforCurrentRecipients",
                                 "Mnu_FaxforAllRecipients",   "Mnu_FaxforCurrentRecipients",
                                 "Mnu_EditCorrespondenceTemplate"};

    const std::vector<Row> rows = {
        // The controllers the start-up makes, the personal template list before the public one.
        {"ClsCorrespondence, ClsCorrespondenceTemplate (IsPublic False, then True), ClsCorrRecipients",
         "registerCorrespondenceControllers",
         [&] {
             // The order is asked for the two template lists only; the other two controllers may
             // stand anywhere in the list.
             return madeInOrder({"ClsCorrespondenceTemplate.Personal", "ClsCorrespondenceTemplate.Public"})
                 && made.contains(QStringLiteral("ClsCorrespondence")) && made.contains(QStringLiteral("ClsCorrRecipients"))
                 && m_personal.viewName() == QLatin1String("CorrespondencePersonalTemplates")
                 && m_public.viewName() == QLatin1String("CorrespondencePublicTemplates");
         }},
        {"ClsCorrespondence.Correspondence, IDValue, State, GetValue F_CRSPDID, MyOpenRecordset",
         "ClsCorrespondence (RecordController)",
         [&] {
             // State 0 and an empty key hold because no row has opened requests yet. This row must
             // stay ahead of the one that calls MyOpenRecordset.
             return member(requests, requests.Correspondence, "Correspondence") && requests.State == 0
                 && requests.GetValue().displayText().isEmpty()
                 && testExists("RequestsTest.TheListLandsOnTheRememberedRequestOrTheFirst");
         }},
        {"ClsCorrRecipients.CorrespondenceRecipientsRecordset, IDValue, GetValue F_CNTCTID, MyOpenRecordset",
         "ClsCorrRecipients (HostFollowingController)",
         [&] {
             return member(recipients, recipients.CorrespondenceRecipientsRecordset, "CorrespondenceRecipientsRecordset")
                 && recipients.GetValue().displayText().isEmpty()
                 && testExists("RecipientsTest.PickedContactsAreLinkedNewOnesStoredAndRemovalsTakeTheLinkOnly");
         }},
        {"ClsCorrespondenceTemplate (two): CorrespondenceTemplates, IDValue, GetValue, State, MyOpenRecordset",
         "ClsCorrespondenceTemplate",
         [&] {
             return member(m_personal, m_personal.CorrespondenceTemplates, "CorrespondenceTemplates")
                 && member(m_public, m_public.CorrespondenceTemplates, "CorrespondenceTemplates")
                 && testExists("TemplatesTest.EachListShowsItsKindAndLandsOnTheRememberedTemplate");
         }},
        {"the openings apply the screen's starting query (InitScreenQuery)", "RecordController::initScreenQuery",
         [&] {
             // The first opening of each list prepares it (definitions, starting query) and reads it.
             if (requests.MyOpenRecordset() != 0 || m_personal.MyOpenRecordset() != 0)
                 return false;
             // MyOpenRecordset answers 0 for success, while State is 0 for closed, so the two are
             // tested in opposite senses. Both lists stay open for the closing row below.
             return requests.State != 0 && m_personal.State != 0
                 && testsExist({"RequestsTest.TheListLandsOnTheRememberedRequestOrTheFirst",
                                "TemplatesTest.EachListShowsItsKindAndLandsOnTheRememberedTemplate"});
         }},
        {"MyCloseRecordset of ClsCorrespondence, both templates, ClsCorrRecipients: State 0, no key",
         "RecordController::closeSources",
         [&] {
             // requests and m_personal arrive open from an earlier row, while no row so far has
             // opened m_public or recipients. Closing must thus give the same result whether or
             // not the table opened the list first.
             for (RecordController* c : std::initializer_list<RecordController*>{&requests, &m_personal, &m_public, &recipients})
                 if (!closedAfter(*c))
                     return false;
             return true;
         }},
        {"column-bar title \"Correspondence\", list \"MyCorrespondenceRequests\" opens the requests screen",
         "PlaceTable",
         [] {
             const screens::PlaceRow* place =
                 screens::PlaceTable::find(QStringLiteral("Correspondence"), QStringLiteral("MyCorrespondenceRequests"));
             // find gives a pointer that is null for an unknown pair, so it is tested before it is
             // read. Comparing with kFormName ties the place to the name that the screen class
             // itself declares.
             return place && place->screen == QLatin1String(FrmCorrespondenceMyCorrespondenceRequests::kFormName);
         }},
        // The screens.
        {"FrmCorrespondenceMyCorrespondenceRequests, FrmCorrespondencePersonalTemplates, "
                   "FrmCorrespondencePublicTemplates shown as child screens",
         "ScreenRegistry",
         [] {
             return screenRegistered("FrmCorrespondenceMyCorrespondenceRequests")
                 && screenRegistered("FrmCorrespondencePersonalTemplates")
                 && screenRegistered("FrmCorrespondencePublicTemplates");
         }},
        {"requests screen: both grids, MyOpenRecordset at load, both closed at unload, Button/Text to the "
               "grid's controller, ModifyMergeFile and MailView from its commands",
         "FrmCorrespondenceMyCorrespondenceRequests",
         [&] {
             // The screen is built but not shown, and is gone when the check returns. Only the
             // presence of its grids is tested here; loading, unloading and the commands are left
             // to the named tests.
             FrmCorrespondenceMyCorrespondenceRequests screen(&requests, &recipients);
             return screen.Grid1() && screen.Grid2()
                 && testsExist({"RequestsScreenTest.TheRecipientsGridAddsNoBlankRowAndTheActionsFollowTheFocus",
                                "MailViewTest.ViewOpensOneDocumentOfBothRecipientsAndKeepsTheWorkingCopy"});
         }},
        {"menu handler (MenuName): the eight merge items and Mnu_EditCorrespondenceTemplate, from the shell",
         "CommandWords::isCorrespondenceMenu, FrmCorrespondenceMyCorrespondenceRequests::Correspondence",
         [&] {
             for (const QString& menu : mergeMenus)
                 if (!shell::CommandWords::isCorrespondenceMenu(menu))
                     return false;
             // The counterexample is itself the beginning of "Mnu_PrintforAllRecipients", so a
             // lookup that matched on beginnings, and would pass the loop above, fails here.
             return !shell::CommandWords::isCorrespondenceMenu(QStringLiteral("Mnu_Print"))
                 && testExists("RequestsScreenTest.TheRecipientsGridAddsNoBlankRowAndTheActionsFollowTheFocus");
         }},
        {"the requests screen opens the add pop-ups for \"AddContact\" (list 41); ClsCorrRecipients saves "
               "\"AddRecord\" as a link and \"NewRecord\" as a new contact",
         "FrmCorrespondenceMyCorrespondenceRequests::AddContact, ClsCorrRecipients::m_SaveRecipientsToDB",
         [] {
             // The first named test shows the difference by its counts: picking k2 under
             // "AddRecord" gives the links ra:k1,ra:k2 with still 2 contacts, while "NewRecord"
             // stores a contact and its link.
             return testsExist({"RecipientsTest.PickedContactsAreLinkedNewOnesStoredAndRemovalsTakeTheLinkOnly",
                                "RequestsScreenTest.TheRecipientsGridAddsNoBlankRowAndTheActionsFollowTheFocus"});
         }},
        {"the current recipient's F_CNTADDRID (address mode 7); ClsCorrRecipients.ButtonEvents opens kind 1350",
         "child-row kind 1350",
         [] {
             const popups::ChildRowKind* k = popups::childRowKind(1350);
             // parentMember must be spelled like the member name that the ClsCorrRecipients row
             // looks up, because both are plain strings and the compiler cannot see them drift
             // apart. Scope 7 is the address mode in the row's text.
             return k && k->parentMember == QLatin1String("CorrespondenceRecipientsRecordset") && k->scope == 7
                 && k->masterField == QLatin1String("F_ACCID");
         }},
        {"ClsCorrespondence.ButtonEvents, TextEvents; ClsCorrRecipients.ButtonEvents, TextEvents",
         "the field-event tables of both controllers",
         [] {
             // Both tests type into a field and look at the key that follows. For the recipients,
             // "O'Neil" must give that account's F_ACCID, and empty text must leave F_ACCID
             // without a value.
             return testsExist({"RequestsTest.TypedDeliveryMethodsAreFoundAsTypedAndClearedFieldsEmptyWhatTheyNamed",
                                "RecipientsTest.ATypedAccountShortNameIsFoundAsTypedAndTheFirstOfTwoTaken"});
         }},
        {"recipients' rows carry F_EMAIL, F_OFFICEFAX, F_SURNAME, F_GIVENNAME", "CorrespondenceRecipients definitions",
         [&] {
             // The closing row left both lists closed, so they are opened again here, with no
             // remembered key. requests comes first because the recipients depend on its current
             // row.
             requests.IDValue = Variant();
             if (requests.MyOpenRecordset() != 0 || recipients.MyOpenRecordset() != 0)
                 return false;
             // Item is tested for null only, so the columns have to exist even when the list has
             // no rows; no value is read.
             for (const char* f : {"F_EMAIL", "F_OFFICEFAX", "F_SURNAME", "F_GIVENNAME", "F_CNTCTID", "F_CNTADDRID"})
                 if (!recipients.CorrespondenceRecipientsRecordset.Item(QString::fromLatin1(f)))
                     return false;
             return true;
         }},
        {"ClsCorrespondence.MailView(Mode 0-3, Content 1/2); 351 and 350 without recipients",
         "ClsCorrespondence::MailView",
         [] {
             return testsExist({"MailViewTest.ViewOpensOneDocumentOfBothRecipientsAndKeepsTheWorkingCopy",
                                "MailViewTest.PrintPutsEachRecipientOnAPageOfItsOwn",
                                "MailViewTest.MailAndFaxSendOneMessagePerRecipient",
                                "MailViewTest.NoRequestOrNoRecipientMakesNothing"});
         }},
        {"ClsCorrespondence.ModifyMergeFile: the request's document in the editor with \"ObjectType='AutoCorr'\"",
         "ClsCorrespondence::ModifyMergeFile",
         [&] {
             // Without requests there is nothing to open.
             return requests.ModifyMergeFile() == 0 && !m_word.window()
                 && testExists("RequestsTest.EditsGoIntoTheRequestsOwnFileAndNeverIntoATemplates");
         }},
        {"MdlWordMergeFieldsProcess.OpenWordMergeFields(Condition, FileName) -> 0 or -1",
         "MdlWordMergeFieldsProcess::OpenWordMergeFields",
         [&] {
             // Without the editor named: -1, reported under its name, the main window usable.
             const MdlWordMergeFieldsProcess::Wiring wired = MdlWordMergeFieldsProcess::wiring();
             // The wiring is shared by the whole program. It is emptied for one call and put back
             // right after it, before any return, so that later rows and tests still find the
             // editor.
             MdlWordMergeFieldsProcess::setWiring({});
             // Emptied so that a text found in shown afterwards comes from this call.
             shown.clear();
             const qint16 answer = MdlWordMergeFieldsProcess::OpenWordMergeFields(
                 ClsCorrespondenceTemplate::kMergeObjects, folder.filePath(QStringLiteral("none.docx")));
             MdlWordMergeFieldsProcess::setWiring(wired);
             // Either way of telling the user counts, a text in shown or a message box. It is
             // noted now because both are cleared before the result is returned, leaving nothing
             // for later rows to find.
             const bool reported = !shown.isEmpty() || !m_boxes->records().isEmpty();
             m_boxes->clear();
             shown.clear();
             return answer == -1 && reported && m_window.isEnabled()
                 && testExists("TemplatesTest.ANewWordTemplateOpensInTheEditorAndIsStoredWithWhatItHolds");
         }},
        // The send context.
        {"EmailFaxRequest / mdlEmailFax_Global: IsEmail, EntityKind, RecordSource, AttachmentSource, "
                   "TemplateFolder, AttachmentFolder, one per client",
         "MdlEmailFaxGlobal: SendAsEmail, SendKind, RecipientSource, AttachmentSource, TemplateFolder, AttachmentFolder",
         [&] {
             MdlEmailFaxGlobal& one = MdlEmailFaxGlobal::instance();
             // A copy by value of the one shared context, taken before the row changes it.
             const MdlEmailFaxGlobal kept = one;
             one.SendAsEmail = false;
             one.SendKind = emailfax::KindRecipient;
             one.RecipientSource = &contacts;
             one.TemplateFolder = folder.path();
             const MdlEmailFaxGlobal& again = MdlEmailFaxGlobal::instance();
             // again is fetched by a second call, so equal addresses show that there is one
             // object. AttachmentSource is not assigned in this row and must already be null.
             const bool same = &again == &one && !again.SendAsEmail && again.SendKind == 4
                 && again.RecipientSource == &contacts && again.TemplateFolder == folder.path()
                 && again.AttachmentSource == nullptr;
             // Restored before returning: the shared context outlives this test, while
             // RecipientSource points to contacts, which does not.
             one = kept;
             return same;
         }},
        {"record kinds 1 opportunity, 2 contact, 3 activity, 4 recipient, 9 account, 10 opportunity contact, "
                   "12 none",
         "emailfax::SendKinds",
         [] {
             using namespace emailfax;
             // The numbers are pinned because the send row below uses them as literals, and
             // because 5 must stay outside the set for its last check.
             return KindOpportunity == 1 && KindContact == 2 && KindActivity == 3 && KindRecipient == 4
                 && KindAccount == 9 && KindHostContact == 10 && KindNone == 12;
         }},
        {"AttachmentSerial (starts at 0, never reset), AttachmentNames; MakeAttachmentName(Name)",
         "MdlEmailFaxGlobal::AttachmentNameCounter, UsedAttachmentNames, MakeAttachmentFileName",
         [] {
             // A fresh object, since the counter of the shared one depends on what ran before.
             MdlEmailFaxGlobal names;
             if (names.AttachmentNameCounter != 0)
                 return false;
             names.ResetAttachmentNames();
             QString empty;
             // An empty name becomes "TempAttachment" plus the counter: 0 is used and the counter
             // moves to 1.
             names.MakeAttachmentFileName(empty);
             QString first = QStringLiteral("offer.docx");
             names.MakeAttachmentFileName(first);
             QString repeated = QStringLiteral("offer.docx");
             // The name is already taken, so the counter is put at the very end, after the
             // extension: "offer.docx" becomes "offer.docx1" and the counter moves to 2. The first
             // use, being free, kept its name and left the counter alone.
             names.MakeAttachmentFileName(repeated);
             // The reset takes the used names back to a list holding one empty string but leaves
             // the counter at 2, so the numbers go on rising from one message to the next.
             names.ResetAttachmentNames();
             return empty == QLatin1String("TempAttachment0") && first == QLatin1String("offer.docx")
                 && repeated == QLatin1String("offer.docx1") && names.AttachmentNameCounter == 2
                 && names.UsedAttachmentNames == QStringList{QString()};
         }},
        // The template dialog.
        {"frmSendEmailFax: caption 2050, label 2052, OK 2002, Cancel 2003; \"<None>\", *.txt then *.rtf; "
                   "empty while the last message is open",
         "FrmSendEmailFax",
         [&] {
             MdlEmailFaxGlobal context;
             context.TemplateFolder = folder.path();
             const emailfax::SendRun run{context, mail::MailSettings{}, {}};
             // The second argument is the open-item answer: -1 for none open, which fills the
             // list, and 0 for one still open, which leaves it without even "<None>".
             emailfax::FrmSendEmailFax shut(run, -1);
             QStringList lines;
             for (int i = 0; i < shut.lstMsgTemp()->count(); ++i)
                 lines << shut.lstMsgTemp()->item(i)->text();
             emailfax::FrmSendEmailFax open(run, 0);
             // The .txt files come before the .rtf, by name within each type, so b.txt stands
             // ahead of a.rtf; notes.doc is left out. The texts are compared through EmailFaxTexts
             // and so hold in whatever language it serves.
             return lines == QStringList{"<None>", "a.txt", "b.txt", "a.rtf"} && open.lstMsgTemp()->count() == 0
                 && shut.windowTitle() == EmailFaxTexts::text(EmailFaxTexts::DialogCaption)
                 && shut.lblMsgTemp()->text() == EmailFaxTexts::text(EmailFaxTexts::TemplateLabel)
                 && shut.cmdOK()->text() == EmailFaxTexts::text(EmailFaxTexts::Ok)
                 && shut.cmdCancel()->text() == EmailFaxTexts::text(EmailFaxTexts::Cancel);
         }},
        {"starting the mail program, IsMailItemOpen, the held application and message objects", "emailfax::IsMailItemOpen over the transport",
         [] {
             // The desktop's program takes every message as one of its own: never an item still open.
             mail::MailSettings desktop;
             desktop.transport = mail::TransportKind::Desktop;
             // The same -1 that the dialog row passes to get a filled list, so with this transport
             // a message sent earlier does not empty the dialog.
             return emailfax::IsMailItemOpen(desktop) == -1;
         }},
        // The send procedures.
        {"the routines by kind (e-mail / fax): 1, 2, 3, 4, 9, 10 (fax: the contacts'), 12",
         "SendByKind and the mdlEmailFax_* entry points",
         [&] {
             // Kind 12 sends subject and body alone; every other kind of the table addresses the row.
             const SendProbe none = sendOf(emailfax::KindNone, true, nullptr, folder.path(), QStringLiteral("a.txt"));
             // There is no recordset, so this also shows that kind 12 does not need one. The
             // subject is the first line of a.txt.
             if (!none.answer || none.opened != QStringList{"Subject line"})
                 return false;
             for (const qint32 kind : {1, 2, 3, 4, 9, 10}) {
                 for (const bool email : {true, false}) {
                     const SendProbe p = sendOf(kind, email, &contacts, folder.path(), QStringLiteral("<None>"));
                     // The same contact row serves every kind, and the fax sends have no number,
                     // so some sends may end in a report instead of a message. Either is accepted;
                     // what fails the row is a send that does neither.
                     if (p.opened.isEmpty() && p.reported.isEmpty())
                         return false;
                 }
             }
             // A kind outside the table does nothing.
             const SendProbe other = sendOf(5, true, &contacts, folder.path(), QStringLiteral("a.txt"));
             // An unknown kind must be told apart from a failed send: it returns false and also
             // reports nothing.
             return !other.answer && other.opened.isEmpty() && other.reported.isEmpty();
         }},
        {"template: line 1 the subject, the rest the body; fax \"[FAX: \" + number + \"]\"",
         "ParseTemplate, FaxAddressText",
         [] {
             const emailfax::TemplateText t = emailfax::ParseTemplate("Hello\nLine one\nLine two");
             // The input uses bare line feeds and has no break at its end, yet each body line
             // comes out with \r\n, the last one included. In the fax address the parts keep the
             // order given and no space stands before the bracket.
             return t.subject == QLatin1String("Hello") && t.body == QLatin1String("Line one\r\nLine two\r\n")
                 && emailfax::FaxAddressText(QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("800"))
                        == QLatin1String("Lee Ann[FAX: 800]");
         }},
        {"ExportFileData(TableName, DataSource, FileID, FieldName, Path); text 2080", "ExportAttachmentFile",
         [&] {
             const QString path = folder.filePath(QStringLiteral("missing.bin"));
             // The store has no file under this key, so the export must answer -1.
             const qint16 answer = emailfax::ExportAttachmentFile(m_store, QStringLiteral("TBLFILE"),
                                                                  QStringLiteral("no-such-file"),
                                                                  QStringLiteral("F_FDATA"), path);
             // The failure may have told the user something; that is cleared so later rows do not
             // take it for their own.
             m_boxes->clear();
             shown.clear();
             // Besides the answer, the target path must not exist: a failed export may not leave
             // an empty or partial file that could be attached.
             return answer == -1 && !QFileInfo::exists(path)
                 && !EmailFaxTexts::text(EmailFaxTexts::ExportFailed).isEmpty();
         }},
        {"ReplaceTemplateFields(Text, Connection, DataSource, ObjectName)", "ReplaceMergeFields",
         [&] {
             // The placeholder is filled from the contact row, where F_SURNAME is "Lee"; the text
             // around it, the trailing space included, stays as it was.
             QString text = QStringLiteral("Dear «Surname», ");
             QStringList reports;
             emailfax::ReplaceMergeFields(text, *m_base, contacts, QStringLiteral("Contact"),
                                          [&reports](const QString& s, qint32, const QString&) { reports << s; });
             // With an object name that has no merge fields, the placeholder stays in the text as
             // written, and this is not reported as an error.
             QString unknown = QStringLiteral("«Surname»");
             emailfax::ReplaceMergeFields(unknown, *m_base, contacts, QStringLiteral("NoSuchObject"),
                                          [&reports](const QString& s, qint32, const QString&) { reports << s; });
             return text == QLatin1String("Dear Lee, ") && unknown == QStringLiteral("«Surname»") && reports.isEmpty();
         }},
        {"FormatFieldValue(Value, Format)", "emailfax::FormatFieldValue",
         [] {
             // A null and a missing value both give empty text, the null even with a number format
             // at hand, so "0.00" does not turn it into a zero. Without a format, text passes
             // through unchanged.
             return emailfax::FormatFieldValue(Variant::null(), Variant::fromString(QStringLiteral("0.00"))).isEmpty()
                 && emailfax::FormatFieldValue(Variant(), Variant()).isEmpty()
                 && emailfax::FormatFieldValue(Variant::fromString(QStringLiteral("as is")), Variant::null())
                        == QLatin1String("as is");
         }},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the others, and the clean-up
    // below is still reached. The message names the member and what serves it.
    for (const Row& r : rows)
        EXPECT_TRUE(r.check()) << r.used << " <- " << r.servedBy;

    // Both were opened again by the row that checks the recipients' columns.
    requests.MyCloseRecordset();
    recipients.MyCloseRecordset();
    // Done while the controllers are still alive: the screens were registered with pointers to
    // them, and requests and recipients end with this function.
    FrmCorrespondenceTemplates::registerScreens(nullptr, nullptr);
    FrmCorrespondenceMyCorrespondenceRequests::registerScreen(nullptr, nullptr);
}

} // namespace
} // namespace qv::correspondence::test
