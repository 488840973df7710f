-- The competitors screen's list and the column bar's places of products and competitors.
--
-- CompetitorList: the competitor companies (as CompetitorCompetitor finds them: other
-- companies than the own one that make products or stand against us on an opportunity) with what
-- the competitor sheet shows of the account: its type and status, main industry, phone, fax, web
-- address, description and main address, the highest threat it stands for on any opportunity, and
-- how many products and opportunities it has. They are accounts, read by the accounts' rule.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('CompetitorList', 2541,
     'SELECT * FROM (
    SELECT A.F_ACCID, A.F_ACCSNAME, A.F_ACCTEL, A.F_ACCFAX, A.F_ACCURL, A.F_ACCDESCRIPT,
      A.F_ACCTYPE AS CPTTTYPE_NAME, A.F_ACCSTATUS AS F_CPTTSTATUS, N.F_INDNAME AS M_IND_NAME,
      D.F_ADDRDETAIL AS M_ADDR_DETAIL, D.F_ADDRCITY AS M_ADDR_CITY, D.F_ADDRPROVINCE AS M_ADDR_PROVINCE,
      D.F_POSTALCODE AS M_ADDR_POSTALCODE, D.F_ADDRCOUNTRY AS M_ADDR_COUNTRY, D.F_ADDRSITE AS M_ADDR_SITE,
      R.F_CPTTRANK AS CPTTRANK_NAME, R.F_CPTTRANKCNAME AS CPTTRANK_CNAME,
      (SELECT COUNT(*) FROM TBLPRODUCT AS P WHERE P.F_ACCID = A.F_ACCID) AS PRODUCT_COUNT,
      (SELECT COUNT(*) FROM TBLOPPCPTT AS C WHERE C.F_CPTTACCID = A.F_ACCID) AS OPPORTUNITY_COUNT
    FROM TBLACCOUNT AS A
      LEFT JOIN TBLADDRESS AS D ON D.F_ADDRID = ( SELECT TOP 1 M.F_ADDRID FROM TBLADDRESS AS M
                                                  WHERE M.F_ACCID = A.F_ACCID AND M.F_ISPRIMARY = 1 )
      LEFT JOIN TBLACCIND AS I ON I.F_ACCID = A.F_ACCID AND I.F_ISPRIMARY = 1
      LEFT JOIN TURINDUSTRY AS N ON N.F_INDIDX = I.F_INDIDX
      LEFT JOIN TURCPTTRANK AS R ON R.F_CPTTRANKIDX = ( SELECT MIN(C.F_CPTTRANKIDX) FROM TBLOPPCPTT AS C
                                                         WHERE C.F_CPTTACCID = A.F_ACCID )
    WHERE A.F_ACCID NOT IN ( SELECT S.F_ACCID FROM TBLSYSINFO AS S WHERE S.F_ACCID IS NOT NULL )
      AND ( EXISTS ( SELECT 1 FROM TBLPRODUCT AS P WHERE P.F_ACCID = A.F_ACCID )
        OR EXISTS ( SELECT 1 FROM TBLOPPCPTT AS C WHERE C.F_CPTTACCID = A.F_ACCID ) )
) AS Q',
     '', '');

-- The column bar's new places, under the ids the client's column bar gives them: an opportunity's
-- products and competitors, a product's pictures, attachments and notes, a competitor's products.
INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (117, 1, 'Products', 'Products', 0),
    (118, 1, 'Competitors', 'Competitors', 0),
    (1102, 11, 'Pictures', 'Pictures', 0),
    (1103, 11, 'Attachments', 'Attachments', 0),
    (1104, 11, 'Notes', 'Notes', 0),
    (1302, 13, 'Products', 'Products', 0);
