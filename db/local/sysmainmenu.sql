-- SysMainMenu: the client's menu bar, its pop-ups and their items, read by the menu engine when the
-- main window opens. Each row is one item: MenuID is its command identifier and ParentMenuID names the
-- item whose pop-up holds it (0 for the menu bar); MenuPosition is its place in that pop-up, from 0.
-- A caption of "-" makes a separator. VK_HotKey is the key text of the combination that stands for
-- the item ("Ctrl+" and the key code in decimal). TitleID and ListID name the column-bar group and item
-- (BarTitle.TitleID, BarList.ListID, whose rows come with the column bar's own file) of the screen that
-- an item opens; items that open no screen leave them empty.
--
-- The engine relies on the identifier ranges of this table: screen items 148-301, report items
-- 318-347 and 380-449, action menus and their items 348-369. Top-level menus carry identifiers that rise with
-- their position, so that an action menu shown again returns to its place; the report pop-up stands
-- at position 6 of the bar.
CREATE TABLE SysMainMenu (
    MenuID             INTEGER NOT NULL UNIQUE,
    MenuName           TEXT    NOT NULL,
    DisplayNameChinese TEXT    NOT NULL,
    DisplayNameEnglish TEXT    NOT NULL,
    ParentMenuID       INTEGER NOT NULL,
    MenuPosition       INTEGER NOT NULL,
    VK_HotKey          TEXT,
    TitleID            INTEGER,
    ListID             INTEGER
);

-- The menu bar.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (1,   'Mnu_FileMenu',              '文件(&F)', '&File',    0, 0),
    (2,   'Mnu_EditMenu',              '编辑(&E)', '&Edit',    0, 1),
    (3,   'Mnu_ViewMenu',              '视图(&V)', '&View',    0, 2),
    (4,   'Mnu_RecordMenu',            '记录(&R)', '&Records', 0, 3),
    (5,   'Mnu_QueryMenu',             '查询(&Q)', '&Query',   0, 4),
    (6,   'Mnu_GoMenu',                '转到(&G)', '&Go',      0, 5),
    (317, 'Mnu_ReportMenu',            '报表(&T)', 'Repor&ts', 0, 6),
    (348, 'Mnu_QuoteActions',          '报价(&A)', 'Quote &Actions',          0, 7),
    (349, 'Mnu_CorrespondenceActions', '信函(&A)', 'Correspondence &Actions', 0, 8),
    (350, 'Mnu_ProposalActions',       '建议书(&A)', 'Proposal &Actions',     0, 9),
    (351, 'Mnu_ContractActions',       '合同(&A)', 'Contract &Actions',       0, 10),
    (370, 'Mnu_HelpMenu',              '帮助(&H)', '&Help',    0, 11);

-- Commands of the File, Edit, View, Records, Query and Help menus.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition, VK_HotKey) VALUES
    (10,  'Mnu_Print',               '打印(&P)...' || char(9) || 'Ctrl+P', '&Print...' || char(9) || 'Ctrl+P', 1, 0, 'Ctrl+80'),
    (11,  'Mnu_FileSeparator1',      '-', '-', 1, 1, NULL),
    (12,  'Mnu_SendEmail',           '发送电子邮件(&M)...' || char(9) || 'Ctrl+E', 'Send E-&mail...' || char(9) || 'Ctrl+E', 1, 2, 'Ctrl+69'),
    (13,  'Mnu_SendFax',             '发送传真(&F)...', 'Send &Fax...', 1, 3, NULL),
    (14,  'Mnu_FileSeparator2',      '-', '-', 1, 4, NULL),
    (15,  'Mnu_Import',              '导入(&I)...', '&Import...', 1, 5, NULL),
    (16,  'Mnu_Export',              '导出(&E)...', '&Export...', 1, 6, NULL),
    (17,  'Mnu_SynchronizeCalendar', '同步日历(&S)...', '&Synchronize Calendar...', 1, 7, NULL),
    (22,  'Mnu_AutoCorrespondence',  '自动信函(&A)', '&Auto Correspondence', 1, 8, NULL),
    (18,  'Mnu_FileSeparator3',      '-', '-', 1, 9, NULL),
    (19,  'Mnu_ChangePassword',      '修改密码(&W)...', 'Change Pass&word...', 1, 10, NULL),
    (20,  'Mnu_FileSeparator4',      '-', '-', 1, 11, NULL),
    (21,  'Mnu_Exit',                '退出(&X)', 'E&xit', 1, 12, NULL),

    (30,  'Mnu_Undo',                '撤消(&U)' || char(9) || 'Ctrl+Z', '&Undo' || char(9) || 'Ctrl+Z', 2, 0, 'Ctrl+90'),
    (31,  'Mnu_Redo',                '重做(&R)' || char(9) || 'Ctrl+Y', '&Redo' || char(9) || 'Ctrl+Y', 2, 1, 'Ctrl+89'),
    (32,  'Mnu_EditSeparator1',      '-', '-', 2, 2, NULL),
    (33,  'Mnu_Cut',                 '剪切(&T)' || char(9) || 'Ctrl+X', 'Cu&t' || char(9) || 'Ctrl+X', 2, 3, 'Ctrl+88'),
    (34,  'Mnu_Copy',                '复制(&C)' || char(9) || 'Ctrl+C', '&Copy' || char(9) || 'Ctrl+C', 2, 4, 'Ctrl+67'),
    (35,  'Mnu_Paste',               '粘贴(&P)' || char(9) || 'Ctrl+V', '&Paste' || char(9) || 'Ctrl+V', 2, 5, 'Ctrl+86'),
    (36,  'Mnu_Clear',               '清除(&L)' || char(9) || 'Del', 'C&lear' || char(9) || 'Del', 2, 6, '46'),
    (37,  'Mnu_EditSeparator2',      '-', '-', 2, 7, NULL),
    (38,  'Mnu_SelectAll',           '全选(&A)' || char(9) || 'Ctrl+A', 'Select &All' || char(9) || 'Ctrl+A', 2, 8, 'Ctrl+65'),
    (39,  'Mnu_InvertSelection',     '反向选择(&I)', '&Invert Selection', 2, 9, NULL),
    (40,  'Mnu_EditSeparator3',      '-', '-', 2, 10, NULL),
    (41,  'Mnu_Find',                '查找(&F)...' || char(9) || 'Ctrl+F', '&Find...' || char(9) || 'Ctrl+F', 2, 11, 'Ctrl+70'),

    (50,  'Mnu_MainToolBar',         '主工具栏(&M)', '&Main Toolbar', 3, 0, NULL),
    (51,  'Mnu_HistoryBar',          '历史栏(&H)', '&History Bar', 3, 1, NULL),
    (52,  'Mnu_StatusBar',           '状态栏(&S)', '&Status Bar', 3, 2, NULL),
    (53,  'Mnu_ViewSeparator1',      '-', '-', 3, 3, NULL),
    (54,  'Mnu_ColumnsDisplayed',    '显示列(&C)...', '&Columns Displayed...', 3, 4, NULL),
    (55,  'Mnu_SortOrder',           '排序(&O)...' || char(9) || 'Ctrl+F9', 'Sort &Order...' || char(9) || 'Ctrl+F9', 3, 5, 'Ctrl+120'),
    (56,  'Mnu_ViewSeparator2',      '-', '-', 3, 6, NULL),
    (57,  'Mnu_Back',                '后退(&B)', '&Back', 3, 7, NULL),
    (58,  'Mnu_Forward',             '前进(&F)', '&Forward', 3, 8, NULL),
    (59,  'Mnu_Refresh',             '刷新(&R)' || char(9) || 'F5', '&Refresh' || char(9) || 'F5', 3, 9, '116'),
    (60,  'Mnu_ViewSeparator3',      '-', '-', 3, 10, NULL),
    (61,  'Mnu_Options',             '选项(&P)...', 'O&ptions...', 3, 11, NULL),

    (70,  'Mnu_AddNewRecord',        '新建记录(&N)' || char(9) || 'Ctrl+N', 'Add &New Record' || char(9) || 'Ctrl+N', 4, 0, 'Ctrl+78'),
    (71,  'Mnu_CopyRecord',          '复制记录(&C)' || char(9) || 'Ctrl+B', '&Copy Record' || char(9) || 'Ctrl+B', 4, 1, 'Ctrl+66'),
    (72,  'Mnu_DeleteRecord',        '删除记录(&D)' || char(9) || 'Ctrl+D', '&Delete Record' || char(9) || 'Ctrl+D', 4, 2, 'Ctrl+68'),
    (88,  'Mnu_SaveRecord',          '保存记录(&V)' || char(9) || 'Ctrl+S', 'Sa&ve Record' || char(9) || 'Ctrl+S', 4, 3, 'Ctrl+83'),
    (73,  'Mnu_CancelRecord',        '取消记录修改(&A)', 'C&ancel Record', 4, 4, NULL),
    (74,  'Mnu_Duplicate',           '查重(&U)', 'D&uplicate', 4, 5, NULL),
    (75,  'Mnu_Discard',             '作废(&I)', 'D&iscard', 4, 6, NULL),
    (76,  'Mnu_RecordSeparator1',    '-', '-', 4, 7, NULL),
    (77,  'Mnu_FirstRecord',         '第一条(&F)', '&First Record', 4, 8, NULL),
    (78,  'Mnu_PreviousRecord',      '上一条(&P)', '&Previous Record', 4, 9, NULL),
    (79,  'Mnu_NextRecord',          '下一条(&X)', 'Ne&xt Record', 4, 10, NULL),
    (80,  'Mnu_LastRecord',          '最后一条(&L)', '&Last Record', 4, 11, NULL),
    (81,  'Mnu_RecordSeparator2',    '-', '-', 4, 12, NULL),
    (82,  'Mnu_ChangeRecords',       '批量修改(&H)...', 'C&hange Records...', 4, 13, NULL),
    (83,  'Mnu_ChangeStatus',        '修改状态(&S)...', 'Change &Status...', 4, 14, NULL),
    (84,  'Mnu_Lock',                '锁定(&K)', 'Loc&k', 4, 15, NULL),
    (85,  'Mnu_RecordSeparator3',    '-', '-', 4, 16, NULL),
    (86,  'Mnu_DownLoadRecords',     '下载记录(&W)...', 'Do&wn Load Records...', 4, 17, NULL),
    (87,  'Mnu_UpLoadRecords',       '上载记录(&O)...', 'Up L&oad Records...', 4, 18, NULL),

    (100, 'Mnu_NewQuery',            '新建查询(&N)' || char(9) || 'Ctrl+Q', '&New Query' || char(9) || 'Ctrl+Q', 5, 0, 'Ctrl+81'),
    (101, 'Mnu_RefineQuery',         '修改查询(&R)' || char(9) || 'Ctrl+R', '&Refine Query' || char(9) || 'Ctrl+R', 5, 1, 'Ctrl+82'),
    (102, 'Mnu_ExecuteQuery',        '执行查询(&E)' || char(9) || 'F9', '&Execute Query' || char(9) || 'F9', 5, 2, '120'),
    (103, 'Mnu_QuerySeparator1',     '-', '-', 5, 3, NULL),
    (104, 'Mnu_SaveQuery',           '保存查询(&S)', '&Save Query', 5, 4, NULL),
    (105, 'Mnu_SaveQueryAs',         '查询另存为(&A)...', 'Save Query &As...', 5, 5, NULL),
    (106, 'Mnu_DeleteQuery',         '删除查询(&D)', '&Delete Query', 5, 6, NULL),

    (371, 'Mnu_HelpContent',         '帮助主题(&C)', '&Contents', 370, 0, NULL),
    (372, 'Mnu_HelpSeparator1',      '-', '-', 370, 1, NULL),
    (373, 'Mnu_HelpAbout',           '关于(&A)...', '&About...', 370, 2, NULL);

