-- The price-list screens: each list shows its audit state as the picture column does (1 to be
-- audited, 2 approved, 3 rejected; nothing before it is submitted) and its primary market
-- orientation and pricing goal by name and by Chinese name. The family PriceList (0920:
-- AvailablePriceList, PricePriceList, PriceAudit, RecycleBinPriceList) reads the new body.

UPDATE SYSTBLQUERYBODY SET F_QB_Select_Source =
'SELECT * FROM (
    SELECT PL.*, C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN, A.F_ACCSNAME AS ACC_SNAME,
      CU.F_ULOGINNAME AS CREATOR_LOGINNAME,
      CASE WHEN PL.F_AUDITSTIDX IN (1, 2, 3) THEN PL.F_AUDITSTIDX END AS AUDIT_STATUS,
      ( SELECT MIN(M.F_MKTORT)
        FROM TBLPLMKTORT AS O INNER JOIN TURMKTORT AS M ON M.F_MKTORTIDX = O.F_MKTORTIDX
        WHERE O.F_PLID = PL.F_PLID AND O.F_ISPRIMARY = 1 ) AS MAIN_MARKET_ORIENTATION,
      ( SELECT MIN(M.F_MKTORTCNAME)
        FROM TBLPLMKTORT AS O INNER JOIN TURMKTORT AS M ON M.F_MKTORTIDX = O.F_MKTORTIDX
        WHERE O.F_PLID = PL.F_PLID AND O.F_ISPRIMARY = 1 ) AS MAIN_MARKET_ORIENTATION_CNAME,
      ( SELECT MIN(G.F_PRZGOAL)
        FROM TBLPLPRICEGOAL AS P INNER JOIN TURPRICEGOAL AS G ON G.F_PRZGOALIDX = P.F_PRZGOALIDX
        WHERE P.F_PLID = PL.F_PLID AND P.F_ISPRIMARY = 1 ) AS MAIN_PRICE_GOAL,
      ( SELECT MIN(G.F_PRZGOALCNAME)
        FROM TBLPLPRICEGOAL AS P INNER JOIN TURPRICEGOAL AS G ON G.F_PRZGOALIDX = P.F_PRZGOALIDX
        WHERE P.F_PLID = PL.F_PLID AND P.F_ISPRIMARY = 1 ) AS MAIN_PRICE_GOAL_CNAME
    FROM TBLPRICELIST AS PL
      LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = PL.F_PLCURRIDX
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = PL.F_ACCID
      LEFT JOIN TBLUSER AS CU ON CU.F_UID = PL.F_CREATORID
) AS Q'
WHERE F_QBNAME = 'PriceList';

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

-- The price-list group's items beside its list, as the client's column bar has them (the lists
-- awaiting the user's audit keep saved queries as every list).
INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (1202, 12, 'PriceListItems',     'Price List Items',    0),
    (1203, 12, 'MarketOrientations', 'Market Orientations', 0),
    (1204, 12, 'PricingGoals',       'Pricing Goals',       0),
    (1205, 12, 'PriceListsAuditing', 'Price List Auditing', 0);
