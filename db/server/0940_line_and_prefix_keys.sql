-- The lines of quotations and contracts (TBLQTITEM) and the name prefixes (TUCNAMEPREFIX) get
-- primary keys: the data server names the rows a client's write chose by the table's key, and on
-- PostgreSQL a table without one has no stable name for a row. SQLite adds no key to a table that
-- exists, so each table is built again beside the old one, filled from it, and takes its place.
--
-- A line gets a number of its own, F_QTITEMIDX, which the database gives to every new line (the
-- statements that add lines name the columns they fill, so they are unchanged); the lines there
-- are numbered in the order they were written.

CREATE TABLE TBLQTITEM_KEYED (
    F_QTITEMIDX      INTEGER      PRIMARY KEY,
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_PRDID          VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_PLID           VARCHAR(36)  NULL COLLATE NOCASE,
    F_SEQUENCENO     INT          NULL,
    F_DESCRIPT       TEXT         NULL COLLATE NOCASE,
    F_QLISTUNUSED1   VARCHAR(64)  NULL COLLATE NOCASE,
    F_QLISTUNUSED2   VARCHAR(64)  NULL COLLATE NOCASE,
    F_QLISTUNUSED3   VARCHAR(64)  NULL COLLATE NOCASE,
    F_CATCURRIDX     INT          NULL,
    F_CATPRICE       MONEY        NULL,
    F_NETCURRIDX     INT          NULL,
    F_NETPRICE       MONEY        NULL,
    F_PRDCOUNT       DOUBLE       NOT NULL DEFAULT 1
);

INSERT INTO TBLQTITEM_KEYED (F_HOSTRECID, F_PRDID, F_PLID, F_SEQUENCENO, F_DESCRIPT, F_QLISTUNUSED1,
    F_QLISTUNUSED2, F_QLISTUNUSED3, F_CATCURRIDX, F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT)
SELECT F_HOSTRECID, F_PRDID, F_PLID, F_SEQUENCENO, F_DESCRIPT, F_QLISTUNUSED1,
    F_QLISTUNUSED2, F_QLISTUNUSED3, F_CATCURRIDX, F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT
FROM TBLQTITEM
ORDER BY rowid;

DROP TABLE TBLQTITEM;
ALTER TABLE TBLQTITEM_KEYED RENAME TO TBLQTITEM;
CREATE INDEX IX_TBLQTITEM_HOST ON TBLQTITEM (F_HOSTRECID);

-- A prefix is its own key, as the other suggestion lists' values are (TUCCOUNTRY, TUCPROVINCE,
-- TUCSITE). The list was read with DISTINCT, so a prefix written twice (in any case) showed once; it
-- is kept once, as first written.
CREATE TABLE TUCNAMEPREFIX_KEYED (
    F_PREFIX         VARCHAR(8)   NOT NULL PRIMARY KEY COLLATE NOCASE
);

INSERT OR IGNORE INTO TUCNAMEPREFIX_KEYED (F_PREFIX)
SELECT F_PREFIX FROM TUCNAMEPREFIX ORDER BY rowid;

DROP TABLE TUCNAMEPREFIX;
ALTER TABLE TUCNAMEPREFIX_KEYED RENAME TO TUCNAMEPREFIX;

UPDATE SYSTBLCONTENT SET F_RECIDFIELD = 'F_QTITEMIDX' WHERE F_TBLNAME = 'TBLQTITEM';
UPDATE SYSTBLCONTENT SET F_RECIDFIELD = 'F_PREFIX' WHERE F_TBLNAME = 'TUCNAMEPREFIX';
