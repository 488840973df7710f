/*
 * Runs the start-up rule over a table of command lines. The word also counts inside a longer one,
 * as in "/UnregServer", while the blank in "Reg Server" breaks the match and the object is
 * created.
 */
#include "observatormain.h"

#include <gtest/gtest.h>

using qv::server::ObservatorMain;

TEST(ObservatorMain, CreatesTheStateObjectUnlessStartedToRegister)
{
    struct Case {
        const char *commandLine;
        bool creates;
    };
    const Case cases[] = {
        {"", true},
        {"-Embedding", true},
        {"/Automation", true},
        {"/RegServer", false},
        {"-regserver", false},
        {"/UnregServer", false},
        {"x REGSERVERx", false},
        {"Reg Server", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ObservatorMain::createsInstance(QString::fromLatin1(c.commandLine)), c.creates) << c.commandLine;
}
