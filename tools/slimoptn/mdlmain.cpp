/*
 * Runs the tool's start-up in a fixed order: locate the server, run the inherited start-up, then
 * create and load the window. The texts follow the language current at each call, so a change
 * shows in the next text read.
 */
#include "mdlmain.h"

#include "form1.h"

#include "language.h"
#include "stringtable.h"

namespace qv::slimoptn {

MdlMain::MdlMain(QString baseDatabasePath, Ports ports)
    : ToolStartUp(QStringLiteral("SlimOptn"), std::move(baseDatabasePath), std::move(ports))
{
}

MdlMain::~MdlMain() = default;

QString MdlMain::programText(int id)
{
    return text::StringTable::load(QStringLiteral("SlimOptnApp"), text::currentLanguage(text::TableSet::WithTraditional))
        .text(id);
}

QString MdlMain::text(int id) const
{
    return programText(id);
}

std::unique_ptr<Form1> MdlMain::Main()
{
    if (!locate() || RunStartUp() != 0)
        return nullptr;
    // The window keeps a reference to this object and shuts it down when destroyed, so it must go
    // first.
    auto window = std::make_unique<Form1>(*this);
    window->Form_Load();
    return window;
}

qint16 MdlMain::CreateServerConnection()
{
    return createAndLogIn() ? qint16(0) : failServerStage();
}

} // namespace qv::slimoptn
