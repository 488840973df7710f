-- VW_HOTELEPI: the hotel nights of expense items with the item's currency (its exchange rate and
-- sign), so that a night can be shown and summed in the currency it was paid in. Clients filter it
-- by F_EPIID, for instance to learn whether an item still has nights before the item is deleted.

CREATE VIEW VW_HOTELEPI AS
SELECT H.*, I.F_EPIEXRATE AS EPICURR_EXRT, C.F_CURRSIGN AS EPICURR_SIGN
FROM TBLHOTELEPI H
INNER JOIN TBLEXPNSITEM I ON I.F_EPIID = H.F_EPIID
LEFT JOIN TURCURRENCY C ON C.F_CURRIDX = I.F_EPIORGCURRIDX;
