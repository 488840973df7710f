-- The products and price lists screens.
--
-- TURMKTORT, TURPRICEGOAL: the market orientations and pricing goals a price list names (one of each
-- may be marked primary), numbered reference tables in both languages kept by the administrators.
-- TUCPRDUNIT: the suggested units of product templates, a suggestion list keyed by its text with
-- the language of each shared entry (0960's F_LANGUAGE).
-- TBLPRODUCT.F_ISCOMPETITOR: a competitor's product (its company is then the competitor); the
-- product list shows own and competitors' products apart.
--
-- Frames: "ProductAllProduct", "ProductOwnProduct", "ProductCompetitorProduct" (the family Product:
-- each product with its template's name and unit, its line and its company's short name),
-- "ProductPicture" (a product's pictures with their file's name, type and size), the notes and
-- attachments of a product and of a price list, and a price list's market orientations and pricing
-- goals with their names in both languages ("PriceMarketOrientation", "PricePricingGoal").
--
-- Read scope: a price list's items, quantity discounts, orientations and goals with their price list
-- (who may not browse price lists reads none of them); product templates as products; notes,
-- attachments and category assignments of products and price lists with their record.

CREATE TABLE TURMKTORT (
    F_MKTORTIDX       INTEGER      PRIMARY KEY,
    F_MKTORT          VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_MKTORTCNAME     VARCHAR(64)  NULL COLLATE NOCASE
);
INSERT INTO TURMKTORT (F_MKTORTIDX, F_MKTORT, F_MKTORTCNAME) VALUES
    (1, 'Domestic market', '国内市场'), (2, 'Export market', '出口市场'), (3, 'Government', '政府机构'),
    (4, 'Large enterprises', '大型企业'), (5, 'Small and medium businesses', '中小企业'), (6, 'Retail', '零售');

CREATE TABLE TURPRICEGOAL (
    F_PRZGOALIDX      INTEGER      PRIMARY KEY,
    F_PRZGOAL         VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_PRZGOALCNAME    VARCHAR(64)  NULL COLLATE NOCASE
);
INSERT INTO TURPRICEGOAL (F_PRZGOALIDX, F_PRZGOAL, F_PRZGOALCNAME) VALUES
    (1, 'Market share', '提高市场份额'), (2, 'Profit', '追求利润'), (3, 'Market penetration', '市场渗透'),
    (4, 'Meet the competition', '应对竞争'), (5, 'Clear stock', '清理库存');

CREATE TABLE TUCPRDUNIT (
    F_PRDUNIT         VARCHAR(8)   NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_LANGUAGE        VARCHAR(16)  NULL COLLATE NOCASE
);
INSERT INTO TUCPRDUNIT (F_PRDUNIT, F_LANGUAGE) VALUES
    ('pcs', 'English'), ('set', 'English'), ('box', 'English'), ('kg', 'English'), ('m', 'English'),
    ('hour', 'English'), ('license', 'English'),
    ('个', 'Chinese'), ('套', 'Chinese'), ('箱', 'Chinese'), ('千克', 'Chinese'), ('米', 'Chinese'),
    ('小时', 'Chinese'), ('台', 'Chinese');

ALTER TABLE TBLPRODUCT ADD COLUMN F_ISCOMPETITOR BIT NOT NULL DEFAULT 0;
-- The rows that name a product, probed before it is deleted.
CREATE INDEX IX_TBLPRICEITEM_PRDID ON TBLPRICEITEM (F_PRDID);
CREATE INDEX IX_TBLDCTITEM_PRDID ON TBLDCTITEM (F_PRDID);
CREATE INDEX IX_TBLOPPVSPRD_PRDID ON TBLOPPVSPRD (F_PRDID);
CREATE INDEX IX_TBLQTITEM_PRDID ON TBLQTITEM (F_PRDID);

-- The dictionary has known the three tables since 0110. The reference-tables screen keeps them
-- (1610's layout: the index column first), in both languages.
INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_CENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_CFIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_CFIELDLABEL2,
    F_FIELDNAME3, F_FIELDLABEL3, F_CFIELDLABEL3) VALUES
    ('TURMKTORT', 'Market orientations', '市场定位', 1, 3, 'F_MKTORTIDX', 'No.', '序号',
     'F_MKTORT', 'Market orientation', '市场定位', 'F_MKTORTCNAME', 'Chinese name', '中文名称'),
    ('TURPRICEGOAL', 'Pricing goals', '定价目标', 1, 3, 'F_PRZGOALIDX', 'No.', '序号',
     'F_PRZGOAL', 'Pricing goal', '定价目标', 'F_PRZGOALCNAME', 'Chinese name', '中文名称');
INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_CENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_CFIELDLABEL1) VALUES
    ('TUCPRDUNIT', 'Product units', '产品单位', 2, 1, 'F_PRDUNIT', 'Unit', '单位');

