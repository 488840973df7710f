-- Accounts and contacts with what hangs on them, their reference lists and the views the client
-- and the reports read.
--
-- Keys and deletes are deliberate: addresses, industries and the account-information record go
-- with their account, briefing items with their record and with their title; a contact outlives
-- its account, its office address and its manager (those columns become NULL). The data server's
-- own cascade reads the same foreign keys, so both ways of deleting agree.
-- One primary address and one primary industry per account: a second flag is refused, so whoever
-- marks another row primary clears the old flag first.
-- Reference lists: TUR* tables are numbered by the database and carry their names in both
-- languages; TUC* suggestion lists are keyed by their text and hold entries of both languages;
-- TPC* pick lists hold the shared rows (F_UID = -1) that every user is offered.

ALTER TABLE TBLACCOUNT ADD COLUMN F_ACCTYPE       VARCHAR(32)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_ACCSTATUS     VARCHAR(16)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED1   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED2   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED3   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED4   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED5   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED6   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED7   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED8   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED9   VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_SACCUNUSED10  VARCHAR(64)  NULL COLLATE NOCASE;
ALTER TABLE TBLACCOUNT ADD COLUMN F_DACCUNUSED1   DATETIME     NULL;
ALTER TABLE TBLACCOUNT ADD COLUMN F_FACCUNUSED1   FLOAT        NULL;
ALTER TABLE TBLACCOUNT ADD COLUMN F_FACCUNUSED2   FLOAT        NULL;
ALTER TABLE TBLACCOUNT ADD COLUMN F_FACCUNUSED3   FLOAT        NULL;
CREATE INDEX IX_TBLACCOUNT_SNAME ON TBLACCOUNT (F_ACCSNAME);

-- An account has at most one primary address; an older database keeps the first of several.
UPDATE TBLADDRESS SET F_ISPRIMARY = 0
WHERE F_ISPRIMARY = 1
  AND rowid <> (SELECT MIN(P.rowid) FROM TBLADDRESS AS P WHERE P.F_ACCID = TBLADDRESS.F_ACCID AND P.F_ISPRIMARY = 1);
CREATE UNIQUE INDEX UX_TBLADDRESS_PRIMARY ON TBLADDRESS (F_ACCID) WHERE F_ISPRIMARY = 1;

CREATE TABLE TURINDUSTRY (
    F_INDIDX         INTEGER      PRIMARY KEY,
    F_INDNAME        VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_INDCNAME       VARCHAR(64)  NULL COLLATE NOCASE,
    F_INDCODE        VARCHAR(16)  NULL COLLATE NOCASE,
    F_INDCDTYPE      VARCHAR(16)  NULL COLLATE NOCASE
);

CREATE TABLE TURTIMEZONE (
    F_TZIDX          INTEGER      PRIMARY KEY,
    F_TZNAME         VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_TZCNAME        VARCHAR(64)  NULL COLLATE NOCASE
);

CREATE TABLE TUCCOUNTRY (
    F_ADDRCOUNTRY    VARCHAR(64)  NOT NULL PRIMARY KEY COLLATE NOCASE
);

CREATE TABLE TUCPROVINCE (
    F_ADDRPROVINCE   VARCHAR(32)  NOT NULL PRIMARY KEY COLLATE NOCASE
);

CREATE TABLE TUCSITE (
    F_ADDRSITE       VARCHAR(32)  NOT NULL PRIMARY KEY COLLATE NOCASE
);

-- Read with DISTINCT, so a prefix typed twice does no harm.
CREATE TABLE TUCNAMEPREFIX (
    F_PREFIX         VARCHAR(8)   NOT NULL COLLATE NOCASE
);

CREATE TABLE TPCACCTYPE (
    F_UID            INT          NOT NULL,
    F_ACCTYPE        VARCHAR(32)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_ACCTYPE)
);

CREATE TABLE TPCACCSTATUS (
    F_UID            INT          NOT NULL,
    F_ACCSTATUS      VARCHAR(16)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_ACCSTATUS)
);

