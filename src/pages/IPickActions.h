// The main window's per-user action performer as the page windows hand rows to it: a pop-up
// item (its tag) or a key or double click (whose action the main window's settings choose),
// with the grid, the row and where the row's job, ID, handle and message stand.
#pragma once

#include <string>

#include "views/ListGrid.h"

namespace corvel {

// Column positions in the grid handed over; -1 where the grid has no such column.
struct TPickColumns {
  int job = -1;
  int id = -1;
  int handle = -1;
  int message = -1;
  bool operator==(const TPickColumns&) const = default;
};

enum class TPickEvent { DoubleClick, Enter, Space };

class IPickActionPerformer {
 public:
  virtual ~IPickActionPerformer() = default;
  virtual void PerformPickAction(int tag, const TListGrid& grid, int row,
                                 const TPickColumns& columns) = 0;
  virtual void PerformPickEvent(TPickEvent event, const TListGrid& grid, int row,
                                const TPickColumns& columns) = 0;
  // An ID moved to another group: the lists that show it refresh it.
  virtual void GroupChanged(const std::string& id) = 0;
};

}  // namespace corvel
