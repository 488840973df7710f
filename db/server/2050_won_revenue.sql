-- The revenue analyses by account and by sales team sum won revenue, as the account and contact
-- revenue reports do: the owner's forecast counts only at 100 percent. An opportunity still open
-- keeps its row (its revenue 0), so the windows list every account and owner as before.
UPDATE SYSTBLSTATINFO
SET F_FromSource = REPLACE(F_FromSource, 'AND PF.F_UID = P.F_UID', 'AND PF.F_UID = P.F_UID AND PF.F_OFCPRBBLT = 100')
WHERE F_StatisticName IN ('RevenueAnalize', 'TeamRevenueAnalize');
