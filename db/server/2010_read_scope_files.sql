-- A stored file is read with the rows that name it (0950's parent rows): an attachment, a combined
-- document's node, a quotation, contract or proposal, a quotation template, a correspondence request
-- or template, a product's picture link. A file row is read when every such row that names it is,
-- so free reads list only the files of rows the user may read; the data server's long-data calls
-- judge a file by the same rule. A file no row names yet (one just stored, before its record is
-- saved) is left to every user, as rows that name no record of their parent are.
--
-- A product's pictures are read with their product.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLPRDPICTURE',  7, 'TBLPRODUCT',    'F_PRDID',   'F_PRDID');

INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLFILE',        0, 'TBLATTACHMENT', 'F_FILEID',  'F_FILEID'),
    ('TBLFILE',        7, 'TBLPRDPICTURE', 'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       12, 'TBLQTLIST',     'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       13, 'TBLSLCNTRCT',   'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       14, 'TBLPROPOSAL',   'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       14, 'TBLCDNODE',     'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       15, 'TBLCRSPDTMPLT', 'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       20, 'TBLCRSPD',      'F_FILEID',  'F_FILEID'),
    ('TBLFILE',       23, 'TBLQTLTMPLT',   'F_FILEID',  'F_FILEID');

-- The rule probes each of those tables by the file's id.
CREATE INDEX IX_TBLATTACHMENT_FILEID ON TBLATTACHMENT (F_FILEID);
CREATE INDEX IX_TBLQTLIST_FILEID ON TBLQTLIST (F_FILEID);
CREATE INDEX IX_TBLSLCNTRCT_FILEID ON TBLSLCNTRCT (F_FILEID);
CREATE INDEX IX_TBLPROPOSAL_FILEID ON TBLPROPOSAL (F_FILEID);
CREATE INDEX IX_TBLQTLTMPLT_FILEID ON TBLQTLTMPLT (F_FILEID);
