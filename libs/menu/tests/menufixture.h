// A small menu table in a private in-memory database: a File menu with a separator and a sub-menu, an
// empty View menu, a Go menu with two screen items, a report pop-up at position 6 with report items,
// and two action menus, plus the column-bar tables that map screens to menu items.
#pragma once

#include "connection.h"

#include <QString>

#include <memory>

namespace qv::menu::test {

// The table's definition without constraints, so that tests can store the rows the engine must refuse.
inline const char* const kMenuTableSql =
    "CREATE TABLE SysMainMenu (MenuID INTEGER, MenuName TEXT, DisplayNameChinese TEXT, DisplayNameEnglish TEXT,"
    " ParentMenuID INTEGER, MenuPosition INTEGER, VK_HotKey TEXT, TitleID INTEGER, ListID INTEGER);"
    "CREATE TABLE BarTitle (TitleID INTEGER, TitleName TEXT);"
    "CREATE TABLE BarList (ListID INTEGER, TitleID INTEGER, ListName TEXT);";

inline const char* const kMenuRowsSql = R"sql(
INSERT INTO SysMainMenu VALUES (1, 'Mnu_FileMenu', '文件(&F)', '&File', 0, 0, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (2, 'Mnu_ViewMenu', '视图(&V)', '&View', 0, 1, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (3, 'Mnu_GoMenu', '转到(&G)', '&Go', 0, 2, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (4, 'Mnu_Top3', '三', 'Three', 0, 3, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (5, 'Mnu_Top4', '四', 'Four', 0, 4, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (6, 'Mnu_Top5', '五', 'Five', 0, 5, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (317, 'Mnu_ReportMenu', '报表(&T)', 'Repor&ts', 0, 6, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (348, 'Mnu_QuoteActions', '报价', 'Quote &Actions', 0, 7, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (349, 'Mnu_CorrespondenceActions', '信函', 'Correspondence &Actions', 0, 8, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (370, 'Mnu_HelpMenu', '帮助(&H)', '&Help', 0, 9, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (10, 'Mnu_Print', '打印(&P)' || char(9) || 'Ctrl+P', '&Print' || char(9) || 'Ctrl+P', 1, 0, 'Ctrl+80', NULL, NULL);
INSERT INTO SysMainMenu VALUES (11, 'Mnu_FileSeparator', ' - ', ' - ', 1, 1, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (12, 'Mnu_Exit', '退出(&X)', 'E&xit', 1, 5, 'Ctrl+81', NULL, NULL);
INSERT INTO SysMainMenu VALUES (13, 'Mnu_SendMenu', '发送(&S)', '&Send', 1, 2, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (14, 'Mnu_SendEmail', '邮件(&M)', 'E-&mail', 13, 0, 'Ctrl+69', NULL, NULL);
INSERT INTO SysMainMenu VALUES (15, 'Mnu_SendFax', '传真', '--', 13, 1, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (148, 'Mnu_MyAccounts', '我的客户', '&My Accounts', 3, 0, NULL, 2, 201);
INSERT INTO SysMainMenu VALUES (149, 'Mnu_AllAccounts', '所有客户', '&All Accounts', 3, 1, NULL, 2, 203);
INSERT INTO SysMainMenu VALUES (150, 'Mnu_Quoted', '引号', '&Quoted', 3, 2, NULL, 9, 901);
INSERT INTO SysMainMenu VALUES (318, 'Mnu_OpportunityByCity', '商机按城市', 'Opportunities by &City', 317, 0, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (319, 'Mnu_OpportunityByState', '商机按省份', 'Opportunities by &Province', 317, 1, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (330, 'Mnu_AccountList', '客户列表', 'Account &List', 317, 2, 'Ctrl+65', NULL, NULL);
INSERT INTO SysMainMenu VALUES (343, 'Mnu_PriceByList', '价格', 'Prices by Price &List', 317, 3, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (352, 'Mnu_PrintforAllRecipients', '打印', '&Print for All', 349, 0, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (353, 'Mnu_ViewforAllRecipients', '预览', '&View for All', 349, 1, NULL, NULL, NULL);
INSERT INTO SysMainMenu VALUES (371, 'Mnu_HelpAbout', '关于(&A)', '&About', 370, 0, NULL, NULL, NULL);
INSERT INTO BarTitle VALUES (2, 'Accounts');
INSERT INTO BarTitle VALUES (9, 'O''Brien''s');
INSERT INTO BarList VALUES (201, 2, 'MyAccounts');
INSERT INTO BarList VALUES (203, 2, 'AllAccounts');
INSERT INTO BarList VALUES (901, 9, 'Team''s');
)sql";

// An empty private database, or one with the table and the fixture's rows plus extra statements.
inline std::unique_ptr<qv::db::Connection> openMemory()
{
    qv::db::Connection::Options options;
    options.path = QStringLiteral(":memory:");
    options.create = true;
    options.systemViews = false;
    auto opened = qv::db::Connection::open(options);
    return opened.ok() ? std::move(opened).value() : nullptr;
}

inline std::unique_ptr<qv::db::Connection> menuDatabase(const QString& extraSql = {}, bool withRows = true)
{
    auto connection = openMemory();
    if (!connection)
        return nullptr;
    QString script = QString::fromUtf8(kMenuTableSql);
    if (withRows)
        script += QString::fromUtf8(kMenuRowsSql);
    script += extraSql;
    if (!connection->executeScript(script).ok())
        return nullptr;
    return connection;
}

} // namespace qv::menu::test
