-- Column titles of the category grids, both languages: a record's categories, the category set-up
-- lists, the two pickers and the records by category (whose sheets take the record's own titles,
-- "Opportunity", "Account" and "Contact"). A category's name in a record's categories jumps to the
-- records of that category ("F_CATID"); in the records by category a record's name leads to the
-- record and an account's name to the account. The cells whose field opens a picker or an editor
-- (the category, the value, the comments, the type) show their button.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Categories', 1, 'CAT_NAME', 'Categories', '类别', 1, 1, 150, 1, 'Category', '类别', NULL, 'F_CATID'),
    ('Categories', 2, 'F_CATVALUE', 'Categories', '类别', 1, 2, 120, 1, 'Value', '评价', NULL, NULL),
    ('Categories', 3, 'F_COMMENTS', 'Categories', '类别', 1, 3, 200, 1, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CategoriesPersonalCategories', 1, 'F_CATNAME', 'Categories', '类别', NULL, 1, 150, NULL, 'Category', '类别', NULL, NULL),
    ('CategoriesPersonalCategories', 2, 'CATTYPE_ENAME', 'Categories', '类别', 1, 2, 100, 1, 'Type', '类型(英文)', NULL, NULL),
    ('CategoriesPersonalCategories', 3, 'CATTYPE_CNAME', 'Categories', '类别', 1, 3, 100, 1, 'Type (Chinese)', '类型', NULL, NULL),
    ('CategoriesPersonalCategories', 4, 'F_CATCOMMENTS', 'Categories', '类别', 1, 4, 200, 1, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CategoryValues', 1, 'F_CATVALUE', 'Category Values', '类别评价', NULL, 1, 200, NULL, 'Value', '评价', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickCategory', 1, 'F_CATNAME', 'Categories', '类别', NULL, 1, 150, NULL, 'Category', '类别', NULL, NULL),
    ('PickCategory', 2, 'CATTYPE_ENAME', 'Categories', '类别', NULL, 2, 90, NULL, 'Type', '类型(英文)', NULL, NULL),
    ('PickCategory', 3, 'CATTYPE_CNAME', 'Categories', '类别', NULL, 3, 90, NULL, 'Type (Chinese)', '类型', NULL, NULL),
    ('PickCategory', 4, 'F_CATCOMMENTS', 'Categories', '类别', NULL, 4, 160, NULL, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickCategoryValues', 1, 'F_CATVALUE', 'Category Values', '类别评价', NULL, 1, 200, NULL, 'Value', '评价', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CategoriesOpportunity', 1, 'CAT_NAME', 'Opportunities by Category', '商机类别', NULL, 1, 130, NULL, 'Category', '类别', NULL, NULL),
    ('CategoriesOpportunity', 2, 'F_CATVALUE', 'Opportunities by Category', '商机类别', NULL, 2, 100, NULL, 'Value', '评价', NULL, NULL),
    ('CategoriesOpportunity', 3, 'F_OPPNAME', 'Opportunities by Category', '商机类别', NULL, 3, 160, NULL, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('CategoriesOpportunity', 4, 'ACC_SNAME', 'Opportunities by Category', '商机类别', NULL, 4, 150, NULL, 'Account', '客户', NULL, 'F_ACCID'),
    ('CategoriesOpportunity', 5, 'SSTAGE_NAME', 'Opportunities by Category', '商机类别', NULL, 5, 100, NULL, 'Sales Stage', '销售阶段', NULL, NULL),
    ('CategoriesOpportunity', 6, 'F_OPPCLSDATE', 'Opportunities by Category', '商机类别', NULL, 6, 90, NULL, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('CategoriesOpportunity', 7, 'FORE_REVENUE', 'Opportunities by Category', '商机类别', NULL, 7, 90, NULL, 'Revenue', '收入', NULL, NULL),
    ('CategoriesOpportunity', 8, 'PRIM_LOGINNAME', 'Opportunities by Category', '商机类别', NULL, 8, 90, NULL, 'Sales Team', '销售小组', NULL, NULL),
    ('CategoriesOpportunity', 9, 'F_COMMENTS', 'Opportunities by Category', '商机类别', NULL, 9, 160, NULL, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CategoriesAccount', 1, 'CAT_NAME', 'Accounts by Category', '客户类别', NULL, 1, 130, NULL, 'Category', '类别', NULL, NULL),
    ('CategoriesAccount', 2, 'F_CATVALUE', 'Accounts by Category', '客户类别', NULL, 2, 100, NULL, 'Value', '评价', NULL, NULL),
    ('CategoriesAccount', 3, 'F_ACCSNAME', 'Accounts by Category', '客户类别', NULL, 3, 150, NULL, 'Account', '客户', NULL, 'F_ACCID'),
    ('CategoriesAccount', 4, 'F_ACCTYPE', 'Accounts by Category', '客户类别', NULL, 4, 90, NULL, 'Type', '类型', NULL, NULL),
    ('CategoriesAccount', 5, 'F_ACCSTATUS', 'Accounts by Category', '客户类别', NULL, 5, 90, NULL, 'Status', '状态', NULL, NULL),
    ('CategoriesAccount', 6, 'M_ADDR_PROVINCE', 'Accounts by Category', '客户类别', NULL, 6, 80, NULL, 'State', '省份', NULL, NULL),
    ('CategoriesAccount', 7, 'M_IND_NAME', 'Accounts by Category', '客户类别', NULL, 7, 100, NULL, 'Industry', '行业', NULL, NULL),
    ('CategoriesAccount', 8, 'PRIM_LOGINNAME', 'Accounts by Category', '客户类别', NULL, 8, 90, NULL, 'Sales Team', '销售小组', NULL, NULL),
    ('CategoriesAccount', 9, 'F_COMMENTS', 'Accounts by Category', '客户类别', NULL, 9, 160, NULL, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CategoriesContact', 1, 'CAT_NAME', 'Contacts by Category', '联系人类别', NULL, 1, 130, NULL, 'Category', '类别', NULL, NULL),
    ('CategoriesContact', 2, 'F_CATVALUE', 'Contacts by Category', '联系人类别', NULL, 2, 100, NULL, 'Value', '评价', NULL, NULL),
    ('CategoriesContact', 3, 'F_SURNAME', 'Contacts by Category', '联系人类别', NULL, 3, 90, NULL, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('CategoriesContact', 4, 'F_GIVENNAME', 'Contacts by Category', '联系人类别', NULL, 4, 90, NULL, 'First Name', '名', NULL, NULL),
    ('CategoriesContact', 5, 'ACC_SNAME', 'Contacts by Category', '联系人类别', NULL, 5, 150, NULL, 'Account', '客户', NULL, 'F_ACCID'),
    ('CategoriesContact', 6, 'F_JOBTITLE', 'Contacts by Category', '联系人类别', NULL, 6, 90, NULL, 'Job Title', '职务', NULL, NULL),
    ('CategoriesContact', 7, 'F_OFFICETEL', 'Contacts by Category', '联系人类别', NULL, 7, 100, NULL, 'Office Phone', '办公电话', NULL, NULL),
    ('CategoriesContact', 8, 'PRIM_LOGINNAME', 'Contacts by Category', '联系人类别', NULL, 8, 90, NULL, 'Sales Team', '销售小组', NULL, NULL),
    ('CategoriesContact', 9, 'F_COMMENTS', 'Contacts by Category', '联系人类别', NULL, 9, 160, NULL, 'Comments', '备注', NULL, NULL);
