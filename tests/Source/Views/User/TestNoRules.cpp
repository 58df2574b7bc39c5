// A library without the password-rule routine.
extern "C" int SomethingElse() { return 1; }
