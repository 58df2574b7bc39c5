// The test agent: every entry point appends "name(args)" to a call log that
// the tests read through test_agent_calls; test_agent_set_status sets what
// get_status answers.
#include <cstring>
#include <string>

namespace {
// A plain buffer rather than a std::string: a program that ends with the
// security link still open disconnects it while the process tears its statics
// down, and that last call must not write into a destroyed object.
char g_calls[1 << 16];
std::size_t g_length = 0;
int g_status = 0;

int Record(const std::string &call)
{
    const std::string line = call + '\n';
    if (g_length + line.size() < sizeof g_calls) {
        std::memcpy(g_calls + g_length, line.data(), line.size());
        g_length += line.size();
        g_calls[g_length] = '\0';
    }
    return 0;
}
} // namespace

extern "C" {
int zelk_dravex_initialize(const char *timeout) { return Record(std::string("initialize(") + timeout + ")"); }
int zelk_dravex_set_server(const char *server) { return Record(std::string("set_server(") + server + ")"); }
int zelk_dravex_set_username(const char *user) { return Record(std::string("set_username(") + user + ")"); }
int zelk_dravex_set_passwd(const char *password) { return Record(std::string("set_passwd(") + password + ")"); }
int zelk_dravex_port_forward(const char *mapping) { return Record(std::string("port_forward(") + mapping + ")"); }
int zelk_dravex_set_proxy(const char *protocol, const char *address)
{
    return Record(std::string("set_proxy(") + protocol + "," + address + ")");
}
int zelk_dravex_set_proxy_userName(const char *user) { return Record(std::string("set_proxy_userName(") + user + ")"); }
int zelk_dravex_set_proxy_password(const char *password)
{
    return Record(std::string("set_proxy_password(") + password + ")");
}
int zelk_dravex_get_status()
{
    Record("get_status()");
    return g_status;
}
int zelk_dravex_link(int shell, int one) { return Record("link(" + std::to_string(shell) + "," + std::to_string(one) + ")"); }
int zelk_dravex_relink(int shell, int one)
{
    return Record("relink(" + std::to_string(shell) + "," + std::to_string(one) + ")");
}
int zelk_dravex_exit() { return Record("exit()"); }
int zelk_dravex_reset() { return Record("reset()"); }

const char *test_agent_calls() { return g_calls; }
void test_agent_clear()
{
    g_length = 0;
    g_calls[0] = '\0';
}
void test_agent_set_status(int status) { g_status = status; }
}
