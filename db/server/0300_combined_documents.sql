-- Combined documents: the trees of folders and files that contracts, proposals and their templates
-- carry (the host names the root node in its F_NODEID), and the data server's bookkeeping of who has
-- a tree open.
--
-- TBLCDNODE: one row per node; F_PNODEID is the parent (NULL for a root). A node whose F_MASK has bit
-- 0x80000000 set is a folder, any other node a leaf with its file in TBLFILE (F_FILEID is a plain id
-- like every other file reference: the file row goes first when its node is deleted). The parent
-- reference is checked at commit, because a tree is written and taken apart in one transaction in
-- whatever order its nodes come. A node can never become its own ancestor: the deletion of a tree
-- walks it from the root and must end.
--
-- TEMPCDSTATUS: one row per host record whose tree was opened or asked about, with the host's owner
-- and lock copied from the record and the number of openings by the owner and by other users. The
-- key keeps two sessions that open a tree for the first time at once from creating two rows. The
-- counts are bookkeeping of the running server only: the server sets them to 0 when it starts, so
-- counts of sessions that ended with an earlier run never block anybody (host and lock stay).

CREATE TABLE TBLCDNODE (
    F_NODEID         VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_PNODEID        VARCHAR(36)  NULL COLLATE NOCASE
                     REFERENCES TBLCDNODE (F_NODEID) DEFERRABLE INITIALLY DEFERRED,
    F_NODESIDX       INT          NOT NULL DEFAULT 0,
    F_NODENAME       VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_COMMENT        VARCHAR(256) NULL COLLATE NOCASE,
    F_MASK           INT          NOT NULL DEFAULT 0,
    F_TAG            VARCHAR(64)  NULL COLLATE NOCASE,
    F_FILEID         VARCHAR(36)  NULL COLLATE NOCASE,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0,
    CHECK (F_PNODEID IS NULL OR F_PNODEID <> F_NODEID)
);
CREATE INDEX IX_TBLCDNODE_PNODEID ON TBLCDNODE (F_PNODEID);
CREATE INDEX IX_TBLCDNODE_FILEID ON TBLCDNODE (F_FILEID);

-- A new parent must not lie inside the node's own sub-tree.
CREATE TRIGGER TR_TBLCDNODE_NOLOOP_UPDATE
BEFORE UPDATE OF F_PNODEID ON TBLCDNODE
WHEN NEW.F_PNODEID IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'A combined-document node can not be moved into its own sub-tree.')
    WHERE EXISTS (
        WITH RECURSIVE ANCESTOR(ID, DEPTH) AS (
            SELECT NEW.F_PNODEID, 0
            UNION
            SELECT N.F_PNODEID, A.DEPTH + 1 FROM TBLCDNODE AS N JOIN ANCESTOR AS A ON N.F_NODEID = A.ID
            WHERE N.F_PNODEID IS NOT NULL AND A.DEPTH < 100000
        )
        SELECT 1 FROM ANCESTOR WHERE ID = NEW.F_NODEID COLLATE NOCASE
    );
END;

CREATE TABLE TEMPCDSTATUS (
    F_HOSTRECID      VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_NODEID         VARCHAR(36)  NULL COLLATE NOCASE,
    F_HOSTUID        INT          NOT NULL,
    F_LOCKED         BIT          NOT NULL DEFAULT 0,
    F_HOEDITINGCOUNT INT          NOT NULL DEFAULT 0 CHECK (F_HOEDITINGCOUNT >= 0),
    F_COEDITINGCOUNT INT          NOT NULL DEFAULT 0 CHECK (F_COEDITINGCOUNT >= 0)
);

-- The nodes with the names of their creator and last modifier and the facts of their file.
CREATE VIEW VW_CDNODE AS
SELECT N.F_NODEID, N.F_PNODEID, N.F_NODESIDX, N.F_NODENAME, N.F_COMMENT, N.F_MASK, N.F_TAG, N.F_FILEID,
       N.F_CREATORID, N.F_CREATTIME, N.F_MRMPSNID, N.F_MRMTIME, N.F_MDFCOUNT,
       C.F_ULOGINNAME AS CREATOR_LOGINNAME, C.F_USURNAME AS CREATOR_SURNAME, C.F_UGIVENNAME AS CREATOR_GIVENNAME,
       M.F_ULOGINNAME AS MRMPSN_LOGINNAME, M.F_USURNAME AS MRMPSN_SURNAME, M.F_UGIVENNAME AS MRMPSN_GIVENNAME,
       F.F_FNAME AS FILE__NAME, F.F_FSIZE AS FILE__SIZE, F.F_FTYPE AS FILE__TYPE
FROM TBLCDNODE AS N
    LEFT JOIN TBLUSER AS C ON C.F_UID = N.F_CREATORID
    LEFT JOIN TBLUSER AS M ON M.F_UID = N.F_MRMPSNID
    LEFT JOIN TBLFILE AS F ON F.F_FILEID = N.F_FILEID;
