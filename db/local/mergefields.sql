-- MergeFields: the merge fields of each merge object (MergeObject.ObjectID = HostID). Only rows whose
-- IsValid is -1 belong to the catalogue; Sort orders the fields of one object. Name is the field's
-- key within its object (unique per object, letter case not counted; rows without a Name are
-- skipped); EnglishName and ChineseName are its captions in the two languages, shown by the field
-- editor only. Name is also the name of its MERGEFIELD in templates and its merge data file header,
-- so a template merges the same in either language; names are unique over the objects of one data
-- file (the request, the contact and its account), never repeated. FieldName is the record-set
-- column that supplies the value, FieldType its kind (0 other, 1 Boolean, 2 date, 3 text,
-- 4 currency, 5 number, 6 auto-coded, 7 locked, 8 multi-mode), FieldSize its length (a group table
-- gives the column four points per unit), NumType the kind of number (0 integer, 1 decimal,
-- 2 percent), DateType the date layout (0 date and time with seconds, 1 without seconds, 2 date,
-- 3 time with seconds, 4 hours and minutes), Format a format pattern, Display -1 to show the field
-- (in the editor's tree and as a group table's column), AdditionFields further columns joined by
-- "+" whose values go in front of the value.
CREATE TABLE MergeFields (
    FieldID        INTEGER NOT NULL PRIMARY KEY,
    HostID         INTEGER NOT NULL,
    IsValid        INTEGER NOT NULL DEFAULT -1 CHECK (IsValid IN (-1, 0)),
    Sort           INTEGER NOT NULL,
    Name           TEXT,
    EnglishName    TEXT    NOT NULL CHECK (EnglishName <> ''),
    ChineseName    TEXT    NOT NULL CHECK (ChineseName <> ''),
    FieldName      TEXT,
    FieldType      INTEGER,
    FieldSize      INTEGER,
    NumType        INTEGER,
    DateType       INTEGER,
    Format         TEXT,
    Display        INTEGER CHECK (Display IN (-1, 0)),
    AdditionFields TEXT,
    UNIQUE (HostID, Name COLLATE NOCASE)
);

-- The correspondence objects give every field of the request list (CorrOpportunity: the request
-- with its opportunity) and of the recipient list (CorrContact: the contact; ContactAccount: its
-- account), in Sort order, which is the order of the rows and of the merge data file's columns.
-- CorrOpportunity (1): the request and the opportunity a letter is about.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (101, 1, -1, 1, 'RequestID', 'RequestID', '请求编号', 'F_CRSPDID', 3, 36, 0, 0, NULL, -1, NULL),
    (102, 1, -1, 2, 'RequestName', 'RequestName', '请求名称', 'F_CRSPDNAME', 3, 64, 0, 0, NULL, -1, NULL),
    (103, 1, -1, 3, 'TemplateID', 'TemplateID', '模板编号', 'F_CRSPDTMPLTID', 3, 36, 0, 0, NULL, -1, NULL),
    (104, 1, -1, 4, 'DocumentID', 'DocumentID', '文档编号', 'F_FILEID', 3, 36, 0, 0, NULL, -1, NULL),
    (105, 1, -1, 5, 'Document', 'Document', '文档', 'FILE__NAME', 3, 32, 0, 0, NULL, -1, NULL),
    (106, 1, -1, 6, 'DocumentType', 'DocumentType', '文档类型', 'FILE__TYPE', 3, 8, 0, 0, NULL, -1, NULL),
    (107, 1, -1, 7, 'DocumentSize', 'DocumentSize', '文档大小', 'FILE__SIZE', 5, 4, 0, 0, NULL, -1, NULL),
    (108, 1, -1, 8, 'OpportunityID', 'OpportunityID', '商机编号', 'F_OPPID', 3, 36, 0, 0, NULL, -1, NULL),
    (109, 1, -1, 9, 'Opportunity', 'Opportunity', '商机', 'OPP_NAME', 3, 128, 0, 0, NULL, -1, NULL),
    (110, 1, -1, 10, 'CloseDate', 'CloseDate', '结束日期', 'OPP_CLSDATE', 2, 8, 0, 2, NULL, -1, NULL),
    (111, 1, -1, 11, 'CloseReason', 'CloseReason', '结束原因', 'OPP_CLSDESCRIPTION', 3, 64, 0, 0, NULL, -1, NULL),
    (112, 1, -1, 12, 'SalesStage', 'SalesStage', '销售阶段', 'SSTAGE_NAME', 3, 64, 0, 0, NULL, -1, NULL),
    (113, 1, -1, 13, 'OpportunityCreated', 'OpportunityCreated', '商机创建时间', 'OPP_CREATETIME', 2, 8, 0, 0, NULL, -1, NULL),
    (114, 1, -1, 14, 'Currency', 'Currency', '币种', 'CURR_CODE', 3, 8, 0, 0, NULL, -1, NULL),
    (115, 1, -1, 15, 'ShipTime', 'ShipTime', '发送时间', 'F_SHIPTIME', 2, 8, 0, 1, NULL, -1, NULL),
    (116, 1, -1, 16, 'DeliveryMethodID', 'DeliveryMethodID', '发送方式编号', 'F_DLVRMTHDIDX', 5, 4, 0, 0, NULL, -1, NULL),
    (117, 1, -1, 17, 'DeliveryMethod', 'DeliveryMethod', '发送方式', 'DLVRMTHD_NAME', 3, 64, 0, 0, NULL, -1, NULL),
    (118, 1, -1, 18, 'TimeFrame', 'TimeFrame', '时间范围', 'F_CRSPDTMFRM', 3, 64, 0, 0, NULL, -1, NULL),
    (119, 1, -1, 19, 'RequestDescription', 'RequestDescription', '请求描述', 'F_CRSPDDESCRIPT', 3, 0, 0, 0, NULL, -1, NULL),
    (120, 1, -1, 20, 'CreatorID', 'CreatorID', '创建人编号', 'F_CREATORID', 5, 4, 0, 0, NULL, -1, NULL),
    (121, 1, -1, 21, 'Creator', 'Creator', '创建人', 'CREATOR_LOGINNAME', 3, 32, 0, 0, NULL, -1, NULL),
    (122, 1, -1, 22, 'Created', 'Created', '创建时间', 'F_CREATTIME', 2, 8, 0, 0, NULL, -1, NULL);

