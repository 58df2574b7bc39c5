-- The broker database's commission and fee parameters as DB-Mode reads them,
-- with PostgreSQL functions standing in for the stored procedures
-- "sp_getCommission" and "sp_getFee": their INOUT parameters come back as
-- the function's row. The longer forms are the procedures' newer versions
-- (extra parameters that the client declares but does not read). Every
-- call is noted in charge_call, so that a test sees what was bound.
-- One statement per ";" (the function bodies hold none).
CREATE TABLE account_commission (
  account varchar(20) NOT NULL, operatorflag varchar(10), cmsrate double precision, mincms double precision);
CREATE TABLE account_fee (
  account varchar(20) NOT NULL, stampr double precision, levyr double precision, ccassr double precision,
  ccassmin double precision, ccassmax double precision);
CREATE TABLE charge_call (procedure_name text, account text, operatorflag text, arguments integer);
CREATE FUNCTION "sp_getCommission"(p_account text, p_operatorflag text, INOUT "CmsRate" float8,
  INOUT "MinCms" float8) LANGUAGE sql AS $$
  WITH noted AS (INSERT INTO charge_call VALUES ('sp_getCommission', $1, $2, 4))
  SELECT c.cmsrate, c.mincms FROM (SELECT 1) one
    LEFT JOIN account_commission c ON c.account = $1 AND c.operatorflag IS NOT DISTINCT FROM $2
$$;
CREATE FUNCTION "sp_getCommission"(p_account text, p_operatorflag text, INOUT "CmsRate" float8,
  INOUT "MinCms" float8, INOUT "MaxComm" float8, INOUT "FlatAmt" float8, INOUT "FeeFlag" text) LANGUAGE sql AS $$
  WITH noted AS (INSERT INTO charge_call VALUES ('sp_getCommission', $1, $2, 7))
  SELECT c.cmsrate, c.mincms, 9999::float8, 12.5::float8, 'Y'::text FROM (SELECT 1) one
    LEFT JOIN account_commission c ON c.account = $1 AND c.operatorflag IS NOT DISTINCT FROM $2
$$;
CREATE FUNCTION "sp_getFee"(p_account text, INOUT "StampR" float8, INOUT "LevyR" float8, INOUT "CCASSR" float8,
  INOUT "CCASSmin" float8, INOUT "CCASSmax" float8) LANGUAGE sql AS $$
  WITH noted AS (INSERT INTO charge_call VALUES ('sp_getFee', $1, NULL, 6))
  SELECT f.stampr, f.levyr, f.ccassr, f.ccassmin, f.ccassmax FROM (SELECT 1) one
    LEFT JOIN account_fee f ON f.account = $1
$$;
CREATE FUNCTION "sp_getFee"(p_account text, INOUT "StampR" float8, INOUT "LevyR" float8, INOUT "CCASSR" float8,
  INOUT "CCASSmin" float8, INOUT "CCASSmax" float8, INOUT "MaxComm" float8, INOUT "TradingFeeR" float8,
  INOUT "TaxR" float8, INOUT "InvLevyR" float8, INOUT "FlatAmt" float8, INOUT "FeeFlag" text) LANGUAGE sql AS $$
  WITH noted AS (INSERT INTO charge_call VALUES ('sp_getFee', $1, NULL, 12))
  SELECT f.stampr, f.levyr, f.ccassr, f.ccassmin, f.ccassmax, 9999::float8, 0.00005::float8, 0::float8,
    0::float8, 12.5::float8, 'Y'::text FROM (SELECT 1) one
    LEFT JOIN account_fee f ON f.account = $1
$$;
