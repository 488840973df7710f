-- The client's default column bar: its groups (BarTitle), their items (BarList) and the stored query
-- that the column bar model reads the items through (ViewBarList). Captions come in both languages;
-- the model picks the column by the language in use. DefaultOrder places groups and items, so the
-- order never depends on how SQLite stores the rows. A sub item names its parent by ParentID
-- (0 for a top-level item); CanStatrup marks the items a user may choose as a group's start-up item.
-- The file is named to sort after viewfields.sql, since the local database applies its files in
-- name order and the ViewFields table file comes first.
CREATE TABLE BarTitle (
    TitleID          INTEGER PRIMARY KEY,
    TitleName        TEXT    NOT NULL UNIQUE,
    TitleNameChinese TEXT    NOT NULL,
    TitleNameEnglish TEXT    NOT NULL,
    Visible          INTEGER NOT NULL DEFAULT 1,   -- 0 / 1
    DefaultList      TEXT,                         -- ListName of the item a click on the tab opens
    DefaultOrder     INTEGER NOT NULL
);

CREATE TABLE BarList (
    ListID          INTEGER PRIMARY KEY,
    TitleID         INTEGER NOT NULL REFERENCES BarTitle(TitleID),
    ParentID        INTEGER NOT NULL DEFAULT 0,    -- ListID of the parent item, 0 on the first level
    ListName        TEXT    NOT NULL,
    ListNameChinese TEXT    NOT NULL,
    ListNameEnglish TEXT    NOT NULL,
    Visible         INTEGER NOT NULL DEFAULT 1,
    DefaultVisible  INTEGER NOT NULL DEFAULT 1,
    DefaultOrder    INTEGER NOT NULL,
    CanStatrup      INTEGER NOT NULL DEFAULT 0,
    UNIQUE (TitleID, ListName)
);

-- One row per item with its group's and its parent's names, as the column bar model reads them.
CREATE VIEW ViewBarList AS
SELECT t.TitleName       AS TitleName,
       l.ListName        AS ListName,
       l.ListNameEnglish AS ListNameEnglish,
       l.ListNameChinese AS ListNameChinese,
       l.Visible         AS Visible,
       p.ListName        AS ParentName,
       l.DefaultVisible  AS DefaultVisible,
       l.DefaultOrder    AS DefaultOrder
FROM BarList l
JOIN BarTitle t ON t.TitleID = l.TitleID
LEFT JOIN BarList p ON p.ListID = l.ParentID AND p.TitleID = l.TitleID;

INSERT INTO BarTitle (TitleID, TitleName, TitleNameChinese, TitleNameEnglish, Visible, DefaultList, DefaultOrder) VALUES
 (1,  'Opportunities',      '商机', 'Opportunities',       1, 'MyOpportunities',          1),
 (2,  'Accounts',           '客户',     'Accounts',            1, 'MyAccounts',               2),
 (3,  'Contacts',           '联系人',   'Contacts',            1, 'MyContacts',               3),
 (4,  'Activities',         '活动',     'Activities',          1, 'MyToDoList',               4),
 (5,  'Forecasts',          '预测',     'Forecasts',           1, 'Forecasts',                5),
 (6,  'Calendar',           '日历',     'Calendar',            1, 'Daily',                    6),
 (7,  'Correspondence',     '信函',     'Correspondence',      1, 'MyCorrespondenceRequests', 7),
 (8,  'Quotes',             '报价',     'Quotes',              1, 'MyQuotes',                 8),
 (9,  'Proposals',          '建议书',   'Proposals',           1, 'MyProposals',              9),
 (10, 'Contracts',          '合同',     'Contracts',           1, 'MyContracts',              10),
 (11, 'Products',           '产品',     'Products',            1, 'Products',                 11),
 (12, 'PriceLists',         '价格表',   'Price Lists',         1, 'PriceLists',               12),
 (13, 'Competitors',        '竞争对手', 'Competitors',         1, 'Competitors',              13),
 (14, 'Categories',         '类别',     'Categories',          1, 'Opportunity',              14),
 (15, 'Expenses',           '费用',     'Expenses',            1, 'MyExpenseReports',         15),
 (16, 'CompanyInformation', '公司信息', 'Company Information', 1, 'CompanyInformation',       16),
 (17, 'RecycleBin',         '回收站',   'Recycle Bin',         1, 'RecycleBin',               17);