-- CorrContact (2): the recipient.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (201, 2, -1, 1, 'ContactID', 'ContactID', '联系人编号', 'F_CNTCTID', 3, 36, 0, 0, NULL, -1, NULL),
    (203, 2, -1, 3, 'LastName', 'LastName', '姓', 'F_SURNAME', 3, 16, 0, 0, NULL, -1, NULL),
    (204, 2, -1, 4, 'FirstName', 'FirstName', '名', 'F_GIVENNAME', 3, 16, 0, 0, NULL, -1, NULL),
    (205, 2, -1, 5, 'MrMs', 'MrMs', '称谓', 'F_PREFIX', 3, 8, 0, 0, NULL, -1, NULL),
    (206, 2, -1, 6, 'JobTitle', 'JobTitle', '职务', 'F_JOBTITLE', 3, 32, 0, 0, NULL, -1, NULL),
    (207, 2, -1, 7, 'Department', 'Department', '部门', 'F_DEPT', 3, 32, 0, 0, NULL, -1, NULL),
    (208, 2, -1, 8, 'OfficePhone', 'OfficePhone', '办公电话', 'F_OFFICETEL', 3, 64, 0, 0, NULL, -1, NULL),
    (209, 2, -1, 9, 'OfficeFax', 'OfficeFax', '办公传真', 'F_OFFICEFAX', 3, 64, 0, 0, NULL, -1, NULL),
    (210, 2, -1, 10, 'HomePhone', 'HomePhone', '住宅电话', 'F_HOMETEL', 3, 64, 0, 0, NULL, -1, NULL),
    (211, 2, -1, 11, 'AssistantPhone', 'AssistantPhone', '助理电话', 'F_ASSTEL', 3, 64, 0, 0, NULL, -1, NULL),
    (212, 2, -1, 12, 'MobilePhone', 'MobilePhone', '移动电话', 'F_MOBILETEL', 3, 64, 0, 0, NULL, -1, NULL),
    (213, 2, -1, 13, 'EMail', 'EMail', '电子邮件', 'F_EMAIL', 3, 64, 0, 0, NULL, -1, NULL),
    (214, 2, -1, 14, 'Nickname', 'Nickname', '昵称', 'F_NICKNAME', 3, 32, 0, 0, NULL, -1, NULL),
    (215, 2, -1, 15, 'Spouse', 'Spouse', '配偶', 'F_SPOUSENAME', 3, 32, 0, 0, NULL, -1, NULL),
    (216, 2, -1, 16, 'Assistant', 'Assistant', '助理', 'F_ASSNAME', 3, 32, 0, 0, NULL, -1, NULL),
    (217, 2, -1, 17, 'Birthday', 'Birthday', '生日', 'F_BIRTHDAY', 2, 8, 0, 2, NULL, -1, NULL),
    (218, 2, -1, 18, 'Anniversary', 'Anniversary', '纪念日', 'F_ANNUAL', 2, 8, 0, 2, NULL, -1, NULL),
    (219, 2, -1, 19, 'ContactDescription', 'ContactDescription', '联系人描述', 'F_CNTCTDESCRIPT', 3, 256, 0, 0, NULL, -1, NULL),
    (220, 2, -1, 20, 'AccountID', 'AccountID', '客户编号', 'F_ACCID', 3, 36, 0, 0, NULL, -1, NULL),
    (221, 2, -1, 21, 'OfficeAddressID', 'OfficeAddressID', '办公地址编号', 'F_CNTADDRID', 3, 36, 0, 0, NULL, -1, NULL),
    (222, 2, -1, 22, 'OfficeAddress', 'OfficeAddress', '办公地址', 'O_ADDR_DETAIL', 3, 128, 0, 0, NULL, -1, NULL),
    (223, 2, -1, 23, 'OfficeCity', 'OfficeCity', '办公城市', 'O_ADDR_CITY', 3, 32, 0, 0, NULL, -1, NULL),
    (224, 2, -1, 24, 'OfficeState', 'OfficeState', '办公省份', 'O_ADDR_PROVINCE', 3, 32, 0, 0, NULL, -1, NULL),
    (225, 2, -1, 25, 'OfficeZip', 'OfficeZip', '办公邮编', 'O_ADDR_POSTALCODE', 3, 8, 0, 0, NULL, -1, NULL),
    (226, 2, -1, 26, 'OfficeCountry', 'OfficeCountry', '办公国家', 'O_ADDR_COUNTRY', 3, 64, 0, 0, NULL, -1, NULL),
    (227, 2, -1, 27, 'OfficeSite', 'OfficeSite', '办公地区', 'O_ADDR_SITE', 3, 32, 0, 0, NULL, -1, NULL),
    (228, 2, -1, 28, 'ManagerLastName', 'ManagerLastName', '上级姓', 'MANAGER_SURNAME', 3, 16, 0, 0, NULL, -1, NULL),
    (229, 2, -1, 29, 'ManagerFirstName', 'ManagerFirstName', '上级名', 'MANAGER_GIVENNAME', 3, 16, 0, 0, NULL, -1, NULL),
    (230, 2, -1, 30, 'UserDate', 'UserDate', '自定义日期', 'F_DCNTCTUNUSED1', 2, 8, 0, 1, NULL, -1, NULL),
    (231, 2, -1, 31, 'UserNumber1', 'UserNumber1', '自定义数字1', 'F_FCNTCTUNUSED1', 5, 8, 1, 0, NULL, -1, NULL),
    (232, 2, -1, 32, 'UserNumber2', 'UserNumber2', '自定义数字2', 'F_FCNTCTUNUSED2', 5, 8, 1, 0, NULL, -1, NULL),
    (233, 2, -1, 33, 'UserNumber3', 'UserNumber3', '自定义数字3', 'F_FCNTCTUNUSED3', 5, 8, 1, 0, NULL, -1, NULL),
    (234, 2, -1, 34, 'UserText1', 'UserText1', '自定义文本1', 'F_SCNTCTUNUSED1', 3, 64, 0, 0, NULL, -1, NULL),
    (235, 2, -1, 35, 'UserText2', 'UserText2', '自定义文本2', 'F_SCNTCTUNUSED2', 3, 64, 0, 0, NULL, -1, NULL),
    (236, 2, -1, 36, 'UserText3', 'UserText3', '自定义文本3', 'F_SCNTCTUNUSED3', 3, 64, 0, 0, NULL, -1, NULL),
    (237, 2, -1, 37, 'UserText4', 'UserText4', '自定义文本4', 'F_SCNTCTUNUSED4', 3, 64, 0, 0, NULL, -1, NULL),
    (238, 2, -1, 38, 'UserText5', 'UserText5', '自定义文本5', 'F_SCNTCTUNUSED5', 3, 64, 0, 0, NULL, -1, NULL),
    (239, 2, -1, 39, 'UserText6', 'UserText6', '自定义文本6', 'F_SCNTCTUNUSED6', 3, 64, 0, 0, NULL, -1, NULL),
    (240, 2, -1, 40, 'UserText7', 'UserText7', '自定义文本7', 'F_SCNTCTUNUSED7', 3, 64, 0, 0, NULL, -1, NULL),
    (241, 2, -1, 41, 'UserText8', 'UserText8', '自定义文本8', 'F_SCNTCTUNUSED8', 3, 64, 0, 0, NULL, -1, NULL),
    (242, 2, -1, 42, 'UserText9', 'UserText9', '自定义文本9', 'F_SCNTCTUNUSED9', 3, 64, 0, 0, NULL, -1, NULL),
    (243, 2, -1, 43, 'UserText10', 'UserText10', '自定义文本10', 'F_SCNTCTUNUSED10', 3, 64, 0, 0, NULL, -1, NULL);

