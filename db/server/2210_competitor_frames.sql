-- The competitors: companies other than the own one that make products (TBLPRODUCT.F_ACCID names
-- the maker) or stand against us on an opportunity (TBLOPPCPTT). They are accounts, read by the
-- accounts' rule, and their opportunities by the opportunities' rule.
--
-- CompetitorCompetitor (2201): the competitors with how many products they make and how many of the
--   user's readable opportunities they stand on.
-- CompetitorProduct (2202): the products of one competitor (master: the account).
-- OpportunityCompetitorProduct (2203): the products of an opportunity's competitors with the
--   competitor's name, threat rank and note (master: the opportunity).

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('CompetitorCompetitor', 2201,
     'SELECT * FROM (
    SELECT A.F_ACCID, A.F_ACCSNAME,
      (SELECT COUNT(*) FROM TBLPRODUCT AS P WHERE P.F_ACCID = A.F_ACCID) AS PRODUCT_COUNT,
      (SELECT COUNT(*) FROM TBLOPPCPTT AS C WHERE C.F_CPTTACCID = A.F_ACCID) AS OPPORTUNITY_COUNT
    FROM TBLACCOUNT AS A
    WHERE A.F_ACCID NOT IN ( SELECT S.F_ACCID FROM TBLSYSINFO AS S WHERE S.F_ACCID IS NOT NULL )
      AND ( EXISTS ( SELECT 1 FROM TBLPRODUCT AS P WHERE P.F_ACCID = A.F_ACCID )
        OR EXISTS ( SELECT 1 FROM TBLOPPCPTT AS C WHERE C.F_CPTTACCID = A.F_ACCID ) )
) AS Q',
     '', ''),
    ('CompetitorProduct', 2202,
     'SELECT * FROM (
    SELECT P.F_PRDID, P.F_ACCID, P.F_PRDNAME, P.F_PRDSPEC, P.F_PRDNO, P.F_DESCRIPT, P.F_ISEFFECTIVE,
      A.F_ACCSNAME AS ACC_SNAME
    FROM TBLPRODUCT AS P
      INNER JOIN TBLACCOUNT AS A ON A.F_ACCID = P.F_ACCID
    WHERE P.F_ACCID NOT IN ( SELECT S.F_ACCID FROM TBLSYSINFO AS S WHERE S.F_ACCID IS NOT NULL )
) AS Q',
     '', 'F_ACCID = %MASTERRECID%'),
    ('OpportunityCompetitorProduct', 2203,
     'SELECT * FROM (
    SELECT C.F_OPPID, C.F_CPTTACCID, A.F_ACCSNAME AS ACC_SNAME, R.F_CPTTRANK AS CPTTRANK_NAME,
      R.F_CPTTRANKCNAME AS CPTTRANK_CNAME, C.F_DESCRIPT AS CPTT_DESCRIPT, P.F_PRDID, P.F_PRDNAME, P.F_PRDSPEC
    FROM TBLOPPCPTT AS C
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = C.F_CPTTACCID
      LEFT JOIN TURCPTTRANK AS R ON R.F_CPTTRANKIDX = C.F_CPTTRANKIDX
      LEFT JOIN TBLPRODUCT AS P ON P.F_ACCID = C.F_CPTTACCID
) AS Q',
     '', 'F_OPPID = %MASTERRECID%');
