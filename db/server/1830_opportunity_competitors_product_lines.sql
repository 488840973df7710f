-- An opportunity's competitors and the product lines of product templates.
--
-- TBLOPPCPTT: the competitors of an opportunity, each a competitor account with the rank of its
-- threat (TURCPTTRANK, English and Chinese, numbered 1 high to 3 low) and a note; the rows go with
-- either the opportunity or the account. They are read with their opportunity: a user who may not
-- browse the opportunity reads none of its competitors. The frame OpportunityCompetitor (110) lists
-- an opportunity's competitors with the account's name and the rank's name.
--
-- TBLPRDLINE: the product lines of a product template; a product names its line (F_PRDLINEID).
-- Product lines are read as products (type 7). The products of an opportunity, an account or a
-- contact (the LinkedProduct family) answer the product's model and its line's description too.

CREATE TABLE TURCPTTRANK (
    F_CPTTRANKIDX     INTEGER      PRIMARY KEY,
    F_CPTTRANK        VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_CPTTRANKCNAME   VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURCPTTRANK (F_CPTTRANKIDX, F_CPTTRANK, F_CPTTRANKCNAME) VALUES
    (1, 'High', '高'), (2, 'Medium', '中'), (3, 'Low', '低');

CREATE TABLE TBLOPPCPTT (
    F_OPPID           VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLOPPORTUNITY (F_OPPID) ON DELETE CASCADE,
    F_CPTTACCID       VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID) ON DELETE CASCADE,
    F_CPTTRANKIDX     INT          NULL REFERENCES TURCPTTRANK (F_CPTTRANKIDX) ON DELETE SET NULL,
    F_DESCRIPT        TEXT         NULL COLLATE NOCASE,
    PRIMARY KEY (F_OPPID, F_CPTTACCID)
);
CREATE INDEX IX_TBLOPPCPTT_ACCID ON TBLOPPCPTT (F_CPTTACCID);

CREATE TABLE TBLPRDLINE (
    F_PRDLINEID       VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_PRDTID          VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLPRDTMPLT (F_PRDTID) ON DELETE CASCADE,
    F_PRDLINEDESCRIPT VARCHAR(64)  NULL COLLATE NOCASE
);
CREATE INDEX IX_TBLPRDLINE_PRDTID ON TBLPRDLINE (F_PRDTID);

ALTER TABLE TBLPRODUCT ADD COLUMN F_PRDLINEID VARCHAR(36) NULL COLLATE NOCASE
    REFERENCES TBLPRDLINE (F_PRDLINEID) ON DELETE SET NULL;
CREATE INDEX IX_TBLPRODUCT_PRDLINEID ON TBLPRODUCT (F_PRDLINEID);

-- The dictionary: the competitors are written by every client, as the opportunity's contacts; the
-- threat ranks are a numbered reference table, as the lead sources.
INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT MAX(F_TBLID) + 1, 'TBLOPPCPTT', 'Opportunity competitors', 0, '',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0
FROM SYSTBLCONTENT;
INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT MAX(F_TBLID) + 1, 'TURCPTTRANK', 'Competitor threat ranks', 0, 'F_CPTTRANKIDX',
    0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0
FROM SYSTBLCONTENT;

INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_CENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_CFIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_CFIELDLABEL2,
    F_FIELDNAME3, F_FIELDLABEL3, F_CFIELDLABEL3) VALUES
    ('TURCPTTRANK', 'Competitor threat ranks', '竞争威胁等级', 1, 3,
     'F_CPTTRANKIDX', 'No.', '序号', 'F_CPTTRANK', 'Threat rank', '威胁等级', 'F_CPTTRANKCNAME', 'Chinese name', '中文名称');

-- Read scope: a competitor with its opportunity, a product line as products.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLOPPCPTT', 3, 'TBLOPPORTUNITY', 'F_OPPID', 'F_OPPID');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('TBLPRDLINE', 7);

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('OpportunityCompetitor', 110,
     'SELECT * FROM (
    SELECT C.*, A.F_ACCSNAME, R.F_CPTTRANK AS CPTTRANK_NAME, R.F_CPTTRANKCNAME AS CPTTRANK_CNAME
    FROM TBLOPPCPTT AS C
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = C.F_CPTTACCID
      LEFT JOIN TURCPTTRANK AS R ON R.F_CPTTRANKIDX = C.F_CPTTRANKIDX
) AS Q',
     '', 'F_OPPID = %MASTERRECID%');

UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = 'SELECT * FROM (
    SELECT V.*, P.F_PRDNAME, P.F_PRDSPEC, V.F_PRDCOUNT AS PRD_COUNT, PL.F_PRDLINEDESCRIPT AS PRDLINE_DESCRIPT
    FROM TBLOPPVSPRD AS V
      LEFT JOIN TBLPRODUCT AS P ON P.F_PRDID = V.F_PRDID
      LEFT JOIN TBLPRDLINE AS PL ON PL.F_PRDLINEID = P.F_PRDLINEID
) AS Q'
WHERE F_QBNAME = 'LinkedProduct';

-- Every member of the family takes its body again (as 0920 writes them).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME = 'LinkedProduct');

-- The opportunity reports print the probability as "#0.00%" of a fraction, while a forecast keeps it
-- in percent (0 to 100): the reports answer it as the fraction, so 35 prints as 35.00%.
UPDATE SYSTBLREPORTINFO
SET F_FromSource = replace(F_FromSource, 'F.F_OFCPRBBLT AS FORE_PROBABILITY', 'F.F_OFCPRBBLT / 100.0 AS FORE_PROBABILITY')
WHERE F_ReportName IN ('OpportunityByCity', 'OpportunityByProvince', 'OpportunityByCloseDate', 'OpportunityBySaleStage',
                       'OpportunityBySalesTeam', 'OpportunityList');
