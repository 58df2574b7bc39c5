// A login-assignment library without its un-init entry point.
extern "C" {
int GetUserInstanceID(const char *, int, int, const char **instanceId)
{
    *instanceId = "NEVER";
    return 0;
}
int LoginAssignInit(int, int) { return 0; }
}
