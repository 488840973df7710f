-- Saved queries and the column bar's lists on the server.
-- SYSTBLHBUTTON (0780) gets its rows here and SYSTBLVBUTTON is new: one row per group and per item
-- of the client's column bar, with the same ids and names as the local BarTitle and BarList rows
-- (TitleID and ListID), so that a title or list name the shell knows finds its server id. A test
-- keeps the two in step; a subsystem that adds a group or an item adds its row to both.
-- T_PQUERY: a user's saved queries, one per user, title and name (names compare without letter case,
-- as the system's database compares texts); F_DATAVIEW is the field-set name of the data source it was
-- saved from, and a query is read back only into the same field set.
-- T_PQRFIELD: one row per field of that data source with the criterion typed for it (empty: none).
-- T_PVBUTTON: a user's own row for each list of the column bar, written by the option store;
-- F_DEFQUERYID names the list's default query and is cleared when that query goes.
-- The three T_P* tables are personal: the data server binds T_PQUERY and T_PVBUTTON rows to the
-- session's user by F_UID, and T_PQRFIELD rows through their query's owner.

CREATE TABLE SYSTBLVBUTTON (
    F_VBUTTONID      INT          NOT NULL PRIMARY KEY,
    F_HBUTTONID      INT          NOT NULL REFERENCES SYSTBLHBUTTON (F_HBUTTONID),
    F_VBUTTONNAME    VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_VBUTTONLABEL   VARCHAR(64)  NULL,
    F_PVBUTTONID     INT          NULL,
    UNIQUE (F_HBUTTONID, F_VBUTTONNAME)
);

CREATE TABLE T_PQUERY (
    F_QUERYID        CHAR(36)     NOT NULL PRIMARY KEY,
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_HBUTTONID      INT          NOT NULL REFERENCES SYSTBLHBUTTON (F_HBUTTONID),
    F_QUERYNAME      VARCHAR(40)  NOT NULL COLLATE NOCASE,
    F_DATAVIEW       VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ORDERBYF1NAME  VARCHAR(64)  NULL,
    F_ORDERBYF1ASC   INT          NOT NULL DEFAULT 0,
    F_ORDERBYF2NAME  VARCHAR(64)  NULL,
    F_ORDERBYF2ASC   INT          NOT NULL DEFAULT 0,
    F_ORDERBYF3NAME  VARCHAR(64)  NULL,
    F_ORDERBYF3ASC   INT          NOT NULL DEFAULT 0,
    UNIQUE (F_UID, F_HBUTTONID, F_QUERYNAME)
);

CREATE TABLE T_PQRFIELD (
    F_QUERYID        CHAR(36)     NOT NULL REFERENCES T_PQUERY (F_QUERYID) ON DELETE CASCADE,
    F_FIELDNAME      VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_FIELDVALUE     VARCHAR(255) NULL,
    PRIMARY KEY (F_QUERYID, F_FIELDNAME)
);

CREATE TABLE T_PVBUTTON (
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_HBUTTONID      INT          NOT NULL REFERENCES SYSTBLHBUTTON (F_HBUTTONID),
    F_VBUTTONID      INT          NOT NULL REFERENCES SYSTBLVBUTTON (F_VBUTTONID),
    F_PVBUTTONID     INT          NULL,
    F_SEQUENCENO     INT          NULL,
    F_ISVISIBLE      BIT          NOT NULL DEFAULT 1,
    F_DEFAULTVISIBLE BIT          NOT NULL DEFAULT 1,
    F_ISPRIMARY      BIT          NOT NULL DEFAULT 0,
    F_DEFQUERYID     CHAR(36)     NULL REFERENCES T_PQUERY (F_QUERYID) ON DELETE SET NULL,
    PRIMARY KEY (F_UID, F_HBUTTONID, F_VBUTTONID)
);

CREATE INDEX IX_T_PVBUTTON_DEFQUERY ON T_PVBUTTON (F_DEFQUERYID);

INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME, F_HBUTTONLABEL, F_SEQUENCENO) VALUES
    (1,  'Opportunities',      'Opportunities',       1),
    (2,  'Accounts',           'Accounts',            2),
    (3,  'Contacts',           'Contacts',            3),
    (4,  'Activities',         'Activities',          4),
    (5,  'Forecasts',          'Forecasts',           5),
    (6,  'Calendar',           'Calendar',            6),
    (7,  'Correspondence',     'Correspondence',      7),
    (8,  'Quotes',             'Quotes',              8),
    (9,  'Proposals',          'Proposals',           9),
    (10, 'Contracts',          'Contracts',           10),
    (11, 'Products',           'Products',            11),
    (12, 'PriceLists',         'Price Lists',         12),
    (13, 'Competitors',        'Competitors',         13),
    (14, 'Categories',         'Categories',          14),
    (15, 'Expenses',           'Expenses',            15),
    (16, 'CompanyInformation', 'Company Information', 16),
    (17, 'RecycleBin',         'Recycle Bin',         17);

INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (101, 1, 'MyOpportunities',        'My Opportunities',           0),
    (102, 1, 'MyTeamOpportunities',    'My Team''s Opportunities',   0),
    (103, 1, 'Attachments',            'Attachments',                0),
    (104, 1, 'Notes',                  'Notes',                      0),
    (105, 1, 'Categories',             'Categories',                 0),
    (106, 1, 'Contacts',               'Contacts',                   0),
    (107, 1, 'OrganizationAnalysis',   'Organization Analysis',      0),
    (108, 1, 'Activities',             'Activities',                 0),
    (109, 1, 'Quotes',                 'Quotes',                     0),
    (110, 1, 'Proposals',              'Proposals',                  0),
    (111, 1, 'Contracts',              'Contracts',                  0),
    (112, 1, 'SourceAnalysis',         'Source Analysis',            0),
    (113, 1, 'SalesAnalysis',          'Sales Analysis',             0),
    (114, 1, 'SalesPipelineAnalysis',  'Sales Pipeline Analysis',    0),
    (115, 1, 'SalesMethods',           'Sales Methods',              0),
    (116, 1, 'AllOpportunities',       'All Opportunities',          0),
    (201, 2, 'MyAccounts',             'My Accounts',                0),
    (202, 2, 'MyTeamAccounts',         'My Team''s Accounts',        0),
    (203, 2, 'Attachments',            'Attachments',                0),
    (204, 2, 'Categories',             'Categories',                 0),
    (205, 2, 'Notes',                  'Notes',                      0),
    (206, 2, 'Activities',             'Activities',                 0),
    (207, 2, 'Contacts',               'Contacts',                   0),
    (208, 2, 'Opportunities',          'Opportunities',              0),
    (209, 2, 'Quotes',                 'Quotes',                     0),
    (210, 2, 'Proposals',              'Proposals',                  0),
    (211, 2, 'Contracts',              'Contracts',                  0),
    (212, 2, 'OrganizationAnalysis',   'Organization Analysis',      0),
    (213, 2, 'TypeAnalysis',           'Type Analysis',              0),
    (214, 2, 'MainIndustryAnalysis',   'Industry Analysis',          0),
    (215, 2, 'StateAnalysis',          'State Analysis',             0),
    (216, 2, 'AllAccounts',            'All Accounts',               0),
    (301, 3, 'MyContacts',             'My Contacts',                0),
    (302, 3, 'MyTeamContacts',         'My Team''s Contacts',        0),
    (303, 3, 'Attachments',            'Attachments',                0),
    (304, 3, 'Categories',             'Categories',                 0),
    (305, 3, 'Notes',                  'Notes',                      0),
    (306, 3, 'Activities',             'Activities',                 0),
    (307, 3, 'Opportunities',          'Opportunities',              0),
    (308, 3, 'Quotes',                 'Quotes',                     0),
    (309, 3, 'Proposals',              'Proposals',                  0),
    (310, 3, 'Contracts',              'Contracts',                  0),
    (311, 3, 'AllContacts',            'All Contacts',               0),
    (401, 4, 'MyToDoList',             'My To-Do List',              0),
    (402, 4, 'MyAssignedActivities',   'My Assigned Activities',     0),
    (403, 4, 'MyTeamActivities',       'My Team''s Activities',      0),
    (404, 4, 'Attachments',            'Attachments',                0),
    (405, 4, 'AllActivities',          'All Activities',             0),
    (501, 5, 'Forecasts',              'Forecasts',                  0),
    (601, 6, 'Daily',                  'Daily',                      0),
    (602, 6, 'Weekly',                 'Weekly',                     0),
    (603, 6, 'Monthly',                'Monthly',                    0),
    (604, 6, 'SharedMembers',          'Shared Members',             0),
    (701, 7, 'MyCorrespondenceRequests', 'My Correspondence Requests', 0),
    (702, 7, 'PersonalTemplates',      'Personal Templates',         0),
    (703, 7, 'PublicTemplates',        'Public Templates',           0),
    (801, 8, 'MyQuotes',               'My Quotes',                  0),
    (802, 8, 'MyTeamQuotes',           'My Team''s Quotes',          0),
    (803, 8, 'QuotesDetail',           'Quote Details',              0),
    (804, 8, 'QuoteTerms',             'Quote Terms',                0),
    (805, 8, 'Attachments',            'Attachments',                0),
    (806, 8, 'Categories',             'Categories',                 0),
    (807, 8, 'QuoteExecutingNote',     'Quote Progress Notes',       0),
    (808, 8, 'QuotesAuditing',         'Quote Auditing',             0),
    (809, 8, 'AllQuotes',              'All Quotes',                 0),
    (901, 9, 'MyProposals',            'My Proposals',               0),
    (902, 9, 'MyTeamProposals',        'My Team''s Proposals',       0),
    (903, 9, 'Attachments',            'Attachments',                0),
    (904, 9, 'Categories',             'Categories',                 0),
    (905, 9, 'ProposalExecutingNote',  'Proposal Progress Notes',    0),
    (906, 9, 'ProposalsAuditing',      'Proposal Auditing',          0),
    (907, 9, 'AllProposals',           'All Proposals',              0),
    (1001, 10, 'MyContracts',          'My Contracts',               0),
    (1002, 10, 'MyTeamContracts',      'My Team''s Contracts',       0),
    (1003, 10, 'Attachments',          'Attachments',                0),
    (1004, 10, 'ProductsList',         'Products List',              0),
    (1005, 10, 'Categories',           'Categories',                 0),
    (1006, 10, 'ContractExecutingNote', 'Contract Progress Notes',   0),
    (1007, 10, 'ContractsAuditing',    'Contract Auditing',          0),
    (1008, 10, 'AllContracts',         'All Contracts',              0),
    (1101, 11, 'Products',             'Products',                   0),
    (1201, 12, 'PriceLists',           'Price Lists',                0),
    (1301, 13, 'Competitors',          'Competitors',                0),
    (1401, 14, 'Opportunity',          'Opportunity',                0),
    (1402, 14, 'Account',              'Account',                    0),
    (1403, 14, 'Contact',              'Contact',                    0),
    (1404, 14, 'PersonalCategories',   'Personal Categories',        0),
    (1405, 14, 'PublicCategories',     'Public Categories',          0),
    (1501, 15, 'MyExpenseReports',     'My Expense Reports',         0),
    (1502, 15, 'BrowseMyTeamExpenseReports', 'My Team''s Expense Reports', 0),
    (1503, 15, 'BrowseAllExpenseReports', 'All Expense Reports',     0),
    (1504, 15, 'ExpenseReportAuditing', 'Expense Report Auditing',   0),
    (1505, 15, 'ExpenseReportDetail',  'Expense Details',            0),
    (1506, 15, 'HotelExpenses',        'Hotel Expenses',             0),
    (1601, 16, 'CompanyInformation',   'Company Information',        0),
    (1602, 16, 'Briefing',             'Briefing',                   0),
    (1603, 16, 'OrganizationAnalysis', 'Organization Analysis',      0),
    (1701, 17, 'RecycleBin',           'Recycle Bin',                0);
