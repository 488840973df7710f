-- TBLPRDPICTURE: the picture files of a product, one row per stored file (TBLFILE) linked to it. The
-- file row and its link are made and removed together; removing the file row (the picture list
-- deletes it first) or the product takes the link with it.
CREATE TABLE TBLPRDPICTURE (
    F_PRDID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLPRODUCT (F_PRDID) ON DELETE CASCADE,
    F_FILEID         VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLFILE (F_FILEID) ON DELETE CASCADE,
    PRIMARY KEY (F_PRDID, F_FILEID)
);
CREATE INDEX IX_TBLPRDPICTURE_FILEID ON TBLPRDPICTURE (F_FILEID);
