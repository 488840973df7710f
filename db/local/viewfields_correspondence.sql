-- Field definitions of the correspondence data sources, both languages: the requests, their
-- recipients, the personal and public templates and the template picker. SaveToDB marks the columns
-- of the table a view's controller writes (TBLCRSPD, TBLCONTACT, TBLCRSPDTMPLT); the key, the
-- creator stamps and every joined column are shown only.

-- The correspondence request list (the frame PersonalCorrespondenceRequest): the request's own
-- columns are saved to TBLCRSPD; its document, opportunity and delivery method are shown beside it.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('Correspondence', 1, 'F_CRSPDID', 3, NULL, NULL, 1, 1, 0, 1, 1, 36, 0, 'Request ID', '请求编号', 'Correspondence', 'F_CREATTIME', 1),
    ('Correspondence', 2, 'F_CRSPDNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Request Name', '请求名称', NULL, NULL, NULL),
    ('Correspondence', 3, 'F_CRSPDTMPLTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Template ID', '模板编号', NULL, NULL, NULL),
    ('Correspondence', 4, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('Correspondence', 5, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Document', '文档', NULL, NULL, NULL),
    ('Correspondence', 6, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Document Type', '文档类型', NULL, NULL, NULL),
    ('Correspondence', 7, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Document Size', '文档大小', NULL, NULL, NULL),
    ('Correspondence', 8, 'F_OPPID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('Correspondence', 9, 'OPP_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Opportunity', '商机', NULL, NULL, NULL),
    ('Correspondence', 10, 'OPP_CLSDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 0, 'Close Date', '结束日期', NULL, NULL, NULL),
    ('Correspondence', 11, 'OPP_CLSDESCRIPTION', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Close Reason', '结束原因', NULL, NULL, NULL),
    ('Correspondence', 12, 'SSTAGE_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Sales Stage', '销售阶段', NULL, NULL, NULL),
    ('Correspondence', 13, 'OPP_CREATETIME', 2, 0, NULL, 1, 1, 1, 1, 0, 8, 0, 'Opportunity Created', '商机创建时间', NULL, NULL, NULL),
    ('Correspondence', 14, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 0, 'Currency', '币种', NULL, NULL, NULL),
    ('Correspondence', 15, 'F_SHIPTIME', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'Ship Time', '发送时间', NULL, NULL, NULL),
    ('Correspondence', 16, 'F_DLVRMTHDIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Delivery Method ID', '发送方式编号', NULL, NULL, NULL),
    ('Correspondence', 17, 'DLVRMTHD_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Delivery Method', '发送方式', NULL, NULL, NULL),
    ('Correspondence', 18, 'F_CRSPDTMFRM', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Time Frame', '时间范围', NULL, NULL, NULL),
    ('Correspondence', 19, 'F_CRSPDDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('Correspondence', 20, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('Correspondence', 21, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('Correspondence', 22, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 1, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

-- The recipients of the current request (PersonalCorrespondenceRecipient): a new recipient's
-- contact columns are saved to TBLCONTACT; the account and address columns are shown.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CorrespondenceRecipients', 1, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 1, 1, 1, 36, 0, 'Contact ID', '联系人编号', 'CorrespondenceRecipients', 'F_SURNAME', 0),
    ('CorrespondenceRecipients', 2, 'F_CRSPDID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 0, 'Request ID', '请求编号', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 3, 'F_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'Last Name', '姓', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 4, 'F_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 1, 'First Name', '名', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 5, 'F_PREFIX', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 1, 'Mr/Ms', '称谓', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 6, 'F_JOBTITLE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Job Title', '职务', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 7, 'F_DEPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Department', '部门', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 8, 'F_OFFICETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Phone', '办公电话', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 9, 'F_OFFICEFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Office Fax', '办公传真', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 10, 'F_HOMETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Home Phone', '住宅电话', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 11, 'F_ASSTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Assistant Phone', '助理电话', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 12, 'F_MOBILETEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Mobile Phone', '移动电话', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 13, 'F_EMAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'E-mail', '电子邮件', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 14, 'F_NICKNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Nickname', '昵称', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 15, 'F_SPOUSENAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Spouse', '配偶', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 16, 'F_ASSNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Assistant', '助理', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 17, 'F_BIRTHDAY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Birthday', '生日', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 18, 'F_ANNUAL', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Anniversary', '纪念日', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 19, 'F_CNTCTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 20, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 21, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 22, 'ACC_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account Full Name', '客户全称', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 23, 'SENIOR_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Parent Account', '上级客户', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 24, 'ACC_CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 0, 'Account Currency', '客户币种', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 25, 'ACC_IND_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Industry', '行业', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 26, 'ACC_STATUS', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Account Status', '客户状态', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 27, 'ACC_TYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Account Type', '客户类型', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 28, 'ACC_URL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Web Site', '网址', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 29, 'ACC_TEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Account Phone', '客户电话', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 30, 'ACC_FAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Account Fax', '客户传真', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 31, 'ACC_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Account Address', '客户地址', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 32, 'ACC_ADDR_CITY', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Account City', '客户城市', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 33, 'ACC_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Account State', '客户省份', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 34, 'ACC_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 0, 'Account Zip', '客户邮编', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 35, 'ACC_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Account Country', '客户国家', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 36, 'ACC_ADDR_SITE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Account Site', '客户地区', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 37, 'F_CNTADDRID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Office Address ID', '办公地址编号', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 38, 'O_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Office Address', '办公地址', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 39, 'O_ADDR_CITY', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Office City', '办公城市', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 40, 'O_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Office State', '办公省份', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 41, 'O_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 0, 'Office Zip', '办公邮编', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 42, 'O_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Office Country', '办公国家', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 43, 'O_ADDR_SITE', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Office Site', '办公地区', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 44, 'MANAGER_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Manager Last Name', '上级姓', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 45, 'MANAGER_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Manager First Name', '上级名', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 46, 'F_DCNTCTUNUSED1', 2, 1, NULL, 1, 1, 1, 1, 0, 8, 1, 'User Date', '自定义日期', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 47, 'F_FCNTCTUNUSED1', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 1', '自定义数字1', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 48, 'F_FCNTCTUNUSED2', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 2', '自定义数字2', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 49, 'F_FCNTCTUNUSED3', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'User Number 3', '自定义数字3', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 50, 'F_SCNTCTUNUSED1', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 1', '自定义文本1', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 51, 'F_SCNTCTUNUSED2', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 2', '自定义文本2', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 52, 'F_SCNTCTUNUSED3', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 3', '自定义文本3', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 53, 'F_SCNTCTUNUSED4', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 4', '自定义文本4', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 54, 'F_SCNTCTUNUSED5', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 5', '自定义文本5', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 55, 'F_SCNTCTUNUSED6', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 6', '自定义文本6', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 56, 'F_SCNTCTUNUSED7', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 7', '自定义文本7', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 57, 'F_SCNTCTUNUSED8', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 8', '自定义文本8', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 58, 'F_SCNTCTUNUSED9', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 9', '自定义文本9', NULL, NULL, NULL),
    ('CorrespondenceRecipients', 59, 'F_SCNTCTUNUSED10', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'User Text 10', '自定义文本10', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CorrespondencePersonalTemplates', 1, 'F_CRSPDTMPLTID', 3, NULL, NULL, 1, 1, 0, 1, 1, 36, 0, 'Template ID', '模板编号', 'CorrespondencePersonalTemplates', 'FILE__NAME', 0),
    ('CorrespondencePersonalTemplates', 2, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Template', '模板', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 3, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Document Type', '文档类型', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 4, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Document Size', '文档大小', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 5, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 6, 'F_ISPUBLIC', 1, NULL, NULL, 1, 1, 0, 1, 0, 1, 0, 'Public', '公共', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 7, 'F_CRSPDTMPLTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 8, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 9, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('CorrespondencePersonalTemplates', 10, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 1, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CorrespondencePublicTemplates', 1, 'F_CRSPDTMPLTID', 3, NULL, NULL, 1, 1, 0, 1, 1, 36, 0, 'Template ID', '模板编号', 'CorrespondencePublicTemplates', 'FILE__NAME', 0),
    ('CorrespondencePublicTemplates', 2, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Template', '模板', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 3, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Document Type', '文档类型', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 4, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Document Size', '文档大小', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 5, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 6, 'F_ISPUBLIC', 1, NULL, NULL, 1, 1, 0, 1, 0, 1, 0, 'Public', '公共', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 7, 'F_CRSPDTMPLTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 8, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 9, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('CorrespondencePublicTemplates', 10, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 1, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

-- The template picker of a request (AvailableCorrespondenceTemplate, list id 8), spelled as the
-- request controller names it.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickCorresopndenceTemplates', 1, 'F_CRSPDTMPLTID', 3, NULL, NULL, 1, 1, 0, 0, 1, 36, 0, 'Template ID', '模板编号', 'PickCorresopndenceTemplates', 'FILE__NAME', 0),
    ('PickCorresopndenceTemplates', 2, 'FILE__NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Template', '模板', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 3, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'Document Type', '文档类型', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 4, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Document Size', '文档大小', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 5, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 6, 'F_ISPUBLIC', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公共', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 7, 'F_CRSPDTMPLTDESCRIPT', 3, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Description', '描述', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 8, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 9, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PickCorresopndenceTemplates', 10, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);
