// What the host sends: every line form the classifier knows, with the kind and the four fields
// each line must yield, and the near misses that must stay ordinary text. The classifier, the
// simulated host and the dispatcher are all tested against this one table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"

namespace corvel::test {

struct THostForm {
  const char* name;
  std::string line;    // CP932, as received (no line end)
  int currentChannel;  // the input window's channel while the line arrives
  TLineKind kind;
  std::string id, text, job, channel;  // CP932
};

// Every form, the recognised ones first, then the near misses (kind lkNone).
const std::vector<THostForm>& HostForms();

// The form of that name; throws std::out_of_range for an unknown name.
const THostForm& HostForm(std::string_view name);

// Builders of column-exact host lines (CP932 in, CP932 out).
// A user listing row: job right-aligned in 3 columns, channel right-aligned in 5, ID, handle.
// `leading` is " " for the JOB/CH listing (form B) and "" for the No./Rm listing (form A).
std::string ListRow(std::string_view leading, std::string_view job, std::string_view channel,
                    std::string_view id, std::string_view handle);
// A charge summary row: label in 25 columns, "|", two cells of 17 columns each followed by "|",
// the amount right-aligned to column 76 ("001,234" fills columns 70 to 76), then the unit.
std::string ChargeRow(std::string_view label, std::string_view day, std::string_view night,
                      std::string_view amount, std::string_view unit);
// `s` padded with spaces to `width` bytes (never cut).
std::string PadRight(std::string_view s, size_t width);
std::string PadLeft(std::string_view s, size_t width);

}  // namespace corvel::test
