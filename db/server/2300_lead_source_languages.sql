-- The lead sources in the user's language, as the activity status and priority keep theirs (1750):
-- each source keeps a Chinese name beside the English one, the opportunity frames answer it too
-- (CLUESRC_CDESCRIPT), so a Chinese client lists, shows and looks up the sources in Chinese; the
-- reference-tables screen maintains the Chinese name as the third column.

ALTER TABLE TURCLUESRC ADD COLUMN F_CLUESRCCDESCRIPT VARCHAR(64) NULL COLLATE NOCASE;

UPDATE TURCLUESRC SET F_CLUESRCCDESCRIPT = CASE F_CLUESRCDESCRIPT
    WHEN 'Advertisement' THEN '广告'
    WHEN 'Referral' THEN '推荐'
    WHEN 'Trade show' THEN '展会'
    WHEN 'Web site' THEN '网站'
    WHEN 'Telephone enquiry' THEN '电话咨询'
    WHEN 'Existing customer' THEN '老客户'
    ELSE NULL END
WHERE F_CLUESRCCDESCRIPT IS NULL;

UPDATE SYSTBLENUMINFO SET F_FIELDCOUNT = 3,
    F_FIELDNAME3 = 'F_CLUESRCCDESCRIPT', F_FIELDLABEL3 = 'Chinese name', F_CFIELDLABEL3 = '中文名称'
WHERE F_TBLNAME = 'TURCLUESRC' AND F_FIELDCOUNT = 2;

UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(F_QB_Select_Source, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,',
                                 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT, CS.F_CLUESRCCDESCRIPT AS CLUESRC_CDESCRIPT,')
WHERE instr(F_QB_Select_Source, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,') > 0
  AND instr(F_QB_Select_Source, 'CLUESRC_CDESCRIPT') = 0;

-- Every member of a family whose body changed takes it again (as 0920 writes them), and the frames
-- of their own (the opportunities of a contact) gain the column in place.
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (
    SELECT M.F_QINAME FROM SYSTBLQUERYMEMBER AS M
      INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
    WHERE instr(B.F_QB_Select_Source, 'CLUESRC_CDESCRIPT') > 0);

UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = replace(F_QI_Select_Source, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,',
                                 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT, CS.F_CLUESRCCDESCRIPT AS CLUESRC_CDESCRIPT,')
WHERE instr(F_QI_Select_Source, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,') > 0
  AND instr(F_QI_Select_Source, 'CLUESRC_CDESCRIPT') = 0;
