-- SYSTBLENUMINFO: the reference tables the system manager's reference-tables screen maintains, one
-- row per table with its display name, its kind (1: an index column the database numbers plus name
-- columns; 2: a suggestion list keyed by its text; 3: a per-user list whose shared rows, F_UID = -1,
-- the screen edits) and up to eight columns with their labels, the first the order of the list.
-- Being listed here puts a table's changes under the own-company right (type 17, public range) of
-- the operation, for administrators too; what the dictionary lets every user do with it (a new
-- suggestion or currency, his own rows of a per-user list) stays open. Tables whose rows the
-- programs use by their numbers (audit opinions, activity states, repeat frequencies, category
-- types) are not listed. Every session reads this table; only schema steps write it, and a step that
-- adds a reference table adds its row.

CREATE TABLE SYSTBLENUMINFO (
    F_TBLNAME        VARCHAR(64)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ENTITYNAME     VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_ENUMTYPE       INT          NOT NULL CHECK (F_ENUMTYPE IN (1, 2, 3)),
    F_FIELDCOUNT     INT          NOT NULL CHECK (F_FIELDCOUNT BETWEEN 1 AND 8),
    F_FIELDNAME1      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL1     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME2      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL2     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME3      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL3     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME4      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL4     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME5      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL5     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME6      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL6     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME7      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL7     VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDNAME8      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FIELDLABEL8     VARCHAR(64)  NULL COLLATE NOCASE
);

INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_FIELDNAME3, F_FIELDLABEL3, F_FIELDNAME4, F_FIELDLABEL4) VALUES
    ('TPCACCSTATUS', 'Account states', 3, 1, 'F_ACCSTATUS', 'Account state', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TPCACCTYPE', 'Account types', 3, 1, 'F_ACCTYPE', 'Account type', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TPCACTTYPE', 'Activity types', 3, 1, 'F_ACTTYPE', 'Activity type', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TPCOPPCLSRSN', 'Opportunity close reasons', 3, 1, 'F_OCLSRDESCRIPT', 'Close reason', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TPCOPPCNTCTROLE', 'Opportunity contact roles', 3, 1, 'F_ROLE', 'Contact role', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TUCACTPRIORITY', 'Priority suggestions', 2, 1, 'F_ACTPRIORITY', 'Priority', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TUCCOUNTRY', 'Countries', 2, 1, 'F_ADDRCOUNTRY', 'Country', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TUCNAMEPREFIX', 'Name prefixes', 2, 1, 'F_PREFIX', 'Prefix', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TUCPROVINCE', 'Provinces', 2, 1, 'F_ADDRPROVINCE', 'Province', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TUCSITE', 'Sites', 2, 1, 'F_ADDRSITE', 'Site', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TURACTPRIORITY', 'Activity priorities', 1, 1, 'F_ACTPRIORITY', 'Priority', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TURCLUESRC', 'Lead sources', 1, 1, 'F_CLUESRCDESCRIPT', 'Lead source', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TURCURRENCY', 'Currencies', 1, 4, 'F_CURRCODE', 'Code', 'F_CURRSIGN', 'Sign', 'F_CURRNAME', 'Name', 'F_CURRCOUNTRY', 'Country'),
    ('TUREXPNSTYPE', 'Expense types', 1, 4, 'F_EPITYPE', 'Expense type', 'F_PERSONALEXP', 'Personal expense', 'F_EPIRPTTYPEIDX', 'Report type', 'F_EPISTTYPEIDX', 'Statistic type'),
    ('TURINDUSTRY', 'Industries', 1, 4, 'F_INDNAME', 'Industry', 'F_INDCNAME', 'Chinese name', 'F_INDCODE', 'Code', 'F_INDCDTYPE', 'Code type'),
    ('TURINFLUENCE', 'Influences', 1, 1, 'F_INFLUENCE', 'Influence', NULL, NULL, NULL, NULL, NULL, NULL),
    ('TURPAYMTYPE', 'Payment types', 1, 2, 'F_PAYMDESCRIPT', 'Payment type', 'F_PAYMCDESCRIPT', 'Chinese name', NULL, NULL, NULL, NULL),
    ('TURTIMEZONE', 'Time zones', 1, 2, 'F_TZNAME', 'Time zone', 'F_TZCNAME', 'Chinese name', NULL, NULL, NULL, NULL);
