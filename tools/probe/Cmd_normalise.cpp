// corvel-probe normalise [--utf8]
//   ToHalfWidthUpper of each input line.
#include "ProbeIo.h"
#include "core/Analysis.h"

namespace corvel::probe {

int Cmd_normalise(TProbeArgs& args) {
  if (!LineOptionsOnly(args)) return 2;
  while (auto line = ReadLine(args)) WriteRow({Field(args, ToHalfWidthUpper(*line))});
  return 0;
}

}  // namespace corvel::probe
