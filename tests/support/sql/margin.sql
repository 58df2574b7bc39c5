-- The broker database's product margins as DB-Mode reads them: margins by
-- symbol ("margin") and by symbol and account ("accountMargin"). Plain SQL
-- that PostgreSQL and SQLite both take; one statement per ";".
CREATE TABLE margin (
  symbol varchar(20) NOT NULL, prodtype integer, isPercent boolean, margin numeric(14,4));
CREATE TABLE accountMargin (
  account varchar(20) NOT NULL, symbol varchar(20) NOT NULL, prodtype integer, isPercent boolean,
  margin numeric(14,4));
