#pragma once
// The demo site's risk-monitor world, added to a trading server only when
// the site is served (it is too large for the tests' servers): the login
// AEDEMO's own trading and hedge accounts, the three member firms of its
// circle (the site script's "members" step), each with a trading and a
// hedge account and member statistics, and the clients of the members'
// groups (DEMOMEM's own three and 5,000 client accounts CL0001 ... CL5000
// spread over the three), all with balances by the demo's rule and some
// with positions.
namespace brokersim {

class SimTradingServer;

void AddMonitorDemo(SimTradingServer &server);

} // namespace brokersim