-- The Go menu: one pop-up per column-bar group (the thread bar shows the same pop-ups), each holding
-- the items that open the group's screens.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (131, 'Mnu_Opportunities',      '商机(&O)',     '&Opportunities',       6, 0),
    (132, 'Mnu_Accounts',           '客户(&A)',     '&Accounts',            6, 1),
    (133, 'Mnu_Contacts',           '联系人(&C)',   '&Contacts',            6, 2),
    (134, 'Mnu_Activities',         '活动(&V)',     'Acti&vities',          6, 3),
    (135, 'Mnu_Calendar',           '日历(&L)',     'Ca&lendar',            6, 4),
    (136, 'Mnu_Forecasts',          '预测(&F)',     '&Forecasts',           6, 5),
    (137, 'Mnu_Correspondence',     '信函(&R)',     'Co&rrespondence',      6, 6),
    (138, 'Mnu_Categories',         '分类(&G)',     'Cate&gories',          6, 7),
    (139, 'Mnu_Expenses',           '费用(&E)',     '&Expenses',            6, 8),
    (140, 'Mnu_Products',           '产品(&P)',     '&Products',            6, 9),
    (141, 'Mnu_Price',              '价格表(&I)',   'Pr&ice Lists',         6, 10),
    (142, 'Mnu_Quotes',             '报价(&Q)',     '&Quotes',              6, 11),
    (143, 'Mnu_Contract',           '合同(&T)',     'Con&tracts',           6, 12),
    (144, 'Mnu_Proposal',           '建议书(&S)',   'Propo&sals',           6, 13),
    (145, 'Mnu_Competitors',        '竞争对手(&M)', 'Co&mpetitors',         6, 14),
    (146, 'Mnu_CompanyInformation', '公司信息(&Y)', 'Compan&y Information', 6, 15),
    (147, 'Mnu_Recyclebin',         '回收站(&B)',   'Recycle &Bin',         6, 16);

