// A library without the conversion entry point.
extern "C" int SomethingElse() { return 1; }
