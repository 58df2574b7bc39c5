-- The broker database's order tables as DB-Mode reads them, for the tests
-- and the broker simulator: client orders, sub-orders, trades, customers,
-- trade-warning ranges and reject reasons. Plain SQL that PostgreSQL and
-- SQLite both take; one statement per ";".
CREATE TABLE TOLVTrade_File (
  Order_No varchar(20) NOT NULL, Account varchar(20) NOT NULL, Order_Type integer NOT NULL,
  Symbol varchar(20) NOT NULL, Quantity integer NOT NULL, Limit_Price double precision NOT NULL,
  User_No varchar(20) NOT NULL, runner varchar(20), Hedge integer NOT NULL, Origin integer NOT NULL,
  short_sell integer, Fill integer, instruction integer, instruction1 integer,
  price1 double precision, price2 double precision, price4 double precision, operatorflag varchar(10),
  DateTime_Modified timestamp NOT NULL, DateTime_Created timestamp NOT NULL, reference varchar(40),
  Exchange varchar(10), Original_no varchar(20), BasketID varchar(20), WaveID varchar(20),
  SystemRef varchar(20), approvalID varchar(20), rejectID varchar(20), Message varchar(200),
  currency varchar(5), CompSystemRef varchar(200), Status varchar(20) NOT NULL, Open_Close integer);
CREATE TABLE Exch_File (
  Order_No varchar(20) NOT NULL, Exch_No varchar(20) NOT NULL, Account varchar(20) NOT NULL,
  Symbol varchar(20) NOT NULL, Quantity integer NOT NULL, Price double precision NOT NULL,
  user_no varchar(20) NOT NULL, Hedge integer NOT NULL, Origin integer NOT NULL, Shortsell integer,
  DateTime_Modified timestamp NOT NULL, DateTime_Created timestamp NOT NULL, Exchange varchar(10),
  ExchangeDest varchar(10), Status varchar(20) NOT NULL);
CREATE TABLE Trans_File (
  Exch_No varchar(20) NOT NULL, Tran_No varchar(20) NOT NULL, Account varchar(20) NOT NULL,
  Symbol varchar(20) NOT NULL, Quantity integer NOT NULL, Trans_Price double precision NOT NULL,
  user_no varchar(20) NOT NULL, Order_Type integer NOT NULL, Hedge integer NOT NULL, Origin integer NOT NULL,
  Shortsell integer, Trade_Type integer, BrokerID varchar(10), exchange varchar(10),
  DateTime_Created timestamp NOT NULL, Status varchar(20) NOT NULL);
CREATE TABLE Customer_file (Account varchar(20) NOT NULL, user_no varchar(20) NOT NULL);
CREATE TABLE tradewarn (
  Price_From double precision, Price_To double precision, Amount_From double precision,
  Amount_To double precision);
CREATE TABLE Reject_Reason (MsgType varchar(20), C_Reason varchar(100), E_Reason varchar(100));
