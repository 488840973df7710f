// The controllers are made before the login (the start-up's controller stage) and told about the
// lists they follow only once the session exists.
#include "quoteshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "clscontact.h"
#include "clsdocumentlines.h"
#include "clsopportunity.h"
#include "clsquote.h"
#include "clsquoteterms.h"
#include "frmaccountslist.h"
#include "recordscreens.h"

namespace qv::client {

// Finding ClsQuote is taken as proof that all three controllers are in the registry, because they
// are added together after this test. A second call therefore adds nothing. A controller added
// below is covered by the same test as long as it is added nowhere else.
void registerQuoteControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QStringLiteral("ClsQuote")))
        return;
    registry.add(QStringLiteral("ClsQuote"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new quotes::ClsQuote);
    });
    registry.add(QStringLiteral("ClsQuoteLines"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(
            new quotes::ClsDocumentLines({QStringLiteral("F_QTLID"), QStringLiteral("QuoteDetail"), 505, 32}));
    });
    registry.add(QStringLiteral("ClsQuoteTerms"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new quotes::ClsQuoteTerms);
    });
}

// Must run once startUp holds its controllers, since each is looked up by name and cast to its
// class. A failed cast gives null, and that part is skipped. The hosts handed over are addresses
// of recordsets inside other controllers, so they hold only while those controllers live.
void installQuotes(ClientStartUp& startUp)
{
    auto* quote = dynamic_cast<quotes::ClsQuote*>(startUp.controller(QStringLiteral("ClsQuote")));
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Quote, quote);
    // The Quotes tabs of accounts, contacts and opportunities draw the audit states as the lists do.
    records::recordscreens::setGridPictures(QStringLiteral("AuditStates"), &accounts::FrmAccountsList::giveAuditPictures);
    // The list screens and the audit pictures are already set at this point, with a null
    // controller if need be. Everything below needs the quote's own recordset or its host setters,
    // so it stops here.
    if (!quote)
        return;
    if (auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount"))))
        quote->setAccountHost(&account->AccountRecordset);
    if (auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact"))))
        quote->setContactHost(&contact->ContactRecordset);
    if (auto* opportunity =
            dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity"))))
        quote->setOpportunityHost(&opportunity->OpportunityRecordset);
    // Lines and terms follow the same QuoteRecordset, so both move with one current quotation. The
    // handler captures the bare quote pointer, so the quote controller has to be alive whenever a
    // line is saved.
    if (auto* lines = dynamic_cast<quotes::ClsDocumentLines*>(startUp.controller(QStringLiteral("ClsQuoteLines")))) {
        lines->setHost(&quote->QuoteRecordset);
        // A saved line changes the quotation's totals: they are read back from the server.
        lines->setSavedHandler([quote](const QString& key) { (void)quote->readBackServerColumns(key); });
    }
    if (auto* terms = dynamic_cast<quotes::ClsQuoteTerms*>(startUp.controller(QStringLiteral("ClsQuoteTerms"))))
        terms->setHost(&quote->QuoteRecordset);
}

// Looks the controllers up again because installQuotes keeps no pointers, so it has to run while
// startUp can still return them.
void uninstallQuotes(ClientStartUp& startUp)
{
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Quote, nullptr);
    // The empty function replaces the picture giver set under the same key.
    records::recordscreens::setGridPictures(QStringLiteral("AuditStates"), {});
    if (auto* quote = dynamic_cast<quotes::ClsQuote*>(startUp.controller(QStringLiteral("ClsQuote")))) {
        quote->setAccountHost(nullptr);
        quote->setContactHost(nullptr);
        quote->setOpportunityHost(nullptr);
    }
    // Lines and terms are unhooked outside the quote test, so they let go of their host even when
    // no quote controller is found.
    if (auto* lines = dynamic_cast<quotes::ClsDocumentLines*>(startUp.controller(QStringLiteral("ClsQuoteLines"))))
        lines->setHost(nullptr);
    if (auto* terms = dynamic_cast<quotes::ClsQuoteTerms*>(startUp.controller(QStringLiteral("ClsQuoteTerms"))))
        terms->setHost(nullptr);
}

} // namespace qv::client
