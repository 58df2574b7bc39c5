/*
 * Counts the tolvLineDispatch objects alive on each thread; nested ones add up.
 */
#include "tolvlib/tolvLineDispatch.h"

namespace {
thread_local int t_lineDepth = 0;
}

tolvLineDispatch::tolvLineDispatch() { ++t_lineDepth; }
tolvLineDispatch::~tolvLineDispatch() { --t_lineDepth; }
int tolvLineDispatch::Depth() { return t_lineDepth; }
