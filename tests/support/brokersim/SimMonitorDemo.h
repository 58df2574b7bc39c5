#pragma once
// The demo site's risk-monitor world, added to a trading server only when
// the site is served (it is too large for the tests' servers): the three
// member firms of the login AEDEMO's circle (the site script's "members"
// step), each with a trading and a hedge account and member statistics, and
// 5,000 client accounts CL0001 ... CL5000 spread over them, with balances
// and some positions.
namespace brokersim {

class SimTradingServer;

void AddMonitorDemo(SimTradingServer &server);

} // namespace brokersim
