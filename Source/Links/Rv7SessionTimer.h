#pragma once
// The main program's exported session time-out: stores the value, switches
// the session timer on when one exists and logs the change. Nothing in the
// program creates that timer; the routine is kept for the programs that
// bind it by name.
extern "C" void setTolvSessionTimer1(int value);

// The stored time-out (0 before the first call).
int Rv7SessionTimeout();
