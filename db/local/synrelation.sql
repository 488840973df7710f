-- SynRelation: the synchronisation's field map, one row per system column and item property of one
-- table (TBLCONTACT contacts, TBLACTIVITY tasks, VW_CALENDAR appointments), read in the table's order;
-- EnglishName is the column in the rows read from the server and, when it begins with "F_", the
-- column written back; OutlookName is the field-map name of the item property (libs/sync/README.md).
-- SynFields: how a column is written into SQL text: FieldType 1 to 8 (1, 7 numbers; 2, 8 texts cut to
-- FieldSize bytes; 3 truth; 4 date; 5 time; 6 date and time). The rows come with the transfers. The
-- columns the data server keeps for itself are never written by clients: a row naming one is refused.
CREATE TABLE SynRelation (
    QuorvelTblName TEXT NOT NULL CHECK (QuorvelTblName IN ('TBLCONTACT', 'TBLACTIVITY', 'VW_CALENDAR')),
    EnglishName    TEXT NOT NULL CHECK (EnglishName <> '' AND upper(EnglishName) NOT IN ('F_CREATORID',
                        'F_CREATTIME', 'F_MRMPSNID', 'F_MRMTIME', 'F_MDFCOUNT', 'F_AUDITSTIDX', 'F_ABANDONED',
                        'F_SHARED', 'F_VALIDITYPSWD', 'F_PSWDMUSTCHANGE')),
    OutlookName    TEXT NOT NULL CHECK (OutlookName <> '')
);

CREATE TABLE SynFields (
    FieldName TEXT    NOT NULL CHECK (FieldName <> '' AND upper(FieldName) NOT IN ('F_CREATORID', 'F_CREATTIME',
                          'F_MRMPSNID', 'F_MRMTIME', 'F_MDFCOUNT', 'F_AUDITSTIDX', 'F_ABANDONED', 'F_SHARED',
                          'F_VALIDITYPSWD', 'F_PSWDMUSTCHANGE')),
    FieldType INTEGER NOT NULL,
    FieldSize INTEGER NOT NULL DEFAULT 0 CHECK (FieldSize >= 0)
);

-- The contact map: the rows of "ContactMyContact" and the vCard properties they go with. The company
-- and the contact's business address (the joined ACC_ and O_ADDR_ columns) go into cards only; on
-- the way back they become the contact's account and address. A contact has no column for a name
-- suffix, so the map has no "Suffix" row.
INSERT INTO SynRelation (QuorvelTblName, EnglishName, OutlookName) VALUES
    ('TBLCONTACT', 'F_SURNAME',         'LastName'),
    ('TBLCONTACT', 'F_GIVENNAME',       'FirstName'),
    ('TBLCONTACT', 'F_PREFIX',          'Title'),
    ('TBLCONTACT', 'F_NICKNAME',        'NickName'),
    ('TBLCONTACT', 'F_BIRTHDAY',        'Birthday'),
    ('TBLCONTACT', 'F_ANNUAL',          'Anniversary'),
    ('TBLCONTACT', 'F_SPOUSENAME',      'Spouse'),
    ('TBLCONTACT', 'ACC_SNAME',         'CompanyName'),
    ('TBLCONTACT', 'F_DEPT',            'Department'),
    ('TBLCONTACT', 'F_JOBTITLE',        'JobTitle'),
    ('TBLCONTACT', 'F_CNTCTDESCRIPT',   'Body'),
    ('TBLCONTACT', 'F_EMAIL',           'Email1Address'),
    ('TBLCONTACT', 'F_OFFICETEL',       'BusinessTelephoneNumber'),
    ('TBLCONTACT', 'F_OFFICEFAX',       'BusinessFaxNumber'),
    ('TBLCONTACT', 'F_HOMETEL',         'HomeTelephoneNumber'),
    ('TBLCONTACT', 'F_MOBILETEL',       'MobileTelephoneNumber'),
    ('TBLCONTACT', 'F_ASSNAME',         'AssistantName'),
    ('TBLCONTACT', 'F_ASSTEL',          'AssistantTelephoneNumber'),
    ('TBLCONTACT', 'F_ADDRDETAIL',      'HomeAddressStreet'),
    ('TBLCONTACT', 'F_ADDRCITY',        'HomeAddressCity'),
    ('TBLCONTACT', 'F_ADDRPROVINCE',    'HomeAddressState'),
    ('TBLCONTACT', 'F_POSTALCODE',      'HomeAddressPostalCode'),
    ('TBLCONTACT', 'F_ADDRCOUNTRY',     'HomeAddressCountry'),
    ('TBLCONTACT', 'O_ADDR_DETAIL',     'BusinessAddressStreet'),
    ('TBLCONTACT', 'O_ADDR_CITY',       'BusinessAddressCity'),
    ('TBLCONTACT', 'O_ADDR_PROVINCE',   'BusinessAddressState'),
    ('TBLCONTACT', 'O_ADDR_POSTALCODE', 'BusinessAddressPostalCode'),
    ('TBLCONTACT', 'O_ADDR_COUNTRY',    'BusinessAddressCountry');

