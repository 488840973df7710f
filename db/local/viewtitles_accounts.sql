-- Column titles of the account and contact grids and field titles of their record sheets, both
-- languages. A grid's key names columns of the data source its screen binds; a sheet's key names the
-- fields its kind shows. Jump values: the web address opens ("F_ACCURL"), an e-mail address starts
-- a message ("Email"), an account name leads to the account ("F_ACCID").

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Accounts', 1, 'F_ACCSNAME', 'Accounts', '客户', 1, 160, 'Account', '客户', NULL, NULL),
    ('Accounts', 2, 'F_ACCTYPE', 'Accounts', '客户', 2, 90, 'Type', '类型', NULL, NULL),
    ('Accounts', 3, 'F_ACCSTATUS', 'Accounts', '客户', 3, 70, 'Status', '状态', NULL, NULL),
    ('Accounts', 4, 'M_IND_NAME', 'Accounts', '客户', 4, 110, 'Industries', '行业', NULL, NULL),
    ('Accounts', 5, 'M_ADDR_CITY', 'Accounts', '客户', 5, 90, 'City', '城市', NULL, NULL),
    ('Accounts', 6, 'M_ADDR_PROVINCE', 'Accounts', '客户', 6, 70, 'State', '省份', NULL, NULL),
    ('Accounts', 7, 'M_ADDR_COUNTRY', 'Accounts', '客户', 7, 80, 'Country', '国家', NULL, NULL),
    ('Accounts', 8, 'F_ACCTEL', 'Accounts', '客户', 8, 100, 'Main Phone#', '总机', NULL, NULL),
    ('Accounts', 9, 'F_ACCFAX', 'Accounts', '客户', 9, 100, 'Main Fax#', '传真', NULL, NULL),
    ('Accounts', 10, 'F_ACCURL', 'Accounts', '客户', 10, 140, 'URL', '网址', NULL, 'F_ACCURL'),
    ('Accounts', 11, 'SENIOR_SNAME', 'Accounts', '客户', 11, 140, 'Parent Account', '上级客户', NULL, NULL),
    ('Accounts', 12, 'PRIM_LOGINNAME', 'Accounts', '客户', 12, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Accounts', 13, 'F_CREATTIME', 'Accounts', '客户', 13, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Account', 1, 'F_ACCSNAME', 'Account', '客户', 1, 90, 'Account', '客户', NULL, NULL),
    ('Account', 2, 'M_ADDR_DETAIL', 'Account', '客户', 2, 90, 'Address', '地址', NULL, NULL),
    ('Account', 3, 'M_ADDR_CITY', 'Account', '客户', 3, 90, 'City', '城市', NULL, NULL),
    ('Account', 4, 'M_ADDR_PROVINCE', 'Account', '客户', 4, 90, 'State', '省份', NULL, NULL),
    ('Account', 5, 'M_ADDR_POSTALCODE', 'Account', '客户', 5, 90, 'Zip', '邮编', NULL, NULL),
    ('Account', 6, 'M_ADDR_COUNTRY', 'Account', '客户', 6, 90, 'Country', '国家', NULL, NULL),
    ('Account', 7, 'F_ACCTYPE', 'Account', '客户', 7, 90, 'Type', '类型', NULL, NULL),
    ('Account', 8, 'F_ACCDESCRIPT', 'Account', '客户', 8, 90, 'Description', '描述', NULL, NULL),
    ('Account', 9, 'M_IND_NAME', 'Account', '客户', 9, 90, 'Industries', '行业', NULL, NULL),
    ('Account', 10, 'F_ACCSTATUS', 'Account', '客户', 10, 90, 'Status', '状态', NULL, NULL),
    ('Account', 11, 'F_ACCTEL', 'Account', '客户', 11, 90, 'Main Phone#', '总机', NULL, NULL),
    ('Account', 12, 'F_ACCFAX', 'Account', '客户', 12, 90, 'Main Fax#', '传真', NULL, NULL),
    ('Account', 13, 'F_ACCURL', 'Account', '客户', 13, 90, 'URL', '网址', NULL, NULL),
    ('Account', 14, 'PRIM_LOGINNAME', 'Account', '客户', 14, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Account', 15, 'M_ADDR_SITE', 'Account', '客户', 15, 90, 'Site', '地区', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Contacts', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('Contacts', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'First Name', '名', NULL, NULL),
    ('Contacts', 3, 'F_PREFIX', 'Contacts', '联系人', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('Contacts', 4, 'ACC_SNAME', 'Contacts', '联系人', 4, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('Contacts', 5, 'F_JOBTITLE', 'Contacts', '联系人', 5, 90, 'Job Title', '职务', NULL, NULL),
    ('Contacts', 6, 'F_DEPT', 'Contacts', '联系人', 6, 90, 'Department', '部门', NULL, NULL),
    ('Contacts', 7, 'F_OFFICETEL', 'Contacts', '联系人', 7, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('Contacts', 8, 'F_MOBILETEL', 'Contacts', '联系人', 8, 100, 'Mobile', '手机', NULL, NULL),
    ('Contacts', 9, 'F_EMAIL', 'Contacts', '联系人', 9, 150, 'E-mail', '电子邮件', NULL, 'Email'),
    ('Contacts', 10, 'O_ADDR_CITY', 'Contacts', '联系人', 10, 90, 'City', '城市', NULL, NULL),
    ('Contacts', 11, 'PRIM_LOGINNAME', 'Contacts', '联系人', 11, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Contacts', 12, 'F_CREATTIME', 'Contacts', '联系人', 12, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Contact', 1, 'F_SURNAME', 'Contact', '联系人', 1, 90, 'Last Name', '姓', NULL, NULL),
    ('Contact', 2, 'F_GIVENNAME', 'Contact', '联系人', 2, 90, 'First Name', '名', NULL, NULL),
    ('Contact', 3, 'F_PREFIX', 'Contact', '联系人', 3, 90, 'Mr/Ms', '称谓', NULL, NULL),
    ('Contact', 4, 'F_JOBTITLE', 'Contact', '联系人', 4, 90, 'Job Title', '职务', NULL, NULL),
    ('Contact', 5, 'F_DEPT', 'Contact', '联系人', 5, 90, 'Department', '部门', NULL, NULL),
    ('Contact', 6, 'F_OFFICETEL', 'Contact', '联系人', 6, 90, 'Office Phone', '办公电话', NULL, NULL),
    ('Contact', 7, 'F_HOMETEL', 'Contact', '联系人', 7, 90, 'Home Phone', '住宅电话', NULL, NULL),
    ('Contact', 8, 'F_OFFICEFAX', 'Contact', '联系人', 8, 90, 'Office Fax', '办公传真', NULL, NULL),
    ('Contact', 9, 'F_MOBILETEL', 'Contact', '联系人', 9, 90, 'Mobile', '手机', NULL, NULL),
    ('Contact', 10, 'F_ASSNAME', 'Contact', '联系人', 10, 90, 'Assistant', '助理', NULL, NULL),
    ('Contact', 11, 'F_ASSTEL', 'Contact', '联系人', 11, 90, 'Assistant Phone', '助理电话', NULL, NULL),
    ('Contact', 12, 'ACC_SNAME', 'Contact', '联系人', 12, 90, 'Account', '客户', NULL, NULL),
    ('Contact', 13, 'O_ADDR_DETAIL', 'Contact', '联系人', 13, 90, 'Office Address', '办公地址', NULL, NULL),
    ('Contact', 14, 'O_ADDR_CITY', 'Contact', '联系人', 14, 90, 'City', '城市', NULL, NULL),
    ('Contact', 15, 'O_ADDR_PROVINCE', 'Contact', '联系人', 15, 90, 'State', '省份', NULL, NULL),
    ('Contact', 16, 'O_ADDR_POSTALCODE', 'Contact', '联系人', 16, 90, 'Zip', '邮编', NULL, NULL),
    ('Contact', 17, 'O_ADDR_COUNTRY', 'Contact', '联系人', 17, 90, 'Country', '国家', NULL, NULL),
    ('Contact', 18, 'F_EMAIL', 'Contact', '联系人', 18, 90, 'E-mail', '电子邮件', NULL, NULL),
    ('Contact', 19, 'F_NICKNAME', 'Contact', '联系人', 19, 90, 'Nickname', '昵称', NULL, NULL),
    ('Contact', 20, 'PRIM_LOGINNAME', 'Contact', '联系人', 20, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Contact', 21, 'O_ADDR_SITE', 'Contact', '联系人', 21, 90, 'Site', '地区', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickAccount', 1, 'F_ACCSNAME', 'Accounts', '客户', 1, 160, 'Account', '客户', NULL, NULL),
    ('PickAccount', 2, 'F_ACCTYPE', 'Accounts', '客户', 2, 90, 'Type', '类型', NULL, NULL),
    ('PickAccount', 3, 'F_ACCSTATUS', 'Accounts', '客户', 3, 70, 'Status', '状态', NULL, NULL),
    ('PickAccount', 4, 'M_ADDR_CITY', 'Accounts', '客户', 4, 90, 'City', '城市', NULL, NULL),
    ('PickAccount', 5, 'M_ADDR_PROVINCE', 'Accounts', '客户', 5, 70, 'State', '省份', NULL, NULL),
    ('PickAccount', 6, 'CURR_CODE', 'Accounts', '客户', 6, 60, 'Currency', '货币', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ParentAccount', 1, 'F_ACCSNAME', 'Parent Account', '上级客户', 1, 160, 'Account', '客户', NULL, NULL),
    ('ParentAccount', 2, 'F_ACCTYPE', 'Parent Account', '上级客户', 2, 90, 'Type', '类型', NULL, NULL),
    ('ParentAccount', 3, 'M_ADDR_CITY', 'Parent Account', '上级客户', 3, 90, 'City', '城市', NULL, NULL),
    ('ParentAccount', 4, 'M_ADDR_PROVINCE', 'Parent Account', '上级客户', 4, 70, 'State', '省份', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('SalesTeamMembers', 1, 'ACL_ISPRIMARY', 'Sales Team', '销售小组', 1, 60, 'Primary', '负责人', NULL, NULL),
    ('SalesTeamMembers', 2, 'F_ULOGINNAME', 'Sales Team', '销售小组', 2, 90, 'Login Name', '登录名', NULL, NULL),
    ('SalesTeamMembers', 3, 'F_USURNAME', 'Sales Team', '销售小组', 3, 80, 'Last Name', '姓', NULL, NULL),
    ('SalesTeamMembers', 4, 'F_UGIVENNAME', 'Sales Team', '销售小组', 4, 80, 'First Name', '名', NULL, NULL),
    ('SalesTeamMembers', 5, 'TEAM_NAME', 'Sales Team', '销售小组', 5, 100, 'Team Name', '部门', NULL, NULL),
    ('SalesTeamMembers', 6, 'F_UJOBTITLE', 'Sales Team', '销售小组', 6, 100, 'Job Title', '职务', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AllMembers', 1, 'F_ULOGINNAME', 'Users', '用户', 1, 90, 'Login Name', '登录名', NULL, NULL),
    ('AllMembers', 2, 'F_USURNAME', 'Users', '用户', 2, 80, 'Last Name', '姓', NULL, NULL),
    ('AllMembers', 3, 'F_UGIVENNAME', 'Users', '用户', 3, 80, 'First Name', '名', NULL, NULL),
    ('AllMembers', 4, 'TEAM_NAME', 'Users', '用户', 4, 100, 'Team Name', '部门', NULL, NULL),
    ('AllMembers', 5, 'F_UJOBTITLE', 'Users', '用户', 5, 100, 'Job Title', '职务', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountAddresses', 1, 'F_ISPRIMARY', 'Addresses', '地址', 1, 60, 'Primary', '主要', NULL, NULL),
    ('AccountAddresses', 2, 'F_ADDRDETAIL', 'Addresses', '地址', 2, 160, 'Address', '地址', NULL, NULL),
    ('AccountAddresses', 3, 'F_ADDRCITY', 'Addresses', '地址', 3, 90, 'City', '城市', NULL, NULL),
    ('AccountAddresses', 4, 'F_ADDRPROVINCE', 'Addresses', '地址', 4, 70, 'State', '省份', NULL, NULL),
    ('AccountAddresses', 5, 'F_POSTALCODE', 'Addresses', '地址', 5, 60, 'Zip', '邮编', NULL, NULL),
    ('AccountAddresses', 6, 'F_ADDRCOUNTRY', 'Addresses', '地址', 6, 80, 'Country', '国家', NULL, NULL),
    ('AccountAddresses', 7, 'F_ADDRSITE', 'Addresses', '地址', 7, 70, 'Site', '地区', NULL, NULL),
    ('AccountAddresses', 8, 'F_ADDRTEL', 'Addresses', '地址', 8, 100, 'Phone', '电话', NULL, NULL),
    ('AccountAddresses', 9, 'F_ADDRFAX', 'Addresses', '地址', 9, 100, 'Fax', '传真', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ContactAddresses', 1, 'F_ISPRIMARY', 'Office Address', '办公地址', 1, 60, 'Primary', '主要', NULL, NULL),
    ('ContactAddresses', 2, 'F_ADDRDETAIL', 'Office Address', '办公地址', 2, 160, 'Address', '地址', NULL, NULL),
    ('ContactAddresses', 3, 'F_ADDRCITY', 'Office Address', '办公地址', 3, 90, 'City', '城市', NULL, NULL),
    ('ContactAddresses', 4, 'F_ADDRPROVINCE', 'Office Address', '办公地址', 4, 70, 'State', '省份', NULL, NULL),
    ('ContactAddresses', 5, 'F_POSTALCODE', 'Office Address', '办公地址', 5, 60, 'Zip', '邮编', NULL, NULL),
    ('ContactAddresses', 6, 'F_ADDRCOUNTRY', 'Office Address', '办公地址', 6, 80, 'Country', '国家', NULL, NULL),
    ('ContactAddresses', 7, 'F_ADDRSITE', 'Office Address', '办公地址', 7, 70, 'Site', '地区', NULL, NULL),
    ('ContactAddresses', 8, 'F_ADDRTEL', 'Office Address', '办公地址', 8, 100, 'Phone', '电话', NULL, NULL),
    ('ContactAddresses', 9, 'F_ADDRFAX', 'Office Address', '办公地址', 9, 100, 'Fax', '传真', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CompanyAddresses', 1, 'F_ISPRIMARY', 'Company Addresses', '公司地址', 1, 60, 'Primary', '主要', NULL, NULL),
    ('CompanyAddresses', 2, 'F_ADDRDETAIL', 'Company Addresses', '公司地址', 2, 160, 'Address', '地址', NULL, NULL),
    ('CompanyAddresses', 3, 'F_ADDRCITY', 'Company Addresses', '公司地址', 3, 90, 'City', '城市', NULL, NULL),
    ('CompanyAddresses', 4, 'F_ADDRPROVINCE', 'Company Addresses', '公司地址', 4, 70, 'State', '省份', NULL, NULL),
    ('CompanyAddresses', 5, 'F_POSTALCODE', 'Company Addresses', '公司地址', 5, 60, 'Zip', '邮编', NULL, NULL),
    ('CompanyAddresses', 6, 'F_ADDRCOUNTRY', 'Company Addresses', '公司地址', 6, 80, 'Country', '国家', NULL, NULL),
    ('CompanyAddresses', 7, 'F_ADDRSITE', 'Company Addresses', '公司地址', 7, 70, 'Site', '地区', NULL, NULL),
    ('CompanyAddresses', 8, 'F_ADDRTEL', 'Company Addresses', '公司地址', 8, 100, 'Phone', '电话', NULL, NULL),
    ('CompanyAddresses', 9, 'F_ADDRFAX', 'Company Addresses', '公司地址', 9, 100, 'Fax', '传真', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountIndustries', 1, 'F_ISPRIMARY', 'Industries', '行业', 1, 60, 'Primary', '主要', NULL, NULL),
    ('AccountIndustries', 2, 'F_INDNAME', 'Industries', '行业', 2, 160, 'Industry', '行业', NULL, NULL),
    ('AccountIndustries', 3, 'F_INDCODE', 'Industries', '行业', 3, 60, 'Code', '代码', NULL, NULL),
    ('AccountIndustries', 4, 'F_INDCDTYPE', 'Industries', '行业', 4, 70, 'Code Type', '代码类型', NULL, NULL),
    ('AccountIndustries', 5, 'F_DESCRIPT', 'Industries', '行业', 5, 160, 'Description', '描述', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AddIndustries', 1, 'F_INDNAME', 'Industries', '行业', 1, 160, 'Industry', '行业', NULL, NULL),
    ('AddIndustries', 2, 'F_INDCODE', 'Industries', '行业', 2, 60, 'Code', '代码', NULL, NULL),
    ('AddIndustries', 3, 'F_INDCDTYPE', 'Industries', '行业', 3, 70, 'Code Type', '代码类型', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickContact', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('PickContact', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'First Name', '名', NULL, NULL),
    ('PickContact', 3, 'ACC_SNAME', 'Contacts', '联系人', 3, 160, 'Account', '客户', NULL, NULL),
    ('PickContact', 4, 'F_JOBTITLE', 'Contacts', '联系人', 4, 90, 'Job Title', '职务', NULL, NULL),
    ('PickContact', 5, 'F_OFFICETEL', 'Contacts', '联系人', 5, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('PickContact', 6, 'F_EMAIL', 'Contacts', '联系人', 6, 150, 'E-mail', '电子邮件', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickManager', 1, 'F_SURNAME', 'Reports To', '上级', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('PickManager', 2, 'F_GIVENNAME', 'Reports To', '上级', 2, 80, 'First Name', '名', NULL, NULL),
    ('PickManager', 3, 'F_JOBTITLE', 'Reports To', '上级', 3, 90, 'Job Title', '职务', NULL, NULL),
    ('PickManager', 4, 'F_DEPT', 'Reports To', '上级', 4, 90, 'Department', '部门', NULL, NULL),
    ('PickManager', 5, 'ACC_SNAME', 'Reports To', '上级', 5, 160, 'Account', '客户', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountContacts', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('AccountContacts', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'First Name', '名', NULL, NULL),
    ('AccountContacts', 3, 'F_PREFIX', 'Contacts', '联系人', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('AccountContacts', 4, 'F_JOBTITLE', 'Contacts', '联系人', 4, 90, 'Job Title', '职务', NULL, NULL),
    ('AccountContacts', 5, 'F_DEPT', 'Contacts', '联系人', 5, 90, 'Department', '部门', NULL, NULL),
    ('AccountContacts', 6, 'F_OFFICETEL', 'Contacts', '联系人', 6, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('AccountContacts', 7, 'F_MOBILETEL', 'Contacts', '联系人', 7, 100, 'Mobile', '手机', NULL, NULL),
    ('AccountContacts', 8, 'F_EMAIL', 'Contacts', '联系人', 8, 150, 'E-mail', '电子邮件', NULL, 'Email'),
    ('AccountContacts', 9, 'MANAGER_SURNAME', 'Contacts', '联系人', 9, 90, 'Reports To (Last)', '上级(姓)', NULL, NULL),
    ('AccountContacts', 10, 'MANAGER_GIVENNAME', 'Contacts', '联系人', 10, 90, 'Reports To (First)', '上级(名)', NULL, NULL),
    ('AccountContacts', 11, 'PRIM_LOGINNAME', 'Contacts', '联系人', 11, 90, 'Sales Team', '销售小组', NULL, NULL);
-- The contact's office address is chosen in the tab from the account's addresses (its cell button).
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountContacts', 12, 'O_ADDR_DETAIL', 'Contacts', '联系人', 1, 12, 140, 1, 'Office Address', '办公地址', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountOrganization', 1, 'F_SURNAME', 'Organization', '组织结构', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('AccountOrganization', 2, 'F_GIVENNAME', 'Organization', '组织结构', 2, 80, 'First Name', '名', NULL, NULL),
    ('AccountOrganization', 3, 'F_JOBTITLE', 'Organization', '组织结构', 3, 90, 'Job Title', '职务', NULL, NULL),
    ('AccountOrganization', 4, 'F_DEPT', 'Organization', '组织结构', 4, 90, 'Department', '部门', NULL, NULL),
    ('AccountOrganization', 5, 'MANAGER_SURNAME', 'Organization', '组织结构', 5, 90, 'Reports To (Last)', '上级(姓)', NULL, NULL),
    ('AccountOrganization', 6, 'MANAGER_GIVENNAME', 'Organization', '组织结构', 6, 90, 'Reports To (First)', '上级(名)', NULL, NULL),
    ('AccountOrganization', 7, 'F_OFFICETEL', 'Organization', '组织结构', 7, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('AccountOrganization', 8, 'F_EMAIL', 'Organization', '组织结构', 8, 150, 'E-mail', '电子邮件', NULL, 'Email');

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CompanyInformation', 1, 'F_ACCSNAME', 'Company Information', '公司信息', 1, 90, 'Account', '客户', NULL, NULL),
    ('CompanyInformation', 2, 'F_ACCNAME', 'Company Information', '公司信息', 2, 90, 'Other Name', '其他名称', NULL, NULL),
    ('CompanyInformation', 3, 'F_ACCDESCRIPT', 'Company Information', '公司信息', 3, 90, 'Description', '描述', NULL, NULL),
    ('CompanyInformation', 4, 'F_TAXNO', 'Company Information', '公司信息', 4, 90, 'Tax No.', '税号', NULL, NULL),
    ('CompanyInformation', 5, 'F_BANKNAME', 'Company Information', '公司信息', 5, 90, 'Bank', '开户银行', NULL, NULL),
    ('CompanyInformation', 6, 'F_BANKNO', 'Company Information', '公司信息', 6, 90, 'Bank Account', '银行账号', NULL, NULL),
    ('CompanyInformation', 7, 'CURR_CODE', 'Company Information', '公司信息', 7, 90, 'Currency', '货币', NULL, NULL),
    ('CompanyInformation', 8, 'F_ACCTEL', 'Company Information', '公司信息', 8, 90, 'Main Phone#', '总机', NULL, NULL),
    ('CompanyInformation', 9, 'F_ACCFAX', 'Company Information', '公司信息', 9, 90, 'Main Fax#', '传真', NULL, NULL),
    ('CompanyInformation', 10, 'M_ADDR_DETAIL', 'Company Information', '公司信息', 10, 90, 'Address', '地址', NULL, NULL),
    ('CompanyInformation', 11, 'F_ACCURL', 'Company Information', '公司信息', 11, 90, 'URL', '网址', NULL, NULL),
    ('CompanyInformation', 12, 'CREATOR_LOGINNAME', 'Company Information', '公司信息', 12, 90, 'Created By', '创建人', NULL, NULL),
    ('CompanyInformation', 13, 'F_CREATTIME', 'Company Information', '公司信息', 13, 90, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL),
    ('CompanyInformation', 14, 'MRMPSN_LOGINNAME', 'Company Information', '公司信息', 14, 90, 'Modified By', '修改人', NULL, NULL),
    ('CompanyInformation', 15, 'F_MRMTIME', 'Company Information', '公司信息', 15, 90, 'Modified', '修改时间', 'yyyy-mm-dd hh:nn', NULL),
    ('CompanyInformation', 16, 'F_MDFCOUNT', 'Company Information', '公司信息', 16, 90, 'Revisions', '修改次数', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CompanyBriefing', 1, 'AI_TITLESN', 'Briefing', '公司简介', 1, 50, 'No.', '序号', NULL, NULL),
    ('CompanyBriefing', 2, 'AI_TITLE', 'Briefing', '公司简介', 2, 160, 'Title', '标题', NULL, NULL),
    ('CompanyBriefing', 3, 'F_AIITEM', 'Briefing', '公司简介', 3, 200, 'Item', '内容', NULL, NULL),
    ('CompanyBriefing', 4, 'F_MEMO', 'Briefing', '公司简介', 4, 240, 'Memo', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('VerifyAccount', 1, 'F_ACCSNAME', 'Existing Accounts', '已有客户', 1, 160, 'Account', '客户', NULL, NULL),
    ('VerifyAccount', 2, 'F_CREATTIME', 'Existing Accounts', '已有客户', 2, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL),
    ('VerifyAccount', 3, 'F_ULOGINNAME', 'Existing Accounts', '已有客户', 3, 90, 'Login Name', '登录名', NULL, NULL),
    ('VerifyAccount', 4, 'F_USURNAME', 'Existing Accounts', '已有客户', 4, 80, 'Last Name', '姓', NULL, NULL),
    ('VerifyAccount', 5, 'F_UGIVENNAME', 'Existing Accounts', '已有客户', 5, 80, 'First Name', '名', NULL, NULL),
    ('VerifyAccount', 6, 'TEAM_NAME', 'Existing Accounts', '已有客户', 6, 100, 'Team Name', '部门', NULL, NULL),
    ('VerifyAccount', 7, 'F_UPREFIX', 'Existing Accounts', '已有客户', 7, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('VerifyAccount', 8, 'F_UJOBTITLE', 'Existing Accounts', '已有客户', 8, 100, 'Job Title', '职务', NULL, NULL),
    ('VerifyAccount', 9, 'F_OFFICETEL', 'Existing Accounts', '已有客户', 9, 100, 'Office Phone', '办公电话', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('VerifyContact', 1, 'ACC_SNAME', 'Existing Contacts', '已有联系人', 1, 160, 'Account', '客户', NULL, NULL),
    ('VerifyContact', 2, 'F_SURNAME', 'Existing Contacts', '已有联系人', 2, 80, 'Last Name', '姓', NULL, NULL),
    ('VerifyContact', 3, 'F_GIVENNAME', 'Existing Contacts', '已有联系人', 3, 80, 'First Name', '名', NULL, NULL),
    ('VerifyContact', 4, 'F_CREATTIME', 'Existing Contacts', '已有联系人', 4, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL),
    ('VerifyContact', 5, 'F_ULOGINNAME', 'Existing Contacts', '已有联系人', 5, 90, 'Login Name', '登录名', NULL, NULL),
    ('VerifyContact', 6, 'F_USURNAME', 'Existing Contacts', '已有联系人', 6, 80, 'Last Name', '姓', NULL, NULL),
    ('VerifyContact', 7, 'F_UGIVENNAME', 'Existing Contacts', '已有联系人', 7, 80, 'First Name', '名', NULL, NULL),
    ('VerifyContact', 8, 'TEAM_NAME', 'Existing Contacts', '已有联系人', 8, 100, 'Team Name', '部门', NULL, NULL),
    ('VerifyContact', 9, 'F_UPREFIX', 'Existing Contacts', '已有联系人', 9, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('VerifyContact', 10, 'F_UJOBTITLE', 'Existing Contacts', '已有联系人', 10, 100, 'Job Title', '职务', NULL, NULL),
    ('VerifyContact', 11, 'F_OFFICETEL', 'Existing Contacts', '已有联系人', 11, 100, 'Office Phone', '办公电话', NULL, NULL);

-- The type and status cells of the account lists show their list button, so that the lists open
-- from the grid (the button, F4, Alt+Down) as they do from the sheet.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName = 'Accounts' AND Name IN ('F_ACCTYPE', 'F_ACCSTATUS');