-- Screen items: TitleID and ListID name the group and item of the column bar.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition, TitleID, ListID) VALUES
    (148, 'Mnu_MyOpportunities',          '我的商机(&M)',       '&My Opportunities',            131, 0, 1, 101),
    (149, 'Mnu_MyTeamOpportunities',      '我的团队商机(&T)', 'My &Team''s Opportunities',       131, 1, 1, 102),
    (150, 'Mnu_AllOpportunities',         '所有商机(&A)',       '&All Opportunities',           131, 2, 1, 116),
    (151, 'Mnu_SourceAnalysis',           '来源分析(&S)',       '&Source Analysis',             131, 3, 1, 112),
    (152, 'Mnu_SalesAnalysis',            '销售分析(&L)',       'Sa&les Analysis',              131, 4, 1, 113),
    (153, 'Mnu_SalesPipelineAnalysis',    '销售漏斗分析(&P)',   'Sales &Pipeline Analysis',     131, 5, 1, 114),
    (154, 'Mnu_SalesMethods',             '销售方法(&E)',       'Sales M&ethods',               131, 6, 1, 115),
    (155, 'Mnu_MyAccounts',               '我的客户(&M)',       '&My Accounts',                 132, 0, 2, 201),
    (156, 'Mnu_MyTeamAccounts',           '我的团队客户(&T)', 'My &Team''s Accounts',          132, 1, 2, 202),
    (157, 'Mnu_AllAccounts',              '所有客户(&A)',       '&All Accounts',                132, 2, 2, 216),
    (158, 'Mnu_MainIndustryAnalysis',     '行业分析(&I)',       'Main &Industry Analysis',      132, 3, 2, 214),
    (159, 'Mnu_TypeAnalysis',             '类型分析(&Y)',       'T&ype Analysis',               132, 4, 2, 213),
    (160, 'Mnu_StateAnalysis',            '地区分析(&S)',       '&State Analysis',              132, 5, 2, 215),
    (161, 'Mnu_MyContacts',               '我的联系人(&M)',     '&My Contacts',                 133, 0, 3, 301),
    (162, 'Mnu_MyTeamContacts',           '我的团队联系人(&T)', 'My &Team''s Contacts',        133, 1, 3, 302),
    (163, 'Mnu_AllContacts',              '所有联系人(&A)',     '&All Contacts',                133, 2, 3, 311),
    (164, 'Mnu_MyToDoList',               '我的待办事项(&D)',   'My To &Do List',               134, 0, 4, 401),
    (165, 'Mnu_MyAssignedActivities',     '我分派的活动(&S)',   'My A&ssigned Activities',      134, 1, 4, 402),
    (166, 'Mnu_MyTeamActivities',         '我的团队活动(&T)', 'My &Team''s Activities',        134, 2, 4, 403),
    (167, 'Mnu_AllActivities',            '所有活动(&A)',       '&All Activities',              134, 3, 4, 405),
    (168, 'Mnu_CalendarDaily',            '日视图(&D)',         '&Daily',                       135, 0, 6, 601),
    (169, 'Mnu_CalendarWeekly',           '周视图(&W)',         '&Weekly',                      135, 1, 6, 602),
    (170, 'Mnu_CalendarMonthly',          '月视图(&M)',         '&Monthly',                     135, 2, 6, 603),
    (171, 'Mnu_CalendarSharedMembers',    '共享成员(&S)',       '&Shared Members',              135, 3, 6, 604),
    (172, 'Mnu_ForecastList',             '预测(&F)',           '&Forecasts',                   136, 0, 5, 501),
    (173, 'Mnu_MyCorrespondenceRequests', '我的信函请求(&R)',   'My Correspondence &Requests',  137, 0, 7, 701),
    (174, 'Mnu_PersonalTemplates',        '个人模板(&P)',       '&Personal Templates',          137, 1, 7, 702),
    (175, 'Mnu_PublicTemplates',          '公共模板(&U)',       'P&ublic Templates',            137, 2, 7, 703),
    (176, 'Mnu_CategoryOpportunity',      '商机(&O)',           '&Opportunity',                 138, 0, 14, 1401),
    (177, 'Mnu_CategoryAccount',          '客户(&A)',           '&Account',                     138, 1, 14, 1402),
    (178, 'Mnu_CategoryContact',          '联系人(&C)',         '&Contact',                     138, 2, 14, 1403),
    (179, 'Mnu_PersonalCategories',       '个人分类(&P)',       '&Personal Categories',         138, 3, 14, 1404),
    (180, 'Mnu_MyExpenseReports',         '我的费用报告(&M)',   '&My Expense Reports',          139, 0, 15, 1501),
    (181, 'Mnu_MyTeamExpenseReports',     '我的团队费用报告(&T)', 'My &Team''s Expense Reports', 139, 1, 15, 1502),
    (182, 'Mnu_AllExpenseReports',        '所有费用报告(&A)',   '&All Expense Reports',         139, 2, 15, 1503),
    (183, 'Mnu_ExpenseReportAuditing',    '费用报告审批(&U)',   'Expense Report A&uditing',     139, 3, 15, 1504),
    (184, 'Mnu_ProductList',              '产品(&P)',           '&Products',                    140, 0, 11, 1101),
    (185, 'Mnu_PriceLists',               '价格表(&P)',         '&Price Lists',                 141, 0, 12, 1201),
    (186, 'Mnu_MyQuotes',                 '我的报价(&M)',       '&My Quotes',                   142, 0, 8, 801),
    (187, 'Mnu_MyTeamQuotes',             '我的团队报价(&T)', 'My &Team''s Quotes',            142, 1, 8, 802),
    (188, 'Mnu_AllQuotes',                '所有报价(&A)',       '&All Quotes',                  142, 2, 8, 809),
    (189, 'Mnu_QuotesAuditing',           '报价审批(&U)',       'Quotes A&uditing',             142, 3, 8, 808),
    (190, 'Mnu_MyContracts',              '我的合同(&M)',       '&My Contracts',                143, 0, 10, 1001),
    (191, 'Mnu_MyTeamContracts',          '我的团队合同(&T)', 'My &Team''s Contracts',         143, 1, 10, 1002),
    (192, 'Mnu_AllContracts',             '所有合同(&A)',       '&All Contracts',               143, 2, 10, 1008),
    (193, 'Mnu_ContractsAuditing',        '合同审批(&U)',       'Contracts A&uditing',          143, 3, 10, 1007),
    (194, 'Mnu_MyProposals',              '我的建议书(&M)',     '&My Proposals',                144, 0, 9, 901),
    (195, 'Mnu_MyTeamProposals',          '我的团队建议书(&T)', 'My &Team''s Proposals',       144, 1, 9, 902),
    (196, 'Mnu_AllProposals',             '所有建议书(&A)',     '&All Proposals',               144, 2, 9, 907),
    (197, 'Mnu_ProposalsAuditing',        '建议书审批(&U)',     'Proposals A&uditing',          144, 3, 9, 906),
    (198, 'Mnu_CompanyProfile',           '公司信息(&C)',       '&Company Information',         146, 0, 16, 1601),
    (199, 'Mnu_CompanyBriefing',          '公司简介(&B)',       '&Briefing',                    146, 1, 16, 1602),
    (200, 'Mnu_CompanyOrganization',      '组织结构分析(&O)',   '&Organization Analysis',       146, 2, 16, 1603),
    (201, 'Mnu_CompetitorList',           '竞争对手(&C)',       '&Competitors',                 145, 0, 13, 1301),
    (202, 'Mnu_PublicCategories',         '公共分类(&U)',       'P&ublic Categories',           138, 4, 14, 1405),
    (203, 'Mnu_RecycleBinItems',          '回收站(&R)',         '&Recycle Bin',                 147, 0, 17, 1701);

