-- T_PSYNCLINK: which item of which store collection a user's record was last synchronised with. One
-- row per (user, item type, collection, record), and per (user, item type, collection, item UID): a
-- record is linked to one item and an item to one record. Items are named by href and UID, never by
-- their place in a list. F_RECMDFCOUNT is the record's change count (its F_MDFCOUNT, a name the server
-- keeps for its own columns) and F_ETAG the item's version at the last synchronisation, so either
-- side's later change is seen. The rows are their user's alone (read scope below); they go with the
-- user.
--   F_ITEMTYPE    10 contacts, 20 tasks, 30 calendar;
--   F_RECID       the record's key (contact id, activity id);
--   F_COLLECTION  the store's collection id (store account name and collection, as the client joins them);
--   F_ITEMUID, F_HREF, F_ETAG  the item's UID, its address in the collection and its version;
--   F_SYNCTIME    when the link was last written.
CREATE TABLE T_PSYNCLINK (
    F_UID            INT           NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_ITEMTYPE       INT           NOT NULL CHECK (F_ITEMTYPE IN (10, 20, 30)),
    F_RECID          VARCHAR(64)   NOT NULL,
    F_COLLECTION     VARCHAR(255)  NOT NULL,
    F_ITEMUID        VARCHAR(255)  NOT NULL,
    F_HREF           VARCHAR(255)  NOT NULL,
    F_ETAG           VARCHAR(128)  NOT NULL DEFAULT '',
    F_RECMDFCOUNT    INT           NOT NULL DEFAULT 0,
    F_SYNCTIME       DATETIME      NULL,
    PRIMARY KEY (F_UID, F_ITEMTYPE, F_COLLECTION, F_RECID)
);

CREATE UNIQUE INDEX UX_T_PSYNCLINK_ITEM ON T_PSYNCLINK (F_UID, F_ITEMTYPE, F_COLLECTION, F_ITEMUID);

INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT MAX(F_TBLID) + 1, 'T_PSYNCLINK', 'Personal synchronisation links', 0, '',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1
FROM SYSTBLCONTENT;

-- A user's own rows only, administrators included: the links say nothing another user needs.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSADMINALL) VALUES
    ('T_PSYNCLINK', 0, 'F_UID = %SELF_UID%', 0);
