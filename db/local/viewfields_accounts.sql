-- Field definitions of the account and contact data sources: the list scopes, the pickers, the
-- sales-team, address and industry lists, the own company with its briefing, and the Find dialog's
-- Verify lists. IsData marks a column of the rows the server answers; SaveToDB marks a column of the
-- table the controller writes (TBLACCOUNT, TBLCONTACT, TBLADDRESS, TBLACCIND), never its key, a
-- stamp, the shared or locked flag or an access-list column. An address list opened for a contact
-- marks the contact's address locally, so its F_ISPRIMARY is neither read nor saved there.
-- The list scopes of one kind share their set name (FieldObject), so a saved query or a history
-- place of one scope fits the others. The key fields behind the account's sub-list editors
-- (M_ADDR_ID, PRIM_ID, M_IND_IDX) are editable: the editors offer New and Delete by them, and their
-- values are written only by the editors, never saved with the account. The columns of other
-- records shown with an account or contact (the primary or office address, the main industry, the
-- owner's login, the manager's given name) are read-only: only their editors change them, so no
-- typed value is shown that nothing saves; in query mode they take criteria all the same. The key
-- that a list's add picker writes (F_INDIDX, the team's F_UID) is editable: the picker writes it as a change.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountsMyAccounts', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'Accounts', 'F_ACCSNAME', 0),
    ('AccountsMyAccounts', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 160, 1, 'Account', '客户', NULL, NULL, NULL),
    ('AccountsMyAccounts', 3, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Other Name', '其他名称', NULL, NULL, NULL),
    ('AccountsMyAccounts', 4, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('AccountsMyAccounts', 5, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Type', '类型', NULL, NULL, NULL),
    ('AccountsMyAccounts', 6, 'F_ACCSTATUS', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Status', '状态', NULL, NULL, NULL),
    ('AccountsMyAccounts', 7, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Phone#', '总机', NULL, NULL, NULL),
    ('AccountsMyAccounts', 8, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Fax#', '传真', NULL, NULL, NULL),
    ('AccountsMyAccounts', 9, 'F_ACCURL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'URL', '网址', NULL, NULL, NULL),
    ('AccountsMyAccounts', 10, 'F_BANKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Bank', '开户银行', NULL, NULL, NULL),
    ('AccountsMyAccounts', 11, 'F_BANKNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Bank Account', '银行账号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 12, 'F_TAXNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Tax No.', '税号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 13, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('AccountsMyAccounts', 14, 'F_ACCSENIORID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Parent Account ID', '上级客户编号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 15, 'F_DACCUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('AccountsMyAccounts', 16, 'F_SACCUNUSED1', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 1', '自定义文本1', NULL, NULL, NULL),
    ('AccountsMyAccounts', 17, 'F_SACCUNUSED2', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 2', '自定义文本2', NULL, NULL, NULL),
    ('AccountsMyAccounts', 18, 'F_SACCUNUSED3', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 3', '自定义文本3', NULL, NULL, NULL),
    ('AccountsMyAccounts', 19, 'F_SACCUNUSED4', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 4', '自定义文本4', NULL, NULL, NULL),
    ('AccountsMyAccounts', 20, 'F_SACCUNUSED5', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 5', '自定义文本5', NULL, NULL, NULL),
    ('AccountsMyAccounts', 21, 'F_SACCUNUSED6', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 6', '自定义文本6', NULL, NULL, NULL),
    ('AccountsMyAccounts', 22, 'F_SACCUNUSED7', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 7', '自定义文本7', NULL, NULL, NULL),
    ('AccountsMyAccounts', 23, 'F_SACCUNUSED8', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 8', '自定义文本8', NULL, NULL, NULL),
    ('AccountsMyAccounts', 24, 'F_SACCUNUSED9', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 9', '自定义文本9', NULL, NULL, NULL),
    ('AccountsMyAccounts', 25, 'F_SACCUNUSED10', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 10', '自定义文本10', NULL, NULL, NULL),
    ('AccountsMyAccounts', 26, 'F_FACCUNUSED1', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 1', '自定义数字1', NULL, NULL, NULL),
    ('AccountsMyAccounts', 27, 'F_FACCUNUSED2', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 2', '自定义数字2', NULL, NULL, NULL),
    ('AccountsMyAccounts', 28, 'F_FACCUNUSED3', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 3', '自定义数字3', NULL, NULL, NULL),
    ('AccountsMyAccounts', 29, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('AccountsMyAccounts', 30, 'SENIOR_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Parent Account', '上级客户', NULL, NULL, NULL),
    ('AccountsMyAccounts', 31, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 32, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 1, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL),
    ('AccountsMyAccounts', 33, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('AccountsMyAccounts', 34, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('AccountsMyAccounts', 35, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('AccountsMyAccounts', 36, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('AccountsMyAccounts', 37, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('AccountsMyAccounts', 38, 'M_IND_IDX', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Industry Index', '行业索引', NULL, NULL, NULL),
    ('AccountsMyAccounts', 39, 'M_IND_NAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Industries', '行业', NULL, NULL, NULL),
    ('AccountsMyAccounts', 40, 'PRIM_ID', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 41, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('AccountsMyAccounts', 42, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('AccountsMyAccounts', 43, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('AccountsMyAccounts', 44, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountsMyTeamAccounts', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'Accounts', 'F_ACCSNAME', 0),
    ('AccountsMyTeamAccounts', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 160, 1, 'Account', '客户', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 3, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Other Name', '其他名称', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 4, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 5, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Type', '类型', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 6, 'F_ACCSTATUS', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Status', '状态', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 7, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Phone#', '总机', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 8, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Fax#', '传真', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 9, 'F_ACCURL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'URL', '网址', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 10, 'F_BANKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Bank', '开户银行', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 11, 'F_BANKNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Bank Account', '银行账号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 12, 'F_TAXNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Tax No.', '税号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 13, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 14, 'F_ACCSENIORID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Parent Account ID', '上级客户编号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 15, 'F_DACCUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 16, 'F_SACCUNUSED1', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 1', '自定义文本1', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 17, 'F_SACCUNUSED2', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 2', '自定义文本2', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 18, 'F_SACCUNUSED3', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 3', '自定义文本3', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 19, 'F_SACCUNUSED4', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 4', '自定义文本4', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 20, 'F_SACCUNUSED5', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 5', '自定义文本5', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 21, 'F_SACCUNUSED6', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 6', '自定义文本6', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 22, 'F_SACCUNUSED7', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 7', '自定义文本7', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 23, 'F_SACCUNUSED8', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 8', '自定义文本8', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 24, 'F_SACCUNUSED9', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 9', '自定义文本9', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 25, 'F_SACCUNUSED10', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 10', '自定义文本10', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 26, 'F_FACCUNUSED1', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 1', '自定义数字1', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 27, 'F_FACCUNUSED2', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 2', '自定义数字2', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 28, 'F_FACCUNUSED3', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 3', '自定义数字3', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 29, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 30, 'SENIOR_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Parent Account', '上级客户', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 31, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 32, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 1, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 33, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 34, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 35, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 36, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 37, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 38, 'M_IND_IDX', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Industry Index', '行业索引', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 39, 'M_IND_NAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Industries', '行业', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 40, 'PRIM_ID', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 41, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 42, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 43, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('AccountsMyTeamAccounts', 44, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountsAllAccounts', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'Accounts', 'F_ACCSNAME', 0),
    ('AccountsAllAccounts', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 160, 1, 'Account', '客户', NULL, NULL, NULL),
    ('AccountsAllAccounts', 3, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Other Name', '其他名称', NULL, NULL, NULL),
    ('AccountsAllAccounts', 4, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('AccountsAllAccounts', 5, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Type', '类型', NULL, NULL, NULL),
    ('AccountsAllAccounts', 6, 'F_ACCSTATUS', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Status', '状态', NULL, NULL, NULL),
    ('AccountsAllAccounts', 7, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Phone#', '总机', NULL, NULL, NULL),
    ('AccountsAllAccounts', 8, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Main Fax#', '传真', NULL, NULL, NULL),
    ('AccountsAllAccounts', 9, 'F_ACCURL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'URL', '网址', NULL, NULL, NULL),
    ('AccountsAllAccounts', 10, 'F_BANKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Bank', '开户银行', NULL, NULL, NULL),
    ('AccountsAllAccounts', 11, 'F_BANKNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Bank Account', '银行账号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 12, 'F_TAXNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Tax No.', '税号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 13, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('AccountsAllAccounts', 14, 'F_ACCSENIORID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Parent Account ID', '上级客户编号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 15, 'F_DACCUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('AccountsAllAccounts', 16, 'F_SACCUNUSED1', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 1', '自定义文本1', NULL, NULL, NULL),
    ('AccountsAllAccounts', 17, 'F_SACCUNUSED2', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 2', '自定义文本2', NULL, NULL, NULL),
    ('AccountsAllAccounts', 18, 'F_SACCUNUSED3', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 3', '自定义文本3', NULL, NULL, NULL),
    ('AccountsAllAccounts', 19, 'F_SACCUNUSED4', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 4', '自定义文本4', NULL, NULL, NULL),
    ('AccountsAllAccounts', 20, 'F_SACCUNUSED5', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 5', '自定义文本5', NULL, NULL, NULL),
    ('AccountsAllAccounts', 21, 'F_SACCUNUSED6', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 6', '自定义文本6', NULL, NULL, NULL),
    ('AccountsAllAccounts', 22, 'F_SACCUNUSED7', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 7', '自定义文本7', NULL, NULL, NULL),
    ('AccountsAllAccounts', 23, 'F_SACCUNUSED8', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 8', '自定义文本8', NULL, NULL, NULL),
    ('AccountsAllAccounts', 24, 'F_SACCUNUSED9', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 9', '自定义文本9', NULL, NULL, NULL),
    ('AccountsAllAccounts', 25, 'F_SACCUNUSED10', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 10', '自定义文本10', NULL, NULL, NULL),
    ('AccountsAllAccounts', 26, 'F_FACCUNUSED1', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 1', '自定义数字1', NULL, NULL, NULL),
    ('AccountsAllAccounts', 27, 'F_FACCUNUSED2', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 2', '自定义数字2', NULL, NULL, NULL),
    ('AccountsAllAccounts', 28, 'F_FACCUNUSED3', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 3', '自定义数字3', NULL, NULL, NULL),
    ('AccountsAllAccounts', 29, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('AccountsAllAccounts', 30, 'SENIOR_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Parent Account', '上级客户', NULL, NULL, NULL),
    ('AccountsAllAccounts', 31, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 32, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 1, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL),
    ('AccountsAllAccounts', 33, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('AccountsAllAccounts', 34, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('AccountsAllAccounts', 35, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('AccountsAllAccounts', 36, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('AccountsAllAccounts', 37, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('AccountsAllAccounts', 38, 'M_IND_IDX', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Industry Index', '行业索引', NULL, NULL, NULL),
    ('AccountsAllAccounts', 39, 'M_IND_NAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Industries', '行业', NULL, NULL, NULL),
    ('AccountsAllAccounts', 40, 'PRIM_ID', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 41, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('AccountsAllAccounts', 42, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('AccountsAllAccounts', 43, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('AccountsAllAccounts', 44, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

-- The account pickers: a new account made in them (New, or the text typed where nothing matched)
-- stores its name as typed and the own company's currency, as one added on the account list does.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickAccount', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'PickAccount', 'F_ACCSNAME', 0),
    ('PickAccount', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 0, 0, 160, 1, 'Account', '客户', NULL, NULL, NULL),
    ('PickAccount', 3, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('PickAccount', 4, 'F_ACCSTATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Status', '状态', NULL, NULL, NULL),
    ('PickAccount', 5, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('PickAccount', 6, 'CURR_CODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('PickAccount', 7, 'CURR_SIGN', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Currency Sign', '货币符号', NULL, NULL, NULL),
    ('PickAccount', 8, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL),
    ('PickAccount', 9, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL),
    ('PickAccount', 10, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('PickAccount', 11, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('PickAccount', 12, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('PickAccount', 13, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('PickAccount', 14, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('PickAccount', 15, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 1, 'Other Name', '其他名称', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ParentAccount', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'ParentAccount', 'F_ACCSNAME', 0),
    ('ParentAccount', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ParentAccount', 3, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('ParentAccount', 4, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('ParentAccount', 5, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('SalesTeamMembers', 1, 'F_UID', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 0, 'User ID', '用户编号', 'SalesTeamMembers', 'F_ULOGINNAME', 0),
    ('SalesTeamMembers', 2, 'F_ULOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Login Name', '登录名', NULL, NULL, NULL),
    ('SalesTeamMembers', 3, 'F_USURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('SalesTeamMembers', 4, 'F_UGIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'First Name', '名', NULL, NULL, NULL),
    ('SalesTeamMembers', 5, 'F_UPREFIX', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('SalesTeamMembers', 6, 'F_UJOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('SalesTeamMembers', 7, 'F_UDUTY', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Duty', '职责', NULL, NULL, NULL),
    ('SalesTeamMembers', 8, 'TEAM_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Team Name', '部门', NULL, NULL, NULL),
    ('SalesTeamMembers', 9, 'ACL_ISPRIMARY', 1, NULL, NULL, 1, 1, 1, 0, 1, 1, 0, 'Primary', '负责人', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AllMembers', 1, 'F_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'User ID', '用户编号', 'AllMembers', 'F_ULOGINNAME', 0),
    ('AllMembers', 2, 'F_ULOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Login Name', '登录名', NULL, NULL, NULL),
    ('AllMembers', 3, 'F_USURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('AllMembers', 4, 'F_UGIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'First Name', '名', NULL, NULL, NULL),
    ('AllMembers', 5, 'F_UPREFIX', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('AllMembers', 6, 'F_UJOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('AllMembers', 7, 'F_UDUTY', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Duty', '职责', NULL, NULL, NULL),
    ('AllMembers', 8, 'TEAM_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Team Name', '部门', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountAddresses', 1, 'F_ADDRID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Address ID', '地址编号', 'AccountAddresses', 'F_ADDRDETAIL', 0),
    ('AccountAddresses', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('AccountAddresses', 3, 'F_ISPRIMARY', 1, NULL, NULL, 1, 1, 1, 0, 1, 1, 1, 'Primary', '主要', NULL, NULL, NULL),
    ('AccountAddresses', 4, 'F_ADDRDETAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Address', '地址', NULL, NULL, NULL),
    ('AccountAddresses', 5, 'F_ADDRCITY', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'City', '城市', NULL, NULL, NULL),
    ('AccountAddresses', 6, 'F_ADDRPROVINCE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'State', '省份', NULL, NULL, NULL),
    ('AccountAddresses', 7, 'F_POSTALCODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Zip', '邮编', NULL, NULL, NULL),
    ('AccountAddresses', 8, 'F_ADDRCOUNTRY', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Country', '国家', NULL, NULL, NULL),
    ('AccountAddresses', 9, 'F_ADDRSITE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Site', '地区', NULL, NULL, NULL),
    ('AccountAddresses', 10, 'F_ADDRTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Phone', '电话', NULL, NULL, NULL),
    ('AccountAddresses', 11, 'F_ADDRFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Fax', '传真', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContactAddresses', 1, 'F_ADDRID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Address ID', '地址编号', 'ContactAddresses', 'F_ADDRDETAIL', 0),
    ('ContactAddresses', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ContactAddresses', 3, 'F_ISPRIMARY', 1, NULL, NULL, 0, 1, 1, 0, 1, 1, 0, 'Primary', '主要', NULL, NULL, NULL),
    ('ContactAddresses', 4, 'F_ADDRDETAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Address', '地址', NULL, NULL, NULL),
    ('ContactAddresses', 5, 'F_ADDRCITY', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'City', '城市', NULL, NULL, NULL),
    ('ContactAddresses', 6, 'F_ADDRPROVINCE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'State', '省份', NULL, NULL, NULL),
    ('ContactAddresses', 7, 'F_POSTALCODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Zip', '邮编', NULL, NULL, NULL),
    ('ContactAddresses', 8, 'F_ADDRCOUNTRY', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Country', '国家', NULL, NULL, NULL),
    ('ContactAddresses', 9, 'F_ADDRSITE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Site', '地区', NULL, NULL, NULL),
    ('ContactAddresses', 10, 'F_ADDRTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Phone', '电话', NULL, NULL, NULL),
    ('ContactAddresses', 11, 'F_ADDRFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Fax', '传真', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountIndustries', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'AccountIndustries', 'F_INDNAME', 0),
    ('AccountIndustries', 2, 'F_INDIDX', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 1, 'Industry Index', '行业索引', NULL, NULL, NULL),
    ('AccountIndustries', 3, 'F_ISPRIMARY', 1, NULL, NULL, 1, 1, 1, 0, 1, 1, 1, 'Primary', '主要', NULL, NULL, NULL),
    ('AccountIndustries', 4, 'F_INDNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Industry', '行业', NULL, NULL, NULL),
    ('AccountIndustries', 5, 'F_INDCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Code', '代码', NULL, NULL, NULL),
    ('AccountIndustries', 6, 'F_INDCDTYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Code Type', '代码类型', NULL, NULL, NULL),
    ('AccountIndustries', 7, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AddIndustries', 1, 'F_INDIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Industry Index', '行业索引', 'AddIndustries', 'F_INDNAME', 0),
    ('AddIndustries', 2, 'F_INDNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Industry', '行业', NULL, NULL, NULL),
    ('AddIndustries', 3, 'F_INDCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Code', '代码', NULL, NULL, NULL),
    ('AddIndustries', 4, 'F_INDCDTYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Code Type', '代码类型', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContactsMyContacts', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'Contacts', 'F_SURNAME', 0),
    ('ContactsMyContacts', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ContactsMyContacts', 3, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Office Address ID', '办公地址编号', NULL, NULL, NULL),
    ('ContactsMyContacts', 4, 'F_MANAGERID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Manager ID', '上级编号', NULL, NULL, NULL),
    ('ContactsMyContacts', 5, 'F_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Last Name', '姓', NULL, NULL, NULL),
    ('ContactsMyContacts', 6, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'First Name', '名', NULL, NULL, NULL),
    ('ContactsMyContacts', 7, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Nickname', '昵称', NULL, NULL, NULL),
    ('ContactsMyContacts', 8, 'F_PREFIX', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('ContactsMyContacts', 9, 'F_DEPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Department', '部门', NULL, NULL, NULL),
    ('ContactsMyContacts', 10, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Job Title', '职务', NULL, NULL, NULL),
    ('ContactsMyContacts', 11, 'F_EMAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('ContactsMyContacts', 12, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('ContactsMyContacts', 13, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Fax', '办公传真', NULL, NULL, NULL),
    ('ContactsMyContacts', 14, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Home Phone', '住宅电话', NULL, NULL, NULL),
    ('ContactsMyContacts', 15, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Mobile', '手机', NULL, NULL, NULL),
    ('ContactsMyContacts', 16, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Assistant', '助理', NULL, NULL, NULL),
    ('ContactsMyContacts', 17, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Assistant Phone', '助理电话', NULL, NULL, NULL),
    ('ContactsMyContacts', 18, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ContactsMyContacts', 19, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Birthday', '生日', NULL, NULL, NULL),
    ('ContactsMyContacts', 20, 'F_ANNUAL', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Anniversary', '纪念日', NULL, NULL, NULL),
    ('ContactsMyContacts', 21, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('ContactsMyContacts', 22, 'F_TZIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Time Zone Index', '时区索引', NULL, NULL, NULL),
    ('ContactsMyContacts', 23, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ContactsMyContacts', 24, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL),
    ('ContactsMyContacts', 25, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL),
    ('ContactsMyContacts', 26, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL),
    ('ContactsMyContacts', 27, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL),
    ('ContactsMyContacts', 28, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL),
    ('ContactsMyContacts', 29, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('ContactsMyContacts', 30, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('ContactsMyContacts', 31, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('ContactsMyContacts', 32, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('ContactsMyContacts', 33, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('ContactsMyContacts', 34, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 0, 'Reports To (Last)', '上级(姓)', NULL, NULL, NULL),
    ('ContactsMyContacts', 35, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (First)', '上级(名)', NULL, NULL, NULL),
    ('ContactsMyContacts', 36, 'TIMEZONE_NAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 0, 'Time Zone', '时区', NULL, NULL, NULL),
    ('ContactsMyContacts', 37, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('ContactsMyContacts', 38, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('ContactsMyContacts', 39, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('ContactsMyContacts', 40, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('ContactsMyContacts', 41, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContactsMyTeamContacts', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'Contacts', 'F_SURNAME', 0),
    ('ContactsMyTeamContacts', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 3, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Office Address ID', '办公地址编号', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 4, 'F_MANAGERID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Manager ID', '上级编号', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 5, 'F_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Last Name', '姓', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 6, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'First Name', '名', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 7, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Nickname', '昵称', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 8, 'F_PREFIX', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 9, 'F_DEPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Department', '部门', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 10, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Job Title', '职务', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 11, 'F_EMAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 12, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 13, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Fax', '办公传真', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 14, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Home Phone', '住宅电话', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 15, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Mobile', '手机', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 16, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Assistant', '助理', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 17, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Assistant Phone', '助理电话', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 18, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 19, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Birthday', '生日', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 20, 'F_ANNUAL', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Anniversary', '纪念日', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 21, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 22, 'F_TZIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Time Zone Index', '时区索引', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 23, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 24, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 25, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 26, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 27, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 28, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 29, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 30, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 31, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 32, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 33, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 34, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 0, 'Reports To (Last)', '上级(姓)', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 35, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (First)', '上级(名)', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 36, 'TIMEZONE_NAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 0, 'Time Zone', '时区', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 37, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 38, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 39, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 40, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('ContactsMyTeamContacts', 41, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContactsAllContacts', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'Contacts', 'F_SURNAME', 0),
    ('ContactsAllContacts', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ContactsAllContacts', 3, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Office Address ID', '办公地址编号', NULL, NULL, NULL),
    ('ContactsAllContacts', 4, 'F_MANAGERID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Manager ID', '上级编号', NULL, NULL, NULL),
    ('ContactsAllContacts', 5, 'F_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Last Name', '姓', NULL, NULL, NULL),
    ('ContactsAllContacts', 6, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'First Name', '名', NULL, NULL, NULL),
    ('ContactsAllContacts', 7, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Nickname', '昵称', NULL, NULL, NULL),
    ('ContactsAllContacts', 8, 'F_PREFIX', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('ContactsAllContacts', 9, 'F_DEPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Department', '部门', NULL, NULL, NULL),
    ('ContactsAllContacts', 10, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Job Title', '职务', NULL, NULL, NULL),
    ('ContactsAllContacts', 11, 'F_EMAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('ContactsAllContacts', 12, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('ContactsAllContacts', 13, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Fax', '办公传真', NULL, NULL, NULL),
    ('ContactsAllContacts', 14, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Home Phone', '住宅电话', NULL, NULL, NULL),
    ('ContactsAllContacts', 15, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Mobile', '手机', NULL, NULL, NULL),
    ('ContactsAllContacts', 16, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Assistant', '助理', NULL, NULL, NULL),
    ('ContactsAllContacts', 17, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Assistant Phone', '助理电话', NULL, NULL, NULL),
    ('ContactsAllContacts', 18, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ContactsAllContacts', 19, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Birthday', '生日', NULL, NULL, NULL),
    ('ContactsAllContacts', 20, 'F_ANNUAL', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Anniversary', '纪念日', NULL, NULL, NULL),
    ('ContactsAllContacts', 21, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('ContactsAllContacts', 22, 'F_TZIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Time Zone Index', '时区索引', NULL, NULL, NULL),
    ('ContactsAllContacts', 23, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ContactsAllContacts', 24, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL),
    ('ContactsAllContacts', 25, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL),
    ('ContactsAllContacts', 26, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL),
    ('ContactsAllContacts', 27, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL),
    ('ContactsAllContacts', 28, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL),
    ('ContactsAllContacts', 29, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('ContactsAllContacts', 30, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('ContactsAllContacts', 31, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('ContactsAllContacts', 32, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('ContactsAllContacts', 33, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('ContactsAllContacts', 34, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 0, 'Reports To (Last)', '上级(姓)', NULL, NULL, NULL),
    ('ContactsAllContacts', 35, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (First)', '上级(名)', NULL, NULL, NULL),
    ('ContactsAllContacts', 36, 'TIMEZONE_NAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 0, 'Time Zone', '时区', NULL, NULL, NULL),
    ('ContactsAllContacts', 37, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('ContactsAllContacts', 38, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('ContactsAllContacts', 39, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('ContactsAllContacts', 40, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('ContactsAllContacts', 41, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('AccountContacts', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'Contacts', 'F_SURNAME', 0),
    ('AccountContacts', 2, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('AccountContacts', 3, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Office Address ID', '办公地址编号', NULL, NULL, NULL),
    ('AccountContacts', 4, 'F_MANAGERID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 1, 'Manager ID', '上级编号', NULL, NULL, NULL),
    ('AccountContacts', 5, 'F_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Last Name', '姓', NULL, NULL, NULL),
    ('AccountContacts', 6, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'First Name', '名', NULL, NULL, NULL),
    ('AccountContacts', 7, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Nickname', '昵称', NULL, NULL, NULL),
    ('AccountContacts', 8, 'F_PREFIX', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('AccountContacts', 9, 'F_DEPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Department', '部门', NULL, NULL, NULL),
    ('AccountContacts', 10, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Job Title', '职务', NULL, NULL, NULL),
    ('AccountContacts', 11, 'F_EMAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('AccountContacts', 12, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('AccountContacts', 13, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Fax', '办公传真', NULL, NULL, NULL),
    ('AccountContacts', 14, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Home Phone', '住宅电话', NULL, NULL, NULL),
    ('AccountContacts', 15, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Mobile', '手机', NULL, NULL, NULL),
    ('AccountContacts', 16, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Assistant', '助理', NULL, NULL, NULL),
    ('AccountContacts', 17, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Assistant Phone', '助理电话', NULL, NULL, NULL),
    ('AccountContacts', 18, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('AccountContacts', 19, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Birthday', '生日', NULL, NULL, NULL),
    ('AccountContacts', 20, 'F_ANNUAL', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Anniversary', '纪念日', NULL, NULL, NULL),
    ('AccountContacts', 21, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('AccountContacts', 22, 'F_TZIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Time Zone Index', '时区索引', NULL, NULL, NULL),
    ('AccountContacts', 23, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('AccountContacts', 24, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL),
    ('AccountContacts', 25, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL),
    ('AccountContacts', 26, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL),
    ('AccountContacts', 27, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL),
    ('AccountContacts', 28, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL),
    ('AccountContacts', 29, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('AccountContacts', 30, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('AccountContacts', 31, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('AccountContacts', 32, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('AccountContacts', 33, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL),
    ('AccountContacts', 34, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 0, 'Reports To (Last)', '上级(姓)', NULL, NULL, NULL),
    ('AccountContacts', 35, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (First)', '上级(名)', NULL, NULL, NULL),
    ('AccountContacts', 36, 'TIMEZONE_NAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 0, 'Time Zone', '时区', NULL, NULL, NULL),
    ('AccountContacts', 37, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('AccountContacts', 38, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('AccountContacts', 39, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('AccountContacts', 40, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('AccountContacts', 41, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickContact', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'PickContact', 'F_SURNAME', 0),
    ('PickContact', 2, 'F_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('PickContact', 3, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'First Name', '名', NULL, NULL, NULL),
    ('PickContact', 4, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('PickContact', 5, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('PickContact', 6, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('PickContact', 7, 'F_EMAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('PickContact', 8, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Office Phone', '办公电话', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickManager', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', 'PickManager', 'F_SURNAME', 0),
    ('PickManager', 2, 'F_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('PickManager', 3, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'First Name', '名', NULL, NULL, NULL),
    ('PickManager', 4, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('PickManager', 5, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('PickManager', 6, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('PickManager', 7, 'F_DEPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Department', '部门', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CompanyInformation', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', 'CompanyInformation', NULL, NULL),
    ('CompanyInformation', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 0, 0, 160, 1, 'Account', '客户', NULL, NULL, NULL),
    ('CompanyInformation', 3, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 32, 1, 'Other Name', '其他名称', NULL, NULL, NULL),
    ('CompanyInformation', 4, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 1, 0, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CompanyInformation', 5, 'F_TAXNO', 3, NULL, NULL, 1, 1, 1, 0, 0, 32, 1, 'Tax No.', '税号', NULL, NULL, NULL),
    ('CompanyInformation', 6, 'F_BANKNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 128, 1, 'Bank', '开户银行', NULL, NULL, NULL),
    ('CompanyInformation', 7, 'F_BANKNO', 3, NULL, NULL, 1, 1, 1, 0, 0, 32, 1, 'Bank Account', '银行账号', NULL, NULL, NULL),
    ('CompanyInformation', 8, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 1, 0, 0, 128, 1, 'Main Phone#', '总机', NULL, NULL, NULL),
    ('CompanyInformation', 9, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 1, 0, 0, 128, 1, 'Main Fax#', '传真', NULL, NULL, NULL),
    ('CompanyInformation', 10, 'F_ACCURL', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 1, 'URL', '网址', NULL, NULL, NULL),
    ('CompanyInformation', 11, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 1, 0, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('CompanyInformation', 12, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('CompanyInformation', 13, 'CURR_SIGN', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Currency Sign', '货币符号', NULL, NULL, NULL),
    ('CompanyInformation', 14, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 1, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL),
    ('CompanyInformation', 15, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL),
    ('CompanyInformation', 16, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL),
    ('CompanyInformation', 17, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL),
    ('CompanyInformation', 18, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('CompanyInformation', 19, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Created By', '创建人', NULL, NULL, NULL),
    ('CompanyInformation', 20, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('CompanyInformation', 21, 'MRMPSN_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Modified By', '修改人', NULL, NULL, NULL),
    ('CompanyInformation', 22, 'F_MRMTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Modified', '修改时间', NULL, NULL, NULL),
    ('CompanyInformation', 23, 'F_MDFCOUNT', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Revisions', '修改次数', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CompanyBriefing', 1, 'F_AITITLEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Title ID', '标题编号', 'CompanyBriefing', 'AI_TITLESN', 0),
    ('CompanyBriefing', 2, 'F_AIID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Briefing ID', '简介编号', NULL, NULL, NULL),
    ('CompanyBriefing', 3, 'AI_TITLESN', 5, NULL, 0, 1, 0, 1, 1, 0, 4, 0, 'No.', '序号', NULL, NULL, NULL),
    ('CompanyBriefing', 4, 'AI_TITLE', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 0, 'Title', '标题', NULL, NULL, NULL),
    ('CompanyBriefing', 5, 'F_AIITEM', 3, NULL, NULL, 1, 1, 1, 1, 0, 255, 0, 'Item', '内容', NULL, NULL, NULL),
    ('CompanyBriefing', 6, 'F_MEMO', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 0, 'Memo', '备注', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('VerifyAccount', 1, 'F_ACCSNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', 'VerifyAccount', 'F_ACCSNAME', 0),
    ('VerifyAccount', 2, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('VerifyAccount', 3, 'F_ULOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Login Name', '登录名', NULL, NULL, NULL),
    ('VerifyAccount', 4, 'F_USURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('VerifyAccount', 5, 'F_UGIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'First Name', '名', NULL, NULL, NULL),
    ('VerifyAccount', 6, 'TEAM_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Team Name', '部门', NULL, NULL, NULL),
    ('VerifyAccount', 7, 'F_UPREFIX', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('VerifyAccount', 8, 'F_UJOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('VerifyAccount', 9, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Office Phone', '办公电话', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('VerifyContact', 1, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', 'VerifyContact', 'ACC_SNAME', 0),
    ('VerifyContact', 2, 'F_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('VerifyContact', 3, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'First Name', '名', NULL, NULL, NULL),
    ('VerifyContact', 4, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('VerifyContact', 5, 'F_ULOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Login Name', '登录名', NULL, NULL, NULL),
    ('VerifyContact', 6, 'F_USURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('VerifyContact', 7, 'F_UGIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'First Name', '名', NULL, NULL, NULL),
    ('VerifyContact', 8, 'TEAM_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Team Name', '部门', NULL, NULL, NULL),
    ('VerifyContact', 9, 'F_UPREFIX', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('VerifyContact', 10, 'F_UJOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('VerifyContact', 11, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Office Phone', '办公电话', NULL, NULL, NULL);

-- The currency list of the own company's currency window and of the currency picker: the server's
-- index is read, never typed; a new row takes code, sign, name and country.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickCurrency', 1, 'F_CURRIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Currency Index', '货币索引', 'PickCurrency', NULL, NULL),
    ('PickCurrency', 2, 'F_CURRCODE', 3, NULL, NULL, 1, 1, 1, 0, 0, 16, 1, 'Code', '代码', NULL, NULL, NULL),
    ('PickCurrency', 3, 'F_CURRSIGN', 3, NULL, NULL, 1, 1, 1, 0, 0, 8, 1, 'Sign', '符号', NULL, NULL, NULL),
    ('PickCurrency', 4, 'F_CURRNAME', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 1, 'Name', '名称', NULL, NULL, NULL),
    ('PickCurrency', 5, 'F_CURRCOUNTRY', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 1, 'Country', '国家', NULL, NULL, NULL);

-- The company organisation analysis: the active users as the organisation chart draws them (the
-- surname, or the login name where there is none), each under the leader named by F_LEADERID.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CompanyOrganizationAnalysis', 1, 'F_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'User ID', '用户编号', 'CompanyOrganizationAnalysis', NULL, NULL),
    ('CompanyOrganizationAnalysis', 2, 'F_UJOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Job Title', '职务', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 3, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 4, 'F_LEADERID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Leader ID', '上级编号', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 5, 'LEADER_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Leader Last Name', '上级姓', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 6, 'LEADER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Leader First Name', '上级名', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 7, 'F_USURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Last Name', '姓', NULL, NULL, NULL),
    ('CompanyOrganizationAnalysis', 8, 'F_UGIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'First Name', '名', NULL, NULL, NULL);