-- The report pop-up: every report item, in the order of its groups. The client shows only those of the
-- screen that is open.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (318, 'Mnu_OpportunityByCity',       '商机(按城市)(&C)',       'Opportunities by &City',        317, 0),
    (319, 'Mnu_OpportunityByState',      '商机(按省份)(&P)',       'Opportunities by &Province',    317, 1),
    (320, 'Mnu_OpportunityByCloseDate',  '商机(按结束日期)(&D)',   'Opportunities by Close &Date',  317, 2),
    (321, 'Mnu_OpportunityBySalesStage', '商机(按销售阶段)(&S)',   'Opportunities by Sales &Stage', 317, 3),
    (322, 'Mnu_OpportunityList',         '商机列表(&L)',           'Opportunity &List',             317, 4),
    (323, 'Mnu_OpportunityDetail',       '商机明细(&E)',           'Opportunity D&etail',           317, 5),
    (324, 'Mnu_OpportunityBySalesTeam',  '商机(按销售团队)(&T)',   'Opportunities by Sales &Team',  317, 6),
    (325, 'Mnu_Revenue60',               '收入分析(60%)(&6)',      'Revenue at &60%',               317, 7),
    (326, 'Mnu_Revenue70',               '收入分析(70%)(&7)',      'Revenue at &70%',               317, 8),
    (327, 'Mnu_Revenue80',               '收入分析(80%)(&8)',      'Revenue at &80%',               317, 9),
    (328, 'Mnu_Revenue90',               '收入分析(90%)(&9)',      'Revenue at &90%',               317, 10),
    (329, 'Mnu_Revenue100',              '收入分析(100%)(&1)',     'Revenue at &100%',              317, 11),
    (330, 'Mnu_AccountList',             '客户列表(&L)',           'Account &List',                 317, 12),
    (331, 'Mnu_ContactByAccount',        '联系人(按客户)(&A)',     'Contacts by &Account',          317, 13),
    (332, 'Mnu_ContactByOpportunity',    '联系人(按商机)(&O)',     'Contacts by &Opportunity',      317, 14),
    (333, 'Mnu_ContactByState',          '联系人(按省份)(&P)',     'Contacts by &Province',         317, 15),
    (334, 'Mnu_ContactList',             '联系人列表(&L)',         'Contact &List',                 317, 16),
    (335, 'Mnu_ActivityList',            '活动列表(&L)',           'Activity &List',                317, 17),
    (336, 'Mnu_CalendarCurrentDay',      '当日日程(&D)',           'Current &Day',                  317, 18),
    (337, 'Mnu_CalendarCurrentWeek',     '本周日程(&W)',           'Current &Week',                 317, 19),
    (338, 'Mnu_CalendarCurrentMonth',    '本月日程(&M)',           'Current &Month',                317, 20),
    (339, 'Mnu_ExpenseReport',           '费用报告(&R)',           'Expense &Report',               317, 21),
    (340, 'Mnu_ExpenseByOpportunity',    '费用(按商机)(&O)',       'Expenses by &Opportunity',      317, 22),
    (341, 'Mnu_ExpenseByAccount',        '费用(按客户)(&A)',       'Expenses by &Account',          317, 23),
    (342, 'Mnu_ExpenseByCharge',         '费用(按费用类型)(&C)',   'Expenses by &Charge',           317, 24),
    (343, 'Mnu_PriceByList',             '价格(按价格表)(&L)',     'Prices by Price &List',         317, 25),
    (344, 'Mnu_ProductByCity',           '产品(按城市)(&C)',       'Products by &City',             317, 26),
    (345, 'Mnu_ProductByProvince',       '产品(按省份)(&P)',       'Products by &Province',         317, 27),
    (346, 'Mnu_ProductByAccount',        '产品(按客户)(&A)',       'Products by &Account',          317, 28),
    (347, 'Mnu_ActivityDetail',          '活动明细(&E)',           'Activity D&etail',              317, 29),
    (380, 'Mnu_SalesProfit',             '销售利润(&F)',           'Sales Pro&fit',                 317, 30),
    (381, 'Mnu_AccountProfit',           '客户利润(&F)',           'Account Pro&fit',               317, 31),
    (400, 'Mnu_AccountAsset',            '客户资产(&A)',           'Account &Assets',               317, 32),
    (401, 'Mnu_ServiceSurvey',           '服务调查(&S)',           'Service &Surveys',              317, 33),
    (402, 'Mnu_ServiceExpense',          '服务费用(&E)',           'Service &Expenses',             317, 34),
    (403, 'Mnu_AccountCategory',         '客户分类评分(&O)',       'Account Category Sc&ores',      317, 35),
    (404, 'Mnu_OpportunityCategory',     '商机分类评分(&O)',       'Opportunity Category Sc&ores',  317, 36),
    (405, 'Mnu_ContactCategory',         '联系人分类评分(&S)',     'Contact Category &Scores',      317, 37),
    (406, 'Mnu_ServiceCategory',         '服务请求分类评分(&R)',   'Service &Request Category Scores', 317, 38);

