// A plug-in library for the plug-in loader's tests: three routines, and a
// build-time text saying which build of it was loaded.
extern "C" {

__attribute__((visibility("default"))) int rv7pack_plugin_add(int a, int b)
{
    return a + b;
}

__attribute__((visibility("default"))) const char *rv7pack_plugin_place()
{
    return PLUGIN_PLACE;
}

__attribute__((visibility("default"))) int rv7pack_plugin_answer()
{
    return 42;
}
}
