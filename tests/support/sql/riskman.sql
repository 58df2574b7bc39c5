-- The broker's risk attributes as DB-Mode reads them ("Riskman_File"), with
-- PostgreSQL functions standing in for the stored procedures
-- "sp_GetClosePosDateAttributeValue" (a product's close-position parameter,
-- the product's own row before its underlying's) and "sp_GetTradeDate"
-- (the date a number of trading days before or after a date: weekdays that
-- are no holiday of the exchange). Every trade-date call is noted in
-- trade_date_call, so that a test sees what was bound.
-- One statement per ";" (the function bodies hold none).
CREATE TABLE Riskman_File (
  TargetSystem varchar(10) NOT NULL, ReceiverType varchar(10) NOT NULL, ReceiverID varchar(30) NOT NULL,
  Attribute varchar(40) NOT NULL, Value varchar(255));
CREATE TABLE trade_holiday (exchange varchar(10) NOT NULL, holiday date NOT NULL);
CREATE TABLE trade_date_call (
  exchange text, market text, startdate date, days integer, enddate date, handle text);
CREATE FUNCTION "sp_GetClosePosDateAttributeValue"(p_symbol text, p_underlyer text, p_targetsystem text,
  p_symbolreceivertype text, p_undreceivertype text, p_attribute text) RETURNS TABLE ("Value" text)
  LANGUAGE sql AS $$
  SELECT r.value FROM riskman_file r
   WHERE r.targetsystem = $3 AND r.attribute = $6
     AND ((r.receivertype = $4 AND r.receiverid = $1) OR (r.receivertype = $5 AND r.receiverid = $2))
   ORDER BY (r.receivertype = $4)
$$;
CREATE FUNCTION "sp_GetTradeDate"(p_exchange text, p_market text, p_startdate date, p_days integer,
  p_enddate date, p_handle text) RETURNS TABLE ("EndDate" date) LANGUAGE sql AS $$
  WITH noted AS (INSERT INTO trade_date_call VALUES ($1, $2, $3, $4, $5, $6)),
  open_day AS (
    SELECT g.d::date AS d FROM generate_series($3 - 400, $3 + 400, interval '1 day') AS g(d)
     WHERE extract(isodow FROM g.d) < 6
       AND NOT EXISTS (SELECT 1 FROM trade_holiday h WHERE h.exchange = $1 AND h.holiday = g.d::date))
  SELECT $3 WHERE $4 = 0
  UNION ALL
  SELECT b.d FROM (SELECT o.d, row_number() OVER (ORDER BY o.d DESC) AS k FROM open_day o WHERE o.d < $3) b
   WHERE $4 < 0 AND b.k = -$4
  UNION ALL
  SELECT f.d FROM (SELECT o.d, row_number() OVER (ORDER BY o.d) AS k FROM open_day o WHERE o.d > $3) f
   WHERE $4 > 0 AND f.k = $4
$$;
