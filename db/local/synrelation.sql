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
