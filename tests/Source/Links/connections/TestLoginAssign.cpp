// The test login-assignment library: ids starting with "k" are served by
// instance "INST_" + the id; every other id by none. It counts its calls.
#include <string>

namespace {
int g_inits = 0, g_uninits = 0, g_asks = 0;
std::string g_answer;
} // namespace

extern "C" {
int GetUserInstanceID(const char *id, int account, int extra, const char **instanceId)
{
    ++g_asks;
    g_answer = (id[0] == 'k') ? std::string("INST_") + id + (account ? "_A" : "") + (extra ? "_X" : "") : "";
    *instanceId = g_answer.empty() ? nullptr : g_answer.c_str();
    return 0;
}
int LoginAssignInit(int a, int b) { return g_inits += (a == 0 && b == 0) ? 1 : 100; }
int LoginAssignUnInit() { return ++g_uninits; }
int test_assign_counts(int which) { return which == 0 ? g_inits : which == 1 ? g_uninits : g_asks; }
}