-- How the contact conversion writes its columns (TBLCONTACT, and TBLACCOUNT and TBLADDRESS for the
-- account and address it makes); texts are cut to their column's size.
INSERT INTO SynFields (FieldName, FieldType, FieldSize) VALUES
    ('F_CNTCTID', 2, 36), ('F_ACCID', 2, 36), ('F_CNTADDRID', 2, 36), ('F_ADDRID', 2, 36),
    ('F_SURNAME', 2, 16), ('F_GIVENNAME', 2, 16), ('F_PREFIX', 2, 8), ('F_NICKNAME', 2, 32),
    ('F_BIRTHDAY', 4, 8), ('F_ANNUAL', 4, 8), ('F_SPOUSENAME', 2, 32), ('F_DEPT', 2, 32),
    ('F_JOBTITLE', 2, 32), ('F_EMAIL', 2, 64), ('F_OFFICETEL', 2, 64), ('F_OFFICEFAX', 2, 64),
    ('F_HOMETEL', 2, 64), ('F_MOBILETEL', 2, 64), ('F_ASSNAME', 2, 32), ('F_ASSTEL', 2, 64),
    ('F_ADDRDETAIL', 2, 128), ('F_ADDRCITY', 2, 32), ('F_ADDRPROVINCE', 2, 32), ('F_POSTALCODE', 2, 8),
    ('F_ADDRCOUNTRY', 2, 64), ('F_CNTCTDESCRIPT', 2, 256), ('F_ACCSNAME', 2, 160), ('F_ISPRIMARY', 3, 1);

-- The task map: the rows of "ActivityMyActivity" and the VTODO properties they go with, in the order
-- they are carried (the status before the completion, which it decides). The company and the
-- contact's surname go into VTODOs only; on the way back they become the activity's account and
-- contact. "CreationTime" has no row: F_CREATTIME is the data server's stamp.
INSERT INTO SynRelation (QuorvelTblName, EnglishName, OutlookName) VALUES
    ('TBLACTIVITY', 'F_ACTNAME',        'Subject'),
    ('TBLACTIVITY', 'F_ACTPSTIME',      'StartDate'),
    ('TBLACTIVITY', 'F_ACTPETIME',      'DueDate'),
    ('TBLACTIVITY', 'F_ACTSTATUSIDX',   'Status'),
    ('TBLACTIVITY', 'F_ACTCMPLTTIME',   'DateCompleted'),
    ('TBLACTIVITY', 'F_ACTCOMPLETED',   'Complete'),
    ('TBLACTIVITY', 'F_CMPLTRATIO',     'PercentComplete'),
    ('TBLACTIVITY', 'F_ACTTYPE',        'Categories'),
    ('TBLACTIVITY', 'F_ACTPRIORITYIDX', 'Importance'),
    ('TBLACTIVITY', 'F_ACTNEEDALRM',    'ReminderSet'),
    ('TBLACTIVITY', 'F_ACTPLANLOAD',    'TotalWork'),
    ('TBLACTIVITY', 'F_ACTREALLOAD',    'ActualWork'),
    ('TBLACTIVITY', 'ACC_SNAME',        'Companies'),
    ('TBLACTIVITY', 'CONTACT_SURNAME',  'ContactNames');

-- How the task conversion writes its columns (F_ACCID and F_CNTCTID are above).
INSERT INTO SynFields (FieldName, FieldType, FieldSize) VALUES
    ('F_ACTID', 2, 36), ('F_ACTNAME', 2, 128), ('F_ACTPSTIME', 6, 8), ('F_ACTPETIME', 6, 8),
    ('F_ACTSTATUSIDX', 1, 4), ('F_ACTCMPLTTIME', 6, 8), ('F_ACTCOMPLETED', 3, 1), ('F_CMPLTRATIO', 1, 8),
    ('F_ACTTYPE', 2, 32), ('F_ACTPRIORITYIDX', 1, 4), ('F_ACTNEEDALRM', 3, 1), ('F_ACTPLANLOAD', 1, 4),
    ('F_ACTREALLOAD', 1, 4), ('F_ACTORID', 1, 4);