CREATE TABLE TBLCONTACT (
    F_CNTCTID        VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ACCID          VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID) ON DELETE SET NULL,
    F_CNTADDRID      VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLADDRESS (F_ADDRID) ON DELETE SET NULL,
    F_MANAGERID      VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLCONTACT (F_CNTCTID) ON DELETE SET NULL,
    F_SURNAME        VARCHAR(16)  NULL COLLATE NOCASE,
    F_GIVENNAME      VARCHAR(16)  NULL COLLATE NOCASE,
    F_NICKNAME       VARCHAR(32)  NULL COLLATE NOCASE,
    F_PREFIX         VARCHAR(8)   NULL COLLATE NOCASE,
    F_DEPT           VARCHAR(32)  NULL COLLATE NOCASE,
    F_JOBTITLE       VARCHAR(32)  NULL COLLATE NOCASE,
    F_EMAIL          VARCHAR(64)  NULL COLLATE NOCASE,
    F_OFFICETEL      VARCHAR(64)  NULL COLLATE NOCASE,
    F_OFFICEFAX      VARCHAR(64)  NULL COLLATE NOCASE,
    F_HOMETEL        VARCHAR(64)  NULL COLLATE NOCASE,
    F_MOBILETEL      VARCHAR(64)  NULL COLLATE NOCASE,
    F_ASSNAME        VARCHAR(32)  NULL COLLATE NOCASE,
    F_ASSTEL         VARCHAR(64)  NULL COLLATE NOCASE,
    F_SPOUSENAME     VARCHAR(32)  NULL COLLATE NOCASE,
    F_ADDRDETAIL     VARCHAR(128) NULL COLLATE NOCASE,
    F_ADDRCITY       VARCHAR(32)  NULL COLLATE NOCASE,
    F_ADDRPROVINCE   VARCHAR(32)  NULL COLLATE NOCASE,
    F_POSTALCODE     VARCHAR(8)   NULL COLLATE NOCASE,
    F_ADDRCOUNTRY    VARCHAR(64)  NULL COLLATE NOCASE,
    F_CNTCTDESCRIPT  VARCHAR(256) NULL COLLATE NOCASE,
    F_BIRTHDAY       DATE         NULL,
    F_ANNUAL         DATE         NULL,
    F_DCNTCTUNUSED1  DATETIME     NULL,
    F_FCNTCTUNUSED1  FLOAT        NULL,
    F_FCNTCTUNUSED2  FLOAT        NULL,
    F_FCNTCTUNUSED3  FLOAT        NULL,
    F_SCNTCTUNUSED1  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED2  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED3  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED4  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED5  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED6  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED7  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED8  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED9  VARCHAR(64)  NULL COLLATE NOCASE,
    F_SCNTCTUNUSED10 VARCHAR(64)  NULL COLLATE NOCASE,
    F_TZIDX          INT          NULL REFERENCES TURTIMEZONE (F_TZIDX) ON DELETE SET NULL,
    F_SHARED         BIT          NOT NULL DEFAULT 0,
    F_LOCKED         BIT          NOT NULL DEFAULT 0,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);
-- The referencing columns are indexed so that deleting an account, address or manager finds its
-- contacts without a scan.
CREATE INDEX IX_TBLCONTACT_ACCID ON TBLCONTACT (F_ACCID);
CREATE INDEX IX_TBLCONTACT_ADDRID ON TBLCONTACT (F_CNTADDRID);
CREATE INDEX IX_TBLCONTACT_MANAGERID ON TBLCONTACT (F_MANAGERID);
CREATE INDEX IX_TBLCONTACT_NAME ON TBLCONTACT (F_SURNAME, F_GIVENNAME);

