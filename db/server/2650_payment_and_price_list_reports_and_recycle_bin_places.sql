-- The contract payment report lists each contract of the reader's scope (a settled one too), under
-- its account: the statistic groups by the contract, its number and name beside the account's, in
-- the order of the account's name and then the contract's number.
UPDATE SYSTBLSTATINFO SET F_GroupField = 'ACC_SNAME, F_ACCID, F_SCNO, F_SCNAME, F_SCID'
WHERE F_StatisticName = 'ContractPay';

-- The price list report prints each item's lowest price beside its catalogue price (its quantity
-- discounts the window reads through the list's discount frame).
UPDATE SYSTBLREPORTINFO SET
    F_SelectFields = 'F_PLID, F_PRDID, PRD_NO, PRD_NAME, PRD_SPEC, PRDLINE_DESCRIPT, PRDTMPLT_NAME, PRDTMPLT_UNIT, F_CATPRICE,
  F_LOWPRICE, CURR_SIGN',
    F_FromSource = '(SELECT I.F_PLID, I.F_PRDID, P.F_PRDNO AS PRD_NO, P.F_PRDNAME AS PRD_NAME, P.F_PRDSPEC AS PRD_SPEC,
    PL.F_PRDLINEDESCRIPT AS PRDLINE_DESCRIPT, T.F_PRDTNAME AS PRDTMPLT_NAME, T.F_UNIT AS PRDTMPLT_UNIT,
    I.F_CATPRICE, I.F_LOWPRICE, C.F_CURRSIGN AS CURR_SIGN, L.F_PLNAME AS PL_NAME, L.F_ABANDONED, L.F_AUDITSTIDX
  FROM TBLPRICEITEM AS I
    INNER JOIN TBLPRICELIST AS L ON L.F_PLID = I.F_PLID
    LEFT JOIN TBLPRODUCT AS P ON P.F_PRDID = I.F_PRDID
    LEFT JOIN TBLPRDTMPLT AS T ON T.F_PRDTID = P.F_PRDTID
    LEFT JOIN TBLPRDLINE AS PL ON PL.F_PRDLINEID = P.F_PRDLINEID
    LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = L.F_PLCURRIDX) AS Q'
WHERE F_ReportName = 'PriceItemByProductTemplate';

-- The recycle bin's places of the discarded quotes, proposals, contracts and price lists, as the
-- client's column bar lists them beside the expense reports' (1701).
INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_VBUTTONLABEL, F_PVBUTTONID) VALUES
    (1702, 17, 'RecycleBinQuotes', 'Quotes', 0),
    (1703, 17, 'RecycleBinProposals', 'Proposals', 0),
    (1704, 17, 'RecycleBinContracts', 'Contracts', 0),
    (1705, 17, 'RecycleBinPriceLists', 'Price Lists', 0);
