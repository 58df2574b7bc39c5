-- The newer layout of the product margins: one table "Margin" with an
-- "Account" column, the rows for every account under the account "***".
-- Plain SQL that PostgreSQL and SQLite both take; one statement per ";".
CREATE TABLE Margin (
  Account varchar(20) NOT NULL, symbol varchar(20) NOT NULL, prodtype integer, isPercent boolean,
  margin numeric(14,4));
CREATE TABLE accountMargin (
  account varchar(20) NOT NULL, symbol varchar(20) NOT NULL, prodtype integer, isPercent boolean,
  margin numeric(14,4));
