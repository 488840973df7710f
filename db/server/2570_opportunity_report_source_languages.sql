-- The opportunity reports read the lead source's Chinese name beside the English one (2300 gave the
-- frames theirs), so that a Chinese user's printed opportunity names its source in Chinese; the
-- report windows take the English name where a source has no Chinese one.

UPDATE SYSTBLREPORTINFO
SET F_FromSource = replace(F_FromSource, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,',
                           'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT, CS.F_CLUESRCCDESCRIPT AS CLUESRC_CDESCRIPT,'),
    F_SelectFields = replace(F_SelectFields, 'CLUESRC_DESCRIPT,', 'CLUESRC_DESCRIPT, CLUESRC_CDESCRIPT,')
WHERE instr(F_FromSource, 'CS.F_CLUESRCDESCRIPT AS CLUESRC_DESCRIPT,') > 0
  AND instr(F_FromSource, 'CLUESRC_CDESCRIPT') = 0
  AND instr(F_SelectFields, 'CLUESRC_DESCRIPT,') > 0;
