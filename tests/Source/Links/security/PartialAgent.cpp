// An agent with only a few entry points: the link must skip the rest.
extern "C" {
int zelk_dravex_initialize(const char *) { return 0; }
int zelk_dravex_get_status() { return 1; }
int zelk_dravex_link(int, int) { return 0; }
}
