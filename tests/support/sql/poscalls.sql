-- The broker's positions and trade feed as the position calls and the
-- turnover of DB-Mode read them: current positions ("position_file"),
-- beginning-of-day positions ("bod_position_file"), the users of the
-- accounts ("customer_file") and the day's trades ("tradefeed_file").
CREATE TABLE position_file (
  Account varchar(20) NOT NULL, Symbol varchar(30) NOT NULL,
  Long_Quantity numeric(18,4), Short_Quantity numeric(18,4));
CREATE TABLE bod_position_file (
  Account varchar(20) NOT NULL, Symbol varchar(30) NOT NULL,
  Long_Quantity numeric(18,4), Short_Quantity numeric(18,4));
CREATE TABLE customer_file (Account varchar(20) NOT NULL, user_no varchar(20) NOT NULL);
CREATE TABLE tradefeed_file (
  Tran_No varchar(20) NOT NULL, Symbol varchar(30) NOT NULL, Quantity numeric(18,4) NOT NULL,
  Trans_Price numeric(18,6) NOT NULL, Status integer NOT NULL, Order_Type integer NOT NULL,
  Account varchar(20) NOT NULL, Datetime_created timestamp NOT NULL, BrokerID varchar(20),
  Exch_Dest varchar(20) NOT NULL)
