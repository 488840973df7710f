-- Notes, attachments and category values: the rows that hang on a record by its id and go with it
-- when the record is deleted or destroyed from the recycle bin. A host record can sit in any of
-- several tables, so F_HOSTRECID carries no foreign key; the server removes these rows itself
-- (the dictionary flags ATTNOTE, ATTATTACH and CATEGORY of the host's table say which apply).
--
-- TBLNOTE: F_SHAREABLE 1 public, 0 personal (seen only by F_CREATORID, which clients write
-- themselves because a note that becomes personal is handed to its writer).
-- TBLATTACHMENT: the stored file of an attachment is F_FILEID in TBLFILE; it is deleted together
-- with the attachment row. Like every other F_FILEID it is a plain id, since the file row is
-- removed first when the host goes.
-- TBLRECCAT: one row per category assigned to a record, with the chosen value; its key is the pair
-- (F_HOSTRECID, F_CATID), so one category is assigned to a record at most once.

CREATE TABLE TBLNOTE (
    F_NOTEID         VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_SHAREABLE      BIT          NOT NULL DEFAULT 1,
    F_NOTETYPE       VARCHAR(64)  NULL COLLATE NOCASE,
    F_NOTE           TEXT         NULL COLLATE NOCASE,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_TBLNOTE_HOST ON TBLNOTE (F_HOSTRECID);

CREATE TABLE TBLATTACHMENT (
    F_ATTCHID        VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_SHAREABLE      BIT          NOT NULL DEFAULT 1,
    F_FILEID         VARCHAR(36)  NULL COLLATE NOCASE,
    F_ATTDESCRIPT    TEXT         NULL COLLATE NOCASE,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_TBLATTACHMENT_HOST ON TBLATTACHMENT (F_HOSTRECID);

CREATE TABLE TBLRECCAT (
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_CATID          VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_CVID           VARCHAR(36)  NULL COLLATE NOCASE,
    F_COMMENTS       TEXT         NULL COLLATE NOCASE,
    PRIMARY KEY (F_HOSTRECID, F_CATID)
);
CREATE INDEX IX_TBLRECCAT_CATID ON TBLRECCAT (F_CATID);
