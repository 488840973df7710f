/*
 * Adds the import tool's own part to the shared start-up: after the login it loads the user's
 * rights, and from them it answers which imports may run. CreateServerConnection makes
 * g_PersonalInfo, HaveImportRight reads it, and ShutDown drops it once the logout succeeded.
 */
#include "mdlmain.h"

#include "language.h"
#include "proxy/datacenter.h"
#include "stringtable.h"
#include "userright/datacenterrightsource.h"
#include "userright/personalinformation.h"

namespace qv::importtool {

MdlMain::MdlMain(QString baseDatabasePath, Ports ports)
    : ToolStartUp(QStringLiteral("Import"), std::move(baseDatabasePath), std::move(ports))
{
}

// Defined here because the header only declares PersonalInformation, and deleting it needs the
// full type.
MdlMain::~MdlMain() = default;

QString MdlMain::text(int id) const
{
    return text::StringTable::load(QStringLiteral("Import")).text(id);
}

bool MdlMain::Start()
{
    return locate() && RunStartUp() == 0;
}

qint16 MdlMain::CreateServerConnection()
{
    g_PersonalInfo = std::make_unique<userright::PersonalInformation>();
    if (!createAndLogIn())
        return failServerStage();
    userright::DataCenterRightSource source(*g_DataCenter);
    if (const Status loaded = g_PersonalInfo->LoadFromDB(source); !loaded.ok()) {
        ServerStageError = loaded.error();
        return failServerStage();
    }
    return 0;
}

qint16 MdlMain::ShutDown()
{
    // A failed logout returns before the reset, so the rights stay with the kept session.
    if (ToolStartUp::ShutDown() != 0)
        return -1;
    g_PersonalInfo.reset();
    return 0;
}

bool MdlMain::HaveImportRight(const QString& word) const
{
    if (!g_PersonalInfo)
        return false;
    // A failed question counts as no right.
    const auto enabled = [this](qint32 type, qint32 range) {
        const auto answer = g_PersonalInfo->PermissionOn(type, range, /*opNew*/ 2);
        return answer.ok() && answer.value() == observa::psEnabled;
    };
    constexpr qint32 ertAccount = 1, ertContact = 2, ertProduct = 7, ertPriceList = 8;
    constexpr qint32 arATS_Self = 2, arOC_OurCompany = 14;
    // Contacts need the account right too: with the contact right alone the answer is false.
    if (word == u"ImportContact")
        return enabled(ertAccount, arATS_Self) && enabled(ertContact, arATS_Self);
    if (word == u"ImportAccount")
        return enabled(ertAccount, arATS_Self);
    if (word == u"ImportProduct")
        return enabled(ertProduct, arOC_OurCompany);
    // The price lists bring in the products their items name.
    if (word == u"ImportPrice")
        return enabled(ertPriceList, arOC_OurCompany) && enabled(ertProduct, arOC_OurCompany);
    return false;
}

} // namespace qv::importtool