CREATE TABLE TBLACCIND (
    F_ACCID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID) ON DELETE CASCADE,
    F_INDIDX         INT          NOT NULL REFERENCES TURINDUSTRY (F_INDIDX),
    F_ISPRIMARY      BIT          NOT NULL DEFAULT 0,
    F_DESCRIPT       TEXT         NULL COLLATE NOCASE,
    PRIMARY KEY (F_ACCID, F_INDIDX)
);
CREATE UNIQUE INDEX UX_TBLACCIND_PRIMARY ON TBLACCIND (F_ACCID) WHERE F_ISPRIMARY = 1;
CREATE INDEX IX_TBLACCIND_INDIDX ON TBLACCIND (F_INDIDX);

-- One account-information record per account; its title set is the installation's.
CREATE TABLE TBLACCINFO (
    F_AIID           VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_AITID          VARCHAR(36)  NULL COLLATE NOCASE,
    F_ACCID          VARCHAR(36)  NOT NULL UNIQUE COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID) ON DELETE CASCADE
);

CREATE TABLE TBLACCINFOTITLE (
    F_AITITLEID      VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_AITID          VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_AITSN          FLOAT        NULL,
    F_AITITLE        VARCHAR(128) NULL COLLATE NOCASE
);
CREATE INDEX IX_TBLACCINFOTITLE_SET ON TBLACCINFOTITLE (F_AITID, F_AITSN);

CREATE TABLE TBLACCINFOITEM (
    F_AIID           VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCINFO (F_AIID) ON DELETE CASCADE,
    F_AITITLEID      VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCINFOTITLE (F_AITITLEID) ON DELETE CASCADE,
    F_AIITEM         VARCHAR(255) NULL COLLATE NOCASE,
    F_MEMO           TEXT         NULL COLLATE NOCASE,
    PRIMARY KEY (F_AIID, F_AITITLEID)
);
CREATE INDEX IX_TBLACCINFOITEM_TITLE ON TBLACCINFOITEM (F_AITITLEID);

-- The installation's title set, and the account-information record of every account there is
-- (the own company's with a fixed key).
UPDATE TBLSYSINFO SET F_AITID = '00000000-0000-0000-0000-000000000010' WHERE F_AITID IS NULL;
INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID)
SELECT '00000000-0000-0000-0000-000000000011', S.F_AITID, S.F_ACCID FROM TBLSYSINFO AS S;
INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID)
SELECT upper(substr(G, 1, 8) || '-' || substr(G, 9, 4) || '-' || substr(G, 13, 4) || '-' || substr(G, 17, 4)
             || '-' || substr(G, 21, 12)),
       (SELECT F_AITID FROM TBLSYSINFO), F_ACCID
FROM (SELECT hex(randomblob(16)) AS G, F_ACCID FROM TBLACCOUNT
      WHERE F_ACCID NOT IN (SELECT F_ACCID FROM TBLACCINFO));

-- Views. Password columns are never part of them.
CREATE VIEW VW_ACCOUNT AS
SELECT A.*, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY, P.F_UID AS PRIM_ID,
       D.F_ADDRID AS M_ADDR_ID, D.F_ADDRDETAIL AS M_ADDR_DETAIL, D.F_ADDRCITY AS M_ADDR_CITY,
       D.F_ADDRPROVINCE AS M_ADDR_PROVINCE, D.F_POSTALCODE AS M_ADDR_POSTALCODE,
       D.F_ADDRCOUNTRY AS M_ADDR_COUNTRY, D.F_ADDRSITE AS M_ADDR_SITE
FROM TBLACCOUNT AS A
INNER JOIN TBLACL AS L ON L.F_RECID = A.F_ACCID
LEFT JOIN TBLACL AS P ON P.F_RECID = A.F_ACCID AND P.F_ISPRIMARY = 1
LEFT JOIN TBLADDRESS AS D ON D.F_ACCID = A.F_ACCID AND D.F_ISPRIMARY = 1;

CREATE VIEW VW_CONTACT AS
SELECT C.*, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY, P.F_UID AS PRIM_ID,
       A.F_ACCSNAME AS ACC_SNAME