-- The product stock reports of the Products screen: each product's stock, and the stock account by
-- account by its status and by its availability.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (410, 'Mnu_ProductInventory',        '产品库存(&I)',           'Product &Inventory',            317, 40),
    (411, 'Mnu_InventoryStatus',         '库存统计(按状态)(&S)',   'Inventory by &Status',          317, 41),
    (412, 'Mnu_InventoryAvailability',   '库存统计(按可用性)(&V)', 'Inventory by A&vailability',    317, 42);

-- The contract printed into its template, and the contract payments of the list's scope account by
-- account (the contracts' report items).
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (441, 'Mnu_ContractPrint',           '打印合同(&P)',           '&Print Contract',               317, 32),
    (442, 'Mnu_ContractPay',             '合同付款(&Y)',           'Contract Pa&yments',            317, 33),
    (443, 'Mnu_AgreementPrint',          '打印协议(&G)',           'Print A&greement',              317, 34);

-- The printed quote: into a report template of the book, or into a Word template.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (430, 'Mnu_QuoteReport',             '报价单(&Q)',             '&Quote',                        317, 32),
    (431, 'Mnu_QuoteDocument',           '报价单 Word 文档(&W)',   'Quote as &Word Document',       317, 33);

-- The correspondence action menu: merging a request's letter for its recipients.
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES
    (352, 'Mnu_PrintforAllRecipients',     '为所有收件人打印(&P)',     '&Print for All Recipients',    349, 0),
    (353, 'Mnu_PrintforCurrentRecipients', '为当前收件人打印(&R)',     'P&rint for Current Recipient', 349, 1),
    (354, 'Mnu_ViewforAllRecipients',      '为所有收件人预览(&V)',     '&View for All Recipients',     349, 2),
    (355, 'Mnu_ViewforCurrentRecipients',  '为当前收件人预览(&I)',     'V&iew for Current Recipient',  349, 3),
    (356, 'Mnu_MailforAllRecipients',      '为所有收件人发送邮件(&M)', '&Mail to All Recipients',      349, 4),
    (357, 'Mnu_MailforCurrentRecipients',  '为当前收件人发送邮件(&A)', 'M&ail to Current Recipient',   349, 5),
    (358, 'Mnu_FaxforAllRecipients',       '为所有收件人发送传真(&F)', '&Fax to All Recipients',       349, 6),
    (359, 'Mnu_FaxforCurrentRecipients',   '为当前收件人发送传真(&X)', 'Fa&x to Current Recipient',    349, 7),
    (360, 'Mnu_EditCorrespondenceTemplate', '编辑信函模板(&E)...',     '&Edit Correspondence Template...', 349, 8);
