-- MergeObject: the merge objects the Word merge library offers (its merge-field catalogue), one row
-- per object. ObjectName is the object's internal name and its key in the catalogue (unique, letter
-- case not counted); EnglishObjectName and ChineseObjectName are its names in the two user-interface
-- languages. IsGroup is -1 for an object whose fields are inserted together as one table
-- (GroupType "Grid") or one numbered line (GroupType "List") under a bookmark named GroupName, 0 for
-- an object whose fields are inserted one by one. ObjectSort orders the catalogue; ObjectType is what
-- callers choose objects by (the correspondence screens read 'AutoCorr').
-- Fields of an object are the rows of MergeFields whose HostID is its ObjectID.
CREATE TABLE MergeObject (
    ObjectID          INTEGER NOT NULL PRIMARY KEY,
    ObjectName        TEXT    NOT NULL UNIQUE COLLATE NOCASE CHECK (ObjectName <> ''),
    EnglishObjectName TEXT    NOT NULL CHECK (EnglishObjectName <> ''),
    ChineseObjectName TEXT    NOT NULL CHECK (ChineseObjectName <> ''),
    IsGroup           INTEGER NOT NULL DEFAULT 0 CHECK (IsGroup IN (-1, 0)),
    GroupName         TEXT,
    GroupType         TEXT,
    ObjectSort        INTEGER NOT NULL,
    ObjectType        TEXT    NOT NULL
);

-- The correspondence objects: the request with its opportunity, the contact and the contact's
-- account, and the recipients as one table and as numbered lines.
INSERT INTO MergeObject (ObjectID, ObjectName, EnglishObjectName, ChineseObjectName, IsGroup, GroupName, GroupType, ObjectSort, ObjectType) VALUES
    (1, 'CorrOpportunity', 'Opportunity',     '商机',       0, NULL,            NULL,   1, 'AutoCorr'),
    (2, 'CorrContact',     'Contact',         '联系人',     0, NULL,            NULL,   2, 'AutoCorr'),
    (3, 'ContactAccount',  'Account',         '客户',       0, NULL,            NULL,   3, 'AutoCorr'),
    (4, 'RecipientGrid',   'Recipient Table', '收件人表格', -1, 'RecipientGrid', 'Grid', 4, 'AutoCorr'),
    (5, 'RecipientList',   'Recipient List',  '收件人列表', -1, 'RecipientList', 'List', 5, 'AutoCorr');
