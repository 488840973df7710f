-- MergeFields: the merge fields of each merge object (MergeObject.ObjectID = HostID). Only rows whose
-- IsValid is -1 belong to the catalogue; Sort orders the fields of one object. Name is the field's
-- key within its object (unique per object, letter case not counted; rows without a Name are
-- skipped); EnglishName and ChineseName are its names in the two languages, and the name in the
-- language in use is also the name of its MERGEFIELD in templates. FieldName is the record-set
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

-- CorrOpportunity (1): the opportunity a letter is about.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (101, 1, -1, 1, 'OppName',      'OpportunityName', '机会名称', 'F_OPPNAME',      3, 64, 0, 0, NULL, -1, NULL),
    (102, 1, -1, 2, 'OppAccount',   'OpportunityAccount', '机会客户', 'ACC_SNAME',   3, 40, 0, 0, NULL, -1, NULL),
    (103, 1, -1, 3, 'OppCloseDate', 'CloseDate',       '结束日期', 'F_OPPCLSDATE',   2, 12, 0, 2, NULL, -1, NULL),
    (104, 1, -1, 4, 'OppDescript',  'OpportunityDescription', '机会描述', 'F_OPPDESCRIPT', 3, 80, 0, 0, NULL, -1, NULL);

-- CorrContact (2): the recipient.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (201, 2, -1, 1,  'Prefix',    'Prefix',      '称谓',     'F_PREFIX',    3,  8, 0, 0, NULL, -1, NULL),
    (202, 2, -1, 2,  'FullName',  'ContactName', '联系人姓名', 'F_GIVENNAME', 3, 32, 0, 0, NULL, -1, 'F_SURNAME'),
    (203, 2, -1, 3,  'Surname',   'Surname',     '姓',       'F_SURNAME',   3, 16, 0, 0, NULL, -1, NULL),
    (204, 2, -1, 4,  'GivenName', 'GivenName',   '名',       'F_GIVENNAME', 3, 16, 0, 0, NULL, -1, NULL),
    (205, 2, -1, 5,  'JobTitle',  'JobTitle',    '职务',     'F_JOBTITLE',  3, 32, 0, 0, NULL, -1, NULL),
    (206, 2, -1, 6,  'Dept',      'Department',  '部门',     'F_DEPT',      3, 32, 0, 0, NULL, -1, NULL),
    (207, 2, -1, 7,  'OfficeTel', 'OfficePhone', '办公电话', 'F_OFFICETEL', 3, 32, 0, 0, NULL, -1, NULL),
    (208, 2, -1, 8,  'OfficeFax', 'OfficeFax',   '办公传真', 'F_OFFICEFAX', 3, 32, 0, 0, NULL, -1, NULL),
    (209, 2, -1, 9,  'MobileTel', 'MobilePhone', '移动电话', 'F_MOBILETEL', 3, 32, 0, 0, NULL, -1, NULL),
    (210, 2, -1, 10, 'Email',     'Email',       '电子邮件', 'F_EMAIL',     3, 64, 0, 0, NULL, -1, NULL);

-- ContactAccount (3): the contact's account and its primary address.
INSERT INTO MergeFields (FieldID, HostID, IsValid, Sort, Name, EnglishName, ChineseName, FieldName, FieldType, FieldSize, NumType, DateType, Format, Display, AdditionFields) VALUES
    (301, 3, -1, 1, 'AccName',     'AccountName', '客户名称', 'F_ACCSNAME',    3, 40, 0, 0, NULL, -1, NULL),
    (302, 3, -1, 2, 'AccTel',      'AccountPhone', '客户电话', 'F_ACCTEL',     3, 32, 0, 0, NULL, -1, NULL),
    (303, 3, -1, 3, 'AccFax',      'AccountFax',  '客户传真', 'F_ACCFAX',      3, 32, 0, 0, NULL, -1, NULL),
    (304, 3, -1, 4, 'AccURL',      'WebSite',     '网址',     'F_ACCURL',      3, 64, 0, 0, NULL, -1, NULL),
    (305, 3, -1, 5, 'Address',     'Address',     '地址',     'F_ADDRDETAIL',  3, 64, 0, 0, NULL, -1, NULL),
    (306, 3, -1, 6, 'City',        'City',        '城市',     'F_ADDRCITY',    3, 32, 0, 0, NULL, -1, NULL),
    (307, 3, -1, 7, 'Province',    'Province',    '省份',     'F_ADDRPROVINCE', 3, 32, 0, 0, NULL, -1, NULL),
    (308, 3, -1, 8, 'PostalCode',  'PostalCode',  '邮政编码', 'F_POSTALCODE',  3,  8, 0, 0, NULL, -1, NULL),
    (309, 3, -1, 9, 'Country',     'Country',     '国家',     'F_ADDRCOUNTRY', 3, 32, 0, 0, NULL, -1, NULL);