FROM TBLCONTACT AS C
INNER JOIN TBLACL AS L ON L.F_RECID = C.F_CNTCTID
LEFT JOIN TBLACL AS P ON P.F_RECID = C.F_CNTCTID AND P.F_ISPRIMARY = 1
LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = C.F_ACCID;

CREATE VIEW VW_USER AS
SELECT U.F_UID, U.F_NTDOMAIN, U.F_ULOGINNAME, U.F_VALIDITYPSWD, U.F_PSWDMUSTCHANGE, U.F_ISACTIVE, U.F_ISDBO,
       U.F_ISNTLOGIN, U.F_ISSQLLOGIN, U.F_UNAME, U.F_UCODE, U.F_UROLES, U.F_RMODULEAUTH, U.F_AMODULEAUTH,
       U.F_TEAMID, U.F_LEADERID, U.F_USURNAME, U.F_UGIVENNAME, U.F_NICKNAME, U.F_UPREFIX, U.F_OFFICETEL,
       U.F_OFFICEFAX, U.F_MOBILETEL, U.F_HOMETEL, U.F_EMAIL, U.F_ADDRESS, U.F_SPOUSENAME, U.F_UNO,
       U.F_UJOBTITLE, U.F_UDUTY, U.F_BIRTHDAY, U.F_ANNUAL, U.F_EMPLOYEDTIME, U.F_CREATORID, U.F_CREATTIME,
       U.F_MRMPSNID, U.F_MRMTIME, U.F_MDFCOUNT,
       T.F_TEAMNAME AS TEAM_NAME, LU.F_ULOGINNAME AS LEADER_LOGINNAME, LU.F_USURNAME AS LEADER_SURNAME,
       LU.F_UGIVENNAME AS LEADER_GIVENNAME, CU.F_ULOGINNAME AS CREATOR_LOGINNAME,
       MU.F_ULOGINNAME AS MRMPSN_LOGINNAME
FROM TBLUSER AS U
LEFT JOIN TBLTEAM AS T ON T.F_TEAMID = U.F_TEAMID
LEFT JOIN TBLUSER AS LU ON LU.F_UID = U.F_LEADERID
LEFT JOIN TBLUSER AS CU ON CU.F_UID = U.F_CREATORID
LEFT JOIN TBLUSER AS MU ON MU.F_UID = U.F_MRMPSNID;

CREATE VIEW VW_ACCINFO AS
SELECT F_AIID, F_AITID, F_ACCID FROM TBLACCINFO;

-- Reference rows.
INSERT INTO TURINDUSTRY (F_INDNAME, F_INDCNAME, F_INDCODE, F_INDCDTYPE) VALUES
    ('Agriculture, forestry and fishing', '农、林、牧、渔业', 'A', 'ISIC'),
    ('Mining and quarrying', '采矿业', 'B', 'ISIC'),
    ('Manufacturing', '制造业', 'C', 'ISIC'),
    ('Electricity, gas and steam supply', '电力、燃气及蒸汽供应业', 'D', 'ISIC'),
    ('Water supply and waste management', '供水及废物管理业', 'E', 'ISIC'),
    ('Construction', '建筑业', 'F', 'ISIC'),
    ('Wholesale and retail trade', '批发和零售业', 'G', 'ISIC'),
    ('Transportation and storage', '交通运输和仓储业', 'H', 'ISIC'),
    ('Accommodation and food service', '住宿和餐饮业', 'I', 'ISIC'),
    ('Information and communication', '信息和通信业', 'J', 'ISIC'),
    ('Financial and insurance activities', '金融和保险业', 'K', 'ISIC'),
    ('Real estate activities', '房地产业', 'L', 'ISIC'),
    ('Professional, scientific and technical activities', '专业、科学和技术服务业', 'M', 'ISIC'),
    ('Administrative and support services', '行政和支持服务业', 'N', 'ISIC'),
    ('Public administration and defence', '公共管理和国防', 'O', 'ISIC'),
    ('Education', '教育', 'P', 'ISIC'),
    ('Human health and social work', '卫生和社会工作', 'Q', 'ISIC'),
    ('Arts, entertainment and recreation', '文化、体育和娱乐业', 'R', 'ISIC'),
    ('Other service activities', '其他服务业', 'S', 'ISIC'),
    ('Activities of households as employers', '家庭雇佣活动', 'T', 'ISIC'),
    ('Extraterritorial organizations', '国际组织', 'U', 'ISIC');

