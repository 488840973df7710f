-- Field definitions of the category data sources: a record's categories (the Categories tab of an
-- opportunity, account or contact), the category set-up lists (CategoriesPersonalCategories and
-- CategoryValues), the category and value pickers (PickCategory, PickCategoryValues) and the
-- records by category (CategoriesOpportunity, CategoriesAccount, CategoriesContact).
-- IsData marks a column of the rows the server answers; SaveToDB marks a column the controller
-- writes to its table with the saved fields: an assignment's own columns (F_CATID, F_CVID,
-- F_COMMENTS) beside the host key the tab adds, never the shown names CAT_NAME and F_CATVALUE; a
-- category's name, type and comments, never its key, owner or public flag, which the inserts name
-- themselves (the category picker also saves F_UID, the user it sets in a new row); a value's
-- category and text, never its key. A saved category's type is not edited: the set-up list opens
-- its type columns only for a new row. The records by category are browsed and save nothing; they
-- carry the columns of the record's own list (its sheet binds them) and the assignment's.
-- A category needs its name and type, a value its text (the tables hold them Not Null): the data
-- source refuses a row without them before the save, the type under the name its column shows.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('Categories', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Category ID', '类别编号', 'Categories', 'CAT_NAME', 0, NULL),
    ('Categories', 2, 'CAT_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('Categories', 3, 'F_CVID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Value ID', '评价编号', NULL, NULL, NULL, NULL),
    ('Categories', 4, 'F_CATVALUE', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Value', '评价', NULL, NULL, NULL, NULL),
    ('Categories', 5, 'F_COMMENTS', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Comments', '备注', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('CategoriesPersonalCategories', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Category ID', '类别编号', 'Categories', 'F_CATNAME', 0, NULL),
    ('CategoriesPersonalCategories', 2, 'F_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'User ID', '用户编号', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 3, 'F_ISPUBLIC', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公共', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 4, 'F_CATNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 64, 1, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 5, 'F_CATTYPEIDX', 5, NULL, 0, 1, 0, 0, 0, 0, 2, 1, 'Type', '类型', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 6, 'CATTYPE_CNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type (Chinese)', '类型', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 7, 'CATTYPE_ENAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型(英文)', NULL, NULL, NULL, NULL),
    ('CategoriesPersonalCategories', 8, 'F_CATCOMMENTS', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Comments', '备注', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('CategoryValues', 1, 'F_CVID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Value ID', '评价编号', 'CategoryValues', 'F_CATVALUE', 0, NULL),
    ('CategoryValues', 2, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 1, 'Category ID', '类别编号', NULL, NULL, NULL, NULL),
    ('CategoryValues', 3, 'F_CATVALUE', 3, NULL, NULL, 1, 0, 1, 1, 0, 64, 1, 'Value', '评价', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('PickCategory', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Category ID', '类别编号', 'PickCategory', 'F_CATNAME', 0, NULL),
    ('PickCategory', 2, 'F_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 1, 'User ID', '用户编号', NULL, NULL, NULL, NULL),
    ('PickCategory', 3, 'F_ISPUBLIC', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公共', NULL, NULL, NULL, NULL),
    ('PickCategory', 4, 'F_CATNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 64, 1, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('PickCategory', 5, 'F_CATTYPEIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 2, 1, 'Type Index', '类型索引', NULL, NULL, NULL, NULL),
    ('PickCategory', 6, 'CATTYPE_CNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type (Chinese)', '类型', NULL, NULL, NULL, NULL),
    ('PickCategory', 7, 'CATTYPE_ENAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型(英文)', NULL, NULL, NULL, NULL),
    ('PickCategory', 8, 'F_CATCOMMENTS', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Comments', '备注', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('PickCategoryValues', 1, 'F_CVID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Value ID', '评价编号', 'PickCategoryValues', 'F_CATVALUE', 0, NULL),
    ('PickCategoryValues', 2, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 1, 'Category ID', '类别编号', NULL, NULL, NULL, NULL),
    ('PickCategoryValues', 3, 'F_CATVALUE', 3, NULL, NULL, 1, 0, 1, 1, 0, 64, 1, 'Value', '评价', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('CategoriesOpportunity', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Category ID', '类别编号', 'CategoriesOpportunity', 'CAT_NAME', 0, NULL),
    ('CategoriesOpportunity', 2, 'CAT_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 3, 'F_CVID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Value ID', '评价编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 4, 'F_CATVALUE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Value', '评价', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 5, 'F_COMMENTS', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Comments', '备注', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 6, 'F_OPPID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Opportunity ID', '商机编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 7, 'F_OPPNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Opportunity', '商机', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 8, 'F_OPPDESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Description', '描述', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 9, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 10, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 11, 'ACC_TEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Main Phone#', '总机', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 12, 'ACC_FAX', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Main Fax#', '传真', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 13, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 14, 'F_OPPADDRID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 15, 'ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 16, 'ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 17, 'ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 18, 'ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 19, 'ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 20, 'ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 21, 'F_OPPCURRIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Currency Index', '货币索引', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 22, 'CURR_CODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 23, 'F_OPPCLSDATE', 2, 2, NULL, 1, 1, 0, 0, 0, 8, 0, 'Close Date', '结束日期', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 24, 'F_OPPPRIOR', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Priority', '优先', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 25, 'F_SMETHODIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Sales Method Index', '销售方法索引', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 26, 'SMETHOD_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Method', '销售方法', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 27, 'F_SSTAGEIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Sales Stage Index', '销售阶段索引', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 28, 'SSTAGE_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Stage', '销售阶段', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 29, 'SSTAGE_ORDER', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Stage Order', '阶段顺序', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 30, 'F_CLUESRCIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Source Index', '来源索引', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 31, 'CLUESRC_DESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Source', '来源', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 32, 'F_OCLSRDESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Close Reason', '结束原因', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 33, 'F_OPPUSERDEFINE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Defined', '自定义', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 34, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 35, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 36, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 37, 'PRIM_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Owner Last Name', '负责人姓', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 38, 'PRIM_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Owner First Name', '负责人名', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 39, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 40, 'PRIM_EMAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Owner E-mail', '负责人电子邮件', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 41, 'PRIM_OFFICEFAX', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Owner Fax', '负责人传真', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 42, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 43, 'FORE_REVENUE', 4, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Revenue', '收入', NULL, NULL, NULL, 'FORE_CURR_SIGN'),
    ('CategoriesOpportunity', 44, 'FORE_PROBABILITY', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Prob%', '概率%', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 45, 'FORE_VALUE', 4, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Forecast Value', '预测值', NULL, NULL, NULL, 'FORE_CURR_SIGN'),
    ('CategoriesOpportunity', 46, 'FORE_SIGNAL', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Forecast', '预测', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 47, 'FORE_TIME', 2, 2, NULL, 1, 1, 0, 0, 0, 8, 0, 'Forecast Date', '预测日期', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 48, 'FORE_CURR_IDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Forecast Currency Index', '预测货币索引', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 49, 'FORE_CURR_CODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Forecast Currency', '预测货币', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 50, 'FORE_CURR_SIGN', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Forecast Currency Sign', '预测货币符号', NULL, NULL, NULL, NULL),
    ('CategoriesOpportunity', 51, 'FORE_CURR_EXRATE', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'Exchange Rate', '汇率', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('CategoriesAccount', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Category ID', '类别编号', 'CategoriesAccount', 'CAT_NAME', 0, NULL),
    ('CategoriesAccount', 2, 'CAT_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 3, 'F_CVID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Value ID', '评价编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 4, 'F_CATVALUE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Value', '评价', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 5, 'F_COMMENTS', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Comments', '备注', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 6, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 7, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 8, 'F_ACCNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Other Name', '其他名称', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 9, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 256, 0, 'Description', '描述', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 10, 'F_ACCTYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 11, 'F_ACCSTATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Status', '状态', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 12, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Main Phone#', '总机', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 13, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Main Fax#', '传真', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 14, 'F_ACCURL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'URL', '网址', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 15, 'F_BANKNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Bank', '开户银行', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 16, 'F_BANKNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Bank Account', '银行账号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 17, 'F_TAXNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Tax No.', '税号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 18, 'F_ACCCURRIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Currency Index', '货币索引', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 19, 'F_ACCSENIORID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Parent Account ID', '上级客户编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 20, 'F_DACCUNUSED1', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'User Date', '自定义日期', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 21, 'F_SACCUNUSED1', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 1', '自定义文本1', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 22, 'F_SACCUNUSED2', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 2', '自定义文本2', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 23, 'F_SACCUNUSED3', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 3', '自定义文本3', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 24, 'F_SACCUNUSED4', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 4', '自定义文本4', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 25, 'F_SACCUNUSED5', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 5', '自定义文本5', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 26, 'F_SACCUNUSED6', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 6', '自定义文本6', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 27, 'F_SACCUNUSED7', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 7', '自定义文本7', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 28, 'F_SACCUNUSED8', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 8', '自定义文本8', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 29, 'F_SACCUNUSED9', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 9', '自定义文本9', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 30, 'F_SACCUNUSED10', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'User Text 10', '自定义文本10', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 31, 'F_FACCUNUSED1', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'User Number 1', '自定义数字1', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 32, 'F_FACCUNUSED2', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'User Number 2', '自定义数字2', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 33, 'F_FACCUNUSED3', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'User Number 3', '自定义数字3', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 34, 'CURR_CODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 35, 'SENIOR_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Parent Account', '上级客户', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 36, 'M_ADDR_ID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Address ID', '地址编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 37, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Address', '地址', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 38, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 39, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 40, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 41, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 42, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 43, 'M_IND_IDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Industry Index', '行业索引', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 44, 'M_IND_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Industries', '行业', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 45, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 46, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 47, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 48, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL, NULL),
    ('CategoriesAccount', 49, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, SymbolName)
VALUES
    ('CategoriesContact', 1, 'F_CATID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Category ID', '类别编号', 'CategoriesContact', 'CAT_NAME', 0, NULL),
    ('CategoriesContact', 2, 'CAT_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Category', '类别', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 3, 'F_CVID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Value ID', '评价编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 4, 'F_CATVALUE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Value', '评价', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 5, 'F_COMMENTS', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Comments', '备注', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 6, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contact ID', '联系人编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 7, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Account ID', '客户编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 8, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Office Address ID', '办公地址编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 9, 'F_MANAGERID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Manager ID', '上级编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 10, 'F_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Last Name', '姓', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 11, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'First Name', '名', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 12, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Nickname', '昵称', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 13, 'F_PREFIX', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Mr/Ms', '称谓', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 14, 'F_DEPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Department', '部门', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 15, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Job Title', '职务', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 16, 'F_EMAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'E-mail', '电子邮件', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 17, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Office Phone', '办公电话', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 18, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Office Fax', '办公传真', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 19, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Home Phone', '住宅电话', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 20, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Mobile', '手机', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 21, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Assistant', '助理', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 22, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Assistant Phone', '助理电话', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 23, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 256, 0, 'Description', '描述', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 24, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 0, 0, 0, 8, 0, 'Birthday', '生日', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 25, 'F_ANNUAL', 2, 2, NULL, 1, 1, 0, 0, 0, 8, 0, 'Anniversary', '纪念日', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 26, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'User Date', '自定义日期', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 27, 'F_TZIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Time Zone Index', '时区索引', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 28, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 29, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 30, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 31, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 32, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 33, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 34, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'City', '城市', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 35, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'State', '省份', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 36, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Zip', '邮编', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 37, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 38, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Site', '地区', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 39, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (Last)', '上级(姓)', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 40, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Reports To (First)', '上级(名)', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 41, 'TIMEZONE_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Time Zone', '时区', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 42, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 43, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 44, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 45, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL, NULL),
    ('CategoriesContact', 46, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL, NULL);
