-- The quota figures of the stage list are amounts in the own company's currency: a currency field
-- names the field that holds its sign, without which the data source refuses to open.
UPDATE ViewFields SET SymbolName = 'CURR_SIGN'
WHERE ViewName = 'SalesStages' AND Name IN ('F_QUOTA', 'F_USERQUOTA');
