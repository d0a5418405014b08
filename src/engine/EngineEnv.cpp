#include "engine/EngineEnv.h"

#include "log/Trace.h"

namespace corvel {

void TraceIpcFault(std::string_view text) {
  Tracer().TraceMessage('L', text);
}

}  // namespace corvel
