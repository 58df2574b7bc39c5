#include "platform/HandlerMark.h"

namespace platform {

namespace {
thread_local int t_handlerDepth = 0;
}

HandlerMark::HandlerMark() { ++t_handlerDepth; }
HandlerMark::~HandlerMark() { --t_handlerDepth; }
int HandlerMark::Depth() { return t_handlerDepth; }

} // namespace platform
