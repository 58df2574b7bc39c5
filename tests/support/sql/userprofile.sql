-- The broker's user tables as the DB-Mode user profile reads them: the
-- user's row, the entitlements of users and accounts, and the order routes.
-- Plain SQL that PostgreSQL and SQLite both take; one statement per ";".
CREATE TABLE User_File (User_No varchar(20), Full_name varchar(60), AdminUser integer,
  User_Group varchar(20), member text, DummyAc varchar(20), Active boolean);
CREATE TABLE AccountEntitle (account varchar(20), UserType integer, Enabled integer,
  EntitlementID varchar(40));
CREATE TABLE orsconfig (Exch_dest varchar(20));
