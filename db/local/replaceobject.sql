-- ReplaceObject and ReplaceField: the placeholders of the message templates, one object per record
-- kind a send asks for by name (ReplaceObjectName, spelled as the send procedures ask: "Receipent"
-- for a correspondence request's recipients) and one row per placeholder. A placeholder is its
-- RDisplayName exactly as a template writes it, «Surname» or «姓» (both languages, in guillemets so
-- that no ordinary word of a letter is taken for one); its value is the current record's field
-- RFieldName of the kind's list, after the field RAdditiveName and one blank when that is set,
-- formatted with FieldFormat when that is set. «FullName» reads as English names do, the given name
-- first; «姓名» as Chinese ones, the surname first. The fields are those of the list each kind's send
-- reads: the contact, opportunity, activity and account lists, the recipients of a request and the
-- contacts of an opportunity.
CREATE TABLE ReplaceObject (
    ReplaceObjectID   INTEGER NOT NULL PRIMARY KEY,
    ReplaceObjectName TEXT    NOT NULL UNIQUE CHECK (ReplaceObjectName <> '')
);

CREATE TABLE ReplaceField (
    ReplaceFieldID    INTEGER NOT NULL PRIMARY KEY,
    HostID            INTEGER NOT NULL REFERENCES ReplaceObject (ReplaceObjectID),
    RDisplayName      TEXT    NOT NULL CHECK (RDisplayName <> ''),
    RFieldName        TEXT    NOT NULL CHECK (RFieldName <> ''),
    RAdditiveName     TEXT,
    FieldFormat       TEXT,
    UNIQUE (HostID, RDisplayName)
);

INSERT INTO ReplaceObject (ReplaceObjectID, ReplaceObjectName) VALUES
    (1, 'Contact'),
    (2, 'Opportunity'),
    (3, 'Activity'),
    (4, 'Account'),
    (5, 'Receipent'),
    (6, 'HostContact');

-- Contact (1).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (101, 1, '«Surname»', 'F_SURNAME', NULL, NULL),
    (102, 1, '«姓»', 'F_SURNAME', NULL, NULL),
    (103, 1, '«GivenName»', 'F_GIVENNAME', NULL, NULL),
    (104, 1, '«名»', 'F_GIVENNAME', NULL, NULL),
    (105, 1, '«FullName»', 'F_SURNAME', 'F_GIVENNAME', NULL),
    (106, 1, '«姓名»', 'F_GIVENNAME', 'F_SURNAME', NULL),
    (107, 1, '«Prefix»', 'F_PREFIX', NULL, NULL),
    (108, 1, '«称谓»', 'F_PREFIX', NULL, NULL),
    (109, 1, '«JobTitle»', 'F_JOBTITLE', NULL, NULL),
    (110, 1, '«职务»', 'F_JOBTITLE', NULL, NULL),
    (111, 1, '«Account»', 'ACC_SNAME', NULL, NULL),
    (112, 1, '«客户»', 'ACC_SNAME', NULL, NULL),
    (113, 1, '«Email»', 'F_EMAIL', NULL, NULL),
    (114, 1, '«电子邮件»', 'F_EMAIL', NULL, NULL),
    (115, 1, '«OfficePhone»', 'F_OFFICETEL', NULL, NULL),
    (116, 1, '«办公电话»', 'F_OFFICETEL', NULL, NULL),
    (117, 1, '«OfficeFax»', 'F_OFFICEFAX', NULL, NULL),
    (118, 1, '«办公传真»', 'F_OFFICEFAX', NULL, NULL),
    (119, 1, '«Address»', 'O_ADDR_DETAIL', NULL, NULL),
    (120, 1, '«地址»', 'O_ADDR_DETAIL', NULL, NULL),
    (121, 1, '«City»', 'O_ADDR_CITY', NULL, NULL),
    (122, 1, '«城市»', 'O_ADDR_CITY', NULL, NULL),
    (123, 1, '«Birthday»', 'F_BIRTHDAY', NULL, 'yyyy-mm-dd'),
    (124, 1, '«生日»', 'F_BIRTHDAY', NULL, 'yyyy-mm-dd');

-- Opportunity (2).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (201, 2, '«Opportunity»', 'F_OPPNAME', NULL, NULL),
    (202, 2, '«机会»', 'F_OPPNAME', NULL, NULL),
    (203, 2, '«Account»', 'ACC_SNAME', NULL, NULL),
    (204, 2, '«客户»', 'ACC_SNAME', NULL, NULL),
    (205, 2, '«CloseDate»', 'F_OPPCLSDATE', NULL, 'yyyy-mm-dd'),
    (206, 2, '«结束日期»', 'F_OPPCLSDATE', NULL, 'yyyy-mm-dd'),
    (207, 2, '«SalesStage»', 'SSTAGE_NAME', NULL, NULL),
    (208, 2, '«销售阶段»', 'SSTAGE_NAME', NULL, NULL),
    (209, 2, '«Revenue»', 'FORE_REVENUE', NULL, '#,##0.00'),
    (210, 2, '«收入»', 'FORE_REVENUE', NULL, '#,##0.00'),
    (211, 2, '«Owner»', 'PRIM_GIVENNAME', 'PRIM_SURNAME', NULL),
    (212, 2, '«负责人»', 'PRIM_GIVENNAME', 'PRIM_SURNAME', NULL),
    (213, 2, '«Address»', 'ADDR_DETAIL', NULL, NULL),
    (214, 2, '«地址»', 'ADDR_DETAIL', NULL, NULL),
    (215, 2, '«City»', 'ADDR_CITY', NULL, NULL),
    (216, 2, '«城市»', 'ADDR_CITY', NULL, NULL);

-- Activity (3).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (301, 3, '«Activity»', 'F_ACTNAME', NULL, NULL),
    (302, 3, '«活动»', 'F_ACTNAME', NULL, NULL),
    (303, 3, '«ActivityType»', 'F_ACTTYPE', NULL, NULL),
    (304, 3, '«活动类型»', 'F_ACTTYPE', NULL, NULL),
    (305, 3, '«Date»', 'F_ACTESDATE', NULL, 'yyyy-mm-dd'),
    (306, 3, '«日期»', 'F_ACTESDATE', NULL, 'yyyy-mm-dd'),
    (307, 3, '«StartTime»', 'F_ACTESTIME', NULL, 'hh:nn'),
    (308, 3, '«开始时间»', 'F_ACTESTIME', NULL, 'hh:nn'),
    (309, 3, '«Contact»', 'CONTACT_GIVENNAME', 'CONTACT_SURNAME', NULL),
    (310, 3, '«联系人»', 'CONTACT_GIVENNAME', 'CONTACT_SURNAME', NULL),
    (311, 3, '«Account»', 'ACC_SNAME', NULL, NULL),
    (312, 3, '«客户»', 'ACC_SNAME', NULL, NULL),
    (313, 3, '«Opportunity»', 'OPP_NAME', NULL, NULL),
    (314, 3, '«机会»', 'OPP_NAME', NULL, NULL),
    (315, 3, '«Executor»', 'ACTOR_GIVENNAME', 'ACTOR_SURNAME', NULL),
    (316, 3, '«执行人»', 'ACTOR_GIVENNAME', 'ACTOR_SURNAME', NULL);

-- Account (4).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (401, 4, '«Account»', 'F_ACCSNAME', NULL, NULL),
    (402, 4, '«客户»', 'F_ACCSNAME', NULL, NULL),
    (403, 4, '«AccountName»', 'F_ACCNAME', NULL, NULL),
    (404, 4, '«客户全称»', 'F_ACCNAME', NULL, NULL),
    (405, 4, '«Phone»', 'F_ACCTEL', NULL, NULL),
    (406, 4, '«电话»', 'F_ACCTEL', NULL, NULL),
    (407, 4, '«Fax»', 'F_ACCFAX', NULL, NULL),
    (408, 4, '«传真»', 'F_ACCFAX', NULL, NULL),
    (409, 4, '«WebSite»', 'F_ACCURL', NULL, NULL),
    (410, 4, '«网址»', 'F_ACCURL', NULL, NULL),
    (411, 4, '«Address»', 'M_ADDR_DETAIL', NULL, NULL),
    (412, 4, '«地址»', 'M_ADDR_DETAIL', NULL, NULL),
    (413, 4, '«City»', 'M_ADDR_CITY', NULL, NULL),
    (414, 4, '«城市»', 'M_ADDR_CITY', NULL, NULL),
    (415, 4, '«PostalCode»', 'M_ADDR_POSTALCODE', NULL, NULL),
    (416, 4, '«邮政编码»', 'M_ADDR_POSTALCODE', NULL, NULL),
    (417, 4, '«Country»', 'M_ADDR_COUNTRY', NULL, NULL),
    (418, 4, '«国家»', 'M_ADDR_COUNTRY', NULL, NULL);

-- Receipent (5).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (501, 5, '«Surname»', 'F_SURNAME', NULL, NULL),
    (502, 5, '«姓»', 'F_SURNAME', NULL, NULL),
    (503, 5, '«GivenName»', 'F_GIVENNAME', NULL, NULL),
    (504, 5, '«名»', 'F_GIVENNAME', NULL, NULL),
    (505, 5, '«FullName»', 'F_SURNAME', 'F_GIVENNAME', NULL),
    (506, 5, '«姓名»', 'F_GIVENNAME', 'F_SURNAME', NULL),
    (507, 5, '«Prefix»', 'F_PREFIX', NULL, NULL),
    (508, 5, '«称谓»', 'F_PREFIX', NULL, NULL),
    (509, 5, '«JobTitle»', 'F_JOBTITLE', NULL, NULL),
    (510, 5, '«职务»', 'F_JOBTITLE', NULL, NULL),
    (511, 5, '«Account»', 'ACC_SNAME', NULL, NULL),
    (512, 5, '«客户»', 'ACC_SNAME', NULL, NULL),
    (513, 5, '«Email»', 'F_EMAIL', NULL, NULL),
    (514, 5, '«电子邮件»', 'F_EMAIL', NULL, NULL),
    (515, 5, '«OfficePhone»', 'F_OFFICETEL', NULL, NULL),
    (516, 5, '«办公电话»', 'F_OFFICETEL', NULL, NULL),
    (517, 5, '«OfficeFax»', 'F_OFFICEFAX', NULL, NULL),
    (518, 5, '«办公传真»', 'F_OFFICEFAX', NULL, NULL),
    (519, 5, '«Address»', 'O_ADDR_DETAIL', NULL, NULL),
    (520, 5, '«地址»', 'O_ADDR_DETAIL', NULL, NULL),
    (521, 5, '«City»', 'O_ADDR_CITY', NULL, NULL),
    (522, 5, '«城市»', 'O_ADDR_CITY', NULL, NULL),
    (523, 5, '«PostalCode»', 'O_ADDR_POSTALCODE', NULL, NULL),
    (524, 5, '«邮政编码»', 'O_ADDR_POSTALCODE', NULL, NULL),
    (525, 5, '«Country»', 'O_ADDR_COUNTRY', NULL, NULL),
    (526, 5, '«国家»', 'O_ADDR_COUNTRY', NULL, NULL);

-- HostContact (6).
INSERT INTO ReplaceField (ReplaceFieldID, HostID, RDisplayName, RFieldName, RAdditiveName, FieldFormat) VALUES
    (601, 6, '«Surname»', 'F_SURNAME', NULL, NULL),
    (602, 6, '«姓»', 'F_SURNAME', NULL, NULL),
    (603, 6, '«GivenName»', 'F_GIVENNAME', NULL, NULL),
    (604, 6, '«名»', 'F_GIVENNAME', NULL, NULL),
    (605, 6, '«FullName»', 'F_SURNAME', 'F_GIVENNAME', NULL),
    (606, 6, '«姓名»', 'F_GIVENNAME', 'F_SURNAME', NULL),
    (607, 6, '«Prefix»', 'F_PREFIX', NULL, NULL),
    (608, 6, '«称谓»', 'F_PREFIX', NULL, NULL),
    (609, 6, '«JobTitle»', 'F_JOBTITLE', NULL, NULL),
    (610, 6, '«职务»', 'F_JOBTITLE', NULL, NULL),
    (611, 6, '«Account»', 'ACC_SNAME', NULL, NULL),
    (612, 6, '«客户»', 'ACC_SNAME', NULL, NULL),
    (613, 6, '«Email»', 'F_EMAIL', NULL, NULL),
    (614, 6, '«电子邮件»', 'F_EMAIL', NULL, NULL),
    (615, 6, '«OfficePhone»', 'F_OFFICETEL', NULL, NULL),
    (616, 6, '«办公电话»', 'F_OFFICETEL', NULL, NULL),
    (617, 6, '«OfficeFax»', 'F_OFFICEFAX', NULL, NULL),
    (618, 6, '«办公传真»', 'F_OFFICEFAX', NULL, NULL),
    (619, 6, '«Role»', 'CONTACT_ROLE', NULL, NULL),
    (620, 6, '«角色»', 'CONTACT_ROLE', NULL, NULL);