INSERT INTO TURTIMEZONE (F_TZNAME, F_TZCNAME) VALUES
    ('(UTC-12:00) International Date Line West', '(UTC-12:00) 国际日期变更线西'),
    ('(UTC-11:00) Coordinated Universal Time-11', '(UTC-11:00) 协调世界时-11'),
    ('(UTC-10:00) Hawaii', '(UTC-10:00) 夏威夷'),
    ('(UTC-09:00) Alaska', '(UTC-09:00) 阿拉斯加'),
    ('(UTC-08:00) Pacific Time (US & Canada)', '(UTC-08:00) 太平洋时间(美国和加拿大)'),
    ('(UTC-07:00) Mountain Time (US & Canada)', '(UTC-07:00) 山地时间(美国和加拿大)'),
    ('(UTC-06:00) Central Time (US & Canada)', '(UTC-06:00) 中部时间(美国和加拿大)'),
    ('(UTC-05:00) Eastern Time (US & Canada)', '(UTC-05:00) 东部时间(美国和加拿大)'),
    ('(UTC-04:00) Atlantic Time (Canada)', '(UTC-04:00) 大西洋时间(加拿大)'),
    ('(UTC-03:00) Brasilia', '(UTC-03:00) 巴西利亚'),
    ('(UTC-02:00) Coordinated Universal Time-02', '(UTC-02:00) 协调世界时-02'),
    ('(UTC-01:00) Azores', '(UTC-01:00) 亚速尔群岛'),
    ('(UTC+00:00) London, Dublin, Lisbon', '(UTC+00:00) 伦敦，都柏林，里斯本'),
    ('(UTC+01:00) Berlin, Paris, Rome, Madrid', '(UTC+01:00) 柏林，巴黎，罗马，马德里'),
    ('(UTC+02:00) Athens, Helsinki, Cairo', '(UTC+02:00) 雅典，赫尔辛基，开罗'),
    ('(UTC+03:00) Moscow, Istanbul, Riyadh', '(UTC+03:00) 莫斯科，伊斯坦布尔，利雅得'),
    ('(UTC+04:00) Dubai, Baku', '(UTC+04:00) 迪拜，巴库'),
    ('(UTC+05:00) Tashkent, Karachi', '(UTC+05:00) 塔什干，卡拉奇'),
    ('(UTC+05:30) New Delhi, Mumbai', '(UTC+05:30) 新德里，孟买'),
    ('(UTC+06:00) Dhaka, Almaty', '(UTC+06:00) 达卡，阿拉木图'),
    ('(UTC+07:00) Bangkok, Hanoi, Jakarta', '(UTC+07:00) 曼谷，河内，雅加达'),
    ('(UTC+08:00) Beijing, Hong Kong, Singapore, Taipei', '(UTC+08:00) 北京，香港，新加坡，台北'),
    ('(UTC+09:00) Tokyo, Seoul', '(UTC+09:00) 东京，首尔'),
    ('(UTC+10:00) Sydney, Melbourne', '(UTC+10:00) 悉尼，墨尔本'),
    ('(UTC+11:00) Solomon Islands, New Caledonia', '(UTC+11:00) 所罗门群岛，新喀里多尼亚'),
    ('(UTC+12:00) Auckland, Wellington', '(UTC+12:00) 奥克兰，惠灵顿');