-- ContactAccount (3): the recipient's account and its main address.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (301, 3, -1, 1, 'Account', 'Account', '客户', 'ACC_SNAME', 3, 160, 0, 0, NULL, -1, NULL),
    (302, 3, -1, 2, 'AccountFullName', 'AccountFullName', '客户全称', 'ACC_NAME', 3, 160, 0, 0, NULL, -1, NULL),
    (303, 3, -1, 3, 'ParentAccount', 'ParentAccount', '上级客户', 'SENIOR_SNAME', 3, 160, 0, 0, NULL, -1, NULL),
    (304, 3, -1, 4, 'AccountCurrency', 'AccountCurrency', '客户币种', 'ACC_CURR_CODE', 3, 8, 0, 0, NULL, -1, NULL),
    (305, 3, -1, 5, 'Industry', 'Industry', '行业', 'ACC_IND_NAME', 3, 64, 0, 0, NULL, -1, NULL),
    (306, 3, -1, 6, 'AccountStatus', 'AccountStatus', '客户状态', 'ACC_STATUS', 3, 16, 0, 0, NULL, -1, NULL),
    (307, 3, -1, 7, 'AccountType', 'AccountType', '客户类型', 'ACC_TYPE', 3, 32, 0, 0, NULL, -1, NULL),
    (308, 3, -1, 8, 'WebSite', 'WebSite', '网址', 'ACC_URL', 3, 64, 0, 0, NULL, -1, NULL),
    (309, 3, -1, 9, 'AccountPhone', 'AccountPhone', '客户电话', 'ACC_TEL', 3, 64, 0, 0, NULL, -1, NULL),
    (310, 3, -1, 10, 'AccountFax', 'AccountFax', '客户传真', 'ACC_FAX', 3, 64, 0, 0, NULL, -1, NULL),
    (311, 3, -1, 11, 'AccountAddress', 'AccountAddress', '客户地址', 'ACC_ADDR_DETAIL', 3, 128, 0, 0, NULL, -1, NULL),
    (312, 3, -1, 12, 'AccountCity', 'AccountCity', '客户城市', 'ACC_ADDR_CITY', 3, 32, 0, 0, NULL, -1, NULL),
    (313, 3, -1, 13, 'AccountState', 'AccountState', '客户省份', 'ACC_ADDR_PROVINCE', 3, 32, 0, 0, NULL, -1, NULL),
    (314, 3, -1, 14, 'AccountZip', 'AccountZip', '客户邮编', 'ACC_ADDR_POSTALCODE', 3, 8, 0, 0, NULL, -1, NULL),
    (315, 3, -1, 15, 'AccountCountry', 'AccountCountry', '客户国家', 'ACC_ADDR_COUNTRY', 3, 64, 0, 0, NULL, -1, NULL),
    (316, 3, -1, 16, 'AccountSite', 'AccountSite', '客户地区', 'ACC_ADDR_SITE', 3, 32, 0, 0, NULL, -1, NULL);

-- RecipientGrid (4) and RecipientList (5): the recipients' name, job title and address, as one table
-- or one numbered line per recipient.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (401, 4, -1, 1, 'Name',     'Name',     '姓名', 'F_GIVENNAME',   3,  32, 0, 0, NULL, -1, 'F_SURNAME'),
    (402, 4, -1, 2, 'JobTitle', 'JobTitle', '职务', 'F_JOBTITLE',    3,  32, 0, 0, NULL, -1, NULL),
    (403, 4, -1, 3, 'Address',  'Address',  '地址', 'O_ADDR_DETAIL', 3, 128, 0, 0, NULL, -1, NULL),
    (501, 5, -1, 1, 'Name',     'Name',     '姓名', 'F_GIVENNAME',   3,  32, 0, 0, NULL, -1, 'F_SURNAME'),
    (502, 5, -1, 2, 'JobTitle', 'JobTitle', '职务', 'F_JOBTITLE',    3,  32, 0, 0, NULL, -1, NULL),
    (503, 5, -1, 3, 'Address',  'Address',  '地址', 'O_ADDR_DETAIL', 3, 128, 0, 0, NULL, -1, NULL);
