-- The margin tables of the Marvo edition: account groups, product groups and
-- margin parameters by priority. Plain SQL that PostgreSQL and SQLite both
-- take; one statement per ";".
CREATE TABLE AcGrp_FIle (Account_code varchar(20) NOT NULL, Account_group varchar(20));
CREATE TABLE ProdGrp_File (
  Product_code varchar(20) NOT NULL, Product_group varchar(20), Exchange varchar(10));
CREATE TABLE MargPara_File (
  Priority varchar(2) NOT NULL, Account_code varchar(20), Account_group varchar(20), Product_code varchar(20),
  Product_group varchar(20), Pending_MR double precision, Long_MR double precision, Short_MR double precision);