INSERT INTO TUCCOUNTRY (F_ADDRCOUNTRY) VALUES
    ('China'), ('United States'), ('Japan'), ('Germany'), ('United Kingdom'), ('France'), ('Italy'),
    ('Canada'), ('Australia'), ('Singapore'), ('Korea'), ('India'), ('Brazil'), ('Russia'), ('Spain'),
    ('Netherlands'), ('Switzerland'), ('Sweden'),
    ('中国'), ('美国'), ('日本'), ('德国'), ('英国'), ('法国'), ('意大利'), ('加拿大'), ('澳大利亚'),
    ('新加坡'), ('韩国'), ('印度'), ('巴西'), ('俄罗斯'), ('西班牙'), ('荷兰'), ('瑞士'), ('瑞典');

INSERT INTO TUCPROVINCE (F_ADDRPROVINCE) VALUES
    ('Beijing'), ('Tianjin'), ('Hebei'), ('Shanxi'), ('Inner Mongolia'), ('Liaoning'), ('Jilin'),
    ('Heilongjiang'), ('Shanghai'), ('Jiangsu'), ('Zhejiang'), ('Anhui'), ('Fujian'), ('Jiangxi'),
    ('Shandong'), ('Henan'), ('Hubei'), ('Hunan'), ('Guangdong'), ('Guangxi'), ('Hainan'), ('Chongqing'),
    ('Sichuan'), ('Guizhou'), ('Yunnan'), ('Tibet'), ('Shaanxi'), ('Gansu'), ('Qinghai'), ('Ningxia'),
    ('Xinjiang'), ('Hong Kong'), ('Macao'), ('Taiwan'),
    ('北京'), ('天津'), ('河北'), ('山西'), ('内蒙古'), ('辽宁'), ('吉林'), ('黑龙江'), ('上海'), ('江苏'),
    ('浙江'), ('安徽'), ('福建'), ('江西'), ('山东'), ('河南'), ('湖北'), ('湖南'), ('广东'), ('广西'),
    ('海南'), ('重庆'), ('四川'), ('贵州'), ('云南'), ('西藏'), ('陕西'), ('甘肃'), ('青海'), ('宁夏'),
    ('新疆'), ('香港'), ('澳门'), ('台湾');

INSERT INTO TUCNAMEPREFIX (F_PREFIX) VALUES
    ('Mr.'), ('Ms.'), ('Mrs.'), ('Dr.'), ('Prof.'),
    ('先生'), ('女士'), ('小姐'), ('博士'), ('教授');

INSERT INTO TPCACCTYPE (F_UID, F_ACCTYPE) VALUES
    (-1, 'Customer'), (-1, 'Prospect'), (-1, 'Partner'), (-1, 'Reseller'), (-1, 'Supplier'),
    (-1, '客户'), (-1, '潜在客户'), (-1, '合作伙伴'), (-1, '经销商'), (-1, '供应商');

INSERT INTO TPCACCSTATUS (F_UID, F_ACCSTATUS) VALUES
    (-1, 'Active'), (-1, 'Inactive'), (-1, 'On hold'),
    (-1, '活跃'), (-1, '停用'), (-1, '暂停');

-- The first administrator (the database owner) may browse, create and change accounts and
-- contacts in every range, and keep the own company and its briefing: every cell those record
-- types have. A database made later gets the same when its first administrator is listed.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX IN (1, 2, 10, 17)
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);

-- The grids of the account and contact screens keep their users' column layouts.
INSERT INTO SYSTBLGRIDFRAME (F_GFID, F_GFNAME) VALUES
    (101, 'Accounts'), (102, 'Contacts'), (103, 'PickAccount'), (104, 'ParentAccount'),
    (105, 'SalesTeamMembers'), (106, 'AllMembers'), (107, 'AccountAddresses'), (108, 'ContactAddresses'),
    (109, 'CompanyAddresses'), (110, 'AccountIndustries'), (111, 'AddIndustries'), (112, 'PickContact'),
    (113, 'PickManager'), (114, 'AccountContacts'), (115, 'AccountOrganization'), (116, 'CompanyBriefing'),
    (117, 'VerifyAccount'), (118, 'VerifyContact');
