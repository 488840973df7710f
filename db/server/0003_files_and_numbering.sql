-- Stored files and document numbering, the tables behind the database's own procedures.
-- TBLFILE: file contents live in F_FDATA and grow block by block during an upload; F_FSIZE is the
-- byte count the server sets when an upload is submitted.
-- TBLSNPREFIX: one row per numbered field with its prefix; F_FIELDNAME names the field whose numbers
-- use the prefix. Administrators change prefixes; rows are never added or removed by programs.
-- TBLSERIALNO: per user and numbered field the next tail and the smallest tail.

CREATE TABLE TBLFILE (
    F_FILEID         VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_FNAME          VARCHAR(32)  NULL COLLATE NOCASE,
    F_FTYPE          VARCHAR(8)   NULL COLLATE NOCASE,
    F_FSIZE          INT          NOT NULL DEFAULT 0,
    F_FDATA          BLOB         NULL
);

CREATE TABLE TBLSNPREFIX (
    F_FIELDID        INT          NOT NULL PRIMARY KEY,
    F_FIELDNAME      VARCHAR(32)  NOT NULL UNIQUE COLLATE NOCASE,
    F_FIELDDISPLABEL VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_SNPREFIX       VARCHAR(16)  NOT NULL CHECK (F_SNPREFIX <> '') COLLATE NOCASE
);

INSERT INTO TBLSNPREFIX (F_FIELDID, F_FIELDNAME, F_FIELDDISPLABEL, F_SNPREFIX) VALUES
    (1, 'F_EPNO',  'Expense Report No.', 'EP'),
    (2, 'F_QTLNO', 'Quotation No.',      'QT'),
    (3, 'F_SCNO',  'Contract No.',       'SC'),
    (4, 'F_PPSNO', 'Proposal No.',       'PP');

CREATE TABLE TBLSERIALNO (
    F_UID            INT          NOT NULL,
    F_FIELDNAME      VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_NEXTTAIL       INT          NOT NULL DEFAULT 1,
    F_MINTAIL        INT          NOT NULL DEFAULT 1,
    PRIMARY KEY (F_UID, F_FIELDNAME)
);