INSERT INTO BarList (ListID, TitleID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder, CanStatrup) VALUES
 (101, 1, 'MyOpportunities',       '我的商机',     'My Opportunities',           1, 1),
 (102, 1, 'MyTeamOpportunities',   '我的团队商机', 'My Team''s Opportunities',   2, 1),
 (103, 1, 'Attachments',           '附件',             'Attachments',                3, 0),
 (104, 1, 'Notes',                 '备注',             'Notes',                      4, 0),
 (105, 1, 'Categories',            '类别',             'Categories',                 5, 0),
 (106, 1, 'Contacts',              '联系人',           'Contacts',                   6, 0),
 (107, 1, 'OrganizationAnalysis',  '组织结构分析',     'Organization Analysis',      7, 0),
 (108, 1, 'Activities',            '活动',             'Activities',                 8, 0),
 (109, 1, 'Quotes',                '报价',             'Quotes',                     9, 0),
 (110, 1, 'Proposals',             '建议书',           'Proposals',                 10, 0),
 (111, 1, 'Contracts',             '合同',             'Contracts',                 11, 0),
 (112, 1, 'SourceAnalysis',        '来源分析',         'Source Analysis',           12, 0),
 (113, 1, 'SalesAnalysis',         '销售分析',         'Sales Analysis',            13, 0),
 (114, 1, 'SalesPipelineAnalysis', '销售漏斗分析',     'Sales Pipeline Analysis',   14, 0),
 (115, 1, 'SalesMethods',          '销售方法',         'Sales Methods',             15, 1),
 (116, 1, 'AllOpportunities',      '所有商机',     'All Opportunities',         16, 1),
 (117, 1, 'Products',              '产品',             'Products',                  17, 0),
 (118, 1, 'Competitors',           '竞争对手',         'Competitors',               18, 0),

 (201, 2, 'MyAccounts',            '我的客户',         'My Accounts',                1, 1),
 (202, 2, 'MyTeamAccounts',        '我的团队客户',     'My Team''s Accounts',        2, 1),
 (203, 2, 'Attachments',           '附件',             'Attachments',                3, 0),
 (204, 2, 'Categories',            '类别',             'Categories',                 4, 0),
 (205, 2, 'Notes',                 '备注',             'Notes',                      5, 0),
 (206, 2, 'Activities',            '活动',             'Activities',                 6, 0),
 (207, 2, 'Contacts',              '联系人',           'Contacts',                   7, 0),
 (208, 2, 'Opportunities',         '商机',         'Opportunities',              8, 0),
 (209, 2, 'Quotes',                '报价',             'Quotes',                     9, 0),
 (210, 2, 'Proposals',             '建议书',           'Proposals',                 10, 0),
 (211, 2, 'Contracts',             '合同',             'Contracts',                 11, 0),
 (212, 2, 'OrganizationAnalysis',  '组织结构分析',     'Organization Analysis',     12, 0),
 (213, 2, 'TypeAnalysis',          '类型分析',         'Type Analysis',             13, 0),
 (214, 2, 'MainIndustryAnalysis',  '行业分析',         'Industry Analysis',         14, 0),
 (215, 2, 'StateAnalysis',         '状态分析',         'State Analysis',            15, 0),
 (216, 2, 'AllAccounts',           '所有客户',         'All Accounts',              16, 1),

 (301, 3, 'MyContacts',            '我的联系人',       'My Contacts',                1, 1),
 (302, 3, 'MyTeamContacts',        '我的团队联系人',   'My Team''s Contacts',        2, 1),
 (303, 3, 'Attachments',           '附件',             'Attachments',                3, 0),
 (304, 3, 'Categories',            '类别',             'Categories',                 4, 0),
 (305, 3, 'Notes',                 '备注',             'Notes',                      5, 0),
 (306, 3, 'Activities',            '活动',             'Activities',                 6, 0),
 (307, 3, 'Opportunities',         '商机',         'Opportunities',              7, 0),
 (308, 3, 'Quotes',                '报价',             'Quotes',                     8, 0),
 (309, 3, 'Proposals',             '建议书',           'Proposals',                  9, 0),
 (310, 3, 'Contracts',             '合同',             'Contracts',                 10, 0),
 (311, 3, 'AllContacts',           '所有联系人',       'All Contacts',              11, 1),

 (401, 4, 'MyToDoList',            '我的待办事项',     'My To-Do List',              1, 1),
 (402, 4, 'MyAssignedActivities',  '我分派的活动',     'My Assigned Activities',     2, 1),
 (403, 4, 'MyTeamActivities',      '我的团队活动',     'My Team''s Activities',      3, 1),
 (404, 4, 'Attachments',           '附件',             'Attachments',                4, 0),
 (405, 4, 'AllActivities',         '所有活动',         'All Activities',             5, 1),

 (501, 5, 'Forecasts',             '预测',             'Forecasts',                  1, 1),

 (601, 6, 'Daily',                 '日计划',           'Daily',                      1, 1),
 (602, 6, 'Weekly',                '周计划',           'Weekly',                     2, 1),
 (603, 6, 'Monthly',               '月计划',           'Monthly',                    3, 1),
 (604, 6, 'SharedMembers',         '共享成员',         'Shared Members',             4, 0),

 (701, 7, 'MyCorrespondenceRequests', '我的信函请求',  'My Correspondence Requests', 1, 1),
 (702, 7, 'PersonalTemplates',     '个人模板',         'Personal Templates',         2, 1),
 (703, 7, 'PublicTemplates',       '公共模板',         'Public Templates',           3, 1),

 (801, 8, 'MyQuotes',              '我的报价',         'My Quotes',                  1, 1),
 (802, 8, 'MyTeamQuotes',          '我的团队报价',     'My Team''s Quotes',          2, 1),
 (803, 8, 'QuotesDetail',          '报价明细',         'Quote Details',              3, 0),
 (804, 8, 'QuoteTerms',            '报价条款',         'Quote Terms',                4, 0),
 (805, 8, 'Attachments',           '附件',             'Attachments',                5, 0),
 (806, 8, 'Categories',            '类别',             'Categories',                 6, 0),
 (807, 8, 'QuoteExecutingNote',    '报价执行记录',     'Quote Progress Notes',       7, 0),
 (808, 8, 'QuotesAuditing',        '报价审核',         'Quote Auditing',             8, 1),
 (809, 8, 'AllQuotes',             '所有报价',         'All Quotes',                 9, 1),

 (901, 9, 'MyProposals',           '我的建议书',       'My Proposals',               1, 1),
 (902, 9, 'MyTeamProposals',       '我的团队建议书',   'My Team''s Proposals',       2, 1),
 (903, 9, 'Attachments',           '附件',             'Attachments',                3, 0),
 (904, 9, 'Categories',            '类别',             'Categories',                 4, 0),
 (905, 9, 'ProposalExecutingNote', '建议书执行记录',   'Proposal Progress Notes',    5, 0),
 (906, 9, 'ProposalsAuditing',     '建议书审核',       'Proposal Auditing',          6, 1),
 (907, 9, 'AllProposals',          '所有建议书',       'All Proposals',              7, 1),

 (1001, 10, 'MyContracts',         '我的合同',         'My Contracts',               1, 1),
 (1002, 10, 'MyTeamContracts',     '我的团队合同',     'My Team''s Contracts',       2, 1),
 (1003, 10, 'Attachments',         '附件',             'Attachments',                3, 0),
 (1004, 10, 'ProductsList',        '产品清单',         'Products List',              4, 0),
 (1009, 10, 'Payments',            '付款记录',         'Payments',                   5, 0),
 (1005, 10, 'Categories',          '类别',             'Categories',                 6, 0),
 (1006, 10, 'ContractExecutingNote', '合同执行记录',   'Contract Progress Notes',    7, 0),
 (1007, 10, 'ContractsAuditing',   '合同审核',         'Contract Auditing',          8, 1),
 (1008, 10, 'AllContracts',        '所有合同',         'All Contracts',              9, 1),

 (1101, 11, 'Products',            '产品',             'Products',                   1, 1),
 (1102, 11, 'Pictures',            '图片',             'Pictures',                   2, 0),
 (1103, 11, 'Attachments',         '附件',             'Attachments',                3, 0),
 (1104, 11, 'Notes',               '备注',             'Notes',                      4, 0),
 (1105, 11, 'Categories',          '类别',             'Categories',                 5, 0),
 (1201, 12, 'PriceLists',          '价格表',           'Price Lists',                1, 1),
 (1301, 13, 'Competitors',         '竞争对手',         'Competitors',                1, 1),
 (1302, 13, 'Products',            '产品',             'Products',                   2, 0),

 (1401, 14, 'Opportunity',         '商机类别',     'Opportunity',                1, 1),
 (1402, 14, 'Account',             '客户类别',         'Account',                    2, 1),
 (1403, 14, 'Contact',             '联系人类别',       'Contact',                    3, 1),
 (1404, 14, 'PersonalCategories',  '个人类别',         'Personal Categories',        4, 1),
 (1405, 14, 'PublicCategories',    '公共类别',         'Public Categories',          5, 1),

 (1501, 15, 'MyExpenseReports',    '我的费用报告',     'My Expense Reports',         1, 1),
 (1502, 15, 'BrowseMyTeamExpenseReports', '我的团队费用报告', 'My Team''s Expense Reports', 2, 1),
 (1503, 15, 'BrowseAllExpenseReports', '所有费用报告', 'All Expense Reports',        3, 1),
 (1504, 15, 'ExpenseReportAuditing', '费用报告审核',   'Expense Report Auditing',    4, 1),
 (1505, 15, 'ExpenseReportDetail', '费用明细',         'Expense Details',            5, 0),
 (1506, 15, 'HotelExpenses',       '住宿费用',         'Hotel Expenses',             6, 0),

 (1601, 16, 'CompanyInformation',  '公司信息',         'Company Information',        1, 1),
 (1602, 16, 'Briefing',            '公司简报',         'Briefing',                   2, 1),
 (1603, 16, 'OrganizationAnalysis', '组织结构分析',    'Organization Analysis',      3, 1),

 (1701, 17, 'RecycleBin',          '回收站',           'Recycle Bin',                1, 1);