-- What a user reads (0950's columns).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLPRICEITEM',   8, 'TBLPRICELIST', 'F_PLID',  'F_PLID'),
    ('TBLDCTITEM',     8, 'TBLPRICELIST', 'F_PLID',  'F_PLID'),
    ('TBLPLMKTORT',    8, 'TBLPRICELIST', 'F_PLID',  'F_PLID'),
    ('TBLPLPRICEGOAL', 8, 'TBLPRICELIST', 'F_PLID',  'F_PLID'),
    ('TBLNOTE',        7, 'TBLPRODUCT',   'F_PRDID', 'F_HOSTRECID'),
    ('TBLATTACHMENT',  7, 'TBLPRODUCT',   'F_PRDID', 'F_HOSTRECID'),
    ('TBLRECCAT',      7, 'TBLPRODUCT',   'F_PRDID', 'F_HOSTRECID'),
    ('TBLNOTE',        8, 'TBLPRICELIST', 'F_PLID',  'F_HOSTRECID'),
    ('TBLATTACHMENT',  8, 'TBLPRICELIST', 'F_PLID',  'F_HOSTRECID'),
    ('TBLRECCAT',      8, 'TBLPRICELIST', 'F_PLID',  'F_HOSTRECID');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('TBLPRDTMPLT', 7);

-- The frames; their selects and filters are written from the families below.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ProductAllProduct',        902, '', '', ''),
    ('ProductOwnProduct',        903, '', '', ''),
    ('ProductCompetitorProduct', 904, '', '', ''),
    ('ProductNote',              906, '', '', 'F_HOSTRECID = %MASTERRECID%'),
    ('ProductAttachment',        907, '', '', 'F_HOSTRECID = %MASTERRECID%'),
    ('PriceNote',               1009, '', '', 'F_HOSTRECID = %MASTERRECID%'),
    ('PriceAttachment',         1010, '', '', 'F_HOSTRECID = %MASTERRECID%');

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('ProductPicture', 905,
     'SELECT * FROM (
    SELECT R.F_PRDID, R.F_FILEID, FL.F_FNAME AS FILE__NAME, FL.F_FTYPE AS FILE__TYPE, FL.F_FSIZE AS FILE__SIZE
    FROM TBLPRDPICTURE AS R
      INNER JOIN TBLFILE AS FL ON FL.F_FILEID = R.F_FILEID
) AS Q',
     '', 'F_PRDID = %MASTERRECID%'),
    ('PriceMarketOrientation', 1007,
     'SELECT * FROM (
    SELECT O.F_PLID, O.F_MKTORTIDX, O.F_ISPRIMARY, M.F_MKTORT AS MKTORT_NAME, M.F_MKTORTCNAME AS MKTORT_CNAME
    FROM TBLPLMKTORT AS O
      INNER JOIN TURMKTORT AS M ON M.F_MKTORTIDX = O.F_MKTORTIDX
) AS Q',
     '', 'F_PLID = %MASTERRECID%'),
    ('PricePricingGoal', 1008,
     'SELECT * FROM (
    SELECT G.F_PLID, G.F_PRZGOALIDX, G.F_ISPRIMARY, P.F_PRZGOAL AS PRZGOAL_NAME, P.F_PRZGOALCNAME AS PRZGOAL_CNAME
    FROM TBLPLPRICEGOAL AS G
      INNER JOIN TURPRICEGOAL AS P ON P.F_PRZGOALIDX = G.F_PRZGOALIDX
) AS Q',
     '', 'F_PLID = %MASTERRECID%');

INSERT INTO SYSTBLQUERYBODY (F_QBNAME, F_QB_Select_Source) VALUES
    ('Product',
     'SELECT * FROM (
    SELECT P.*, T.F_PRDTNAME AS PRDTMPLT_NAME, T.F_UNIT AS PRDTMPLT_UNIT, L.F_PRDLINEDESCRIPT AS PRDLINE_DESCRIPT,
      A.F_ACCSNAME AS ACC_SNAME
    FROM TBLPRODUCT AS P
      LEFT JOIN TBLPRDTMPLT AS T ON T.F_PRDTID = P.F_PRDTID
      LEFT JOIN TBLPRDLINE AS L ON L.F_PRDLINEID = P.F_PRDLINEID
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = P.F_ACCID
) AS Q');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('ProductAllProduct',        'Product',    NULL, ''),
    ('ProductOwnProduct',        'Product',    NULL, 'F_ISCOMPETITOR = 0'),
    ('ProductCompetitorProduct', 'Product',    NULL, 'F_ISCOMPETITOR = 1'),
    ('ProductNote',              'Note',       NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ProductAttachment',        'Attachment', NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('PriceNote',                'Note',       NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('PriceAttachment',          'Attachment', NULL, 'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%');

-- 0920's two UPDATEs, which write every member's select and filter.
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);

UPDATE SYSTBLQUERYINFO
SET F_QI_InnerCondition = (
        SELECT CASE
                 WHEN COALESCE(S.F_QS_Condition, '') = '' THEN M.F_QM_Filter
                 WHEN M.F_QM_Filter = '' THEN S.F_QS_Condition
                 ELSE S.F_QS_Condition || ' AND ' || M.F_QM_Filter
               END
        FROM SYSTBLQUERYMEMBER AS M
          LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);
